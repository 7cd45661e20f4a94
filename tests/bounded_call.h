#pragma once
#include <functional>

namespace testing_support {

// Runs work on a thread of its own and waits at most `milliseconds` for it. False when it has not
// returned by then: the test fails instead of hanging (the stuck thread is left behind, and work
// must not refer to anything that dies before the process ends).
bool FinishesWithin(std::function<void()> work, int milliseconds);

}  // namespace testing_support
