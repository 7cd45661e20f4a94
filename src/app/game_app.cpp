/*
 * Builds the game's services, steps and draws the game, changes scenes, and passes settings and
 * sound requests on to the parts that carry them out. In a step the held buttons are fed to the
 * current scene, and the code it returns is looked up in kScenes to build the next scene from
 * Context. Drawing is separate and shows whatever scene the step left. Faults in pictures and
 * sounds are gathered in loadFailures_, while other errors end up in errorText with errorFlag
 * raised.
 */
#include "app/game_app.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/catalogue_file.h"
#include "app/data_folders.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "gfx/bitmap_text.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "hub/hub_scene.h"
#include "input/button_config.h"
#include "lang/terminal_text.h"
#include "lang/texts.h"
#include "platform/renderer.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/ending_scene.h"
#include "scenes/scene.h"
#include "scenes/title_scene.h"
#include "stage/stage_scene.h"

namespace {

std::string ChoosePlayerFolder(const platform::Platform& platform, const std::string& given) {
    // A folder named by the caller is taken as it is, and then no earlier files are looked for or
    // copied.
    if (!given.empty() || !platform.files) return given;
    // The folders come from the environment: their bytes are shown escaped.
    for (const std::string& line : CopyEarlierPlayerFiles(*platform.files))
        std::fprintf(stderr, "%s\n", ForTerminal(line).c_str());
    return DataFolders(*platform.files).PlayerFolder();
}

}  // namespace

// Members are built in the order the class declares them, whatever the order of this list.
// platform_ and playerFolder_ are declared first because later members, screenshotKey_ among them,
// are built from them, and the picture callback given to device reads platform_.
GameApp::GameApp(const platform::Platform& platform, const std::string& playerFolder, bool traceStreams)
    : platform_(platform),
      playerFolder_(ChoosePlayerFolder(platform, playerFolder)),
      synthWarmUp_(platform.midi),
      device(platform, 1024, 768, true, true, &lowerLayerErrors_,
             [this](const char* name) { return PicturePath(platform_, name); }),
      input(platform),
      musicBank(platform),
      effectBank(platform) {
    // Before the start, whose loading already reads the streamed tunes.
    if (traceStreams) {
        musicBank.TraceReadsTo(stdout);
        effectBank.TraceReadsTo(stdout);
    }
    Start();
    // Until here LowerLayerErrors drops what SetError is given. This is set even when Start
    // returned early, so the caller has to ask IsReady to learn how the start went.
    standing_ = true;
}

void GameApp::Start() {
    // The first scene's pictures decode beside the rest of the start.
    TitleScene::PrefetchPictures(device);
    profile = std::make_unique<PlayerProfile>(device);
    bitmapText = std::make_unique<BitmapText>(device);
    painter = std::make_unique<RectPainter>(device);
    systemFont = std::make_unique<TextFont>(device);
    instruments = std::make_unique<InstrumentSet>();
    pictureBooks = std::make_unique<PictureBookSet>(device);

    if (Failed(systemFont->Create(12, 1000, "ＭＳ ゴシック"))) {
        // Calls the application's own SetError, since the lower layers' sink is not listening yet.
        // ready is still false from its initial value, so returning is enough to fail the start.
        SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
        return;
    }
    // Provisional: a sound that cannot be loaded below sets it back to false.
    ready = device.IsOk() && input.IsOk() && profile->IsReady() && painter->IsOk();
    if (!ready) return;

    if (platform_.files) {
        const auto fallbacks = DataFolders(*platform_.files).SoundFallbackFolders();
        // The fallbacks have to be set before the first Load, or a sound that lies only in one of
        // them would stop the start.
        effectBank.SetFallbackDirectories(fallbacks);
        musicBank.SetFallbackDirectories(fallbacks);
    }
    // Every effect and tune is loaded once at start; a missing or unusable file stops the start.
    // A MIDI tune is only read and checked here: it is rendered when it is first played.
    static constexpr int kEffectLoadOrder[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 7, 8, 14, 11, 12, 13};
    // The list holds each index from 0 to 14 once; an effect left out of it would not be loaded at
    // the start.
    for (int index : kEffectLoadOrder) {
        std::string name;
        SeFileName(index, name);
        if (!effectBank.Load(name)) {
            // Passes on the damage found in the sounds loaded so far, which the early return would
            // otherwise skip.
            NameDamagedSounds();
            // A file that was not found is reported with the folders searched, and one that was
            // found but cannot be used with the reason.
            if (!effectBank.IsFound(name)) ReportMissingFile(name, effectBank.SearchedDirectories());
            else loadFailures_.Sound(effectBank.Failure(name));
            ready = false;
            return;
        }
    }
    for (int index = 0; index <= 9; ++index) {
        std::string name;
        BgmFileName(index, name);
        if (!musicBank.Load(name)) {
            NameDamagedSounds();
            if (!musicBank.IsFound(name)) ReportMissingFile(name, musicBank.SearchedDirectories());
            else loadFailures_.Sound(musicBank.Failure(name));
            ready = false;
            return;
        }
    }
    NameDamagedSounds();
}

