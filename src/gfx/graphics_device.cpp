/*
 * Holds the renderer and the lists of objects that depend on it, and hands out pictures decoded
 * ahead of use. Restore takes a lost display through loss, reset and rebuilding, telling the
 * registered listeners in a fixed order. Prefetch starts a loader, and TakePrefetched collects its
 * results and gives each out by path and key. The lists hold plain pointers, so a listener has to
 * unregister before it is destroyed.
 */
#include "gfx/graphics_device.h"

#include <algorithm>
#include <utility>

#include "gfx/device_listener.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/renderer.h"

namespace {

// Takes out one entry and ignores an unknown one, so a listener registered twice needs
// unregistering twice.
void RemoveFirst(std::vector<DeviceListener*>& list, DeviceListener* entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

template <typename Call>
void TellAll(const std::vector<DeviceListener*>& list, Call call) {
    // Copied: a listener may unregister another while being told.
    const std::vector<DeviceListener*> copy = list;
    // An entry unregistered during the round is still told, so it must stay alive until the round
    // ends; one registered meanwhile is not told.
    for (DeviceListener* entry : copy)
        if (entry) call(entry);
}

}  // namespace

GraphicsDevice::GraphicsDevice(const platform::Platform& platform, int width, int height, bool, bool,
                               ErrorSink* errors, PictureFinder pictures)
    : platform_(platform),
      errors_(errors),
      pictures_(std::move(pictures)),
      renderer_(platform.renderer),
      width_(width),
      height_(height) {
    // The renderer is made with the window at 1024 x 768 whatever the display; full screen
    // and the dialog-box mode are the window's business.
    ok_ = renderer_ != nullptr && width > 0 && height > 0;
}

GraphicsDevice::~GraphicsDevice() = default;

std::string GraphicsDevice::PicturePath(const char* name) const {
    if (pictures_) return pictures_(name);
    // Without file access the folder stays empty and the path is relative, such as
    // "picture/alpha.spp".
    std::string folder = platform_.files ? platform_.files->ExecutableDirectory() : std::string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "picture/" + name + ".spp";
}

void GraphicsDevice::Prefetch(std::vector<std::string> paths, std::uint32_t colorKey) {
    prefetched_.clear();
    // Copied before paths is moved into the loader, because TakePrefetched matches a path to its
    // picture by index.
    prefetchPaths_ = paths;
    prefetchKey_ = colorKey;
    prefetch_ = std::make_unique<PictureLoader>(platform_, std::move(paths), colorKey);
}

bool GraphicsDevice::TakePrefetched(const std::string& path, std::uint32_t colorKey, DecodedPicture& out) {
    if (path.empty() || colorKey != prefetchKey_) return false;
    const auto found = std::find(prefetchPaths_.begin(), prefetchPaths_.end(), path);
    if (found == prefetchPaths_.end()) return false;
    // The first match collects the whole batch and drops the loader; later calls pick from
    // prefetched_.
    if (prefetch_) {
        prefetched_ = prefetch_->Take();
        prefetch_.reset();
    }
    const auto index = static_cast<std::size_t>(found - prefetchPaths_.begin());
    if (index >= prefetched_.size()) return false;
    out = std::move(prefetched_[index]);
    // Cleared rather than erased, so the remaining paths keep their indexes into prefetched_. The
    // check for an empty path above stops a cleared entry from matching.
    found->clear();
    return true;
}

void GraphicsDevice::RegisterSprite(DeviceListener* sprite) { sprites_.push_back(sprite); }
void GraphicsDevice::UnregisterSprite(DeviceListener* sprite) { RemoveFirst(sprites_, sprite); }
void GraphicsDevice::RegisterFont(DeviceListener* font) { fonts_.push_back(font); }
void GraphicsDevice::UnregisterFont(DeviceListener* font) { RemoveFirst(fonts_, font); }
void GraphicsDevice::RegisterTexture(DeviceListener* texture) { textures_.push_back(texture); }
void GraphicsDevice::UnregisterTexture(DeviceListener* texture) { RemoveFirst(textures_, texture); }

bool GraphicsDevice::Restore() {
    if (!renderer_) return false;
    if (platform_.clock) platform_.clock->Sleep(100);
    switch (renderer_->TestDevice()) {
        case platform::DeviceState::Ok:
            lost_ = false;
            return true;
        case platform::DeviceState::Lost:
            // lost_ is unchanged here, so a true result alone does not mean the display is back.
            return true;  // not yet: the next frame tries again
        case platform::DeviceState::NotReset:
            break;
    }
    TellAll(sprites_, [](DeviceListener* l) { l->OnLostDevice(); });
    TellAll(fonts_, [](DeviceListener* l) { l->OnLostDevice(); });
    // A refused reset leaves the listeners told of the loss only. The next attempt may tell them
    // again, so OnLostDevice has to bear being called twice in a row.
    if (!renderer_->Reset()) return false;
    // The pictures first: sprites and fonts may draw with them as soon as they hear of the reset.
    TellAll(textures_, [](DeviceListener* l) { l->OnResetDevice(); });
    TellAll(sprites_, [](DeviceListener* l) { l->OnResetDevice(); });
    TellAll(fonts_, [](DeviceListener* l) { l->OnResetDevice(); });
    lost_ = false;
    return true;
}

bool GraphicsDevice::BeginFrame() {
    // Counted even when the renderer is absent or refuses the frame.
    ++frameNumber_;
    return renderer_ && renderer_->BeginFrame();
}
