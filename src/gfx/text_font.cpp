/*
 * Draws Shift-JIS text by rasterising each line into a texture of its own and submitting it as a
 * quad. Create opens the font, Begin and End enclose the drawing, and DrawText splits the text at
 * newlines and asks Rasterise for each line, which answers from the cache when it can. Cached
 * textures belong to the font and are destroyed through DropCache. The device must outlive the
 * font, whose destructor still uses it.
 */
#include "gfx/text_font.h"

#include <cstring>

#include "gfx/graphics_device.h"
#include "lang/texts.h"
#include "platform/font_rasterizer.h"
#include "platform/renderer.h"
#include "platform/text_encoding.h"

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A line cut inside a double-byte character (the typing effects cut texts byte by byte) shows
// only its complete characters.
std::string CompleteCharacters(const char* start, const char* end) {
    // Walked from the start, because a byte's role depends on those before it: a second byte can
    // have a lead byte's value. Cut to 'A', 0x82, the text yields just 'A'.
    const char* p = start;
    while (p < end) {
        if (IsLeadByte(static_cast<unsigned char>(*p))) {
            if (p + 1 >= end) break;
            p += 2;
        } else {
            ++p;
        }
    }
    return std::string(start, p);
}

// Enough for every text a scene shows at once; past it the cache starts again with the next frame.
constexpr std::size_t kCacheLimit = 512;
}  // namespace

TextFont::TextFont(GraphicsDevice& device) : device_(device) {}

TextFont::~TextFont() {
    if (registered_) {
        device_.UnregisterFont(this);
        device_.UnregisterSprite(this);
    }
    DropCache();
    if (font_ != 0 && device_.Platform().fonts) device_.Platform().fonts->CloseFont(font_);
}

Result TextFont::Create(int h, int weight, const char* face) {
    height = h;
    platform::FontRasterizer* fonts = device_.Platform().fonts;
    if (!fonts || !face) return kFail;
    const std::string faceBytes(face, strnlen(face, 31));
    // The new font is opened before the old one is closed, so a failed Create leaves the previous
    // font and its lines usable.
    const int id = fonts->OpenFont(platform::Cp932ToUtf8(faceBytes), h, weight);
    if (id == 0) return kFail;
    if (font_ != 0) fonts->CloseFont(font_);
    // The cache is keyed by text alone, so lines drawn in the old font would otherwise be found
    // for the new one.
    DropCache();
    font_ = id;
    if (!registered_) {
        device_.RegisterFont(this);
        device_.RegisterSprite(this);
        registered_ = true;
    }
    return kOk;
}

Result TextFont::Begin() {
    if (font_ == 0 || begun_ || !device_.Renderer()) return kFail;
    // Checked once per frame number: a second Begin in the same frame must not destroy textures
    // that quads already submitted refer to.
    if (device_.FrameNumber() != cacheFrame_) {
        cacheFrame_ = device_.FrameNumber();
        if (cache_.size() >= kCacheLimit) DropCache();
    }
    begun_ = true;
    return kOk;
}

void TextFont::End() { begun_ = false; }

void TextFont::OnLostDevice() { DropCache(); }

void TextFont::DropCache() {
    platform::Renderer* renderer = device_.Renderer();
    // Lines that failed to rasterise have id 0 and own no texture.
    for (auto& [text, line] : cache_)
        if (line.id != 0 && renderer) renderer->DestroyTexture(line.id);
    cache_.clear();
}

// The reference stays valid while further lines are added, since an unordered_map does not move
// its elements, but not past DropCache. A line that could not be rendered is cached too, with id
// 0, so it is not tried again at each draw.
const TextFont::Line& TextFont::Rasterise(const std::string& cp932) {
    auto found = cache_.find(cp932);
    if (found != cache_.end()) return found->second;
    Line line;
    platform::Image image;
    if (device_.Platform().fonts->RenderLine(font_, platform::Cp932ToUtf8(cp932), image) && image.width > 0 &&
        image.height > 0) {
        line.id = device_.Renderer()->CreateTexture(image.width, image.height, image.rgba.data());
        line.width = image.width;
        line.height = image.height;
    }
    return cache_.emplace(cp932, line).first->second;
}

void TextFont::DrawText(const char* text, const platform::RectI& rect, platform::Argb colour) {
    if (!begun_ || font_ == 0 || !text) return;
    platform::Renderer* renderer = device_.Renderer();
    int top = rect.top;
    const char* start = text;
    for (;;) {
        // Searching byte by byte is sound: a newline's value is never the second byte of a
        // Shift-JIS character.
        const char* end = start;
        while (*end && *end != '\n') ++end;
        const std::string bytes = CompleteCharacters(start, end);
        if (!bytes.empty()) {
            const Line& line = Rasterise(bytes);
            if (line.id != 0) {
                const float l = static_cast<float>(rect.left), t = static_cast<float>(top);
                // The quad takes the size of the rasterised line; the rectangle gives only the
                // corner, and text is neither wrapped nor clipped to it.
                const float r = l + line.width, b = t + line.height;
                const platform::PointF corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
                renderer->DrawQuad(line.id, platform::RectI{0, 0, line.width, line.height}, corners, colour);
            }
        }
        if (*end == '\0') break;
        // Empty lines advance too: with height 20 and top 100, "A\n\nB" draws at 100 and 140.
        top += height;
        start = end + 1;
    }
}

Result TexturedFont::LoadImage(const char* path) {
    // Cell sizes of 0 make the whole picture one cell, and opaque white becomes transparent.
    const Result r = texture.LoadSpp(path, 0, 0, 0, 0, 0xFFFFFFFFu);
    if (Failed(r)) Device().ReportError(Marked("エラー[100]:作成でエラーが発生しました。"));
    return r;
}