void GameApp::NameDamagedSounds() {
    for (SoundBank* bank : {&effectBank, &musicBank}) {
        for (const SoundDamage& damage : bank->TakeDamage()) loadFailures_.SoundDamaged(damage);
    }
}

GameApp::~GameApp() {
    WriteButtonFile();
    // The scene goes before the services it was lent through Context, and before pictureBooks,
    // whose pictures DeleteScene releases.
    DeleteScene();
    profile.reset();
    bitmapText.reset();
    painter.reset();
    systemFont.reset();
    instruments.reset();
    pictureBooks.reset();
}

SaveSlots GameApp::Saves() const {
    return SaveSlots(*platform_.files, playerFolder_);
}

void GameApp::LoadButtonFile() {
    if (!platform_.files) return;
    const std::string path = playerFolder_ + kButtonConfigFile;
    const ButtonFileLoad load = LoadButtonConfig(input, *platform_.files, path);
    // Set at every load, ahead of the return below, so that a later load that does not end as
    // Unreadable allows the file to be written at exit again.
    buttonFileKept_ = load.status == ButtonFileLoad::Status::Unreadable;
    if (buttonFileNamed_) return;
    if (load.status == ButtonFileLoad::Status::Refused) {
        std::fprintf(stderr, "tessaloon: the button file %s is not used (%s); the default buttons are taken\n",
                     ForTerminal(path).c_str(), load.reason.c_str());
        buttonFileNamed_ = true;
    } else if (buttonFileKept_) {
        std::fprintf(stderr,
                     "tessaloon: the button file %s cannot be read whole (%s); the default buttons are taken and "
                     "the file is left as it is: F3 changes hold for this run only\n",
                     ForTerminal(path).c_str(), load.reason.c_str());
        buttonFileNamed_ = true;
    }
}

void GameApp::WriteButtonFile() {
    if (!platform_.files || buttonFileKept_) return;
    platform::Files& files = *platform_.files;
    const std::string path = playerFolder_ + kButtonConfigFile;
    // A folder that cannot be made shows up as a failed write of the file itself.
    if (!files.IsDirectory(playerFolder_)) files.CreateDirectories(playerFolder_);
    const platform::FileWrite write = SaveButtonConfig(input, files, path);
    if (!write.ok) std::fprintf(stderr, "%s\n", CannotWriteMessage(path, write.reason, files.Exists(path)).c_str());
}

void GameApp::LowerLayerErrors::SetError(const char* text) {
    if (Listening()) app_.SetError(text);
}

bool GameApp::LowerLayerErrors::Listening() const { return app_.standing_; }

void GameApp::LowerLayerErrors::PictureFailed(const std::string& path, PictureFault fault, const std::string& detail) {
    // Does not ask Listening: a picture that fails while the application is being built is passed
    // on too.
    app_.loadFailures_.Picture(path, fault, detail);
}

void GameApp::SetError(const char* text) {
    // strncpy adds no terminator when the text fills all 511 bytes, so the last byte is set by
    // hand below. A null text still raises the flag, with an empty message.
    std::strncpy(errorText, text ? text : "", sizeof errorText - 1);
    errorText[sizeof errorText - 1] = '\0';
    errorFlag = true;
}

FrameResult GameApp::RunFrame() {
    const FrameResult stepped = StepFrame();
    // A step that fails or quits is returned at once, without a picture.
    return stepped == FrameResult::GoOn ? ShowFrame() : stepped;
}

