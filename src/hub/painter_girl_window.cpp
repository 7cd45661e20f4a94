#include "hub/painter_girl_window.h"

#include "app/paths.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"

namespace {

// Her farewell. Each line fits the small box under her picture (two lines of at most 24
// full-width characters).
constexpr const char* kFarewell[PainterGirlWindow::kLineCount] = {
    Marked("はじめまして、詩人さん。"),
    Marked("それから・・・ごめんなさい。\n本当に、ごめんなさい。"),
    Marked("あの絵本たちを描いたのは、わたしなの。"),
    Marked("いっしょうけんめい描いたのに、\nわたしの絵本はちっとも売れなくて・・・。"),
    Marked("悲しくて、くやしくて、\nどうしていいかわからなくなって・・・。"),
    Marked("描いた絵本をぜんぶ、\nこの手でめちゃくちゃにしてしまったの。"),
    Marked("そうしたら、ぼろぼろの絵本たちが\n夜になると泣いているような気がして。"),
    Marked("こわくて、毎晩ふとんの中で\n耳をふさいでいたわ。"),
    Marked("だから、せめておわびの気持ちをこめて、\n最後の一冊を描きはじめたの。"),
    Marked("そのとき、絵本の中から\nふしぎな音楽が聞こえてきたの。"),
    Marked("それは、あなたの奏でる音だった。\n星を集めてまわる、あなたの歌。"),
    Marked("暗い森でも、さびしい夜の空でも、\nあなたの音はずっと楽しそうだった。"),
    Marked("聞いているうちに涙があふれて、\n胸の奥があったかくなったの。"),
    Marked("絵本たちも、もう泣いていなかった。\nあなたといっしょに歌っていたのよ。"),
    Marked("わたし、もう一度描いてみる。\n売れなくても、かまわない。"),
    Marked("あなたの楽しい音楽が\nいっぱいにつまった絵本を描きたいの。"),
    Marked("詩人さん、本当にありがとう。\nあなたのおかげで、また描けるわ。"),
    Marked("でも、そのまえに・・・"),
    Marked("まずは、あなたへの\n「ありがとう」の絵本を描くわね。"),
};

}  // namespace

// The empty name makes the base skip its own portrait sheet, so the picture is loaded and ready is
// set here.
PainterGirlWindow::PainterGirlWindow(const TownContext& town)
    : StatefulHubWindow(town, "", PainterGirlState::Talking) {
    if (Failed(portrait.LoadSpp(PicturePath(town.device.Platform(), "O_5").c_str(), 128, 128, 1, 1, 0xFFFFFFFFu))) {
        CannotBuild();
        return;
    }
    ready = true;
}

std::string PainterGirlWindow::GetLine() const {
    if (line >= 0 && line < kLineCount) return town_.texts.Tr(kFarewell[line]);
    return {};
}

WindowStep PainterGirlWindow::Update(const Presses& scene) {
    FeedPresses(scene);
    if (state == PainterGirlState::SlidingIn || state == PainterGirlState::SlidingOut) {
        line = -1;
        return SlideStep();
    }
    if (state == PainterGirlState::Talking) {
        if (Pressed(Button::Performance)) ++line;
        // Tested before finished is set below, which puts the slide-out one update after the last
        // press.
        if (finished) SetState(PainterGirlState::SlidingOut);
        // The line after the last one ends the talk; she leaves from the next frame on.
        if (line >= kLineCount) finished = true;
    }
    ++stateFrames;
    return {};
}

void PainterGirlWindow::Draw(int level) {
    if (state == PainterGirlState::SlidingIn || state == PainterGirlState::SlidingOut) {
        DrawSlide(level);
        return;
    }
    DrawPortrait(512.0f, 537.6f, 0, Grey(level));
    DrawTalk();
}

// Replaces the shared box with one centred on 512, the portrait's place, so the hiding test is
// repeated here.
void PainterGirlWindow::DrawTalk() {
    if (line == -1 || Sliding()) return;
    Fill(340, 550, 684, 605, 0x50000000u);
    Text(GetLine(), 350, 560, 0xFFFFFFFFu);
}

HubWindowView PainterGirlWindow::View() const {
    HubWindowView view = HubWindow::View();
    view.window = "painterGirl";
    return view;
}
