#pragma once
// Modes and headings by the numbers that files, zolt-run and pupils' worksheets use.
#include <cstdint>
#include <ostream>

#include "field/heading.h"
#include "field/world.h"

namespace testing_support {

inline field::WorkingMode modeNo(std::uint16_t n) { return static_cast<field::WorkingMode>(n); }
inline field::Heading headingNo(std::uint16_t n) { return static_cast<field::Heading>(n); }

}  // namespace testing_support

namespace field {

// Readable values in failure messages.
inline void PrintTo(WorkingMode mode, std::ostream* out) { *out << static_cast<unsigned>(mode); }
inline void PrintTo(Heading heading, std::ostream* out) { *out << static_cast<unsigned>(heading); }

}  // namespace field
