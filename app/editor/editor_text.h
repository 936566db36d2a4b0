#pragma once
// The program editor seen as a list of lines, as recording, the run and undo use it.
#include "field/program_text.h"

class QPlainTextEdit;

namespace app {

class EditorText : public field::ProgramText {
 public:
  explicit EditorText(QPlainTextEdit& editor) : editor_(editor) {}

  int count() const override;
  std::string line(int index) const override;
  void setLine(int index, const std::string& text) override;
  void append(const std::string& text) override;
  void remove(int index) override;
  void clear() override;
  void replaceAll(const std::vector<std::string>& lines) override;
  bool lostCharacters(int index) const override;

 private:
  QPlainTextEdit& editor_;
};

}  // namespace app
