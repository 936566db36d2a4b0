#pragma once
// What a window may do around a run without the interpreter knowing of widgets: see every
// line before it runs (to show it, to pace the run, to keep the window alive) and end the run
// there. Headless runs have none.
#include <cstdint>

namespace interp {

class LineObserver {
 public:
  virtual ~LineObserver() = default;
  // index is the line-list entry about to run. False ends the run before it runs, with the
  // pupil's stop message at that line; what was drawn so far stays.
  virtual bool beforeLine(std::uint16_t index) = 0;
};

}  // namespace interp
