#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_random.h"
#include "app/load_failure_report.h"
#include "app/screenshot_key.h"
#include "app/settings.h"
#include "gfx/graphics_device.h"
#include "input/controller_rumble.h"
#include "input/input_device.h"
#include "input/note_trigger.h"
#include "input/press_tracker.h"
#include "lang/texts.h"
#include "platform/platform.h"
#include "progress/save_file.h"
#include "scenes/play_session.h"
#include "scenes/scene_context.h"
#include "scenes/settings_events.h"
#include "scenes/sound_cues.h"
#include "sound/sound_bank.h"
#include "sound/synth_warm_up.h"

class Scene;
class PlayerProfile;
class InstrumentSet;
class PictureBookSet;
class BitmapText;
class RectPainter;
class SettingsStore;
class TextFont;

// What a frame of the game came to: go on, a failure, or the end of the game.
enum class FrameResult { GoOn = 1, Failed = -1, Quit = 999 };

// The one application object: owns every service, the player's progress and the current scene,
// runs one frame at a time and switches scenes by the codes they return.
class GameApp : public SoundCues, public PlayEvents, public SettingsEvents {
public:
    // The player's files (button file, save slots, screenshots) are kept in playerFolder (ending
    // in a separator); left empty, in the player's folder DataFolders chooses, into which the
    // files an earlier version left elsewhere are first copied.
    // traceStreams: each read of a streamed sound is told on standard output (--trace).
    explicit GameApp(const platform::Platform& platform, const std::string& playerFolder = {},
                     bool traceStreams = false);
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // One step of the game, then its picture: StepFrame and ShowFrame.
    FrameResult RunFrame();
    // The rules' 15 ms step: the scene's update and the input's frame end; Quit ends the game.
    FrameResult StepFrame();
    // The picture of the state reached, drawn and presented.
    FrameResult ShowFrame();
    // GoOn or Quit.
    FrameResult UpdateScene();
    // False on a presentation failure other than a lost display.
    bool DrawFrame();
    void RecoverDevice();
    void DeleteScene();
    // Destroys the current scene, then makes scene current.
    void SetScene(std::unique_ptr<Scene> scene);

    // What of the player's settings the game itself follows: the music's and the effects'
    // volumes, the notes that repeat while Performance is held, the keyboard keys of the buttons,
    // the controller's rumble, the language (unset: Japanese; the caller resolves "the
    // system's"). A catalogue's problems go to standard error.
    void ApplySettings(const Settings& settings);
    // Where a change of the settings is written. Without a store (the replay runner) a change
    // holds for the run only and the player's file is never touched.
    void KeepSettingsIn(SettingsStore* store) { settingsStore_ = store; }

    const Settings& Current() const override { return settings_; }
    // Applies the settings at once and writes the change; a failure to write is said once on
    // standard error and the game goes on.
    void Change(const Settings& settings) override;
    // False while changes are not written; without a store (the replay runner) nothing is promised.
    bool ChangesKept() const override;

    void PlayBgm(int index, bool loop) override;
    void StopBgm() override;
    void PlaySe(int index) override;

    void IntroSeen() override { session.introPending = false; }
    void GameCleared() override { session.gameCleared = true; }
    void SlotChosen(int slot) override { session.saveSlot = slot; }
    SaveSlots Saves() const override;
    // A refused or unreadable button file is named on standard error the first time only: every
    // title scene reads it again. One that could not be read whole is not written at exit.
    void LoadButtonFile() override;

    // What a scene made now is lent.
    SceneContext Context();

    // The rules' rand(): 0..32767 from the game's own generator.
    int Rand() { return random.Next(); }

    // Copies a Shift-JIS message (cut to 511 bytes) into errorText and raises errorFlag.
    void SetError(const char* text);

    Scene* CurrentScene() const { return scene_.get(); }
    const platform::Platform& Platform() const { return platform_; }
    GraphicsDevice& Device() { return device; }
    InputDevice& Input() { return input; }
    InstrumentSet& Instruments() { return *instruments; }
    PictureBookSet& PictureBooks() { return *pictureBooks; }
    bool IsReady() const { return ready; }
    // Set when a scene failed to build and the "Scene Error" message was shown.
    bool SceneFailed() const { return sceneFailed_; }

private:
    // A scene's failures: they always count.
    class SceneErrors : public ErrorSink {
    public:
        explicit SceneErrors(GameApp& app) : app_(app) {}
        void SetError(const char* text) override { app_.SetError(text); }

    private:
        GameApp& app_;
    };
    // The graphics and progress code's failures, which count once the application stands:
    // while it is being built, its own start-up check reports a failed start.
    class LowerLayerErrors : public ErrorSink {
    public:
        explicit LowerLayerErrors(GameApp& app) : app_(app) {}
        void SetError(const char* text) override;
        bool Listening() const override;
        void PictureFailed(const std::string& path, PictureFault fault, const std::string& detail) override;

    private:
        GameApp& app_;
    };

    platform::Platform platform_;
    std::string playerFolder_;
    // Before the sink that feeds it: picture loader threads report into it until the books go.
    LoadFailureReport loadFailures_;
    LowerLayerErrors lowerLayerErrors_{*this};
    SceneErrors sceneErrors_{*this};
    // Started before anything else is built, so the soundfont loads while the pictures do.
    SynthWarmUp synthWarmUp_;
    std::unique_ptr<Scene> scene_;

public:
    std::unique_ptr<PlayerProfile> profile;
    std::unique_ptr<InstrumentSet> instruments;
    std::unique_ptr<PictureBookSet> pictureBooks;
    GraphicsDevice device;
    InputDevice input;
    std::unique_ptr<BitmapText> bitmapText;
    std::unique_ptr<RectPainter> painter;
    std::unique_ptr<TextFont> systemFont;
    SoundBank musicBank;
    SoundBank effectBank;
    Texts texts;
    // When set, PlaySe appends every effect index it is asked for: how a test hears the game.
    std::vector<int>* effectLog = nullptr;
    GameRandom random;
    PlaySession session;
    int currentBgm = 11;
    bool active = true;
    bool errorFlag = false;
    char errorText[512] = {};
    bool ready = false;

private:
    // Everything the constructor builds and loads; on a failure it returns early with ready false.
    void Start();
    // Names on standard error, once each, the sounds found to play less than their files say.
    void NameDamagedSounds();
    bool sceneFailed_ = false;
    // Built: the lower layers' failures count from now on.
    std::atomic<bool> standing_{false};
    // The buttons read once a frame for the scene.
    PressTracker framePresses_;
    NoteTrigger noteTrigger_;
    ControllerRumble rumble_{platform_.joystick};
    // Writes the button file at exit; a failure is said on standard error.
    void WriteButtonFile();
    bool buttonFileNamed_ = false;
    // The button file there could not be read whole: what it holds is unknown, so it is kept.
    bool buttonFileKept_ = false;
    // The settings the game follows now.
    Settings settings_;
    SettingsStore* settingsStore_ = nullptr;
    bool settingsWriteFailureSaid_ = false;
    ScreenshotKey screenshotKey_{platform_, playerFolder_};
};

constexpr int kNoBgm = 11;
// The file of a tune or an effect (base name + ".sts"); an index outside the table leaves out unchanged.
void BgmFileName(int index, std::string& out);
void SeFileName(int index, std::string& out);
