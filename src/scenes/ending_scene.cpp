/*
 * Runs the closing slide show from frame counters. UpdateScene derives the text line and the book
 * from phaseFrames and moves from the slide show to the end card and then to the fade-out; the
 * drawing methods work out positions, brightness and size afresh from the same counters. The poet
 * follows animationFrames instead, which UpdateScene raises whatever the phase.
 */
#include "scenes/ending_scene.h"

#include <algorithm>
#include <cmath>

#include "app/sound_ids.h"
#include "gfx/text_font.h"
#include "lang/texts.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/sound_cues.h"

namespace {

// Lines 0-9: the poet; 10-16: the staff roll (nine spaces, the role padded to seven
// full-width characters, "：")); 17-18: the narrator; 19: the end. The leading spaces roughly
// centre each line.
constexpr const char* kLines[EndingScene::kLineCount] = {
    Marked("                「ぼくは、天使になるために旅をしている、見習いの詩人です。」"),
    Marked("                「生まれたときから、ぼくのそばにはいつも音楽がありました。」"),
    Marked("                「ぼくは詩をつくり、それに節をつけて、歌いながら旅をします。」"),
    Marked("                「夜空からこぼれ落ちてしまった星たちを、ひとつずつ拾い集めています。」"),
    Marked("                「拾った星は、それを待っている空や人のところへ、そっと返してあげるのです。」"),
    Marked("                「星はきっと、誰かを照らすために生まれてくるのだと思うから。」"),
    Marked("                「森でも、作業場でも、夜の空でも、星はぼくを待っていてくれました。」"),
    Marked("                「こわい生きものたちも、本当はさびしかっただけなのかもしれません。」"),
    Marked("                「いつか、みんなの胸のなかで、小さな星がきらきら光るといいな。」"),
    Marked("                「みんながかがやく日を夢見て、ぼくはこれからも歌い続けます。」"),
    Marked("         企画　　　　　：Tessaloon 制作チーム"),
    Marked("         シナリオ　　　：Tessaloon 制作チーム"),
    Marked("         絵　　　　　　：Tessaloon 制作チーム"),
    Marked("         音楽　　　　　：Tessaloon 制作チーム"),
    Marked("         プログラミング：Tessaloon 制作チーム"),
    Marked("         テストプレイ　：Tessaloon 制作チームと町のみんな"),
    Marked("         寝不足　　　　：Tessaloon 制作チーム全員"),
    Marked("                こうして見習いの詩人は、今日もどこか遠い空の下で、"),
    Marked("                こぼれた星を追いかけて、歌いながら旅を続けているのです。"),
    "                THE END",
};

}  // namespace

EndingScene::EndingScene(const SceneContext& context) : PhasedScene(context) {
    nextCode = SceneCode::ToTitle;
    context_.sounds.PlayBgm(kBgmEnding, false);
    ok = true;
}

const char* EndingScene::Line(int i) { return i >= 0 && i < kLineCount ? kLines[i] : ""; }

// Full brightness for the first 1000 frames, then down by 2.55 a frame over the last 100. At frame
// 1050, 50 * 2.55 is cut to 127, which gives 128; at 1099 the result is 3.
int EndingScene::BookGrey(int a) {
    if (a < 1000) return 255;
    return 255 - static_cast<int>(std::trunc(static_cast<float>(a - 1000) * 2.55f));
}

SceneCode EndingScene::UpdateScene() {
    if (phase == EndingPhase::SlideShow) {
        lineIndex = phaseFrames / kLineFrames;
        pictureIndex = phaseFrames / kBookFrames;
        if (lineIndex >= kTheEndLine) {
            EnterPhase(EndingPhase::TheEnd);
            // "THE END" takes a press made once it shows.
            ReopenScreen();
        }
        if (presses_.Held(Button::Ok)) EnterPhase(EndingPhase::FadeOut);
    } else if (phase == EndingPhase::TheEnd) {
        // One past the last book index. The slide show has already come to this value by frame
        // 9900 (9 * 1100), so the picture does not jump here.
        pictureIndex = PictureBookSet::kBookCount;
        // Performance counts in this phase alone; during the slide show just Ok skips ahead.
        if (presses_.Held(Button::Performance) || presses_.Held(Button::Ok)) EnterPhase(EndingPhase::FadeOut);
    }
    ++animationFrames;
    return SceneCode::Stay;
}

// Books first, then the poet, then the text, so that each lies over the one before. If the font
// cannot begin, the pictures are still drawn.
void EndingScene::DrawScene(int /*level*/) {
    DrawBooks();
    DrawPoet();
    TextFont& font = context_.font;
    if (Failed(font.Begin())) return;
    font.DrawText(context_.texts.Tr(Line(lineIndex)), platform::RectI{180, 384, 1024, 768}, 0xFFFFFFFFu);
    font.End();
}

void EndingScene::DrawBooks() {
    PictureBookSet& books = context_.books;
    const int a = phaseFrames % kBookFrames;
    const int p = pictureIndex;
    const int b = BookGrey(a);
    // The current book takes one diagonal, the next the other; damaged on the left, mended on
    // the right.
    const auto draw = [&books](int book, bool diagonalBD, int grey) {
        if (diagonalBD) {
            books.Draw(256, 190, book, 0, grey, 0.7f);
            books.Draw(768, 578, book, 255, grey, 0.7f);
        } else {
            books.Draw(256, 578, book, 0, grey, 0.7f);
            books.Draw(768, 190, book, 255, grey, 0.7f);
        }
    };
    // Even books take one diagonal and odd ones the other. When the next book becomes the current
    // one its parity gives the diagonal it already had, so it stays in place.
    const bool even = p % 2 == 0;
    draw(p, even, b);
    // The two brightnesses add up to 255: at frame 1050 the old book has 128 and the new one 127.
    if (a > 1000) draw(p + 1, !even, 255 - b);
}

void EndingScene::DrawPoet() {
    const int n = animationFrames;
    const float scale = 7.0f - static_cast<float>(n) * 0.001f;
    // The scale falls from 7 by 0.001 a frame, so the poet is gone after about 7000 frames, during
    // the staff roll. Going on would give a negative scale.
    if (scale < 0.001f) return;
    // Rises from 80 by one every 50 frames, to about 220 when the poet vanishes, so the clamp does
    // not come into play before then.
    const int alpha = std::clamp(80 + static_cast<int>(std::trunc(static_cast<float>(n) * 0.02f)), 1, 255);
    Texture& sheet = context_.profile.sheet;
    if (Failed(sprite.Begin())) return;
    sheet.cell = (n / 40) % 2;
    sprite.SetPosition(512, 384);
    sprite.scaleX = sprite.scaleY = scale;
    // Alpha goes into the top byte over plain white: 80 gives 0x50FFFFFF.
    sprite.Draw(sheet, (static_cast<platform::Argb>(alpha) << 24) + 0xFFFFFFu);
    sprite.End();
}

EndingView DescribeEnding(const EndingScene& ending) { return {ending.lineIndex, ending.pictureIndex}; }
