#pragma once
#include <string>

class GameApp;

// One JSON object describing the game after a frame: the scene, its phase, the player's progress
// and the program's flags.
std::string StateLine(int frame, GameApp* app);
