/*
 * Fades between the damaged and the repaired picture of a book, loading both on demand. paths_,
 * images, tried_ and failedAtConstruction_ share one index: book i has its entries at 2i and 2i +
 * 1. Unusable files are found in the constructor when the device reports errors at that time,
 * otherwise by the thread that StartChecking starts.
 */
#include "progress/picture_book_set.h"

#include <string>
#include <vector>

#include "gfx/graphics_device.h"
#include "gfx/picture_decoding.h"
#include "lang/texts.h"

namespace {

struct BookRow {
    const char* title;
    const char* tag;
    int price;
};

constexpr BookRow kBooks[PictureBookSet::kBookCount] = {
    {Marked("『ブリキのロップ』"), "0", 200},   {Marked("『カカシを愛する鳥』"), "1", 400}, {Marked("『夢の散歩』"), "2", 800},
    {Marked("『詩人と街』"), "3", 1000},        {Marked("『エルドラド』"), "4", 2000},      {Marked("『星と彼』"), "5", 4000},
    {Marked("『流れ星』"), "6", 6000},          {Marked("『星の花』"), "7", 8000},          {Marked("『秘密の森』"), "8", 10000},
};

}  // namespace

PictureBookSet::PictureBookSet(GraphicsDevice& device) : device_(device), sprite_(device) {
    for (const BookRow& row : kBooks)
        books.push_back(std::make_unique<MenuItem>(row.title, row.tag, row.price, 0, true));
    for (const auto& book : books) {
        // The order of the prefixes puts the repaired picture at the even index and the damaged
        // one at the odd: book 3 gets P_3 at 6 and B_P_3 at 7.
        for (const char* prefix : {"P_", "B_P_"}) {
            paths_.push_back(device.PicturePath((prefix + book->description).c_str()));
            images.push_back(std::make_unique<Texture>(device));
        }
    }
    tried_.assign(paths_.size(), false);
    failedAtConstruction_.assign(paths_.size(), false);
    // A picture that fails is reported only when a report made now would count; at start-up
    // none would (the game starts with that picture empty), so the check can wait for the first
    // frame. When reports count, each unusable file is reported now, before any drawing.
    reportFailures_ = device.ReportsErrors();
    if (!reportFailures_) return;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const DecodedPicture checked = CheckSpp(device.Platform(), paths_[i].c_str());
        if (!Failed(checked.result)) continue;
        failedAtConstruction_[i] = true;
        device.ReportPictureFailure(paths_[i], checked);
        device.ReportError(Marked("エラー[100]:作成でエラーが発生しました。"));
    }
}

PictureBookSet::~PictureBookSet() {
    // The thread uses the device by reference and has to end first; destroying a std::thread that
    // is still joinable would also terminate the program.
    if (checker_.joinable()) checker_.join();
}

void PictureBookSet::StartChecking() {
    // Does nothing when the constructor has already checked the files. A finished thread stays
    // joinable until it is joined, so a second call is ignored too.
    if (reportFailures_ || checker_.joinable()) return;
    // One thread: the game goes on beside it on the other core.
    checker_ = std::thread([&device = device_, paths = paths_] {
        // Works on its own copy of the paths and touches no member of the set, so drawing can go
        // on meanwhile; only the device is shared.
        for (const std::string& path : paths) {
            const DecodedPicture checked = CheckSpp(device.Platform(), path.c_str());
            if (Failed(checked.result)) device.ReportPictureFailure(path, checked);
        }
    });
}

void PictureBookSet::LoadPictures(std::size_t book) {
    for (const std::size_t i : {2 * book, 2 * book + 1}) {
        if (tried_[i]) continue;
        // Set before the attempt, so that a failed load is not repeated at every drawing.
        tried_[i] = true;
        if (failedAtConstruction_[i]) continue;
        if (Failed(images[i]->LoadSpp(paths_[i].c_str(), 512, 512, 0, 0, 0xFFFF0000u)) && reportFailures_)
            device_.ReportError(Marked("エラー[100]:作成でエラーが発生しました。"));
    }
}

void PictureBookSet::ReleasePictures() {
    for (std::size_t i = 0; i < images.size(); ++i) {
        images[i]->Release();
        // Clearing the mark is what lets the next Draw load the picture again; those refused at
        // construction stay marked.
        if (!failedAtConstruction_[i]) tried_[i] = false;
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
    // Guards the pairing of the lists: book 4 needs images 8 and 9.
    if (damaged >= images.size() || !images[repaired] || !images[damaged]) {
        device_.ReportError(Marked("絵描きの事情でエラーです・・"));
        return;
    }
    LoadPictures(static_cast<std::size_t>(i));
    const auto colour = [grey](int a) {
        // The grey goes into all three colour channels, and each value keeps its low 8 bits: alpha
        // 192 with grey 128 gives 0xC0808080, and the damaged picture then gets 0x3F808080.
        const auto g = static_cast<platform::Argb>(grey & 0xFF);
        return (static_cast<platform::Argb>(a & 0xFF) << 24) | (g << 16) | (g << 8) | g;
    };
    if (Failed(sprite_.Begin())) return;
    // Position and scale are set once for both pictures, so they cover each other exactly during
    // the fade.
    sprite_.SetPosition(static_cast<float>(x), static_cast<float>(y));
    sprite_.scaleX = sprite_.scaleY = scale;
    sprite_.Draw(*images[repaired], colour(alpha));
    sprite_.Draw(*images[damaged], colour(255 - alpha));
    sprite_.End();
}
