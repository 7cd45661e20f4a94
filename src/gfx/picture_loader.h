#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gfx/picture_decoding.h"
#include "platform/platform.h"

// Reads and decodes a list of pictures (DecodeSpp) on a thread of its own while the caller goes
// on with other work. Take waits for the last of them; the results keep the order of the paths.
class PictureLoader {
public:
    // Told of each picture that failed, with its path, on the loader's thread as soon as it is
    // known, so a failure is heard of even if its picture is never taken.
    using FailureListener = std::function<void(const std::string& path, const DecodedPicture& picture)>;

    PictureLoader(const platform::Platform& platform, std::vector<std::string> paths, std::uint32_t colorKey,
                  FailureListener onFailure = {});
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Every picture, once all are decoded; empty on any later call.
    std::vector<DecodedPicture> Take();

private:
    void Finish();

    std::vector<DecodedPicture> pictures_;
    std::thread thread_;
};
