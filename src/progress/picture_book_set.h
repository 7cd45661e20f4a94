#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gfx/picture_loader.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "progress/menu_item.h"

class GraphicsDevice;

// The painter's nine picture books: valueA is the repair price, valueB the repaired flag, and
// the description the tag that names the book's two pictures.
class PictureBookSet {
public:
    explicit PictureBookSet(GraphicsDevice& device);

    static constexpr int kBookCount = 9;

    int Count() const { return static_cast<int>(books.size()); }
    int Price(int i) const { return books[static_cast<std::size_t>(i)]->valueA; }
    bool IsRepaired(int i) const { return books[static_cast<std::size_t>(i)]->valueB != 0; }
    void SetRepaired(int i) { books[static_cast<std::size_t>(i)]->valueB = 1; }
    void ClearRepaired();
    void CursorNext();
    void CursorPrev();
    // Both pictures of book i centred at (x, y): the repaired one with alpha, the damaged one over
    // it with 255 - alpha, both darkened by grey.
    void Draw(int x, int y, int i, int alpha, int grey, float scale);
    // Starts decoding the book pictures on a thread of their own, once; the first Draw waits for them.
    void StartLoading();

    std::vector<std::unique_ptr<MenuItem>> books;
    std::vector<std::unique_ptr<Texture>> images;  // 2i repaired, 2i + 1 damaged; filled by the first Draw
    int cursor = 0;

private:
    // Waits for the loader and turns its pictures into the book textures, in book order.
    void AdoptPictures();

    GraphicsDevice& device_;
    Sprite sprite_;
    std::vector<std::string> paths_;
    std::unique_ptr<PictureLoader> loader_;
    bool adopted_ = false;
    bool reportFailures_ = false;
};
