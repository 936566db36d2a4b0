// The program editor with a 70,000-line program, on a real display (run it under Xvfb):
// what one keystroke costs with the entry margin, the keyword colours, the check while
// typing and the list of completions all on, what a page of scrolling costs, and what the
// check costs on its own. A keystroke is timed from the key event to the end of the repaint
// it causes.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/editor/completion_popup.h"
#include "app/editor/program_editor.h"
#include "app/editor/typing_check.h"
#include "app/window/main_window.h"
#include "files/qt_text.h"
#include "lang/syntax_check.h"

namespace {

constexpr int kLines = 70000;

// A program that passes the check: a header, a loop, and commands with a blank line now and
// then, so that entry numbers and editor lines differ all the way down.
QString longProgram() {
  QStringList lines = {QStringLiteral("Программа Длинная"),
                       QStringLiteral("начало"),
                       QStringLiteral("Пока впереди не край повторять"),
                       QStringLiteral("нц"),
                       QStringLiteral("  шаг"),
                       QStringLiteral("кц")};
  const QString body[] = {QStringLiteral("поворот"), QStringLiteral("ПРЫЖОК"), QString(),
                          QStringLiteral("шаг")};
  for (int i = 0; lines.size() < kLines - 1; ++i) lines.append(body[i % 4]);
  lines.append(QStringLiteral("конец"));
  return lines.join(QLatin1Char('\n'));
}

double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

struct Figures {
  double median, p95, worst;
};

Figures summary(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[v.size() * 95 / 100], v.back()};
}

// CPU time of the calling thread: what a keystroke costs the GUI thread itself, whatever the
// other processes on a shared machine take from the wall clock.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Cost {
  double wall;
  double cpu;
};

// One key press with the events and the repaint it causes. The key goes where a real one
// goes: to the list of completions while it is open.
Cost keystroke(QWidget* editor, Qt::Key key, const QString& text,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : editor;
  QElapsedTimer timer;
  const double cpu = threadCpuMs();
  timer.start();
  QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  QApplication::processEvents();
  QApplication::sync();
  return {ms(timer.nsecsElapsed()), threadCpuMs() - cpu};
}

// Types "шаг" and Enter, again and again, at the cursor; pauseMs between keys.
std::vector<Cost> typeCommands(QPlainTextEdit& editor, int keys, int pauseMs) {
  std::vector<Cost> out;
  const QString word = QStringLiteral("шаг");
  for (int i = 0; i < keys; ++i) {
    const int at = i % 4;
    out.push_back(at < 3 ? keystroke(&editor, Qt::Key_unknown, word.mid(at, 1))
                         : keystroke(&editor, Qt::Key_Return, QStringLiteral("\r")));
    if (pauseMs > 0) QTest::qWait(pauseMs);
  }
  return out;
}

// Types "пов" at the end of a new line, the list opening at the second letter and narrowing
// at the third, closes it with Esc and takes the letters back; then asks for every word with
// Ctrl+Space and closes again. Every key of it is timed.
std::vector<Cost> typeWithCompletion(app::ProgramEditor& editor, int rounds) {
  std::vector<Cost> out;
  int opened = 0;
  for (int i = 0; i < rounds; ++i) {
    out.push_back(keystroke(&editor, Qt::Key_unknown, QStringLiteral("п")));
    out.push_back(keystroke(&editor, Qt::Key_unknown, QStringLiteral("о")));
    opened += editor.completion()->isOpen();
    out.push_back(keystroke(&editor, Qt::Key_unknown, QStringLiteral("в")));
    out.push_back(keystroke(&editor, Qt::Key_Escape, QString()));
    for (int k = 0; k < 3; ++k) out.push_back(keystroke(&editor, Qt::Key_Backspace, QString()));
    out.push_back(keystroke(&editor, Qt::Key_Space, QString(), Qt::ControlModifier));
    opened += editor.completion()->isOpen();
    out.push_back(keystroke(&editor, Qt::Key_Escape, QString()));
  }
  if (opened != 2 * rounds) std::printf("  (the list opened %d times of %d)\n", opened, 2 * rounds);
  return out;
}

void startAtLine(QPlainTextEdit& editor, int line) {
  editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(line)));
}

void report(const char* what, const Figures& f) {
  std::printf("%s: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n", what, f.median, f.p95,
              f.worst);
}

