#pragma once
#include <string>
#include <vector>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/press_tracker.h"
#include "hub/town_context.h"
#include "hub/window_states.h"
#include "hub/window_step.h"
#include "platform/types.h"

// A colour of the windows' palette at the given alpha (0..255).
inline platform::Argb WithAlpha(int alpha, platform::Argb rgb) {
    return (static_cast<platform::Argb>(alpha & 0xFF) << 24) | (rgb & 0xFFFFFFu);
}

// What a window shows, for the replay runner: its kind, the talk line on show and the list on
// show with its highlighted entry. Texts are Shift-JIS.
struct HubWindowView {
    const char* window = "";
    // The window's state by its number; StateAs reads it as the window's own enum.
    int windowState = 0;
    std::string talk;
    std::vector<std::string> list;
    int cursor = -1;
    int choice = -1;  // the yes/no question on show: 1 yes, 0 no; -1 when none is asked

    template <class State>
    State StateAs() const {
        return static_cast<State>(windowState);
    }
};

// A person of the town who slides in from the right, talks in the box at the bottom and offers
// a menu or a screen. A window ends by sliding out; the scene then shows the successor it
// named, if any, or leaves. Its states are those of StatefulHubWindow below.
class HubWindow {
public:
    // An empty portrait name leaves the portrait to the derived window.
    HubWindow(const TownContext& town, const char* portraitName);
    virtual ~HubWindow();
    HubWindow(const HubWindow&) = delete;
    HubWindow& operator=(const HubWindow&) = delete;

    // scene: the frame's buttons as the town counts them. Closed exactly once, when the
    // slide-out has ended.
    virtual WindowStep Update(const Presses& scene) = 0;
    virtual void Draw(int level) = 0;
    virtual int SlideInFrames() const { return 10; }
    virtual int SlideOutFrames() const { return 10; }
    virtual void DrawTalk();
    // The text of talk line `line` (Shift-JIS); empty for none.
    virtual std::string GetLine() const { return {}; }
    virtual HubWindowView View() const;
    // The state's number, as the state lines show it.
    virtual int StateNumber() const = 0;
    // Sliding in or out: no talk then.
    virtual bool Sliding() const = 0;

    bool IsReady() const { return ready; }

    int stateFrames = 0;
    int line = -1;

protected:
    // The portrait sliding in (from the right edge) or out, cells 6 and 7 alternating.
    void DrawSlide(int level, bool in);
    void DrawPortrait(float px, float py, int cell, platform::Argb colour);
    static WindowStep Step(WindowStep::Next next) { return {next, 0}; }
    // Feeds the window's own press tracker with the frame's buttons.
    void FeedPresses(const Presses& scene) { windowPresses_.Feed(scene); }
    bool Pressed(Button b) const { return windowPresses_.Pressed(b); }

    static platform::Argb Grey(int level);
    void Fill(int left, int top, int right, int bottom, platform::Argb colour) const;
    void Text(const std::string& cp932, int left, int top, platform::Argb colour) const;
    void PlaySe(int index) const;
    // The failure to build a window, told the player before the game ends.
    void CannotBuild() const;

    TownContext town_;
    Texture portrait;
    Sprite sprite;
    bool ready = false;
    // Fed on the frames the window is updated, from its first one: a button already down when
    // it shows counts here only once let go and pressed again.
    PressTracker windowPresses_;
};

// A window whose states are State: SlidingIn and SlidingOut shared by all, the rest its own.
template <class State>
class StatefulHubWindow : public HubWindow {
public:
    StatefulHubWindow(const TownContext& town, const char* portraitName, State afterSlideIn)
        : HubWindow(town, portraitName), stateAfterSlideIn(afterSlideIn) {}

    int StateNumber() const override { return static_cast<int>(state); }
    bool Sliding() const override { return state == State::SlidingIn || state == State::SlidingOut; }
    void SetState(State newState) {
        stateFrames = 0;
        state = newState;
    }

    State state = State::SlidingIn;
    State stateAfterSlideIn;

protected:
    // The shared slide: counts the frame, enters stateAfterSlideIn when the slide-in ends, and
    // says Closed when the slide-out has ended.
    WindowStep SlideStep() {
        ++stateFrames;
        if (state == State::SlidingIn && stateFrames > SlideInFrames()) SetState(stateAfterSlideIn);
        else if (state == State::SlidingOut && stateFrames > SlideOutFrames()) return Step(WindowStep::Next::Closed);
        return {};
    }
    void DrawSlide(int level) { HubWindow::DrawSlide(level, state == State::SlidingIn); }
};
