#include "bounded_call.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <thread>

namespace testing_support {

bool FinishesWithin(std::function<void()> work, int milliseconds) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work = std::move(work), done]() mutable {
        try {
            work();
        } catch (...) {
            done->set_exception(std::current_exception());
            return;
        }
        // What the work holds goes before the caller hears it finished: a caller that goes on
        // at once must not meet it being torn down behind its back (the current folder, say).
        work = nullptr;
        done->set_value();
    }).detach();
    return finished.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
}

}  // namespace testing_support
