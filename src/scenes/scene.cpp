#include "scenes/scene.h"

#include <cmath>
#include <cstdio>

#include "app/paths.h"
#include "gfx/graphics_device.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "input/input_device.h"
#include "platform/input_sources.h"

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
      help_(context.device) {}

Scene::~Scene() = default;

std::string Scene::PicturePath(const char* name) const { return ::PicturePath(device_.Platform(), name); }

SceneCode Scene::UpdateOverlay() {
    const bool performance = presses_.Held(Button::Performance);
    const bool ok = presses_.Held(Button::Ok);
    if ((performance || ok) && overlayCursor == 4) {
        overlayVisible = false;
        configMode = false;
        // A human press lasts several frames: the scene below must not take the rest of it for
        // its own press (Enter on the title would start the game).
        if (performance) input_.HoldBackUntilReleased(platform::key::Z);
        if (ok) input_.HoldBackUntilReleased(platform::key::Return);
        return SceneCode::Stay;
    }
    if (presses_.Pressed(Button::Up)) {
        overlayCursor = overlayCursor == 0 ? 4 : overlayCursor - 1;
        return SceneCode::Stay;
    }
    if (presses_.Pressed(Button::Down)) {
        overlayCursor = overlayCursor == 4 ? 0 : overlayCursor + 1;
        return SceneCode::Stay;
    }
    if (presses_.Held(Button::Up) || presses_.Held(Button::Down)) return SceneCode::Stay;

    int button = -1;
    for (int n = 0; n < 12 && button < 0; ++n)
        if (input_.JoystickButtonHeld(n)) button = n;
    if (button < 0 || overlayCursor < 0 || overlayCursor > 3) return SceneCode::Stay;

    int* lines[4] = {&input_.performanceButton, &input_.starCollectionButton, &input_.okButton,
                     &input_.cancelButton};
    const int old = *lines[overlayCursor];
    *lines[overlayCursor] = button;
    // The line that had the button takes over the old one, so no two actions share a button.
    for (int i = 0; i < 4; ++i)
        if (i != overlayCursor && *lines[i] == button) *lines[i] = old;
    return SceneCode::Stay;
}

SceneCode Scene::Update(const Presses& presses) {
    presses_ = presses;
    if (configMode) return UpdateOverlay();
    // The scene stands still under the help, as under the button configuration.
    if (help_.Update(input_)) return SceneCode::Stay;

    ++phaseFrames;
    if (input_.KeyHeld(platform::key::F3) && !overlayVisible) {
        overlayCursor = 0;
        overlayVisible = true;
        configMode = true;
    }
    if (FadingIn() && phaseFrames > 10) EndFadeIn();
    if (FadingOut() && phaseFrames > 10) return nextCode;
    return UpdateScene();
}

void Scene::Draw() {
    const bool config = configMode;
    int level = config || help_.Shown() ? 200 : 255;
    if (FadingIn()) level = FadeInLevel(phaseFrames);
    if (FadingOut()) level = FadeOutLevel(phaseFrames);
    DrawBackground(0xFF000000u + static_cast<platform::Argb>(level) * 0x010101u);
    DrawScene(level);
    if (config && overlayVisible) DrawOverlay();
    if (help_.Shown()) help_.Draw(Topic(), input_, context_.painter, context_.font, context_.texts);
}

void Scene::DrawBackground(platform::Argb colour) {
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
