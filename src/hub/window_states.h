#pragma once

// The states of the town's windows, numbered as the state lines show them. Every window slides
// in (0) and out (1); the states from 2 on are its own.

// The guide; each entry of his menu leads to one of these.
enum class MenuState : int {
    SlidingIn = 0,
    SlidingOut = 1,
    Greeting = 2,
    Browsing = 3,
    AreaChosen = 4,
    Status = 5,
    Shop = 6,
    Repair = 7,
    Save = 8,
    Load = 9,
    StayInGame = 10,
    QuitChosen = 11,
    PainterRequest = 12,
};

// The painter; his request is given in Greeting.
enum class RepairState : int {
    SlidingIn = 0,
    SlidingOut = 1,
    Greeting = 2,
    Choosing = 3,
    Confirming = 4,
    Mending = 5,
    Reward = 6,
    ClosingTalk = 10,
    LeavingForEnding = 11,
};

enum class ShopState : int { SlidingIn = 0, SlidingOut = 1, Browsing = 2, Confirming = 3 };

enum class StatusState : int { SlidingIn = 0, SlidingOut = 1, Choosing = 2 };

enum class PainterGirlState : int { SlidingIn = 0, SlidingOut = 1, Talking = 2 };
