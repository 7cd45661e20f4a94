#pragma once
#include <string>
#include <vector>

class RectPainter;
class TextFont;

// A labelled entry of a list, with the entries below it. The lists of the hub, the instruments
// and the picture books are made of these; a node never owns its children.
class MenuItem {
public:
    MenuItem(const char* name, const char* description, int valueA, int valueB, bool enabled);
    virtual ~MenuItem();

    virtual void DrawTip(int x, int y, RectPainter& painter, TextFont& font) const;
    // The list panel of a menu, with the shared painter and system font.
    virtual void DrawList(RectPainter& painter, TextFont& font) const;
    virtual void ResetCursor();

    void CursorNext();
    void CursorPrev();
    void Append(MenuItem* child);

    MenuItem* parent = nullptr;
    int cursor = -1;
    std::string name;         // Shift-JIS
    std::string description;  // Shift-JIS
    std::vector<MenuItem*> children;
    bool enabled = true;
    int valueA = 0;
    int valueB = 0;
};