FrameResult GameApp::StepFrame() {
    // Found at a load or, for a streamed tune, on the read-ahead thread; named here.
    NameDamagedSounds();
    if (!device.IsOk()) return FrameResult::Failed;
    // While inactive the game stands still: no scene update, no end of frame for the input, and no
    // picture from ShowFrame either.
    if (!active) return FrameResult::GoOn;
    const FrameResult updated = UpdateScene();
    // Comes after the update, so the scene still sees this frame's input, and is reached on Quit
    // as well.
    input.EndFrame();
    return updated;
}

FrameResult GameApp::ShowFrame() {
    if (!active) return FrameResult::GoOn;
    // A display found lost by the last Present is restored here, before anything is drawn to it.
    RecoverDevice();
    const bool drawn = DrawFrame();
    // With the first picture out, the picture book files are checked beside the game, so a
    // bad one is named at start although the books are decoded only when first shown.
    pictureBooks->StartChecking();
    return drawn ? FrameResult::GoOn : FrameResult::Failed;
}

void GameApp::DeleteScene() {
    if (!scene_) return;
    // The scene is destroyed ahead of the release below, as it was lent the books and may still be
    // using their pictures.
    scene_.reset();
    // Only the town and the ending show the books: the next scene that does decodes them again.
    if (pictureBooks) pictureBooks->ReleasePictures();
}

void GameApp::SetScene(std::unique_ptr<Scene> scene) {
    // The new scene is already built when this is called, so both exist for a moment unless the
    // caller deletes the old one first, as UpdateScene does.
    DeleteScene();
    scene_ = std::move(scene);
}

void GameApp::ApplySettings(const Settings& settings) {
    settings_ = settings;
    musicBank.SetVolume(settings.musicVolume);
    effectBank.SetVolume(settings.effectsVolume);
    noteTrigger_.SetRepeat(settings.repeatNotes);
    input.SetActionKeys(settings.keys);
    rumble_.SetEnabled(settings.rumble);
    const Language language = settings.language.value_or(Language::Japanese);
    // Spares reading the catalogue file again when some other setting changed.
    if (language == texts.InUse()) return;
    // Japanese takes no catalogue, and without file access none can be read, so both cases end in
    // Japanese.
    if (language == Language::Japanese || !platform_.files) {
        texts.Use(Language::Japanese);
        return;
    }
    Catalogue::Read read = ReadCatalogueFile(*platform_.files, language);
    for (const std::string& problem : read.problems) std::fprintf(stderr, "%s\n", problem.c_str());
    // The catalogue is used even after problems, because its sound entries still count.
    texts.Use(language, std::move(read.catalogue));
}

void GameApp::Change(const Settings& settings) {
    // Copied before ApplySettings overwrites settings_: SaveChange needs both the old and the new
    // values.
    const Settings before = settings_;
    ApplySettings(settings);
    // The order of the tests matters: SaveChange is tried at every change, and the flag only
    // silences the message after the first failure.
    if (!settingsStore_ || settingsStore_->SaveChange(before, settings) || settingsWriteFailureSaid_) return;
    settingsWriteFailureSaid_ = true;
    std::fprintf(stderr, "%s\n", settingsStore_->Problems().back().c_str());
}

bool GameApp::ChangesKept() const { return !settingsStore_ || settingsStore_->KeepsChanges(); }

SceneContext GameApp::Context() {
    // The values fill SceneContext by position. The pointers dereferenced here are all set in
    // Start before its first early return, so they hold even when the start failed.
    return {device,       input,     noteTrigger_, random,      *this,      sceneErrors_, *profile,
            *instruments, *pictureBooks, *painter,  *systemFont, *bitmapText, texts,        session,
            *this,        *this,       rumble_};
}

namespace {

// The scenes a scene may ask for, by name, and how each is made.
struct NamedScene {
    SceneCode code;
    // A plain function pointer, so the lambdas in kScenes cannot capture anything: the application
    // and the area are all they get.
    std::unique_ptr<Scene> (*make)(GameApp& app, int area);
};

const NamedScene kScenes[] = {
    {SceneCode::ToTitle,
     [](GameApp& app, int) -> std::unique_ptr<Scene> {
         // A new title: the cleared game is behind the player from now on.
         app.session.gameCleared = false;
         return std::make_unique<TitleScene>(app.Context());
     }},
    {SceneCode::ToHub,
     [](GameApp& app, int) -> std::unique_ptr<Scene> { return std::make_unique<HubScene>(app.Context()); }},
    {SceneCode::ToStage,
     [](GameApp& app, int area) -> std::unique_ptr<Scene> {
         // The null pointer tells UpdateScene that there is no scene to set.
         if (area < 1 || area > 6) return nullptr;
         return std::make_unique<StageScene>(app.Context(), area);
     }},
    {SceneCode::ToEnding,
     [](GameApp& app, int) -> std::unique_ptr<Scene> { return std::make_unique<EndingScene>(app.Context()); }},
};

const NamedScene* FindScene(SceneCode code) {
    for (const NamedScene& scene : kScenes)
        if (scene.code == code) return &scene;
    // A code without a row asks for no change, and UpdateScene keeps the current scene.
    return nullptr;
}

}  // namespace

