/*
 * Runs the guide's menu as a state machine over a tree of entries. An entry holds the state it
 * leads to and a talk line, so choosing one makes it current_, sets line and enters its state; a
 * submenu is an entry whose state is Browsing again. States that lead to another window, an area
 * or quitting hand the scene one WindowStep and start the slide-out in the same frame. The presses
 * are read before the states run, since both the cursor and the choice depend on them. Saving and
 * loading are left to saveLoad_.
 */
#include "hub/main_menu_window.h"

#include "app/sound_ids.h"
#include "hub/guide_lines.h"
#include "lang/texts.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"

namespace {

// Indexed by the kGuide numbers, so the order here has to match theirs.
constexpr const char* kTalk[kGuideLineCount] = {
    Marked("やあ。気分はどうだい？"),
    Marked("何するー？"),
    Marked("どこに行くんだい？"),
    "",
    Marked("気をつけるんだよ！"),
    Marked("ゲームやめる？"),
    Marked("またね！"),
    Marked("ファイルが存在しないの・・。"),
    Marked("ファイル操作に失敗したの・・。"),
    Marked("セーブしたよ！"),
    Marked("ロードしたよ！"),
};

// The line an entry shows the frame it is entered. An area's entry carries its number instead,
// which stands for that frame as a line: the first two areas' numbers are lines of the guide,
// the others an empty box.
int LineOnEntering(const MenuItem& entry) {
    static_assert(kGuideWhatToDo == 1 && kGuideWhereTo == 2, "areas 1 and 2 show these lines");
    if (entry.valueA != static_cast<int>(MenuState::AreaChosen)) return entry.valueB;
    return entry.valueB <= kGuideWhereTo ? entry.valueB : kGuideBlank;
}

MenuState StateOf(const MenuItem& entry) { return static_cast<MenuState>(entry.valueA); }

}  // namespace

// root_ goes through StateOf like its entries, so it carries Browsing and the line for the top
// list.
MainMenuWindow::MainMenuWindow(const TownContext& town)
    : StatefulHubWindow(town, "O_1", MenuState::Greeting),
      root_("ItemRoot", "", static_cast<int>(MenuState::Browsing), kGuideWhatToDo, true), saveLoad_(town) {
    BuildTree();
}

MenuItem* MainMenuWindow::Add(MenuItem& parent, const char* label, const char* tip, MenuState state, int lineOrArea) {
    // nodes_ owns the entries while the tree links them by raw pointer; holding them by unique_ptr
    // keeps their addresses when the vector grows.
    nodes_.push_back(std::make_unique<MenuItem>(label, tip, static_cast<int>(state), lineOrArea, true));
    parent.Append(nodes_.back().get());
    return nodes_.back().get();
}

