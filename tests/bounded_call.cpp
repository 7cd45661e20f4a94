#include "bounded_call.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace testing_support {

bool FinishesWithin(std::function<void()> work, int milliseconds) {
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    return done.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
}

}  // namespace testing_support
