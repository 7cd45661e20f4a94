#pragma once
#include <cstdint>
#include <string>

#include "gfx/device_listener.h"
#include "gfx/picture_decoding.h"
#include "gfx/result.h"
#include "platform/renderer.h"

class GraphicsDevice;

// A decoded picture and the grid of equal cells it is cut into. Its pixels live in the renderer
// alone; when a display reset takes them, the picture is read from its file again.
class Texture : public DeviceListener {
public:
    explicit Texture(GraphicsDevice& device);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads an inverted picture file. Cell sizes of 0 or less take the image size; a pixel of
    // exactly colorKey (ARGB, 0 = none) becomes transparent black.
    Result LoadSpp(const char* path, int cellWidth, int cellHeight, int rows, int columns,
                   std::uint32_t colorKey);
    // The same from a picture decoded beforehand (DecodeSpp), with the same results; a display
    // reset that takes it leaves the texture empty.
    Result Adopt(DecodedPicture&& picture, int cellWidth, int cellHeight, int rows, int columns);
    void Release();

    void OnLostDevice() override {}
    // Reads the file again when the reset took the renderer's texture.
    void OnResetDevice() override;

    platform::TextureId Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    int cellWidth = 0;
    int cellHeight = 0;
    int rows = 0;
    int columns = 0;
    int cell = 0;
    bool loaded = false;

private:
    GraphicsDevice& device_;
    platform::TextureId id_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string path_;  // the file it was loaded from; empty when adopted
    std::uint32_t colorKey_ = 0;
};
