#pragma once
#include <string>
#include <vector>

class RectPainter;
class TextFont;
class Texts;

// A labelled entry of a list, with the entries below it. The lists of the hub, the instruments
// and the picture books are made of these; a node never owns its children.
class MenuItem {
public:
    MenuItem(const char* name, const char* description, int valueA, int valueB, bool enabled);
    virtual ~MenuItem();

    // The texts are drawn in the player's language.
    virtual void DrawTip(int x, int y, RectPainter& painter, TextFont& font, const Texts& texts) const;
    // The list panel of a menu, with the shared painter and system font.
    virtual void DrawList(RectPainter& painter, TextFont& font, const Texts& texts) const;
    virtual void ResetCursor();

    void CursorNext();
    void CursorPrev();
    void Append(MenuItem* child);

    MenuItem* parent = nullptr;
    int cursor = -1;
    std::string name;         // Shift-JIS, in Japanese
    std::string description;  // Shift-JIS, in Japanese
    std::vector<MenuItem*> children;
    bool enabled = true;
    int valueA = 0;
    int valueB = 0;
};
