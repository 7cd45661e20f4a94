#include "bounded_call.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace testing_support {

bool FinishesWithin(std::function<void()> work, int milliseconds) {
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    std::future<void> done = task->get_future();
    std::thread worker([task] { (*task)(); });
    if (done.wait_for(std::chrono::milliseconds(milliseconds)) != std::future_status::ready) {
        worker.detach();
        return false;
    }
    // Joined, so that whatever work holds is let go of here, on the caller's thread.
    worker.join();
    return true;
}

}  // namespace testing_support
