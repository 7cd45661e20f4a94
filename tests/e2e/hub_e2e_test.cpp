// The town and the ending through tessaloon-replay on the generated data: scripted play,
// checked through the state lines and the save files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace testing_support;

// The raw JSON value of one field of a state line ("" when absent).
std::string Field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    std::size_t pos = line.find(tag);
    if (pos == std::string::npos) return "";
    pos += tag.size();
    std::size_t end = pos;
    int depth = 0;
    bool inString = false;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (inString) {
            if (c == '\\') ++end;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
            break;
        }
    }
    return line.substr(pos, end - pos);
}

// One run of the replay runner in its own folder, with a state line after every frame. The
// runner keeps the player's files in the folder it runs in. By default the folder holds the
// game's sounds.
class TownRun {
public:
    explicit TownRun(bool gameFolder = true) {
        if (!gameFolder) return;
        const std::filesystem::path data = std::filesystem::path(TESS_REPLAY).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            if (entry.path().extension() != ".sts") continue;
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename());
        }
    }

    // Runs the script (lines "N key" or "N-M key"); extra are further options.
    int Run(const std::string& script, const std::string& extra) {
        std::ofstream(dir.File("script.txt")) << script;
        const std::string command = "env " + environment + " " + std::string(TESS_REPLAY) + " --dir " + dir.Path() + " --seed 7 --script " +
                                    dir.File("script.txt") + " --state " + dir.File("state.jsonl") +
                                    " --state-every 1 " + extra + " >/dev/null 2>" + dir.File("stderr.txt");
        const int raw = std::system(command.c_str());
        lines.clear();
        std::ifstream in(dir.File("state.jsonl"));
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) lines[std::stoi(Field(line, "frame"))] = line;
        std::ifstream err(dir.File("stderr.txt"));
        std::stringstream text;
        text << err.rdbuf();
        stderrText = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string At(int frame, const std::string& key) const {
        const auto it = lines.find(frame);
        return it == lines.end() ? "<no frame " + std::to_string(frame) + ">" : Field(it->second, key);
    }
    std::string Last(const std::string& key) const { return lines.empty() ? "" : Field(lines.rbegin()->second, key); }

    TempDir dir;
    // Arguments of env(1) for the run: variables to set or unset.
    std::string environment;
    std::map<int, std::string> lines;
    std::string stderrText;
};

// Title: OK skips the logo, OK again starts the game; the town is built at frame 31 and the
// guide greets from frame 43.
constexpr const char* kStart = "1 enter\n20 enter\n";
const std::string kFullMenu = R"(["ステータス","星集め","星を渡しに","お店","セーブ","ロード","終了"])";

TEST(TownE2E, OpeningTalkThenSaveIntoSlotOneGivesTheNewGameFile) {
    TownRun run;
    const std::string script = std::string(kStart) +
                               "50 z\n60 z\n"                                         // the painter
                               "90 z\n100 z\n110 z\n120 z\n130 z\n140 z\n150 z\n"     // seven lines
                               "185 down\n190 down\n195 down\n200 down\n205 z\n"      // "セーブ"
                               "210 down\n215 z\n220 up\n225 z\n";                    // slot 1, yes
    ASSERT_EQ(run.Run(script, "--frames 240"), 0) << run.stderrText;
    EXPECT_EQ(run.At(95, "talk"), R"("じつはね、いたずら好きの「アレ」が\nぼくの絵本にいたずらをして回っているんだ。")");
    EXPECT_EQ(run.At(145, "talk"), R"("お願いだよ、星を集めて、\nぼくの絵本を直してくれないかい？")");
    EXPECT_EQ(run.At(180, "list"), kFullMenu);
    EXPECT_EQ(run.At(180, "talk"), R"("何するー？")") << "the menu without a greeting";
    EXPECT_EQ(run.At(180, "introPending"), "false");
    EXPECT_EQ(run.Last("talk"), R"("セーブしたよ！")");
    EXPECT_EQ(ReadBytes(run.dir.File("ussvfl1.msr")), Ints({0, 1, 0, 0, 11, 5, 6, 0}));
    EXPECT_FALSE(std::filesystem::exists(run.dir.File("ussvfl0.msr")));
}

