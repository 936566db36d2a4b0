/*
 * Moves the lesson's executor or stores the error text first and tells the view afterwards, so the
 * view finds the new state already in place.
 */
#include "app/lesson_host.h"

namespace app {

void LessonHost::setErrorLine(const std::string& text) {
  errorLine_ = text;
  view_.errorLineChanged(text);
}

void LessonHost::setFaultEntry(std::optional<std::uint16_t> entry) {
  view_.faultEntryChanged(entry);
}

void LessonHost::step() {
  lesson_.world().step();
  view_.executorMoved();
}

void LessonHost::turn() {
  lesson_.world().turn();
  view_.executorMoved();
}

void LessonHost::jump() {
  lesson_.world().jump();
  view_.executorMoved();
}

}  // namespace app
