#pragma once

// What the player feels in the controller's motors, asked for by the game's events.
enum class RumbleCue { Hurt, Fall };

// The application shakes the controller; the stage only says when.
class RumbleCues {
public:
    virtual ~RumbleCues() = default;
    virtual void Rumble(RumbleCue cue) = 0;
};
