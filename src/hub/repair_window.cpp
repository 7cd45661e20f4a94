/*
 * Runs the mending of picture books, from the choice through payment and animation to the reward,
 * and also the painter's opening request. Update takes one of two paths by introPending; both
 * share the slide states and the count in stateFrames. timer is a second clock that a state change
 * does not reset by itself: it fades the book in while choosing and places the stages of the
 * mending. Draw reads the same state and timer, so its frame ranges have to agree with those used
 * in the update.
 */
#include "hub/repair_window.h"

#include <cmath>
#include <cstdio>

#include "app/game_random.h"
#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/graphics_device.h"
#include "gfx/text_font.h"
#include "hub/highlight_pulse.h"
#include "lang/screen_format.h"
#include "lang/texts.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/play_session.h"

namespace {

// The painter's talk, by RepairWindow::Line.
constexpr const char* kTalk[RepairWindow::kLineCount] = {
    Marked("やあ、待ってたよ。"),
    Marked("どの絵を直してくれるんだい？"),
    Marked("この絵を直してくれるのかい？"),
    Marked("ありがとう！\nお礼だよ！"),
    Marked("星が足りないみたい・・・"),
    Marked("詩人さん、お願いがあるんだ！！"),
    Marked("じつはね、いたずら好きの「アレ」が\nぼくの絵本にいたずらをして回っているんだ。"),
    Marked("気がついたときには、大切な絵本がみんな\nぼろぼろにされてしまっていたんだよ・・・。"),
    Marked("絵本をもとにもどせるのは、\n夜空からこぼれ落ちた星の力だけなんだって。"),
    Marked("でも、ぼくには危ない場所へ出かけて\n星を集めてくる力なんてないんだ。"),
    Marked("詩人さんの歌なら、こわい生きものたちにも\nきっと負けないはずだよ。"),
    Marked("お願いだよ、星を集めて、\nぼくの絵本を直してくれないかい？"),
    Marked("ありがとう！\nこれで全部の絵が直ったよ！！"),
    Marked("この絵本たちを見せたら、あの子もきっと\nまた笑顔になってくれるはずさ。"),
};
// Given for a mended book while others are left; the book that completes the set leads to the
// closing talk instead.
constexpr int kNotePowerReward = 5;


// The triangle wave of the floating painter: 0 up to 10, down to -10, back to 0.
int Triangle(int s) {
    // Expects s in 0..39. The pieces meet at the turns: 10 gives 10, 29 gives -9, 30 gives -10 and
    // 39 gives -1.
    if (s < 10) return s;
    if (s < 30) return 20 - s;
    return s - 40;
}

bool AllMended(const PictureBookSet& books) {
    for (int i = 0; i < books.Count(); ++i)
        if (!books.IsRepaired(i)) return false;
    return true;
}

}  // namespace

RepairWindow::RepairWindow(const TownContext& town)
    : StatefulHubWindow(town, "", RepairState::Greeting), starPicture_(town.device), starSprite_(town.device) {
    const platform::Platform& p = town.device.Platform();
    // One picture failing is enough to leave ready false; the star is not tried once the portrait
    // has failed.
    if (Failed(portrait.LoadSpp(PicturePath(p, "O_4").c_str(), 256, 256, 1, 1, 0xFF000000u)) ||
        Failed(starPicture_.LoadSpp(PicturePath(p, "star").c_str(), 32, 32, 0, 0, 0xFF000000u))) {
        CannotBuild();
        return;
    }
    ready = true;
}

std::string RepairWindow::GetLine() const {
    if (line >= 0 && line < kLineCount) return town_.texts.Tr(kTalk[line]);
    return {};
}

WindowStep RepairWindow::Update(const Presses& scene) {
    FeedPresses(scene);
    WindowStep step;
    if (town_.play.introPending) {
        step = UpdateOpeningTalk();
    } else {
        // The opening talk has no slide-out branch of its own and relies on this test once
        // introPending is cleared. stateFrames is counted after the test, below.
        if (state == RepairState::SlidingOut && stateFrames > SlideOutFrames()) return Step(WindowStep::Next::Closed);
        step = UpdateRepair();
    }
    ++stateFrames;
    return step;
}

WindowStep RepairWindow::UpdateOpeningTalk() {
    WindowStep step;
    if (state == RepairState::SlidingIn) {
        if (stateFrames > SlideInFrames()) {
            line = kLineRequest;
            SetState(stateAfterSlideIn);
        }
    } else if (state == RepairState::Greeting && Pressed(Button::Performance)) {
        if (line == kLineLastRequest) {
            // Has to happen before this update returns: the scene builds the main menu on getting
            // MenuList, and the menu picks its entries by introPending.
            town_.events.IntroSeen();
            step = Leave();
        }
        ++line;
    }
    return step;
}

