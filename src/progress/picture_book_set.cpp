#include "progress/picture_book_set.h"

#include <string>
#include <utility>
#include <vector>

#include "gfx/graphics_device.h"

namespace {

struct BookRow {
    const char* title;
    const char* tag;
    int price;
};

constexpr BookRow kBooks[PictureBookSet::kBookCount] = {
    {"『ブリキのロップ』", "0", 200},   {"『カカシを愛する鳥』", "1", 400}, {"『夢の散歩』", "2", 800},
    {"『詩人と街』", "3", 1000},        {"『エルドラド』", "4", 2000},      {"『星と彼』", "5", 4000},
    {"『流れ星』", "6", 6000},          {"『星の花』", "7", 8000},          {"『秘密の森』", "8", 10000},
};

}  // namespace

PictureBookSet::PictureBookSet(GraphicsDevice& device) : device_(device), sprite_(device) {
    for (const BookRow& row : kBooks)
        books.push_back(std::make_unique<MenuItem>(row.title, row.tag, row.price, 0, true));
    std::vector<std::string> paths;
    for (const auto& book : books) {
        for (const char* prefix : {"P_", "B_P_"}) {
            paths.push_back(device.PicturePath((prefix + book->description).c_str()));
        }
    }
    // The eighteen pictures decode side by side; they become textures, and failures are
    // reported, one by one in book order.
    std::vector<DecodedPicture> decoded = DecodeSppAll(device.Platform(), paths, 0xFFFF0000u);
    for (DecodedPicture& picture : decoded) {
        images.push_back(std::make_unique<Texture>(device));
        if (Failed(images.back()->Adopt(std::move(picture), 512, 512, 0, 0)))
            device.ReportError("エラー[100]:作成でエラーが発生しました。");
    }
}

void PictureBookSet::ClearRepaired() {
    for (auto& book : books) book->valueB = 0;
}

void PictureBookSet::CursorNext() { cursor = (cursor >= Count() - 1) ? 0 : cursor + 1; }

void PictureBookSet::CursorPrev() { cursor = (cursor <= 0) ? Count() - 1 : cursor - 1; }

void PictureBookSet::Draw(int x, int y, int i, int alpha, int grey, float scale) {
    if (i < 0 || i >= Count()) return;
    const std::size_t repaired = static_cast<std::size_t>(2 * i), damaged = repaired + 1;
    if (damaged >= images.size() || !images[repaired] || !images[damaged]) {
        device_.ReportError("絵描きの事情でエラーです・・");
        return;
    }
    const auto colour = [grey](int a) {
        const auto g = static_cast<platform::Argb>(grey & 0xFF);
        return (static_cast<platform::Argb>(a & 0xFF) << 24) | (g << 16) | (g << 8) | g;
    };
    if (Failed(sprite_.Begin())) return;
    sprite_.SetPosition(static_cast<float>(x), static_cast<float>(y));
    sprite_.scaleX = sprite_.scaleY = scale;
    sprite_.Draw(*images[repaired], colour(alpha));
    sprite_.Draw(*images[damaged], colour(255 - alpha));
    sprite_.End();
}
