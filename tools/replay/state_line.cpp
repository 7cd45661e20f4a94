/*
 * Describes the game after a frame as a JSON object, built by joining strings. StateLine writes
 * the frame number first, so that each later piece can start with its own comma, and it leaves out
 * the fields of parts that do not exist. Game text goes from CP932 to UTF-8 before it is quoted.
 */
#include "state_line.h"

#include <cstdio>

#include "app/game_app.h"
#include "hub/hub_description.h"
#include "hub/hub_scene.h"
#include "platform/text_encoding.h"
#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/ending_scene.h"
#include "scenes/scene.h"
#include "stage/stage_describe.h"
#include "stage/stage_scene.h"

namespace {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // The bytes are taken as unsigned because, where char is signed, those of a multi-byte
    // character would be negative, fall below 0x20 and be escaped as control bytes.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonTexts(const std::vector<std::string>& cp932) {
    std::string out = "[";
    // The comma goes before each item but the first, so an empty list gives [].
    for (std::size_t i = 0; i < cp932.size(); ++i) out += (i ? "," : "") + JsonString(platform::Cp932ToUtf8(cp932[i]));
    return out + "]";
}

// The fields of the scene on show: the town's window, the ending's line and book.
std::string SceneFields(const Scene* scene) {
    // dynamic_cast of a null pointer gives null, so a missing scene falls through both tests and
    // adds no fields.
    if (const auto* hub = dynamic_cast<const HubScene*>(scene)) {
        const HubWindowView view = DescribeHub(*hub);
        return ",\"window\":" + JsonString(view.window) + ",\"windowState\":" + std::to_string(view.windowState) +
               ",\"talk\":" + JsonString(platform::Cp932ToUtf8(view.talk)) + ",\"list\":" + JsonTexts(view.list) +
               ",\"cursor\":" + std::to_string(view.cursor);
    }
    if (const auto* ending = dynamic_cast<const EndingScene*>(scene)) {
        const EndingView view = DescribeEnding(*ending);
        return ",\"endingLine\":" + std::to_string(view.endingLine) +
               ",\"endingPicture\":" + std::to_string(view.endingPicture);
    }
    return {};
}

// std::to_string would write a bool as 1 or 0, which JSON reads as a number.
const char* Bool(bool b) { return b ? "true" : "false"; }

// Works for a container with size() and an index whose elements std::to_string accepts: 0 and 2
// become [0,2].
template <typename List>
std::string JsonInts(const List& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out + "]";
}

}  // namespace

std::string StateLine(int frame, GameApp* app) {
    std::string s = "{\"frame\":" + std::to_string(frame);
    // Without an app the object is closed at once, so a reader finds only the frame and the scene
    // "none".
    if (!app) return s + ",\"scene\":\"none\"}";
    const Scene* scene = app->CurrentScene();
    s += ",\"scene\":" + JsonString(scene ? scene->KindName() : "none");
    s += ",\"phase\":" + std::to_string(scene ? scene->PhaseNumber() : 0);
    s += ",\"phaseFrames\":" + std::to_string(scene ? scene->phaseFrames : 0);
    s += SceneFields(scene);
    // Without a profile these keys are absent rather than zero, so a reader must check for them;
    // the same holds for instruments and picture books below.
    if (app->profile) {
        const NoteStatus& notes = app->profile->noteStatus;
        s += ",\"stars\":" + std::to_string(app->profile->stars);
        s += ",\"notePower\":" + std::to_string(notes.notePower);
        s += ",\"sizePower\":" + std::to_string(notes.sizePower);
        s += ",\"countPower\":" + std::to_string(notes.countPower);
    }
    if (app->instruments) {
        s += ",\"owned\":" + JsonInts(app->instruments->owned);
        s += ",\"selected\":" + std::to_string(app->instruments->selected);
    }
    if (app->pictureBooks) {
        // Lists the indices of the repaired books, not a flag for each: books 0 and 2 repaired
        // give [0,2].
        std::vector<int> repaired;
        for (int i = 0; i < app->pictureBooks->Count(); ++i)
            if (app->pictureBooks->IsRepaired(i)) repaired.push_back(i);
        s += ",\"repaired\":" + JsonInts(repaired);
    }
    // The std::string is needed because two plain character pointers cannot be added.
    s += std::string(",\"introPending\":") + Bool(app->session.introPending);
    s += std::string(",\"gameCleared\":") + Bool(app->session.gameCleared);
    s += std::string(",\"configMode\":") + Bool(scene && scene->configMode);
    if (scene) s += std::string(",\"help\":") + Bool(scene->HelpShown());
    s += ",\"saveSlot\":" + std::to_string(app->session.saveSlot);
    const InputDevice& in = app->input;
    // The array carries no names, so its order is what a reader relies on: performance, star
    // collection, ok, cancel.
    const std::vector<int> buttons = {in.performanceButton, in.starCollectionButton, in.okButton, in.cancelButton};
    s += ",\"buttons\":" + JsonInts(buttons);
    s += std::string(",\"errorFlag\":") + Bool(app->errorFlag);
    s += ",\"errorText\":" + JsonString(platform::Cp932ToUtf8(app->errorText));
    // The stage's text is appended as it stands, so it has to bring its own leading comma like the
    // other pieces.
    if (const auto* stage = dynamic_cast<const StageScene*>(scene)) s += DescribeStage(*stage);
    return s + "}";
}
