#pragma once
#include <string>

#include "gfx/picture_decoding.h"

// Where the graphics and progress code send a failure's message (Shift-JIS): the application
// shows it and ends the program. Handed down at construction, so the lower layers never reach
// up to the application for it.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    virtual void SetError(const char* text) = 0;
    // False while a message sent now would go nowhere (the application is still being built).
    virtual bool Listening() const { return true; }
    // A picture file that gave no picture, and why, whether or not a message follows: the
    // application names the file on standard error. Called from the game's thread and from
    // picture loader threads.
    virtual void PictureFailed(const std::string& /*path*/, PictureFault /*fault*/, const std::string& /*detail*/) {}
};