WindowStep RepairWindow::UpdateRepair() {
    WindowStep step;
    switch (state) {
        case RepairState::SlidingIn:
            if (stateFrames > SlideInFrames()) {
                line = kLineGreeting;
                SetState(stateAfterSlideIn);
            }
            break;
        case RepairState::Greeting:
            if (Pressed(Button::Performance)) {
                line = kLineWhichBook;
                timer = 0;
                SetState(RepairState::Choosing);
            }
            break;
        case RepairState::Choosing:
            step = Choose();
            break;
        case RepairState::Confirming:
            Confirm();
            break;
        case RepairState::Mending:
            Mend();
            break;
        case RepairState::Reward:
            if (Pressed(Button::Performance)) {
                // timer keeps the 52 that Mend left, so the book does not fade in again.
                line = kLineWhichBook;
                SetState(RepairState::Choosing);
            }
            break;
        case RepairState::ClosingTalk:
            if (Pressed(Button::Performance)) {
                ++line;
                if (line > kLineLastClosing) SetState(RepairState::LeavingForEnding);
            }
            break;
        case RepairState::LeavingForEnding:
            // The scene just notes the ending here; it fades out when Closed comes with no
            // successor waiting.
            step = Step(WindowStep::Next::Ending);
            line = -1;
            SetState(RepairState::SlidingOut);
            break;
        default:
            break;
    }
    return step;
}

// Handles one button per update, Up first; the fade timer moves only when none of the four is
// pressed.
WindowStep RepairWindow::Choose() {
    PictureBookSet& books = town_.books;
    if (Pressed(Button::Up)) {
        PlaySe(kSeCursor);
        // Clears the message about too few stars that a refused book may have left.
        line = kLineWhichBook;
        books.CursorPrev();
    } else if (Pressed(Button::Down)) {
        line = kLineWhichBook;
        PlaySe(kSeCursor);
        books.CursorNext();
    } else if (Pressed(Button::Performance)) {
        if (books.IsRepaired(books.cursor)) return {};
        // A price equal to the stars is accepted. Confirm pays without testing again, as it
        // changes neither the cursor nor the stars before that.
        if (books.Price(books.cursor) > town_.profile.stars) {
            line = kLineShort;
        } else {
            PlaySe(kSeConfirm);
            line = kLineThisBook;
            SetState(RepairState::Confirming);
        }
    } else if (Pressed(Button::StarCollection)) {
        PlaySe(kSeBack);
        return Leave();
    } else if (timer < 50) {
        ++timer;
    }
    return {};
}

void RepairWindow::Confirm() {
    if (Pressed(Button::Up) || Pressed(Button::Down)) {
        PlaySe(kSeCursor);
        yes = !yes;
    }
    if (Pressed(Button::Performance) && yes) {
        PictureBookSet& books = town_.books;
        PlaySe(kSeConfirm);
        yes = false;
        line = -1;
        // An empty list makes UpdateStars draw new starting points for this mending.
        particles_.clear();
        SetState(RepairState::Mending);
        // The stars go and the book counts as mended before the animation starts; DrawMending
        // passes its own blend values, so the picture still begins unmended.
        town_.profile.AddStars(-books.Price(books.cursor));
        books.SetRepaired(books.cursor);
        timer = 0;
    } else if (Pressed(Button::Performance) || Pressed(Button::StarCollection)) {
        PlaySe(kSeBack);
        line = kLineWhichBook;
        timer = 0;
        SetState(RepairState::Choosing);
    }
}

void RepairWindow::Mend() {
    if (timer > kMendingFrames) {
        if (AllMended(town_.books)) {
            line = kLineAllMended;
            SetState(RepairState::ClosingTalk);
        } else {
            // The increment below makes this 52, past DrawBook's 50, so the book stands at full
            // brightness behind the reward.
            timer = 51;
            line = kLineThanks;
            town_.profile.noteStatus.AddNotePower(kNotePowerReward);
            SetState(RepairState::Reward);
        }
    }
    ++timer;
    // Comes after the increment, so the frame that DrawMending sees as 100 already has its stars.
    UpdateStars();
}

