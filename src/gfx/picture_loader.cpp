/*
 * Decodes a list of pictures in order on one background thread, which alone touches the results
 * until Finish has joined it.
 */
#include "gfx/picture_loader.h"

#include <utility>

PictureLoader::PictureLoader(const platform::Platform& platform, std::vector<std::string> paths,
                             std::uint32_t colorKey, FailureListener onFailure) {
    // Sized before the thread starts, so the thread only assigns to existing elements and the
    // vector never reallocates under it.
    pictures_.resize(paths.size());
    // One thread: the start goes on beside it on the other core.
    thread_ = std::thread([this, platform, paths = std::move(paths), colorKey, onFailure = std::move(onFailure)] {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            pictures_[i] = DecodeSpp(platform, paths[i].c_str(), colorKey);
            if (onFailure && Failed(pictures_[i].result)) onFailure(paths[i], pictures_[i]);
        }
    });
}

PictureLoader::~PictureLoader() { Finish(); }

void PictureLoader::Finish() {
    // A joined thread is no longer joinable, so the destructor may call this again after Take.
    if (thread_.joinable()) thread_.join();
}

std::vector<DecodedPicture> PictureLoader::Take() {
    Finish();
    return std::exchange(pictures_, {});
}