// A save that cannot be written is said in the town as ever, and on standard error with the
// slot's path and the system's reason; what stood there stays.
TEST(TownE2E, ASaveThatCannotBeWrittenIsSaidOnStandardError) {
    TownRun run;
    // Nothing can replace a folder by the slot's name, not even for root.
    ASSERT_TRUE(std::filesystem::create_directory(run.dir.File("ussvfl1.msr")));
    const std::string script = std::string(kStart) + "50 z\n60 z\n90 z\n100 z\n110 z\n120 z\n130 z\n140 z\n150 z\n"
                               "185 down\n190 down\n195 down\n200 down\n205 z\n210 down\n215 z\n220 up\n225 z\n";
    ASSERT_EQ(run.Run(script, "--frames 240"), 0) << run.stderrText;
    EXPECT_EQ(run.Last("talk"), R"("ファイル操作に失敗したの・・。")");
    const std::string said = "tessaloon: " + run.dir.File("ussvfl1.msr") + ": cannot be written (";
    const std::size_t at = run.stderrText.find(said);
    ASSERT_NE(at, std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("); the old file is kept\n", at), std::string::npos) << run.stderrText;
    EXPECT_TRUE(std::filesystem::is_directory(run.dir.File("ussvfl1.msr")));
}

// The language: --language, else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; the C locale
// is English). The town's talk and lists come out in it, and the saved file is the same in both.
TEST(TownE2E, TheTownSpeaksThePlayersLanguage) {
    const std::string english = R"(["Status","Gather stars","Deliver stars","Shop","Save","Load","Quit"])";
    struct Case {
        const char* environment;
        const char* options;
        bool english;
    };
    const Case cases[] = {
        {"", "--language en", true},
        {"LANG=en_GB.UTF-8", "", true},
        {"LANGUAGE=en LANG=ja_JP.UTF-8", "", true},
        {"LANG=en_GB.UTF-8", "--language ja", false},
        {"LANG=ja_JP.UTF-8", "", false},
        {"LANG=C.UTF-8", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.options);
        TownRun run;
        run.environment = c.environment;
        const std::string script = std::string(kStart) + "50 z\n60 z\n90 z\n100 z\n110 z\n120 z\n130 z\n140 z\n150 z\n"
                                   "185 down\n190 down\n195 down\n200 down\n205 z\n210 down\n215 z\n220 up\n225 z\n";
        ASSERT_EQ(run.Run(script, std::string("--frames 240 ") + c.options), 0) << run.stderrText;
        if (c.english) {
            EXPECT_EQ(run.At(95, "talk"), R"("You see, that mischievous \"Thing\"\nhas been going around playing tricks on my picture books.")");
            EXPECT_EQ(run.At(180, "list"), english);
            EXPECT_EQ(run.At(180, "talk"), R"("What'll it be?")");
            EXPECT_EQ(run.Last("talk"), R"("Saved!")");
        } else {
            EXPECT_EQ(run.At(180, "list"), kFullMenu);
            EXPECT_EQ(run.Last("talk"), R"("セーブしたよ！")");
        }
        EXPECT_EQ(ReadBytes(run.dir.File("ussvfl1.msr")), Ints({0, 1, 0, 0, 11, 5, 6, 0}));
        EXPECT_EQ(run.stderrText, "");
    }
}

// From the first town: "ロード", Down twice to "ファイル 3", Z, YES, Z.
constexpr const char* kLoadSlotTwoFromFirstTown = "50 z\n55 down\n60 z\n65 down\n70 down\n75 z\n80 up\n85 z\n";

TEST(TownE2E, LoadFromTheFirstTownRestoresEveryFieldAndUnlocksTheMenu) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl2.msr"), Ints({1234, 3, 0, 2, 1, 2, 30, 10, 9, 2, 1, 5})));
    ASSERT_EQ(run.Run(std::string(kStart) + kLoadSlotTwoFromFirstTown, "--frames 95"), 0) << run.stderrText;
    EXPECT_EQ(run.At(84, "introPending"), "true");
    EXPECT_EQ(run.Last("talk"), R"("ロードしたよ！")");
    EXPECT_EQ(run.Last("windowState"), "3");
    EXPECT_EQ(run.Last("list"), kFullMenu);
    EXPECT_EQ(run.Last("introPending"), "false");
    EXPECT_EQ(run.Last("stars"), "1234");
    EXPECT_EQ(run.Last("owned"), "[0,2,1]");
    EXPECT_EQ(run.Last("selected"), "2");
    EXPECT_EQ(run.Last("notePower"), "30");
    EXPECT_EQ(run.Last("sizePower"), "10");
    EXPECT_EQ(run.Last("countPower"), "9");
    EXPECT_EQ(run.Last("repaired"), "[1,5]");
    EXPECT_EQ(run.Last("saveSlot"), "2");
}

