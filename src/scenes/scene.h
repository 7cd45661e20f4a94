#pragma once
#include <string>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/press_tracker.h"
#include "scenes/help_overlay.h"
#include "scenes/scene_context.h"

class GraphicsDevice;
class InputDevice;

// What a scene's Update asks of the application: stay, go to a scene, or end the game.
enum class SceneCode { Stay = 0, ToTitle = 1, ToHub = 2, ToStage = 3, ToEnding = 4, Quit = 5 };

// Brightness 0..255 of a frame in the base fades (phaseFrames 0..10).
int FadeInLevel(int phaseFrames);
int FadeOutLevel(int phaseFrames);

// Base of every screen: the 10-frame fades, the background, and the button configuration overlay
// that F3 opens over any scene.
class Scene {
public:
    explicit Scene(const SceneContext& context);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // presses: the frame's buttons, read once by the application.
    virtual SceneCode Update(const Presses& presses);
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

    SceneContext context_;
    // This frame's buttons, as Update was handed them.
    Presses presses_;
    GraphicsDevice& device_;
    InputDevice& input_;
    bool ok = false;
    Texture background;
    ScrollSprite backgroundSprite;
    Sprite sprite;

private:
    SceneCode UpdateOverlay();
    void DrawOverlay();

    HelpOverlay help_;
};