// Wall clock, then the GUI thread's own CPU time.
void report(const char* what, const std::vector<Cost>& costs) {
  std::vector<double> wall;
  std::vector<double> cpu;
  for (const Cost& c : costs) {
    wall.push_back(c.wall);
    cpu.push_back(c.cpu);
  }
  report(what, summary(wall));
  const Figures f = summary(cpu);
  std::printf(
      "  the GUI thread's CPU time: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
      f.median, f.p95, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  std::ofstream("size.ini") << "50 2";
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  app::ProgramEditor& editor = form.editor();
  editor.setFocus();

  const QString program = longProgram();
  QElapsedTimer timer;
  timer.start();
  editor.setPlainText(program);
  QApplication::processEvents();
  std::printf("loading %d lines into the editor (entry map and colours): %.0f ms\n", kLines,
              ms(timer.nsecsElapsed()));

  // The check on its own: the text taken on the GUI thread, the rest on the worker.
  timer.start();
  const QString raw = editor.document()->toRawText();
  const double snapshot = ms(timer.nsecsElapsed());
  timer.start();
  std::vector<std::string> lines;
  for (const QString& line : raw.split(QChar::ParagraphSeparator)) {
    lines.push_back(files::toCoreText(line));
  }
  lang::LineList entries;
  lang::normalizeProgram(lines, entries);
  const bool passes = !lang::faultBeforeRun(entries);
  std::printf(
      "check while typing: %.2f ms for the text on the GUI thread, %.1f ms on the worker "
      "(%zu entries, %s)\n",
      snapshot, ms(timer.nsecsElapsed()), entries.size(), passes ? "passes" : "fails");

  editor.moveCursor(QTextCursor::End);
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::qWait(2 * app::TypingCheck::kPauseMs);
  report("typing at the end, keys in a burst", typeCommands(editor, 200, 0));
  report("typing at the end, a pause for the check after each key",
         typeCommands(editor, 24, app::TypingCheck::kPauseMs + 50));

  // Line 10: an ordinary line. On the widest line Qt's plain-text layout measures every
  // line again whenever that line gets narrower, with or without the editor's additions.
  startAtLine(editor, 10);
  report("typing near the start, keys in a burst", typeCommands(editor, 200, 0));

  editor.moveCursor(QTextCursor::End);
  QTest::keyClick(&editor, Qt::Key_Return);
  report("typing with the list of completions, at the end", typeWithCompletion(editor, 40));

  // Procedures are declared before the program header, so the list looks for them up to it;
  // with no header at all it looks through the whole text.
  const QString headerless = QString(program).replace(QStringLiteral("Программа Длинная"),
                                                      QStringLiteral("Процедура Длинная"));
  editor.setPlainText(headerless);
  QApplication::processEvents();
  editor.moveCursor(QTextCursor::End);
  QTest::keyClick(&editor, Qt::Key_Return);
  report("typing with the list of completions, no program header", typeWithCompletion(editor, 40));
  editor.setPlainText(program);
  QApplication::processEvents();

  std::vector<double> pages;
  editor.verticalScrollBar()->setValue(kLines / 2);
  for (int i = 0; i < 100; ++i) {
    timer.start();
    editor.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    QApplication::sync();
    pages.push_back(ms(timer.nsecsElapsed()));
  }
  report("scrolling a page", summary(pages));

  // For comparison: Qt's own plain editor of the same size and font, with none of the above.
  QPlainTextEdit bare;
  bare.setFont(editor.font());
  bare.setLineWrapMode(QPlainTextEdit::NoWrap);
  bare.setGeometry(100, 100, 225, 433);
  bare.show();
  if (!QTest::qWaitForWindowExposed(&bare)) return 1;
  bare.activateWindow();
  bare.setFocus();
  timer.start();
  bare.setPlainText(program);
  QApplication::processEvents();
  std::printf("bare QPlainTextEdit for comparison: loading %.0f ms\n", ms(timer.nsecsElapsed()));
  bare.moveCursor(QTextCursor::End);
  report("bare QPlainTextEdit, typing at the end", typeCommands(bare, 200, 0));
  startAtLine(bare, 10);
  report("bare QPlainTextEdit, typing near the start", typeCommands(bare, 200, 0));
  return 0;
}
