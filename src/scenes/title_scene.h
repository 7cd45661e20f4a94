#pragma once
#include <string>

#include "gfx/text_font.h"
#include "gfx/texture.h"
#include "scenes/phased_scene.h"

enum class TitlePhase : int { FadeIn = 0, Logo = 1, Title = 2, FadeOut = 11 };

// The first screen: the logo fading in and out, then the title picture brightening while the
// title is typed out, with the blinking prompt. OK goes to the town, Cancel quits.
class TitleScene : public PhasedScene<TitlePhase, TitlePhase::Logo> {
public:
    explicit TitleScene(const SceneContext& context);

    // Starts decoding the logo and the title picture for the first title scene; one that is
    // missing is left for the scene to report.
    static void PrefetchPictures(GraphicsDevice& device);

    SceneCode UpdateScene() override;
    void DrawScene(int level) override;
    const char* KindName() const override { return "title"; }
    HelpTopic Topic() const override { return HelpTopic::Title; }

    // Alpha of the logo at frame f of the logo phase.
    static int LogoAlpha(int f);
    // Brightness of the title picture and of the title text at frame f of the title phase.
    static int PictureLevel(int f);
    static int TextLevel(int f);
    // How many bytes of the title are shown at frame f.
    static int TypedLength(int f, const char* title);
    // The blinking prompt: which key starts the game, in the player's language.
    std::string Prompt() const;

private:
    void DrawPrompt(platform::Argb colour);

    Texture logo_;
    Texture title_;
    TextFont titleFont_;
    TextFont promptFont_;
    float logoFadeInStep_ = 2.55f;
    float logoFadeOutStep_ = 2.55f;
};
