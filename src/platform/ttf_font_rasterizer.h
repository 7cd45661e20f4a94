#pragma once
#include <map>
#include <string>

#include "platform/font_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Fonts through SDL_ttf, found with fontconfig. The game's two Japanese faces go to the IPA
// fonts; any other face is matched among the fonts that cover Japanese.
class TtfFontRasterizer : public FontRasterizer {
public:
    TtfFontRasterizer();
    ~TtfFontRasterizer() override;
    TtfFontRasterizer(const TtfFontRasterizer&) = delete;
    TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

    // Opening the same face, height and weight again shares one font; each open needs a close.
    FontId OpenFont(const std::string& faceUtf8, int height, int weight) override;
    void CloseFont(FontId id) override;
    bool RenderLine(FontId id, const std::string& utf8, Image& out) override;
    int LineHeight(FontId id) override;

    // The family fontconfig chose for a face; empty when none was found.
    std::string FamilyFor(const std::string& faceUtf8);

private:
    struct FontFile {
        std::string path;
        int index = 0;
        std::string family;
    };
    struct OpenedFont {
        std::string key;
        TTF_Font* font = nullptr;
        int references = 0;
    };

    const FontFile& FileFor(const std::string& faceUtf8);

    bool ready_ = false;
    FontId nextId_ = 1;
    std::map<std::string, FontFile> files_;
    std::map<FontId, OpenedFont> fonts_;
    std::map<std::string, FontId> idsByKey_;
};

}  // namespace platform