// Also runs on a live menu after a load, so current_ and the root's child pointers are dropped
// before nodes_.clear() frees what they point to. The caller then has to choose a new current_.
void MainMenuWindow::BuildTree() {
    root_.children.clear();
    root_.cursor = -1;
    current_ = nullptr;
    nodes_.clear();
    if (town_.play.introPending) {
        Add(root_, Marked("困っている絵描きさん"), Marked("困っている絵描きさんがいます。"), MenuState::PainterRequest, -1);
        Add(root_, Marked("ロード"), Marked("ゲーム状態を復元します。"), MenuState::Load, -1);
        return;
    }
    Add(root_, Marked("ステータス"), Marked("ステータスの調整を行います。"), MenuState::Status, -1);
    MenuItem* areas = Add(root_, Marked("星集め"), Marked("危険な地へ、\n星集めに向かいます。"), MenuState::Browsing, kGuideWhereTo);
    Add(*areas, Marked("恐がる森"), Marked("怖がるあまり、\n固まってしまった森\n難易度：１"), MenuState::AreaChosen, 1);
    Add(*areas, Marked("捨てられた作業場"), Marked("昔、夢にかられた男達が\n残した作業場\n難易度：２"), MenuState::AreaChosen, 2);
    Add(*areas, Marked("枯れた大地"), Marked("かつて\n星の木が立っていた大地\n難易度：３"), MenuState::AreaChosen, 3);
    Add(*areas, Marked("永遠の夜"), Marked("やっぱり固まってしまった\n夜の空間\n難易度：４"), MenuState::AreaChosen, 4);
    Add(*areas, Marked("うつろな世界"), Marked("うつろな世界\n難易度：５"), MenuState::AreaChosen, 5);
    Add(*areas, Marked("アレの棲み処"), Marked("アレばかり\n難易度：わからないの・・・"), MenuState::AreaChosen, 6);
    Add(root_, Marked("星を渡しに"), Marked("絵描きさんの絵を直してあげます。"), MenuState::Repair, -1);
    Add(root_, Marked("お店"), Marked("怪しい商人から色々買います。"), MenuState::Shop, -1);
    Add(root_, Marked("セーブ"), Marked("ゲーム状態を保存します。"), MenuState::Save, -1);
    Add(root_, Marked("ロード"), Marked("ゲーム状態を復元します。"), MenuState::Load, -1);
    MenuItem* quit = Add(root_, Marked("終了"), Marked("ゲームを終了します。"), MenuState::Browsing, kGuideQuitAsk);
    Add(*quit, Marked("ううん"), Marked("ゲームを続けます。"), MenuState::StayInGame, -1);
    Add(*quit, Marked("うん"), Marked("ゲームを終了します。"), MenuState::QuitChosen, kGuideBye);
}

void MainMenuWindow::ShowRoot() {
    current_ = &root_;
    root_.ResetCursor();
    line = root_.valueB;
    SetState(StateOf(root_));
}

std::string MainMenuWindow::GetLine() const {
    if (line >= 0 && line < kGuideLineCount) return town_.texts.Tr(kTalk[line]);
    return {};
}

void MainMenuWindow::ReadButtonsAndMoveCursor(const Presses& scene) {
    // Up and Down count only while a list is on show; a button held before keeps counting as
    // held from where it was.
    Presses frame = scene;
    // Feeding the tracker its own last state for Up and Down lets it see no change in them while
    // current_ is null.
    if (!current_) {
        frame.held.Set(Button::Up, windowPresses_.Held(Button::Up));
        frame.held.Set(Button::Down, windowPresses_.Held(Button::Down));
    }
    windowPresses_.Feed(frame);
    if (current_) {
        if (Pressed(Button::Down)) {
            PlaySe(kSeCursor);
            current_->CursorNext();
        }
        if (Pressed(Button::Up)) {
            PlaySe(kSeCursor);
            current_->CursorPrev();
        }
    }
}

WindowStep MainMenuWindow::Update(const Presses& scene) {
    ReadButtonsAndMoveCursor(scene);
    WindowStep step;
    switch (state) {
        case MenuState::SlidingIn:
        case MenuState::SlidingOut:
            line = -1;
            // SlideStep counts the frame itself, so this path leaves before the increment at the
            // end.
            return SlideStep();
        case MenuState::Greeting:
            line = kGuideGreeting;
            if (Pressed(Button::Performance)) ShowRoot();
            break;
        case MenuState::Browsing:
            Browse();
            break;
        case MenuState::AreaChosen:
            line = kGuideTakeCare;
            // Takes a second press: the first one entered this state during an earlier update.
            if (Pressed(Button::Performance) && current_) {
                step = {WindowStep::Next::Area, current_->valueB};
                line = -1;
                current_->ResetCursor();
                SetState(MenuState::SlidingOut);
            }
            break;
        case MenuState::Status:
        case MenuState::Shop:
        case MenuState::Repair:
        case MenuState::PainterRequest:
            step = OpenSuccessor();
            break;
        case MenuState::Save:
        case MenuState::Load:
            UpdateSaveLoad();
            break;
        case MenuState::StayInGame:
            // Keeps the root's cursor where it was, on the entry that asked about quitting.
            current_ = &root_;
            line = root_.valueB;
            SetState(StateOf(root_));
            break;
        case MenuState::QuitChosen:
            if (Pressed(Button::Performance)) {
                town_.sounds.PlayBgm(kBgmNone, false);
                step = Step(WindowStep::Next::Quit);
                line = -1;
                SetState(MenuState::SlidingOut);
            }
            break;
    }
    ++stateFrames;
    return step;
}

