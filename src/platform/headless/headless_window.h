#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/window.h"

namespace platform {

// A window with no display: events come from a queue the test fills, messages are recorded.
class HeadlessWindow : public Window {
public:
    struct Message {
        std::string text;
        std::string caption;
    };

    bool Create(const std::string& titleUtf8, int width, int height) override;
    bool Exists() const override { return exists_; }
    WindowEvent PollEvent() override;
    void Destroy() override;
    // Recorded, and written to standard error as "caption: text".
    void ShowMessage(const std::string& textUtf8, const std::string& captionUtf8) override;
    void SetIcon(const Image& icon) override { icon_ = icon; }

    void PushEvent(WindowEvent event) { events_.push_back(event); }
    // Makes the next Create fail, as a machine with no display would.
    void FailCreate(bool fail) { failCreate_ = fail; }

    const std::vector<Message>& Messages() const { return messages_; }
    const std::string& Title() const { return title_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const Image& Icon() const { return icon_; }

private:
    bool exists_ = false;
    bool failCreate_ = false;
    std::string title_;
    int width_ = 0;
    int height_ = 0;
    Image icon_;
    std::deque<WindowEvent> events_;
    std::vector<Message> messages_;
};

}  // namespace platform
