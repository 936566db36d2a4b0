#pragma once
#include <cstdint>

namespace field {

// The executor's heading. The numbers are the ones a turn steps through (down, right, up,
// left, down again) and the ones zolt-run reports.
enum class Heading : std::uint16_t { kDown = 1, kRight = 2, kUp = 3, kLeft = 4 };

}  // namespace field
