#include "app/editor/typing_check.h"

#include <QTextDocument>
#include <string>
#include <vector>

#include "app/editor/program_editor.h"
#include "files/qt_text.h"
#include "lang/syntax_check.h"

namespace app {
namespace {

// The editor lines of a document's raw text, as the run reads them. The raw text keeps
// non-breaking spaces, which make an entry of their own, and separates lines by U+2029.
std::vector<std::string> editorLines(QString raw) {
  raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  const std::string text = files::toCoreText(raw);
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

}  // namespace

TypingCheck::TypingCheck(ProgramEditor& editor) : QObject(&editor), editor_(editor) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  worker_.setMaxThreadCount(1);
  connect(&pause_, &QTimer::timeout, this, &TypingCheck::checkNow);
  connect(editor.document(), &QTextDocument::contentsChanged, this, &TypingCheck::textChanged);
}

TypingCheck::~TypingCheck() { worker_.waitForDone(); }

void TypingCheck::textChanged() {
  ++version_;
  pause_.start();
}

void TypingCheck::checkNow() {
  if (editor_.isReadOnly()) {
    editor_.showTypingFault(std::nullopt, std::nullopt, {});
    return;
  }
  // One check at a time; a change during it asks for one more when it ends.
  if (running_) {
    again_ = true;
    return;
  }
  running_ = true;
  const std::uint64_t version = version_;
  const QString raw = editor_.document()->toRawText();
  worker_.start([this, version, raw] {
    lang::LineList lines;
    lang::normalizeProgram(editorLines(raw), lines);
    const std::optional<lang::Fault> fault = lang::faultBeforeRun(lines);
    const std::optional<std::uint16_t> entry = fault ? fault->entry : std::nullopt;
    const std::optional<std::uint16_t> kind = fault ? std::optional(fault->kind) : std::nullopt;
    const QString message = fault ? files::toQString(fault->errorLine) : QString();
    QMetaObject::invokeMethod(
        this, [this, version, entry, kind, message] { takeResult(version, entry, kind, message); },
        Qt::QueuedConnection);
  });
}

void TypingCheck::takeResult(std::uint64_t version, std::optional<std::uint16_t> entry,
                             std::optional<std::uint16_t> kind, const QString& message) {
  running_ = false;
  if (again_) {
    again_ = false;
    checkNow();
  }
  // A result for an older text names lines that may have moved since.
  if (version != version_ || editor_.isReadOnly()) return;
  editor_.showTypingFault(entry ? editor_.editorLineOfEntry(*entry) : std::nullopt, kind, message);
}

}  // namespace app
