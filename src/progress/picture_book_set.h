#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "progress/menu_item.h"

class GraphicsDevice;

// The painter's nine picture books: valueA is the repair price, valueB the repaired flag, and
// the description the tag that names the book's two pictures.
class PictureBookSet {
public:
    explicit PictureBookSet(GraphicsDevice& device);
    ~PictureBookSet();
    PictureBookSet(const PictureBookSet&) = delete;
    PictureBookSet& operator=(const PictureBookSet&) = delete;

    static constexpr int kBookCount = 9;

    int Count() const { return static_cast<int>(books.size()); }
    int Price(int i) const { return books[static_cast<std::size_t>(i)]->valueA; }
    bool IsRepaired(int i) const { return books[static_cast<std::size_t>(i)]->valueB != 0; }
    void SetRepaired(int i) { books[static_cast<std::size_t>(i)]->valueB = 1; }
    void ClearRepaired();
    void CursorNext();
    void CursorPrev();
    // Both pictures of book i centred at (x, y): the repaired one with alpha, the damaged one over
    // it with 255 - alpha, both darkened by grey. A book's pictures are decoded at its first drawing.
    void Draw(int x, int y, int i, int alpha, int grey, float scale);
    // Checks every book picture file on a thread of its own, once, so that one that cannot be
    // loaded is named although no book has been drawn yet; nothing is decoded.
    void StartChecking();
    // Lets every book's pictures go; the next drawing of a book decodes its pictures again.
    void ReleasePictures();

    std::vector<std::unique_ptr<MenuItem>> books;
    std::vector<std::unique_ptr<Texture>> images;  // 2i repaired, 2i + 1 damaged; loaded by the book's first Draw
    int cursor = 0;

private:
    void LoadPictures(std::size_t book);

    GraphicsDevice& device_;
    Sprite sprite_;
    std::vector<std::string> paths_;
    // Whether each picture was tried since it was last let go: a picture that failed is not read again.
    std::vector<bool> tried_;
    // Pictures found unusable by the check made at construction, already reported then.
    std::vector<bool> failedAtConstruction_;
    std::thread checker_;
    bool reportFailures_ = false;
};
