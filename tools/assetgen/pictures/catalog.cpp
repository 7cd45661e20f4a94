/*
 * Holds the fixed table of pictures to generate and turns one entry of it into finished pixels. A
 * caller takes an entry from Catalog, makes a canvas of the entry's width and height and passes
 * both to Render, which calls the entry's draw function and then settles the colour key. The table
 * is constant, and the pixels live in the caller's canvas.
 */
#include "catalog.h"

#include "areas.h"
#include "books.h"
#include "enemies.h"
#include "glyphs.h"
#include "poet.h"
#include "stage_sprites.h"
#include "title.h"
#include "town.h"
#include "townsfolk.h"

namespace assetgen {

namespace {

// Keys carry full alpha because they are matched against whole 0xAARRGGBB pixels, not against the
// colour part alone.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// PictureEntry::draw is a plain function pointer with no room for a book number, so the number is
// fixed as a template argument.
template <int Book>
void Cover(Canvas& canvas) {
    DrawBookCover(canvas, Book);
}
template <int Book>
void DamagedCover(Canvas& canvas) {
    DrawDamagedBookCover(canvas, Book);
}

}  // namespace

const std::vector<PictureEntry>& Catalog() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The two numbers before the key are rows first, then columns: enemy is 1024 x 256 in
    // 64 x 64 cells, which gives 4, 16.
    static const std::vector<PictureEntry> pictures = {
        {"alpha", 512, 512, 32, 32, 16, 16, kBlack, DrawGlyphSheet},
        {"white", 8, 8, 1, 1, 0, 0, kBlack, DrawWhite},
        {"DEMIROP", 512, 512, 64, 64, 8, 8, kBlack, DrawPoetSheet},
        {"corp", 512, 256, 0, 0, 0, 0, kWhite, DrawStudioLogo},
        {"title", 1024, 768, 0, 0, 0, 0, kWhite, DrawTitle},
        {"M_1", 1024, 768, 0, 0, 0, 0, kWhite, DrawTownDay},
        {"M_8", 1024, 768, 0, 0, 0, 0, kWhite, DrawTownDawn},
        {"M_2", 1024, 1024, 0, 0, 0, 0, kWhite, DrawFrightenedForest},
        {"M_3", 1024, 1024, 0, 0, 0, 0, kWhite, DrawAbandonedWorkshop},
        {"M_4", 1400, 1400, 0, 0, 0, 0, kWhite, DrawWitheredLand},
        {"M_5", 1600, 1600, 0, 0, 0, 0, kWhite, DrawFrozenNight},
        {"M_6", 1800, 1800, 0, 0, 0, 0, kWhite, DrawHollowWorld},
        {"M_7", 2048, 2048, 0, 0, 0, 0, kWhite, DrawCreatureLair},
        {"O_1", 128, 256, 64, 64, 4, 2, kBlack, DrawGuideSheet},
        {"O_2", 128, 256, 64, 64, 4, 2, kBlack, DrawGuideLanternSheet},
        {"O_3", 256, 512, 256, 256, 2, 1, kBlack, DrawMerchant},
        {"O_4", 256, 256, 256, 256, 1, 1, kBlack, DrawPainter},
        {"O_5", 128, 128, 128, 128, 1, 1, kWhite, DrawPainterGirl},
        {"star", 32, 32, 32, 32, 0, 0, kBlack, DrawStar},
        {"item", 64, 32, 32, 32, 1, 2, kBlack, DrawItems},
        {"OutGate", 64, 128, 64, 64, 2, 1, kBlack, DrawOutGate},
        {"note", 64, 64, 64, 64, 0, 0, kBlack, DrawNote},
        {"enemy", 1024, 256, 64, 64, 4, 16, kBlack, DrawEnemySheet},
        {"P_0", 512, 512, 512, 512, 0, 0, kRed, Cover<0>},
        {"B_P_0", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<0>},
        {"P_1", 512, 512, 512, 512, 0, 0, kRed, Cover<1>},
        {"B_P_1", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<1>},
        {"P_2", 512, 512, 512, 512, 0, 0, kRed, Cover<2>},
        {"B_P_2", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<2>},
        {"P_3", 512, 512, 512, 512, 0, 0, kRed, Cover<3>},
        {"B_P_3", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<3>},
        {"P_4", 512, 512, 512, 512, 0, 0, kRed, Cover<4>},
        {"B_P_4", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<4>},
        {"P_5", 512, 512, 512, 512, 0, 0, kRed, Cover<5>},
        {"B_P_5", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<5>},
        {"P_6", 512, 512, 512, 512, 0, 0, kRed, Cover<6>},
        {"B_P_6", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<6>},
        {"P_7", 512, 512, 512, 512, 0, 0, kRed, Cover<7>},
        {"B_P_7", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<7>},
        {"P_8", 512, 512, 512, 512, 0, 0, kRed, Cover<8>},
        {"B_P_8", 512, 512, 512, 512, 0, 0, kRed, DamagedCover<8>},
    };
    return pictures;
}

bool Render(const PictureEntry& entry, Canvas& canvas, std::string& error) {
    entry.draw(canvas);
    // Cairo errors stick to the context, so one check after drawing also catches a failure in an
    // earlier call.
    if (!canvas.ok()) {
        error = std::string(entry.name) + ": drawing failed: " +
                cairo_status_to_string(cairo_status(canvas.cr()));
        return false;
    }
    // The order matters: the other way round, AvoidKey would shift the key pixels that
    // KeyTransparent had just written, and the picture would lose its see-through parts.
    canvas.AvoidKey(entry.colorKey);
    canvas.KeyTransparent(entry.colorKey);
    return true;
}

}  // namespace assetgen