void MainMenuWindow::Browse() {
    // Happens when the slide-in leads straight to Browsing, as for a menu opened after another
    // window.
    if (!current_) {
        current_ = &root_;
        root_.ResetCursor();
        line = root_.valueB;
    }
    if (Pressed(Button::Performance)) {
        PlaySe(kSeConfirm);
        const int cursor = current_->cursor;
        // The cursor can be -1 or the list empty; then the press is heard but chooses nothing.
        if (cursor >= 0 && cursor < static_cast<int>(current_->children.size()) &&
            current_->children[static_cast<std::size_t>(cursor)]->enabled) {
            MenuItem* child = current_->children[static_cast<std::size_t>(cursor)];
            current_ = child;
            line = LineOnEntering(*child);
            child->ResetCursor();
            SetState(StateOf(*child));
        }
    } else if (Pressed(Button::StarCollection)) {
        PlaySe(kSeBack);
        // At the root there is no parent and the list stays. Going up keeps the parent's cursor,
        // so the entry just left is highlighted.
        if (current_->parent) {
            current_ = current_->parent;
            line = current_->valueB;
            SetState(StateOf(*current_));
        }
    }
}

WindowStep MainMenuWindow::OpenSuccessor() {
    // Repair and PainterRequest share this default; RepairWindow picks its talk by introPending.
    WindowStep::Next next = WindowStep::Next::Repair;
    if (state == MenuState::Status) next = WindowStep::Next::Status;
    else if (state == MenuState::Shop) next = WindowStep::Next::Shop;
    line = -1;
    // Leaving the state at once means the step is named a single time, so the scene builds one
    // successor.
    SetState(MenuState::SlidingOut);
    return Step(next);
}

void MainMenuWindow::UpdateSaveLoad() {
    const auto mode = state == MenuState::Save ? SaveLoadScreen::Mode::Save : SaveLoadScreen::Mode::Load;
    switch (saveLoad_.Update(mode, windowPresses_, line)) {
        case SaveLoadScreen::Outcome::Stay:
            break;
        case SaveLoadScreen::Outcome::Back:
            ShowRoot();
            break;
        case SaveLoadScreen::Outcome::Loaded:
            // A load before the painter's request skips it: the whole menu opens at once.
            if (town_.play.introPending) {
                // IntroSeen goes first because BuildTree picks the tree by introPending. ShowRoot
                // then replaces the cleared current_ and sets its own line, which kGuideLoaded has
                // to overwrite.
                town_.events.IntroSeen();
                BuildTree();
                ShowRoot();
                line = kGuideLoaded;
            }
            break;
    }
}

void MainMenuWindow::Draw(int level) {
    DrawTalk();
    if (current_) current_->DrawList(town_.painter, town_.font, town_.texts);
    // The resting place equals the slide's end, and the cells now change every 15 frames instead
    // of every 2.
    if (state == MenuState::SlidingIn || state == MenuState::SlidingOut) DrawSlide(level);
    else DrawPortrait(716.8f, 537.6f, 6 + (stateFrames / 15) % 2, Grey(level));
    if (state == MenuState::Save) saveLoad_.Draw(SaveLoadScreen::Mode::Save);
    if (state == MenuState::Load) saveLoad_.Draw(SaveLoadScreen::Mode::Load);
}

HubWindowView MainMenuWindow::View() const {
    HubWindowView view = HubWindow::View();
    view.window = "menu";
    // current_ can still point at the Save or Load entry here, so the list of saveLoad_ has to be
    // tested for first.
    if (state == MenuState::Save || state == MenuState::Load) {
        view.list = saveLoad_.Labels();
        view.cursor = saveLoad_.Highlighted();
    } else if (current_) {
        for (const MenuItem* child : current_->children) view.list.push_back(town_.texts.Tr(child->name));
        view.cursor = current_->cursor;
    }
    return view;
}
