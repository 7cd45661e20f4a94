#pragma once
#include <string>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/press_tracker.h"
#include "scenes/help_overlay.h"
#include "scenes/pause_overlay.h"
#include "scenes/scene_context.h"
#include "scenes/settings_overlay.h"

class GraphicsDevice;
class InputDevice;

// What a scene's Update asks of the application: stay, go to a scene, or end the game.
enum class SceneCode { Stay = 0, ToTitle = 1, ToHub = 2, ToStage = 3, ToEnding = 4, Quit = 5 };

// Brightness 0..255 of a frame in the base fades (phaseFrames 0..10).
int FadeInLevel(int phaseFrames);
int FadeOutLevel(int phaseFrames);

// Base of every screen: the 10-frame fades, the background, and the overlays that open over any
// scene: F1's help, F2's settings and F3's button configuration; and the pause of a scene that
// may pause. A button already down when the scene or an overlay shows counts there only once
// let go and pressed again.
class Scene {
public:
    explicit Scene(const SceneContext& context);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // frame: the frame's buttons, read once by the application.
    virtual SceneCode Update(const Presses& frame);
    virtual void Draw();
    virtual bool IsOk() const { return ok; }
    virtual SceneCode UpdateScene() { return SceneCode::Stay; }
    virtual void DrawScene(int /*level*/) {}
    virtual void DrawBackground(platform::Argb colour);
    // For the replay runner's state lines.
    virtual const char* KindName() const = 0;
    // Which controls F1 shows over the scene as it stands.
    virtual HelpTopic Topic() const = 0;
    // The phase as the state lines number it.
    virtual int PhaseNumber() const = 0;
    // Whether the base's fade in or fade out is running (PhasedScene answers).
    virtual bool FadingIn() const = 0;
    virtual bool FadingOut() const = 0;
    bool HelpShown() const { return help_.Shown(); }
    bool SettingsShown() const { return settings_.Shown(); }
    // The highlighted row of the settings while they are shown.
    int SettingsRow() const { return settings_.CurrentRow(); }
    bool Paused() const { return pause_.Shown(); }
    // The highlighted row of the pause panel while it is shown.
    int PauseRow() const { return pause_.CurrentRow(); }

    std::string PicturePath(const char* name) const;

    int stageNumber = 0;
    SceneCode nextCode = SceneCode::Quit;
    int phaseFrames = 0;
    bool overlayVisible = false;
    // The button configuration has the scene standing still (F3 until its last line is taken).
    bool configMode = false;
    int overlayCursor = 0;

protected:
    // Moves on from the fade in to the scene's first phase, at its frame 0.
    virtual void EndFadeIn() = 0;
    // Whether a fresh Cancel or OK (Esc, Enter, Back, Start) pauses the scene now.
    virtual bool MayPause() const { return false; }
    // The pause panel's "back to the town".
    virtual void LeaveFromPause() {}
    // The scene shows as if it opened now: what is held counts only once pressed again.
    void ReopenScreen() { screen_.Reopen(); }

    SceneContext context_;
    // This frame's buttons as the scene counts them (held before it showed: not yet).
    Presses presses_;
    GraphicsDevice& device_;
    InputDevice& input_;
    bool ok = false;
    Texture background;
    ScrollSprite backgroundSprite;
    Sprite sprite;

private:
    SceneCode UpdateOverlay(const Presses& frame);
    void UpdatePause(const Presses& frame);
    void DrawOverlay();

    PressTracker screen_;
    // The button configuration's own presses.
    PressTracker config_;
    HelpOverlay help_;
    SettingsOverlay settings_;
    PauseOverlay pause_;
};
