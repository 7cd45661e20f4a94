#pragma once
#include <cstdint>

// Results of the graphics and sound operations: negative means failure.
using Result = std::int32_t;

constexpr Result kOk = 0;
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Result kInvalidData = static_cast<Result>(0x8876086Cu);  // the bytes are not an image

constexpr bool Succeeded(Result r) { return r >= 0; }
constexpr bool Failed(Result r) { return r < 0; }
