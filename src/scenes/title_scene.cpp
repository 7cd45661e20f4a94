/*
 * Plays the opening by frame count: the logo fades in and out, then the title picture brightens
 * while its text is typed out, and OK leads through the fade out to the next scene. The
 * constructor loads what the drawing needs and starts the music. UpdateScene moves between the
 * phases, and DrawScene turns phaseFrames into transparency, brightness and text length through
 * small functions that keep no state. A title left alone long enough goes back to the logo, and
 * Cancel ends the game.
 */
#include "scenes/title_scene.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/paths.h"
#include "gfx/bitmap_text.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"
#include "scenes/key_labels.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"
#include "lang/screen_format.h"

namespace {
constexpr const char* kTitleText = Marked("ソラミルカ");
constexpr std::uint32_t kPictureKey = 0xFFFFFFFFu;
constexpr int kPromptHeight = 24;
// A light blue: the pure blue of old read 1.2 : 1 on the dark title picture.
constexpr platform::Argb kJoystickHintColour = 0xFF96C8FFu;
}  // namespace

// Needs only the device, so it can run apart from any scene's loading. Pictures that are not found
// are left out of the list, and the key is the one the constructor loads with.
void TitleScene::PrefetchPictures(GraphicsDevice& device) {
    std::vector<std::string> paths;
    for (const char* name : {"corp", "title"}) {
        std::string path = FoundPicturePath(device.Platform(), name);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    device.Prefetch(std::move(paths), kPictureKey);
}

TitleScene::TitleScene(const SceneContext& context)
    : PhasedScene(context), logo_(context.device), title_(context.device), titleFont_(context.device),
      promptFont_(context.device) {
    // Each failure reports its message and returns early, so ok stays false and nextCode keeps its
    // default, Quit.
    if (Failed(logo_.LoadSpp(PicturePath("corp").c_str(), 0, 0, 0, 0, kPictureKey)) ||
        Failed(title_.LoadSpp(PicturePath("title").c_str(), 0, 0, 0, 0, kPictureKey))) {
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
        return;
    }
    // Replaces the base's starting phase FadeIn, so the title begins with the logo's own fade.
    EnterPhase(TitlePhase::Logo);
    if (Failed(titleFont_.Create(70, 0, "ＭＳ 明朝")) || Failed(promptFont_.Create(kPromptHeight, 700, "ＭＳ ゴシック"))) {
        context_.errors.SetError(Marked("エラー[200]:作成でエラーが発生しました。"));
        return;
    }
    nextCode = SceneCode::ToHub;
    context_.sounds.PlayBgm(0, true);
    context_.events.LoadButtonFile();
    ok = true;
}

// Rises for 100 frames and falls for 100: frame 50 gives 127, frame 100 the full 255, frame 150
// gives 128. UpdateScene leaves the logo at frame 200, before the value could drop below 0.
int TitleScene::LogoAlpha(int f) {
    const float fade = static_cast<float>(f);
    if (f < 100) return static_cast<int>(std::trunc(fade * 2.55f));
    return 255 - static_cast<int>(std::trunc((fade - 100) * 2.55f));
}

// Reaches full brightness at frame 250; frame 125 gives 127.5, cut to 127.
int TitleScene::PictureLevel(int f) {
    if (f >= 250) return 255;
    const int g = static_cast<int>(std::trunc(static_cast<float>(f) * 1.02f));
    return g < 0 ? 0 : (g > 255 ? 255 : g);
}

// Twice as fast as the picture: frame 60 gives 122, and from frame 125 on the text is at 255.
int TitleScene::TextLevel(int f) {
    if (f >= 125) return 255;
    return static_cast<int>(std::trunc(static_cast<float>(f) * 2.04f));
}

// One more byte of the title each frame: a 10-byte title shows 4 bytes at frame 4 and all 10 from
// frame 10 on. Negative frames give 0, which matters because DrawScene casts the result to an
// unsigned size.
int TitleScene::TypedLength(int f, const char* title) {
    const int length = static_cast<int>(std::strlen(title));
    return f < length ? (f < 0 ? 0 : f) : length;
}

SceneCode TitleScene::UpdateScene() {
    if (phase == TitlePhase::Logo) {
        if (phaseFrames >= 200 || presses_.Held(Button::Ok)) {
            EnterPhase(TitlePhase::Title);
            // The press that skipped the logo does not also start the game.
            ReopenScreen();
        }
    } else if (phase == TitlePhase::Title) {
        if (phaseFrames <= 10000) {
            // OK is ignored for the first 10 frames of the title. From the fade out on, the base
            // counts the frames and returns nextCode.
            if (phaseFrames > 10 && presses_.Held(Button::Ok)) EnterPhase(TitlePhase::FadeOut);
        } else {
            EnterPhase(TitlePhase::Logo);
        }
    }
    // Tested after the phase changes and in whatever phase is running, so Cancel wins over OK in
    // the same frame and quits without a fade.
    if (presses_.Held(Button::Cancel)) {
        context_.sounds.StopBgm();
        return SceneCode::Quit;
    }
    return SceneCode::Stay;
}

std::string TitleScene::Prompt() const {
    char text[160];
    // Built anew for each draw, so a button reassigned meanwhile shows at once. The temporary
    // string behind c_str() lives until the call ends.
    FormatForScreen(text, sizeof text, context_.texts.Tr(Marked("%sで始める")),
                  ButtonsToPress({Button::Ok}, context_.input, context_.texts).c_str());
    return text;
}

// Centres the prompt on x = 512: 20 bytes at 12 pixels are 240 wide, so left is 512 - 120 = 392.
void TitleScene::DrawPrompt(platform::Argb colour) {
    const std::string prompt = Prompt();
    // The face is fixed-pitch: a byte of Shift-JIS is half the height wide.
    const int left = 512 - static_cast<int>(prompt.size()) * kPromptHeight / 4;
    if (Failed(promptFont_.Begin())) return;
    promptFont_.DrawText(prompt.c_str(), platform::RectI{left, 338, 1024, 768}, colour);
    promptFont_.End();
}

void TitleScene::DrawScene(int level) {
    const int f = phaseFrames;
    // An opaque grey used as a tint: 255 leaves the picture as it is, 0 makes it black.
    const auto grey = [](int g) { return 0xFF000000u + static_cast<platform::Argb>(g & 0xFF) * 0x010101u; };
    if (phase == TitlePhase::Logo) {
        const auto alpha = static_cast<platform::Argb>(LogoAlpha(f) & 0xFF);
        if (Failed(sprite.Begin())) return;
        sprite.SetPosition(512, 384);
        // The logo stays white-tinted and fades through its alpha, unlike the title picture, which
        // fades through brightness.
        sprite.Draw(logo_, (alpha << 24) + 0xFFFFFFu);
        sprite.End();
    } else if (phase == TitlePhase::Title) {
        if (Succeeded(sprite.Begin())) {
            sprite.SetPosition(512, 384);
            sprite.Draw(title_, grey(PictureLevel(f)));
            sprite.End();
        }
        const char* title = context_.texts.Tr(kTitleText);
        const std::string typed(title, static_cast<std::size_t>(TypedLength(f, title)));
        const platform::Argb textColour = grey(TextLevel(f));
        if (Succeeded(titleFont_.Begin())) {
            titleFont_.DrawText(typed.c_str(), platform::RectI{130, 100, 1024, 768}, textColour);
            titleFont_.End();
        }
        if (f > 250) {
            // Blinks in spans of 20 frames: hidden up to 259, shown from 260 to 279, hidden from
            // 280 to 299.
            if ((f / 20) % 2 == 1) DrawPrompt(textColour);
            context_.bitmapText.DrawText(context_.texts.Tr(Marked("F3Key : JoyStick Config")), {350, 470},
                                         kJoystickHintColour, 12, 0);
        }
    } else if (phase == TitlePhase::FadeOut) {
        if (Failed(sprite.Begin())) return;
        // Only this phase uses the base's level; the logo and the title take theirs from
        // phaseFrames. The text is no longer drawn.
        sprite.Draw(title_, grey(level));
        sprite.End();
    }
}
