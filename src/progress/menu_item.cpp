/*
 * Keeps a cursor over the children of a menu entry and draws them as a panel, with a tip beside
 * the chosen one. A cursor of -1 means that no child is chosen. Painter and font are each opened
 * and closed around their own drawing, and a failed Begin drops just that part.
 */
#include "progress/menu_item.h"

#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "lang/texts.h"

MenuItem::MenuItem(const char* itemName, const char* itemDescription, int a, int b, bool isEnabled)
    : name(itemName ? itemName : ""),
      description(itemDescription ? itemDescription : ""),
      enabled(isEnabled),
      valueA(a),
      valueB(b) {}

MenuItem::~MenuItem() = default;

void MenuItem::CursorNext() {
    const int count = static_cast<int>(children.size());
    if (count == 0) cursor = -1;
    else if (cursor == -1) cursor = 0;
    else cursor = (cursor + 1 >= count) ? 0 : cursor + 1;
}

void MenuItem::CursorPrev() {
    const int count = static_cast<int>(children.size());
    if (count == 0) cursor = -1;
    else if (cursor == -1) cursor = 0;
    else cursor = (cursor <= 0) ? count - 1 : cursor - 1;
}

void MenuItem::ResetCursor() { cursor = children.empty() ? -1 : 0; }

// Stores the bare pointer, so the child must outlive its use here. The cursor is left alone and
// stays -1 until it is reset or moved.
void MenuItem::Append(MenuItem* child) {
    child->parent = this;
    children.push_back(child);
}

void MenuItem::DrawTip(int x, int y, RectPainter& painter, TextFont& font, const Texts& texts) const {
    if (Succeeded(painter.Begin())) {
        painter.FillRect(x, y, x + 200, y + 50, 0x50C8C8C8u);
        painter.End();
    }
    if (Succeeded(font.Begin())) {
        font.DrawText(texts.Tr(description.c_str()), platform::RectI{x + 1, y + 1, x + 200, y + 50}, 0xFFFFFFFFu);
        font.End();
    }
}

void MenuItem::DrawList(RectPainter& painter, TextFont& font, const Texts& texts) const {
    if (Succeeded(painter.Begin())) {
        painter.FillRect(370, 200, 654, 380, 0x50000000u);
        painter.End();
    }
    const int lineHeight = font.height;
    int top = 210, bottom = 370;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const MenuItem* child = children[static_cast<std::size_t>(i)];
        // The highlight is drawn before the name so that it lies beneath the text.
        if (i == cursor) {
            if (Succeeded(painter.Begin())) {
                painter.FillRect(380, top, 644, top + lineHeight, 0x50FFFFFFu);
                painter.End();
            }
            child->DrawTip(646, top, painter, font, texts);
        }
        if (Succeeded(font.Begin())) {
            font.DrawText(texts.Tr(child->name.c_str()), platform::RectI{380, top, 644, bottom},
                          child->enabled ? 0xFFFFFFFFu : 0xFF6E6E6Eu);
            font.End();
        }
        // Top and bottom move together, so each name keeps a rectangle 160 high; with a line
        // height of 20 the rows start at 210, 231 and 252.
        top += lineHeight + 1;
        bottom += lineHeight + 1;
    }
}