// Saved into slot 1 as a new player does, then loaded in a second run: the runner keeps the
// slot in its run folder, never in the player's folder, wherever the environment points it.
TEST(TownE2E, TheRunnerKeepsSavesInItsRunFolderAndLoadsThemFromThere) {
    const std::string saveScript = std::string(kStart) + "50 z\n60 z\n90 z\n100 z\n110 z\n120 z\n130 z\n140 z\n150 z\n"
                                   "185 down\n190 down\n195 down\n200 down\n205 z\n210 down\n215 z\n220 up\n225 z\n";
    // "ロード", Down once to "ファイル 2", Z, YES, Z.
    const std::string loadScript = std::string(kStart) + "50 z\n55 down\n60 z\n65 down\n75 z\n80 up\n85 z\n";
    const struct {
        const char* what;
        bool gameFolder;   // the run folder holds the game's data
        bool dataHomeSet;  // XDG_DATA_HOME set
    } cases[] = {
        {"a folder with the game's data, XDG_DATA_HOME set", true, true},
        {"another folder, XDG_DATA_HOME set", false, true},
        {"another folder, XDG_DATA_HOME unset", false, false},
    };
    for (const auto& c : cases) {
        TempDir home, dataHome;
        TownRun run(c.gameFolder);
        run.environment =
            (c.dataHomeSet ? "XDG_DATA_HOME=" + dataHome.Path() : std::string("-u XDG_DATA_HOME")) + " HOME=" + home.Path();
        ASSERT_EQ(run.Run(saveScript, "--frames 240"), 0) << c.what << run.stderrText;
        EXPECT_EQ(run.Last("talk"), R"("セーブしたよ！")") << c.what;
        EXPECT_EQ(ReadBytes(run.dir.File("ussvfl1.msr")), Ints({0, 1, 0, 0, 11, 5, 6, 0})) << c.what;
        ASSERT_EQ(run.Run(loadScript, "--frames 95"), 0) << c.what << run.stderrText;
        EXPECT_EQ(run.Last("talk"), R"("ロードしたよ！")") << c.what;
        EXPECT_EQ(run.Last("saveSlot"), "1") << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(dataHome.Path())) << c.what;
    }
}

