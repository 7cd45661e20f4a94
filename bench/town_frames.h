#pragma once

class GameApp;
namespace platform {
class HeadlessPlatform;
}

// The town's part of the frame benchmark: the cost of its busiest frame (the repair animation
// with its hundred flying stars) and the memory after 100,000 frames of browsing every window.
// Prints "name value unit" lines; false when the town could not be reached.
bool MeasureTownFrames(platform::HeadlessPlatform& hp, GameApp& app);
