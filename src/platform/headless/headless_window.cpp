/*
 * Keeps the window's state in plain members and hands out queued events in the order they were
 * added, with None once the queue is empty.
 */
#include "platform/headless/headless_window.h"

#include <cstdio>

namespace platform {

bool HeadlessWindow::Create(const std::string& titleUtf8, int width, int height) {
    if (failCreate_) return false;
    title_ = titleUtf8;
    width_ = width;
    height_ = height;
    exists_ = true;
    return true;
}

WindowEvent HeadlessWindow::PollEvent() {
    if (events_.empty()) return WindowEvent::None;
    const WindowEvent event = events_.front();
    events_.pop_front();
    return event;
}

void HeadlessWindow::Destroy() {
    // Only an existing window queues Quit, so a second Destroy adds no second event.
    if (!exists_) return;
    exists_ = false;
    events_.push_back(WindowEvent::Quit);
}

void HeadlessWindow::ShowMessage(const std::string& textUtf8, const std::string& captionUtf8) {
    messages_.push_back({textUtf8, captionUtf8});
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
}

}  // namespace platform
