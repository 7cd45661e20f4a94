#pragma once
#include <vector>

#include "hub/hub_window.h"
#include "platform/types.h"

// The painter's window. In the first town of a run he tells his request; afterwards the player
// picks one of his nine picture books, pays its price in stars, watches it mended and receives
// note power. Mending the ninth leads to the ending.
class Texts;

class RepairWindow : public StatefulHubWindow<RepairState> {
public:
    // The talk lines, indices of the painter's texts. The request and the closing talk run on a
    // line a press; the press after the last closing line finds no text.
    enum Line : int {
        kLineGreeting,
        kLineWhichBook,
        kLineThisBook,
        kLineThanks,
        kLineShort,
        kLineRequest,
        kLineLastRequest = kLineRequest + 6,
        kLineAllMended,
        kLineLastClosing,
        kLineCount,
    };
    static constexpr int kStarCount = 100;
    // The mending animation runs while the timer counts 0..400.
    static constexpr int kMendingFrames = 400;

    explicit RepairWindow(const TownContext& town);

    WindowStep Update(const Presses& scene) override;
    void Draw(int level) override;
    std::string GetLine() const override;
    // The question over a book's repair, in the language in use; its YES and NO go below it.
    static std::string Question(const Texts& texts, const std::string& book, int price);
    // A row of the book list: a mended book's name, or an unmended one's with its price.
    static std::string BookRow(const TownContext& town, int index);
    HubWindowView View() const override;

    // Offset of the floating painter at frame f: the portrait (A) and its glow (B).
    static int FloatA(int f);
    static int FloatB(int f);

    bool yes = false;
    int timer = 0;

private:
    struct FlyingStar {
        platform::PointF start;
        platform::Argb colour = 0xFFFFFFFFu;
    };

    WindowStep UpdateOpeningTalk();
    WindowStep UpdateRepair();
    WindowStep Choose();
    void Confirm();
    void Mend();
    void UpdateStars();
    WindowStep Leave();

    void DrawPainter(int alpha);
    void DrawBook();
    void DrawBookList() const;
    void DrawQuestion() const;
    void DrawReward() const;
    void DrawMending();

    Texture starPicture_;
    Sprite starSprite_;
    std::vector<FlyingStar> particles_;
};