TEST(TownE2E, DamagedSavesAreRefusedWithNothingApplied) {
    std::vector<std::uint8_t> cut = Ints({1234, 2, 0, 1, 1, 30, 10, 9, 1, 4});
    cut.resize(cut.size() - 3);
    std::vector<std::uint8_t> longer = Ints({1234, 1, 0, 0, 30, 10, 9, 0});
    longer.insert(longer.end(), {0, 0, 0, 0});
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut short", cut},
        {"instrument index out of range", Ints({1234, 2, 0, 5, 0, 30, 10, 9, 0})},
        {"book index out of range", Ints({1234, 1, 0, 0, 30, 10, 9, 1, 9})},
        {"wrong size", longer},
    };
    for (const auto& c : cases) {
        TownRun run;
        ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl2.msr"), c.bytes));
        ASSERT_EQ(run.Run(std::string(kStart) + kLoadSlotTwoFromFirstTown, "--frames 95"), 0) << run.stderrText;
        EXPECT_EQ(run.Last("talk"), R"("ファイル操作に失敗したの・・。")") << c.what;
        EXPECT_EQ(run.Last("windowState"), "9") << c.what;
        EXPECT_EQ(run.Last("stars"), "0") << c.what;
        EXPECT_EQ(run.Last("owned"), "[0]") << c.what;
        EXPECT_EQ(run.Last("notePower"), "11") << c.what;
        EXPECT_EQ(run.Last("repaired"), "[]") << c.what;
        EXPECT_EQ(run.Last("introPending"), "true") << c.what;
        EXPECT_EQ(ReadBytes(run.dir.File("ussvfl2.msr")), c.bytes) << c.what;
        EXPECT_NE(run.stderrText.find("tessaloon: cannot load " + run.dir.File("ussvfl2.msr") + ": not a save the game wrote"),
                  std::string::npos)
            << c.what << ": " << run.stderrText;
    }
}

// With a save loaded before the first frame the guide offers the whole menu: Z at frame 50
// shows it.
TEST(TownE2E, LoadOptionRefusesBadSlots) {
    TownRun run;
    EXPECT_EQ(run.Run("", "--frames 5 --load 3"), 2);
    EXPECT_NE(run.stderrText.find("--load"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.Run("", "--frames 5 --load 1"), 2) << "no such file";
    EXPECT_NE(run.stderrText.find("ussvfl1.msr"), std::string::npos) << run.stderrText;
}

// "お店" is the fourth entry; the merchant greets from about frame 95.
constexpr const char* kToShop = "50 z\n55 down\n60 down\n65 down\n70 z\n";

TEST(TownE2E, ShopDrainsTheFlutePriceOver70Frames) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl0.msr"), Ints({250, 1, 0, 0, 11, 5, 6, 0})));
    const std::string script = std::string(kStart) + kToShop + "100 z\n105 up\n110 z\n";
    ASSERT_EQ(run.Run(script, "--frames 200 --load 0"), 0) << run.stderrText;
    ASSERT_EQ(run.At(100, "window"), R"("shop")");
    EXPECT_EQ(run.At(100, "list"), R"(["Flute","Organ","NotePower","Exit"])");
    EXPECT_EQ(run.At(110, "talk"), R"("アリガトゥ～♪♪♪")");
    EXPECT_EQ(run.At(110, "list"), R"(["Organ","NotePower","Exit"])");
    EXPECT_EQ(run.At(110, "owned"), "[0,1]");
    const struct {
        int frame, stars;
    } expected[] = {{110, 250}, {111, 240}, {120, 150}, {125, 125}, {130, 100}, {131, 99}, {179, 51}, {180, 50}, {200, 50}};
    for (const auto& e : expected) EXPECT_EQ(run.At(e.frame, "stars"), std::to_string(e.stars)) << "frame " << e.frame;
}

TEST(TownE2E, LeavingTheShopSettlesWhatIsStillOwed) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl0.msr"), Ints({250, 1, 0, 0, 11, 5, 6, 0})));
    const std::string script = std::string(kStart) + kToShop + "100 z\n105 up\n110 z\n112 x\n";
    ASSERT_EQ(run.Run(script, "--frames 160 --load 0"), 0) << run.stderrText;
    int back = 0;
    for (int frame = 112; frame <= 160 && !back; ++frame)
        if (run.At(frame, "window") == R"("menu")") back = frame;
    ASSERT_GT(back, 0);
    EXPECT_LT(back, 130) << "well before the drain would have ended";
    EXPECT_GT(std::stoi(run.At(back - 1, "stars")), 50) << "still draining while the merchant leaves";
    EXPECT_EQ(run.At(back, "stars"), "50");
    EXPECT_EQ(run.At(back + 20, "stars"), "50");
}