// The hundred stars fly in while the timer counts 100..199: their start points are drawn once,
// their colours anew every frame.
void RepairWindow::UpdateStars() {
    if (state != RepairState::Mending || timer < 100 || timer >= 200) return;
    GameRandom& random = town_.random;
    // True on the first frame of the range, as Confirm has emptied the list.
    if (particles_.empty()) {
        particles_.resize(kStarCount);
        for (FlyingStar& star : particles_) {
            // y is drawn before x; swapping them gives other stars from the same random sequence.
            star.start.y = static_cast<float>(random.Next() % 768);
            star.start.x = static_cast<float>(random.Next() % 1024);
        }
    }
    for (FlyingStar& star : particles_) {
        const auto r = static_cast<platform::Argb>(random.Next() % 255);
        const auto g = static_cast<platform::Argb>(random.Next() % 255);
        const auto b = static_cast<platform::Argb>(random.Next() % 255);
        star.colour = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

WindowStep RepairWindow::Leave() {
    SetState(RepairState::SlidingOut);
    return Step(WindowStep::Next::MenuList);
}

int RepairWindow::FloatA(int f) { return Triangle((f / 10) % 40); }

// Runs ten steps, or 100 frames, behind FloatA: at frame 0 it is -10 while FloatA is 0, and it
// reaches 0 at frame 100.
int RepairWindow::FloatB(int f) {
    const int s = (f / 10) % 40 - 10;
    return s < 10 ? s : Triangle(s);
}

void RepairWindow::Draw(int /*level*/) {
    DrawTalk();
    switch (state) {
        case RepairState::SlidingIn:
            DrawPainter(static_cast<int>(220.0f / static_cast<float>(SlideInFrames()) * static_cast<float>(stateFrames)));
            break;
        case RepairState::SlidingOut: {
            const int alpha =
                static_cast<int>(220 - 220.0f / static_cast<float>(SlideOutFrames()) * static_cast<float>(stateFrames));
            // stateFrames can pass SlideOutFrames() by one: with a slide of ten, frame 11 gives
            // -22, which WithAlpha's mask would turn into a nearly opaque 234.
            DrawPainter(alpha < 0 ? 0 : alpha);
            break;
        }
        case RepairState::Greeting:
            DrawPainter(255);
            break;
        case RepairState::Confirming:
            DrawBook();
            DrawBookList();
            DrawQuestion();
            DrawPainter(255);
            break;
        case RepairState::Mending:
            DrawPainter(255);
            DrawMending();
            break;
        case RepairState::Reward:
            DrawBook();
            DrawBookList();
            DrawPainter(255);
            DrawReward();
            break;
        case RepairState::LeavingForEnding:
            break;
        default:  // choosing and the closing talk
            DrawBook();
            DrawBookList();
            DrawPainter(255);
            break;
    }
}

// Draws the portrait twice: a bluish copy first, its alpha swinging between 0 and 128 and its
// height lagging, then the painter on top. At stateFrames 300 g is 150, so the copy's alpha is
// 105. Both follow stateFrames, so a state change restarts the floating.
void RepairWindow::DrawPainter(int alpha) {
    const int g = (stateFrames / 2) % 256;
    DrawPortrait(716.8f, 384.0f + static_cast<float>(FloatB(stateFrames)), 0, WithAlpha(g < 127 ? g : 255 - g, 0x6464FF));
    DrawPortrait(716.8f, 384.0f + static_cast<float>(FloatA(stateFrames)), 0, WithAlpha(alpha, 0xFFFFFF));
}

void RepairWindow::DrawBook() {
    PictureBookSet& books = town_.books;
    // timer 25 gives 127; from 50 on the book is at full brightness.
    const int grey = timer >= 50 ? 255 : static_cast<int>(std::trunc(5.1f * static_cast<float>(timer)));
    books.Draw(512, 200, books.cursor, books.IsRepaired(books.cursor) ? 255 : 0, grey, 0.5f);
}

void RepairWindow::DrawBookList() const {
    const PictureBookSet& books = town_.books;
    const int h = town_.font.height;
    Fill(400, 350, 1024, 500, 0xB4000000u);
    Fill(400, 325, 624, 340, 0xB40000B4u);
    int k = stateFrames % 20;
    // Folds 0..19 into a rise to 10 and a fall back, so the bar's alpha runs between 128 and 248.
    if (k > 9) k = 20 - k;
    const int top = 350 + books.cursor * (h + 1);
    Fill(400, top, 1024, top + h + 3, WithAlpha(128 + 12 * k, 0xFFFFB4));
    for (int i = 0; i < books.Count(); ++i)
        Text(BookRow(town_, i), 402, 352 + i * (h + 1), books.IsRepaired(i) ? 0xFFFFFF00u : 0xFFFFFFFFu);
    Text(town_.texts.Tr(books.books[static_cast<std::size_t>(books.cursor)]->name), 401, 327, 0xFFFFFFFFu);
}

std::string RepairWindow::BookRow(const TownContext& town, int index) {
    const MenuItem& book = *town.books.books[static_cast<std::size_t>(index)];
    char row[256];
    const char* name = town.texts.Tr(book.name.c_str());
    if (town.books.IsRepaired(index)) FormatForScreen(row, sizeof row, town.texts.Tr(Marked("○ %s")), name);
    else FormatForScreen(row, sizeof row, town.texts.Tr(Marked("%s star = %d")), name, book.valueA);
    return row;
}

std::string RepairWindow::Question(const Texts& texts, const std::string& book, int price) {
    char question[256];
    FormatForScreen(question, sizeof question, texts.Tr(Marked("\n%s 星%dコ\n\n修理しますか？")), texts.Tr(book.c_str()),
                    price);
    return question;
}

void RepairWindow::DrawQuestion() const {
    const PictureBookSet& books = town_.books;
    Fill(400, 230, 624, 350, 0xB4FFFFFFu);
    // Matches the newlines before the two answers: with text rows of 12, YES lands at 235 + 60 =
    // 295 and NO at 307, one below the tops of their bars.
    const int t = yes ? 294 : 306;
    Fill(411, t, 596, t + 13, WithAlpha(0x40 + HighlightPulse(stateFrames), 0x00FFB4));
    Text(Question(town_.texts, books.books[static_cast<std::size_t>(books.cursor)]->name, books.Price(books.cursor)),
         405, 235, 0xFF000000u);
    Text("\n\n\n\n\n           ＹＥＳ", 405, 235, yes ? 0xFF0000FFu : 0xFF000000u);
    Text("\n\n\n\n\n\n            ＮＯ", 405, 235, yes ? 0xFF000000u : 0xFF0000FFu);
}

void RepairWindow::DrawReward() const {
    Fill(220, 230, 804, 350, 0xB4B4B4FFu);
    Text(town_.texts.Tr(Marked("音符の力が増えました。")), 255, 275, 0xFF0000C8u);
}

// Four stages of 100 frames: the book moves down and grows, stars converge on it, the mended
// picture blends in, and it moves back up and shrinks. A stage picks up where the one before
// ended: the first nears y 384 and scale 1.5, which the next two hold. From 400 on nothing is
// drawn.
void RepairWindow::DrawMending() {
    PictureBookSet& books = town_.books;
    const int t = timer;
    const auto ft = static_cast<float>(t);
    if (t < 100) {
        books.Draw(512, 200 + static_cast<int>(std::trunc(1.84f * ft)), books.cursor, 0, 255, 0.5f + 0.01f * ft);
    } else if (t < 200) {
        books.Draw(512, 384, books.cursor, 0, 255, 1.5f);
        if (Failed(starSprite_.Begin())) return;
        const float progress = (ft - 100) * 0.01f;
        for (const FlyingStar& star : particles_) {
            // At t 150 a star that started at 0, 0 is halfway, at 256, 192.
            starSprite_.SetPosition(star.start.x + progress * (512 - star.start.x),
                                    star.start.y + progress * (384 - star.start.y));
            starSprite_.Draw(starPicture_, star.colour);
        }
        starSprite_.End();
    } else if (t < 300) {
        books.Draw(512, 384, books.cursor, static_cast<int>(std::trunc(2.55f * (ft - 200))), 255, 1.5f);
    } else if (t < 400) {
        books.Draw(512, 384 - static_cast<int>(std::trunc(1.84f * (ft - 300))), books.cursor, 255, 255,
                   1.5f - 0.01f * (ft - 300));
    }
}

HubWindowView RepairWindow::View() const {
    HubWindowView view = HubWindow::View();
    view.window = "repair";
    // Relies on the order of RepairState: a state added at or after Choosing reports the list
    // unless it is excluded here.
    if (state >= RepairState::Choosing && state != RepairState::Mending && state != RepairState::LeavingForEnding) {
        const PictureBookSet& books = town_.books;
        for (const auto& book : books.books) view.list.push_back(town_.texts.Tr(book->name));
        view.cursor = books.cursor;
    }
    if (state == RepairState::Confirming) view.choice = yes ? 1 : 0;
    return view;
}
