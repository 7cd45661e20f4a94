#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/error_sink.h"
#include "gfx/picture_loader.h"
#include "platform/platform.h"

class DeviceListener;

// Owns the connection to the display: the renderer every picture and text goes through,
// and the lists of sprites, fonts and textures that must hear about a display loss and reset.
class GraphicsDevice {
public:
    // The file of a picture by its base name (the application's picture folders).
    using PictureFinder = std::function<std::string(const char* name)>;

    // Without a finder, pictures are read from "picture/" beside the executable; without a sink,
    // failure messages go nowhere.
    GraphicsDevice(const platform::Platform& platform, int width, int height, bool fullScreen, bool dialogBoxMode,
                   ErrorSink* errors = nullptr, PictureFinder pictures = {});
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    platform::Renderer* Renderer() const { return renderer_; }
    const platform::Platform& Platform() const { return platform_; }
    bool IsOk() const { return ok_; }
    bool IsLost() const { return lost_; }
    void SetLost(bool lost) { lost_ = lost; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void RegisterSprite(DeviceListener* sprite);
    void UnregisterSprite(DeviceListener* sprite);
    void RegisterFont(DeviceListener* font);
    void UnregisterFont(DeviceListener* font);
    void RegisterTexture(DeviceListener* texture);
    void UnregisterTexture(DeviceListener* texture);
    const std::vector<DeviceListener*>& Sprites() const { return sprites_; }
    const std::vector<DeviceListener*>& Fonts() const { return fonts_; }

    std::string PicturePath(const char* name) const;
    void ReportError(const char* text) const {
        if (errors_) errors_->SetError(text);
    }
    // Hands a picture file's failure to the sink; safe from a loader thread.
    void ReportPictureFailure(const std::string& path, const DecodedPicture& picture) const {
        if (errors_) errors_->PictureFailed(path, picture.fault, picture.detail);
    }
    // Whether a failure reported now would count.
    bool ReportsErrors() const { return errors_ && errors_->Listening(); }

    // Decodes these pictures on a loader thread ahead of their first load; each is handed once
    // to the first TakePrefetched with its path and key, and later loads read the file again.
    void Prefetch(std::vector<std::string> paths, std::uint32_t colorKey);
    // The prefetched picture of this path and key, waiting for it if need be; false when there is none.
    bool TakePrefetched(const std::string& path, std::uint32_t colorKey, DecodedPicture& out);

    // Tries to bring a lost display back; false when the display refused.
    bool Restore();

    // Opens the drawing of a new frame on the renderer and counts it, so that caches can tell
    // which of their textures the frame under way may still use.
    bool BeginFrame();
    std::uint64_t FrameNumber() const { return frameNumber_; }

private:
    platform::Platform platform_;
    ErrorSink* errors_;
    PictureFinder pictures_;
    platform::Renderer* renderer_ = nullptr;
    int width_;
    int height_;
    bool lost_ = false;
    bool ok_ = false;
    std::uint64_t frameNumber_ = 0;
    std::vector<DeviceListener*> sprites_;
    std::vector<DeviceListener*> fonts_;
    std::vector<DeviceListener*> textures_;
    std::unique_ptr<PictureLoader> prefetch_;
    std::vector<std::string> prefetchPaths_;  // emptied as each picture is taken
    std::uint32_t prefetchKey_ = 0;
    std::vector<DecodedPicture> prefetched_;
};
