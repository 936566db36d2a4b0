/*
 * Starts a lesson under the new-project title and reports later titles through titleChanged, if
 * set.
 */
#include "app/lesson.h"

#include "field/new_project.h"

namespace app {

Lesson::Lesson(field::ProgramText& text) : world_(text), title_(field::newProjectTitle()) {}

void Lesson::setTitle(const std::string& title) {
  title_ = title;
  if (titleChanged) titleChanged(title_);
}

}  // namespace app
