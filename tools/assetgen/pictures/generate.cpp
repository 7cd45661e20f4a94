/*
 * Renders the catalogue's pictures and writes them as ".spp" files. WritePicture takes one entry
 * from drawing surface through PNG encoding to disk; GeneratePictures runs the same loop on a
 * helper thread and on the calling thread. The two share an atomic index into the sorted list, and
 * a mutex guards the error text and the ok flag.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "canvas.h"
#include "catalog.h"
#include "pictures.h"

namespace assetgen {

namespace {

bool WritePicture(const PictureEntry& entry, const std::string& dir, std::string& error) {
    Canvas canvas(entry.width, entry.height);
    if (!canvas.ok()) {
        error = std::string(entry.name) + ": cannot create the drawing surface";
        return false;
    }
    if (!Render(entry, canvas, error)) return false;
    std::vector<unsigned char> png;
    if (!EncodePng(canvas.surface(), png, error)) return false;
    return WriteInverted(dir + "/" + entry.name + ".spp", png, error);
}

}  // namespace

bool GeneratePictures(const std::string& outDir, std::string& error) {
    const std::string dir = outDir + "/picture";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    // Pictures are independent: two workers share the list (the build machines have few cores),
    // biggest first so neither is left with a large one at the end.
    std::vector<const PictureEntry*> pictures;
    for (const PictureEntry& entry : Catalog()) pictures.push_back(&entry);
    std::stable_sort(pictures.begin(), pictures.end(), [](const PictureEntry* a, const PictureEntry* b) {
        return a->width * a->height > b->width * b->height;
    });
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    bool ok = true;
    auto worker = [&] {
        // The atomic increment hands an index to one thread only; with 5 pictures the threads stop
        // on 5 and 6. Render runs on both at once, so drawing code must not share changeable
        // state.
        for (size_t i = next++; i < pictures.size(); i = next++) {
            std::string why;
            if (!WritePicture(*pictures[i], dir, why)) {
                std::lock_guard<std::mutex> lock(errorLock);
                // Only the first failure is reported, and the remaining pictures are still
                // written.
                if (ok) error = why;
                ok = false;
            }
        }
    };
    std::thread helper(worker);
    worker();
    // The join must come before ok is read without the lock and before the captured locals go
    // away.
    helper.join();
    return ok;
}

}  // namespace assetgen