// "星を渡しに" is the third entry; the painter greets from about frame 90.
constexpr const char* kToRepair = "50 z\n55 down\n60 down\n65 z\n95 z\n";

TEST(TownE2E, RepairAnimationEndsOnIts402ndUpdateAndGivesFiveNotePower) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl0.msr"), Ints({200, 1, 0, 0, 11, 5, 6, 0})));
    const std::string script = std::string(kStart) + kToRepair + "100 z\n105 up\n110 z\n520 z\n";
    ASSERT_EQ(run.Run(script, "--frames 530 --load 0"), 0) << run.stderrText;
    EXPECT_EQ(run.At(100, "talk"), R"("この絵を直してくれるのかい？")");
    EXPECT_EQ(run.At(110, "windowState"), "5") << "Z on YES starts the animation";
    EXPECT_EQ(run.At(110, "stars"), "0");
    EXPECT_EQ(run.At(110, "repaired"), "[0]");
    EXPECT_EQ(run.At(511, "windowState"), "5") << "401st update";
    EXPECT_EQ(run.At(511, "notePower"), "11");
    EXPECT_EQ(run.At(512, "windowState"), "6") << "402nd update";
    EXPECT_EQ(run.At(512, "notePower"), "16");
    EXPECT_EQ(run.At(512, "talk"), R"("ありがとう！\nお礼だよ！")");
    EXPECT_EQ(run.Last("windowState"), "3") << "Z after the reward: back to the books";
}

TEST(TownE2E, NinthRepairLeadsThroughTwoClosingLinesToTheEnding) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl0.msr"), Ints({10000, 1, 0, 0, 51, 5, 6, 8, 0, 1, 2, 3, 4, 5, 6, 7})));
    // Up from the first book reaches the ninth.
    const std::string script = std::string(kStart) + kToRepair + "100 up\n105 z\n110 up\n115 z\n530 z\n540 z\n";
    ASSERT_EQ(run.Run(script, "--frames 600 --load 0"), 0) << run.stderrText;
    EXPECT_EQ(run.At(105, "cursor"), "8");
    EXPECT_EQ(run.At(520, "talk"), R"("ありがとう！\nこれで全部の絵が直ったよ！！")");
    EXPECT_EQ(run.At(520, "notePower"), "51") << "the last repair gives no note power";
    EXPECT_EQ(run.At(535, "talk"), R"("この絵本たちを見せたら、あの子もきっと\nまた笑顔になってくれるはずさ。")");
    EXPECT_EQ(run.At(535, "scene"), R"("hub")");
    EXPECT_EQ(run.Last("scene"), R"("ending")");
    EXPECT_EQ(run.Last("endingLine"), "0");
    EXPECT_EQ(run.Last("repaired"), "[0,1,2,3,4,5,6,7,8]");
}

TEST(TownE2E, QuittingFromTheMenuEndsWithStatusZero) {
    TownRun run;
    ASSERT_TRUE(WriteBytes(run.dir.File("ussvfl0.msr"), Ints({0, 1, 0, 0, 11, 5, 6, 0})));
    const std::string script = std::string(kStart) + "50 z\n55 up\n60 z\n65 down\n70 z\n75 z\n";
    ASSERT_EQ(run.Run(script, "--load 0"), 0) << run.stderrText;
    EXPECT_EQ(run.At(72, "talk"), R"("またね！")");
    const int last = run.lines.empty() ? 0 : run.lines.rbegin()->first;
    EXPECT_GT(last, 75);
    EXPECT_LT(last, 110) << "the game ended by itself after the slide-out and the fade";
}

}  // namespace
