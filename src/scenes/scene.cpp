/*
 * Runs a screen one frame at a time: Update decides which layer gets the frame, and Draw paints
 * the layers from the bottom up. The button configuration comes first, then the settings and the
 * help, then the pause. Only when none of them takes the frame do the frame counter, the fades and
 * the derived scene's UpdateScene move on. The configuration is split in two: UpdateOverlay moves
 * overlayCursor and writes the buttons into the input, and DrawOverlay shows both.
 */
#include "scenes/scene.h"

#include <cmath>
#include <cstdio>

#include "app/paths.h"
#include "gfx/graphics_device.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "input/input_device.h"
#include "platform/input_sources.h"

// Meant for frames 0 to 10: frame 5 gives 127.5, cut to 127, and frame 10 gives 255. The mask
// wraps and does not clamp, so frame 11 would give 280 & 0xFF = 24; Update calls EndFadeIn before
// such a frame is drawn.
int FadeInLevel(int phaseFrames) { return static_cast<int>(std::trunc(phaseFrames * 25.5)) & 0xFF; }

int FadeOutLevel(int phaseFrames) {
    return static_cast<int>(std::trunc(255 - phaseFrames * 25.5)) & 0xFF;
}

Scene::Scene(const SceneContext& context)
    : context_(context),
      device_(context.device),
      input_(context.input),
      background(context.device),
      backgroundSprite(context.device),
      sprite(context.device),
      help_(context.device),
      settings_(context.device),
      pause_(context.device) {
    screen_.Reopen();
}

Scene::~Scene() = default;

// The :: is needed: inside the class the plain name finds this one-argument member and hides the
// free function.
std::string Scene::PicturePath(const char* name) const { return ::PicturePath(device_.Platform(), name); }

SceneCode Scene::UpdateOverlay(const Presses& frame) {
    config_.Feed(frame);
    // Row 4 is Exit. Both flags must fall together: configMode lets the scene run again, and F3
    // opens the configuration only while overlayVisible is false.
    if ((config_.Held(Button::Performance) || config_.Held(Button::Ok)) && overlayCursor == 4) {
        overlayVisible = false;
        configMode = false;
        return SceneCode::Stay;
    }
    if (config_.Pressed(Button::Up)) {
        overlayCursor = overlayCursor == 0 ? 4 : overlayCursor - 1;
        return SceneCode::Stay;
    }
    if (config_.Pressed(Button::Down)) {
        overlayCursor = overlayCursor == 4 ? 0 : overlayCursor + 1;
        return SceneCode::Stay;
    }
    if (config_.Held(Button::Up) || config_.Held(Button::Down)) return SceneCode::Stay;

    // Takes the lowest-numbered joystick button that is down, from 0 to 11; -1 means none, and the
    // assignments stay as they are.
    int button = -1;
    for (int n = 0; n < 12 && button < 0; ++n)
        if (input_.JoystickButtonHeld(n)) button = n;
    if (button < 0 || overlayCursor < 0 || overlayCursor > 3) return SceneCode::Stay;

    // The order must match the lines DrawOverlay prints, since overlayCursor indexes both.
    int* lines[4] = {&input_.performanceButton, &input_.starCollectionButton, &input_.okButton,
                     &input_.cancelButton};
    // With Performance on 0 and OK on 2, pressing 2 on the first line gives Performance 2 and OK
    // 0. While the button stays down, old equals button, so later frames change nothing.
    const int old = *lines[overlayCursor];
    *lines[overlayCursor] = button;
    // The line that had the button takes over the old one, so no two actions share a button.
    for (int i = 0; i < 4; ++i)
        if (i != overlayCursor && *lines[i] == button) *lines[i] = old;
    return SceneCode::Stay;
}

