#include "catalog.h"

#include "enemies.h"
#include "glyphs.h"
#include "poet.h"
#include "stage_sprites.h"
#include "title.h"

namespace assetgen {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

const std::vector<PictureSpec>& Catalog() {
    static const std::vector<PictureSpec> pictures = {
        {"alpha", 512, 512, 32, 32, 16, 16, kBlack, false, DrawGlyphSheet},
        {"white", 8, 8, 1, 1, 0, 0, kBlack, false, DrawWhite},
        {"DEMIROP", 512, 512, 64, 64, 8, 8, kBlack, false, DrawPoetSheet},
        {"corp", 512, 256, 0, 0, 0, 0, kWhite, false, DrawStudioLogo},
        {"title", 1024, 768, 0, 0, 0, 0, kWhite, true, DrawTitle},
        {"star", 32, 32, 32, 32, 0, 0, kBlack, false, DrawStar},
        {"item", 64, 32, 32, 32, 1, 2, kBlack, false, DrawItems},
        {"OutGate", 64, 128, 64, 64, 2, 1, kBlack, false, DrawOutGate},
        {"note", 64, 64, 64, 64, 0, 0, kBlack, false, DrawNote},
        {"enemy", 1024, 256, 64, 64, 4, 16, kBlack, false, DrawEnemySheet},
    };
    return pictures;
}

bool Render(const PictureSpec& spec, Canvas& canvas, std::string& error) {
    spec.draw(canvas);
    if (!canvas.ok()) {
        error = std::string(spec.name) + ": drawing failed: " +
                cairo_status_to_string(cairo_status(canvas.cr()));
        return false;
    }
    if (spec.solid) canvas.AvoidKey(spec.colorKey);
    return true;
}

}  // namespace assetgen
