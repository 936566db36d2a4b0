/*
 * Both constructors give the windowless host the new-project title; one also fills its editor.
 */
#include "interp/field_executor.h"

#include "field/new_project.h"

namespace interp {

HeadlessHost::HeadlessHost() : title(field::newProjectTitle()) {}

HeadlessHost::HeadlessHost(std::vector<std::string> editorLines) : HeadlessHost() {
  text_ = field::VectorText(std::move(editorLines));
}

}  // namespace interp
