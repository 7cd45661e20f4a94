/*
 * Turns a face name, a cell height and a weight into an SDL_ttf font and draws single lines with
 * it into RGBA images. OpenFont gets a font file from FileFor, which asks fontconfig once per
 * face, and then picks the point size that fits the height. The id it returns finds the font again
 * in LineHeight, RenderLine and CloseFont. fonts_ and idsByKey_ describe the same open fonts and
 * must change together. Ids start at 1, so 0 means that opening failed.
 */
#include "platform/ttf_font_rasterizer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/sdl_handles.h"
#include "platform/sdl_image_codec.h"

namespace platform {
namespace {

// A u8 literal is made of char8_t and does not compare with std::string; this views the same bytes
// as char without copying them.
std::string_view Utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// The family asked of fontconfig for a face name the game uses.
std::string FamilyForFace(const std::string& face) {
    if (face == Utf8(u8"ＭＳ ゴシック")) return "IPAGothic";
    if (face == Utf8(u8"ＭＳ 明朝")) return "IPAMincho";
    return face;
}

// Leaves the font at pointSize, so whoever measures has to set the final size afterwards; -1 when
// the size is refused.
int FontHeightAt(TTF_Font* font, int pointSize) {
    if (TTF_SetFontSize(font, pointSize) != 0) return -1;
    return TTF_FontHeight(font);
}

// The point size whose line height is nearest the wanted cell height (the smaller size on a
// tie, so text never grows past the cell it was given).
int PointSizeForHeight(TTF_Font* font, int height) {
    int guess = height;
    const int measured = FontHeightAt(font, guess);
    // Scales in proportion, rounded to nearest: for height 20 and a measured 24 at size 20, (400 +
    // 12) / 24 gives 17, so sizes 14 to 20 are tried below.
    if (measured > 0) guess = std::max(1, (height * guess + measured / 2) / measured);
    int best = guess;
    int bestError = -1;
    // Line heights are whole pixels and do not follow the size exactly, so the neighbours are
    // measured too. Going upward with a strict comparison is what lets the smaller size win a tie.
    for (int size = std::max(1, guess - 3); size <= guess + 3; ++size) {
        const int h = FontHeightAt(font, size);
        if (h <= 0) continue;
        const int error = std::abs(h - height);
        if (bestError < 0 || error < bestError) {
            best = size;
            bestError = error;
        }
    }
    return best;
}

}  // namespace

TtfFontRasterizer::TtfFontRasterizer() {
    // TTF_Init runs only after fontconfig has started, so ready_ also tells the destructor whether
    // TTF_Quit is due.
    ready_ = FcInit() && TTF_Init() == 0;
}

TtfFontRasterizer::~TtfFontRasterizer() {
    // Fonts still open are closed whatever their reference count, and before TTF_Quit shuts the
    // library down.
    for (auto& [id, opened] : fonts_) TTF_CloseFont(opened.font);
    if (ready_) TTF_Quit();
}

const TtfFontRasterizer::FontFile& TtfFontRasterizer::FileFor(const std::string& faceUtf8) {
    auto found = files_.find(faceUtf8);
    if (found != files_.end()) return found->second;

    // A face without a match is stored as well, with an empty path, so fontconfig is not asked
    // again. References into a std::map survive later insertions, so the returned one stays good.
    FontFile file;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"))) {
        const std::string family = FamilyForFace(faceUtf8);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // Both substitutions have to be applied to the pattern before FcFontMatch, or the user's
        // font rules and the default values would not count.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            // The strings read here belong to match, so they are copied into file before the
            // pattern is destroyed.
            FcChar8* path = nullptr;
            FcChar8* matchedFamily = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                file.path = reinterpret_cast<const char*>(path);
            }
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
                file.family = reinterpret_cast<const char*>(matchedFamily);
            }
            FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return files_.emplace(faceUtf8, file).first->second;
}

std::string TtfFontRasterizer::FamilyFor(const std::string& faceUtf8) {
    return FileFor(faceUtf8).family;
}

FontId TtfFontRasterizer::OpenFont(const std::string& faceUtf8, int height, int weight) {
    if (!ready_ || height <= 0) return 0;
    const bool bold = weight >= 600;
    // Weight enters the key only as bold or not: 400 and 500 share one font, while 600 at height
    // 20 ends in "20b".
    const std::string key = faceUtf8 + '\n' + std::to_string(height) + (bold ? "b" : "");
    auto shared = idsByKey_.find(key);
    if (shared != idsByKey_.end()) {
        ++fonts_[shared->second].references;
        return shared->second;
    }

    const FontFile& file = FileFor(faceUtf8);
    if (file.path.empty()) return 0;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), height, file.index);
    if (!font) return 0;
    // The search leaves the font at the last size it tried, so the chosen one is set again here.
    if (TTF_SetFontSize(font, PointSizeForHeight(font, height)) != 0) {
        TTF_CloseFont(font);
        return 0;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

    const FontId id = nextId_++;
    fonts_[id] = OpenedFont{key, font, 1};
    idsByKey_[key] = id;
    return id;
}

void TtfFontRasterizer::CloseFont(FontId id) {
    auto found = fonts_.find(id);
    if (found == fonts_.end()) return;
    if (--found->second.references > 0) return;
    TTF_CloseFont(found->second.font);
    // The key lives inside the fonts_ entry, so that entry has to be erased last.
    idsByKey_.erase(found->second.key);
    fonts_.erase(found);
}

int TtfFontRasterizer::LineHeight(FontId id) {
    auto found = fonts_.find(id);
    return found == fonts_.end() ? 0 : TTF_FontHeight(found->second.font);
}

bool TtfFontRasterizer::RenderLine(FontId id, const std::string& utf8, Image& out) {
    auto found = fonts_.find(id);
    if (found == fonts_.end()) return false;
    // Empty text succeeds without going through SDL_ttf: an image of width 0 that still has the
    // font's line height.
    if (utf8.empty()) {
        out.width = 0;
        out.height = TTF_FontHeight(found->second.font);
        out.rgba.clear();
        return true;
    }
    SurfacePtr line(TTF_RenderUTF8_Blended(found->second.font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    return line && SurfaceToImage(line.get(), out);
}

}  // namespace platform
