#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "gfx/device_listener.h"
#include "gfx/result.h"
#include "gfx/texture.h"
#include "platform/types.h"

class GraphicsDevice;

// Japanese text of one face, height and weight. Each distinct line is rasterised once and kept
// as a texture until the display is lost, or until the cache is full at the start of a frame
// (never during one: a frame's quads refer to the textures of its lines until it is shown).
class TextFont : public DeviceListener {
public:
    explicit TextFont(GraphicsDevice& device);
    ~TextFont() override;
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // face is Shift-JIS, at most 31 bytes are used.
    Result Create(int height, int weight, const char* face);
    virtual Result Begin();
    // Draws a Shift-JIS text with its top-left corner at the rectangle's; "\n" starts a new line.
    virtual void DrawText(const char* text, const platform::RectI& rect, platform::Argb colour);
    virtual void End();

    bool IsCreated() const { return font_ != 0; }
    std::size_t CachedLines() const { return cache_.size(); }

    void OnLostDevice() override;
    void OnResetDevice() override {}
    GraphicsDevice& Device() const { return device_; }

    int height = 0;

private:
    struct Line {
        platform::TextureId id = 0;
        int width = 0;
        int height = 0;
    };
    const Line& Rasterise(const std::string& cp932);
    void DropCache();

    GraphicsDevice& device_;
    int font_ = 0;
    bool registered_ = false;
    bool begun_ = false;
    std::uint64_t cacheFrame_ = 0;
    std::unordered_map<std::string, Line> cache_;
};

// A font that also owns one picture, which the font itself never draws.
class TexturedFont : public TextFont {
public:
    explicit TexturedFont(GraphicsDevice& device) : TextFont(device), texture(device) {}
    Result LoadImage(const char* path);

    Texture texture;
};
