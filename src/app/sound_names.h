#pragma once

// Indices of the tune table (GameApp::PlayBgm).
enum Bgm : int {
    kBgmTitle = 0,
    kBgmEnding = 1,
    kBgmTown = 7,
    kBgmShop = 8,
};

// Indices of the effect table (GameApp::PlaySe).
enum Se : int {
    kSeCursor = 0,
    kSeConfirm = 1,
    kSeBack = 2,
};
