#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/result.h"
#include "platform/image_codec.h"
#include "platform/platform.h"

// Why a picture file gave no picture.
enum class PictureFault {
    None,
    Missing,      // no such file
    Unreadable,   // there, but it could not be read
    Empty,
    NotInverted,  // a plain picture file, not stored with its bytes inverted
    NotAPicture,  // no picture format recognised once inverted back
    CutShort,     // its chunks run past the end of the file
    Damaged,      // recognised, but the decoder refused the data
    TooLarge,     // declares more pixels a side than the game takes
};

// A picture file read, decoded and colour-keyed, not yet handed to the renderer.
struct DecodedPicture {
    Result result = kFail;  // kFail: the file could not be read; kInvalidData: not a picture
    PictureFault fault = PictureFault::None;
    std::string detail;  // the system's or the decoder's own words on a failure, when they help
    platform::Image image;
};

// Replaces each of the first length bytes by its complement; returns how many were processed.
// Picture and sound files are stored this way.
int InvertBytes(std::uint8_t* buffer, int length);

// Decodes the bytes of an inverted picture file (inverting them in place).
DecodedPicture DecodeSppBytes(platform::ImageCodec* codec, std::vector<std::uint8_t>& bytes, std::uint32_t colorKey);

// Reads an inverted picture file and decodes it; a pixel of exactly colorKey (ARGB, 0 = none)
// becomes transparent black. Uses only the platform's files and image codec, so it may run on
// a loader thread.
DecodedPicture DecodeSpp(const platform::Platform& platform, const char* path, std::uint32_t colorKey);

// Reads an inverted picture file and finds what is wrong with it without decoding it: the same
// result, fault and words DecodeSpp would give for every fault but the decoder's refusal of the
// pixel data itself, which only decoding finds (kOk then, and no image). May run on a loader thread.
DecodedPicture CheckSpp(const platform::Platform& platform, const char* path);
