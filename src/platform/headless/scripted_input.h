#pragma once
#include <vector>

#include "platform/input_sources.h"

namespace platform {

// A keyboard whose keys the test holds and releases.
class ScriptedKeyboard : public KeyboardSource {
public:
    bool Open() override { return openResult_; }
    bool Acquire() override;
    ReadResult Read(std::array<std::uint8_t, 256>& state) override;

    void SetKey(int code, bool held);
    void ReleaseAll() { keys_.fill(0); }
    // As after a loss of focus: reads report NotAcquired until Acquire is called.
    void LoseAcquisition() { acquired_ = false; }
    void SetOpenResult(bool ok) { openResult_ = ok; }
    int AcquireCount() const { return acquireCount_; }

private:
    std::array<std::uint8_t, 256> keys_{};
    bool acquired_ = true;
    bool openResult_ = true;
    int acquireCount_ = 0;
};

// A game controller the test plugs in, tilts and presses.
class ScriptedJoystick : public JoystickSource {
public:
    bool Open() override { return attached_; }
    bool Attached() const override { return attached_; }
    bool Acquire() override { return attached_; }
    // Failed while detached.
    ReadResult Read(JoystickState& state) override;

    // Kept while attached: a test sees every shake that reached the controller.
    void StartRumble(const Rumble& rumble) override;
    const std::vector<Rumble>& Rumbles() const { return rumbles_; }

    void SetAttached(bool attached) { attached_ = attached; }
    void SetAxes(int x, int y);
    void SetButton(int index, bool held);

private:
    bool attached_ = false;
    JoystickState state_;
    std::vector<Rumble> rumbles_;
};

}  // namespace platform