SceneCode Scene::Update(const Presses& frame) {
    // Under an overlay the scene stands still, and a press made there is not the scene's (Enter
    // closing the button configuration would start the game on the title).
    if (configMode) {
        screen_.Reopen();
        return UpdateOverlay(frame);
    }
    // Neither the settings nor the help open over the other; both open over the pause.
    if (settings_.Update(input_, frame, context_.settings, !help_.Shown()) || help_.Update(input_)) {
        screen_.Reopen();
        pause_.Cover();
        return SceneCode::Stay;
    }
    if (pause_.Shown()) {
        screen_.Reopen();
        UpdatePause(frame);
        return SceneCode::Stay;
    }
    screen_.Feed(frame);
    // Refreshed only on frames that reach the scene; under an overlay presses_ keeps its last
    // value.
    presses_ = screen_.Current();
    if (MayPause() && (presses_.Pressed(Button::Cancel) || presses_.Pressed(Button::Ok))) {
        pause_.Open();
        return SceneCode::Stay;
    }

    // Counted before the fade tests, so a phase entered at 0 has its first full update at frame 1.
    ++phaseFrames;
    if (input_.KeyHeld(platform::key::F3) && !overlayVisible) {
        overlayCursor = 0;
        overlayVisible = true;
        configMode = true;
        // The configuration starts its own count of presses here. The scene still finishes this
        // frame and stands still from the next Update.
        config_.Reopen();
    }
    // EndFadeIn sets the counter back to 0, so UpdateScene below already runs in the new phase, at
    // its frame 0.
    if (FadingIn() && phaseFrames > 10) EndFadeIn();
    // The scene's last frame: nextCode must be set by now, and UpdateScene is not called again.
    if (FadingOut() && phaseFrames > 10) return nextCode;
    return UpdateScene();
}

void Scene::UpdatePause(const Presses& frame) {
    switch (pause_.Update(frame)) {
        case PauseOverlay::Choice::Controls:
            help_.Open();
            break;
        case PauseOverlay::Choice::Settings:
            settings_.Open();
            break;
        case PauseOverlay::Choice::ReturnToTown:
            LeaveFromPause();
            break;
        case PauseOverlay::Choice::None:
        case PauseOverlay::Choice::Resume:
            break;
    }
}

void Scene::Draw() {
    const bool config = configMode;
    // An open overlay dims the picture to 200 of 255, but a running fade replaces that value
    // below.
    int level = config || help_.Shown() || settings_.Shown() || pause_.Shown() ? 200 : 255;
    if (FadingIn()) level = FadeInLevel(phaseFrames);
    if (FadingOut()) level = FadeOutLevel(phaseFrames);
    // Repeats the level in red, green and blue under full alpha: 200 is 0xC8 and gives 0xFFC8C8C8.
    DrawBackground(0xFF000000u + static_cast<platform::Argb>(level) * 0x010101u);
    DrawScene(level);
    if (config && overlayVisible) DrawOverlay();
    pause_.Draw(context_.painter, context_.font, context_.texts);
    if (help_.Shown()) help_.Draw(Topic(), input_, context_.painter, context_.font, context_.texts);
    settings_.Draw(context_.settings, context_.painter, context_.font, context_.texts);
}

void Scene::DrawBackground(platform::Argb colour) {
    // A scene that loads no background draws nothing here. End is called only after a Begin that
    // succeeded.
    if (!background.loaded || Failed(backgroundSprite.Begin())) return;
    backgroundSprite.DrawView(background, colour);
    backgroundSprite.End();
}

void Scene::DrawOverlay() {
    RectPainter& painter = context_.painter;
    TextFont& font = context_.font;
    if (Succeeded(painter.Begin())) {
        painter.FillRect(150, 150, 874, 618, 0xB4FFFFFFu);
        painter.End();
    }
    if (Succeeded(painter.Begin())) {
        // The bar is 12 pixels high per line: on Exit, cursor 4, it covers 208 to 220.
        painter.FillRect(158, 160 + 12 * overlayCursor, 866, 172 + 12 * overlayCursor, 0xB4FFFF00u);
        painter.End();
    }
    if (Succeeded(font.Begin())) {
        font.DrawText("Button Performance\nButton Star Collection\nButton OK\nButton Cancel\nExit",
                      platform::RectI{160, 160, 874, 618}, 0xFF0000FFu);
        font.End();
    }
    if (Succeeded(font.Begin())) {
        char text[128];
        std::snprintf(text, sizeof text, "Button%d\nButton%d\nButton%d\nButton%d\n", input_.performanceButton,
                      input_.starCollectionButton, input_.okButton, input_.cancelButton);
        font.DrawText(text, platform::RectI{400, 160, 874, 618}, 0xFF0000FFu);
        font.End();
    }
}