FrameResult GameApp::UpdateScene() {
    // Reached at the first step and after a change that left no scene. ToTitle has a row in
    // kScenes, so the result can be used without a check.
    if (!scene_) SetScene(FindScene(SceneCode::ToTitle)->make(*this, 0));
    // A scene made at the end of one step is checked at the start of the next, so a failed one
    // ends the game a step after it was asked for.
    if (!scene_->IsOk()) {
        sceneFailed_ = true;
        if (platform_.window)
            platform_.window->ShowMessage(platform::Cp932ToUtf8(texts.Tr("Scene Error:ゲームを終了します。")), "Error");
        return FrameResult::Quit;
    }
    // Fed once per step. The tracker belongs to the application, so its state carries over when
    // the scene changes.
    framePresses_.Feed(ReadHeld(input));
    const SceneCode code = scene_->Update(framePresses_.Current());
    if (code == SceneCode::Quit) return FrameResult::Quit;
    const NamedScene* named = FindScene(code);
    if (!named) return FrameResult::GoOn;
    // Has to be read now, since the scene that holds it is destroyed on the next line.
    const int area = scene_->stageNumber;
    // Deleting before the next scene is built keeps the two from existing side by side.
    DeleteScene();
    // An area with no row in the area table leaves no scene: the next frame starts at the title.
    if (std::unique_ptr<Scene> next = named->make(*this, area)) SetScene(std::move(next));
    return FrameResult::GoOn;
}

bool GameApp::DrawFrame() {
    platform::Renderer* renderer = device.Renderer();
    renderer->Clear(0xFF000000u);
    // When no frame can be begun the scene is not drawn, but Present is still called, because its
    // result is what tells a lost display from a failure.
    if (device.BeginFrame()) {
        if (scene_) scene_->Draw();
        renderer->EndFrame();
        // Comes after EndFrame, when the drawing is finished, and before Present.
        screenshotKey_.AfterDraw(input);
    }
    switch (renderer->Present()) {
        case platform::PresentResult::Ok:
            return true;
        case platform::PresentResult::Lost:
            // A lost display is not a failure: it is only marked, and the next ShowFrame tries to
            // restore it.
            device.SetLost(true);
            return true;
        case platform::PresentResult::Failed:
            return false;
    }
    return false;
}

void GameApp::RecoverDevice() {
    if (device.IsLost()) device.Restore();
}

void GameApp::StopBgm() {
    // currentBgm is not reset by a stop, so it names the tune last asked for, not necessarily one
    // that is sounding.
    if (currentBgm == kNoBgm) return;
    std::string name;
    BgmFileName(currentBgm, name);
    if (!name.empty()) musicBank.Stop(name);
}

void GameApp::PlayBgm(int index, bool loop) {
    // Must come before currentBgm changes, as StopBgm finds the tune to stop by it.
    StopBgm();
    currentBgm = index;
    if (index == kNoBgm) return;
    std::string name;
    BgmFileName(index, name);
    // An index outside the table leaves the name empty. currentBgm keeps that index, and StopBgm
    // makes the same test.
    if (name.empty()) return;
    // Every start of a tune reloads it, so it plays from its beginning.
    musicBank.Unload(name);
    musicBank.Load(name);
    musicBank.Play(name, true, loop);
}

void GameApp::PlaySe(int index) {
    // Logged before the name is looked up, so the log also holds indices that have no file.
    if (effectLog) effectLog->push_back(index);
    std::string name;
    SeFileName(index, name);
    if (name.empty()) return;
    if (index == 14) {
        // The gate's effect is loaded afresh, which also stops every effect still sounding.
        effectBank.Unload(name);
        effectBank.Load(name);
    }
    effectBank.Play(name, false, false);
}
