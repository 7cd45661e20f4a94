/*
 * Names the keys and joystick buttons to press for the game's buttons, as they are assigned at the
 * time of the call. ButtonsToPress builds a keyboard list with ButtonKeyLabel and a joystick list
 * beside it, then picks the wording that fits.
 */
#include "scenes/key_labels.h"

#include <cstdio>

#include "input/action_keys.h"
#include "input/input_device.h"
#include "input/key_names.h"
#include "lang/texts.h"
#include "lang/screen_format.h"

namespace {

// The labels of the default keys, by Button.
constexpr const char* kDefaultLabels[] = {"Up", "Down", "Left", "Right", "Z", "X", "Enter", "Esc"};

int JoystickButtonOf(Button button, const InputDevice& input) {
    switch (button) {
    case Button::Performance: return input.performanceButton;
    case Button::StarCollection: return input.starCollectionButton;
    case Button::Ok: return input.okButton;
    case Button::Cancel: return input.cancelButton;
    // The directions have no button number, and -1 keeps them out of the joystick list.
    default: return -1;
    }
}

}  // namespace

std::string ButtonKeyLabel(Button button, const InputDevice& input) {
    const auto index = static_cast<std::size_t>(button);
    const int key = input.KeyOf(button);
    // Both tables are read with the Button's number, so their order must follow that enum.
    return key == kDefaultActionKeys[index] ? kDefaultLabels[index] : KeyName(key);
}

std::string ButtonsToPress(std::initializer_list<Button> buttons, const InputDevice& input, const Texts& texts) {
    const std::string separator = texts.Tr(Marked("・"));
    std::string keys, joystick;
    for (const Button b : buttons) {
        keys += (keys.empty() ? "" : separator) + ButtonKeyLabel(b, input);
        const int n = JoystickButtonOf(b, input);
        if (n >= 0) joystick += (joystick.empty() ? "" : separator) + std::to_string(n);
    }
    char text[128];
    // With directions alone the joystick list is empty, so the wording for keys is used even with
    // a joystick attached.
    if (input.JoystickAttached() && !joystick.empty())
        FormatForScreen(text, sizeof text, texts.Tr(Marked("%s キー／ボタン%s")), keys.c_str(), joystick.c_str());
    else
        FormatForScreen(text, sizeof text, texts.Tr(Marked("%s キー")), keys.c_str());
    return text;
}
