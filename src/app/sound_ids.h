#pragma once

// Indices of the effect table (SeFileName).
enum SoundEffect : int {
    kSeE1 = 0,
    kSeE2 = 1,
    kSeE3 = 2,
    kSeNote1 = 3,
    kSeNote2 = 4,
    kSeNote3 = 5,
    kSeStar = 6,
    kSeAtacked = 7,
    kSeEDestroy = 8,
    kSeMAtacked = 9,
    kSeDestroyed = 10,
    kSeBarrier = 11,
    kSeBarrierAtacked = 12,
    kSeGetVit = 13,
    kSeOpen = 14,
    // What the town's windows play them for.
    kSeCursor = kSeE1,
    kSeConfirm = kSeE2,
    kSeBack = kSeE3,
};

// Indices of the tune table (BgmFileName); kBgmNone only stops the current tune.
enum Tune : int {
    kBgmOpng = 0,
    kBgmOnTheGround = 1,
    kBgmMerryGoRound = 2,
    kBgmAnt = 3,
    kBgmRain = 4,
    kBgmSpace = 5,
    kBgmNoTime = 6,
    kBgmHi = 7,
    kBgmHello = 8,
    kBgmRegend = 9,
    kBgmNoSound = 10,
    kBgmNone = 11,
    // Where the title, the ending and the town play them.
    kBgmTitle = kBgmOpng,
    kBgmEnding = kBgmOnTheGround,
    kBgmTown = kBgmHi,
    kBgmShop = kBgmHello,
};
