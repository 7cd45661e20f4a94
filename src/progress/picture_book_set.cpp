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
    for (const auto& book : books) {
        for (const char* prefix : {"P_", "B_P_"}) {
            paths_.push_back(device.PicturePath((prefix + book->description).c_str()));
            images.push_back(std::make_unique<Texture>(device));
        }
    }
    // The pictures are first needed when a book is drawn, so they may decode later, beside the
    // game. A failed one is reported only when a report made now would count; at start-up none
    // would (the game starts with that picture empty), so nothing has to wait for them here.
    reportFailures_ = device.ReportsErrors();
    if (reportFailures_) AdoptPictures();
}

void PictureBookSet::StartLoading() {
    if (adopted_ || loader_) return;
    // A picture that fails is named as soon as it is decoded, even when no book is ever drawn.
    const auto report = [this](const std::string& path, const DecodedPicture& picture) {
        device_.ReportPictureFailure(path, picture);
    };
    loader_ = std::make_unique<PictureLoader>(device_.Platform(), std::move(paths_), 0xFFFF0000u, report);
}

void PictureBookSet::AdoptPictures() {
    if (adopted_) return;
    StartLoading();
    std::vector<DecodedPicture> decoded = loader_->Take();
    loader_.reset();
    adopted_ = true;
    for (std::size_t i = 0; i < decoded.size() && i < images.size(); ++i) {
        if (Failed(images[i]->Adopt(std::move(decoded[i]), 512, 512, 0, 0)) && reportFailures_)
            device_.ReportError("エラー[100]:作成でエラーが発生しました。");
    }
}

void PictureBookSet::ClearRepaired() {
    for (auto& book : books) book->valueB = 0;
}

void PictureBookSet::CursorNext() { cursor = (cursor >= Count() - 1) ? 0 : cursor + 1; }

void PictureBookSet::CursorPrev() { cursor = (cursor <= 0) ? Count() - 1 : cursor - 1; }

void PictureBookSet::Draw(int x, int y, int i, int alpha, int grey, float scale) {
    if (i < 0 || i >= Count()) return;
    AdoptPictures();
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
