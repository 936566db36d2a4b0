#include "interp/field_executor.h"

#include "lang/cp1251.h"

namespace interp {

HeadlessHost::HeadlessHost() : title(lang::utf8ToCp1251("Новый проект")) {}

HeadlessHost::HeadlessHost(std::vector<std::string> editorLines) : HeadlessHost() {
  text_ = field::VectorText(std::move(editorLines));
}

}  // namespace interp
