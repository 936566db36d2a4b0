// "Проверить" and "Сохранить как задачу…" in the window: the answer box, the marks over the
// field (never in its bitmap), and a task the teacher draws, loads and checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <filesystem>

#include "app/fieldview/field_view.h"
#include "app/window/main_window.h"
#include "files/task_places.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/library.h"
#include "support/window_controls.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

// Runs the whole main window in a temporary folder: each test starts it with a size.ini text, puts
// task files in place, draws by commands or by a program, and then fires menu items by object
// name. A check may involve a run, so finishRunNow() follows it before the recorded dialogs are
// read. Those records grow over the life of a window, which is why tests with several checks look
// at the last entry. The pictures are judged by pixels, taken either from the overlay or from the
// field's own bitmap. A failed lookup in trigger() leaves only this helper; the calling test goes
// on.
void trigger(app::MainWindow& form, const QString& name) {
  QAction* a = form.menuBar()->findChild<QAction*>(name);
  ASSERT_NE(a, nullptr) << name.toStdString();
  a->trigger();
}

// Counts exact matches only, so blended pixels at a line's edge are left out. The conversion makes
// every pixel opaque, as colour.rgb() is, so the two values can be compared directly.
int pixelsOf(const QImage& image, const QColor& colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) == colour.rgb();
  }
  return n;
}

QImage overlay(app::MainWindow& form) { return ui::markerOverlay(form)->grab().toImage(); }

// Task 5 of these tests: two steps to the right.
void writeTaskFive(const testing_support::WorkDir& dir) {
  dir.write("Задачи/Zadacha5.zl", cp("Две клетки вправо\r\n"));
  dir.write("Эталоны/Zadacha5.zle",
            files::referenceBytesOf("50 1 4\r\n" +
                                    cp("программа 123\r\nначало\r\nшаг\r\nшаг\r\nконец\r\n")));
}

TEST(CheckTask, AWrongDrawingIsAnsweredAndMarkedOverTheFieldUntilTheNextCommand) {
  // Cell size 50 and manual mode, so step() and turn() draw straight away without a program.
  testing_support::MainWindow w("50 1");
  app::MainWindow& form = *w.form;
  writeTaskFive(w.dir);
  form.loadTask(5);
  form.step();
  form.turn();
  form.step();  // one right segment of two, and one up that is not asked for
  trigger(form, "checkAction");
  form.finishRunNow();
  ASSERT_EQ(w.dialogs.information.size(), 1);
  EXPECT_EQ(w.dialogs.information[0],
            QStringLiteral("Задача не решена.\nНе хватает отрезков: 1 (они показаны синим).\n"
                           "Лишних отрезков: 1 (они показаны красным)."));
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
  // The missing segment runs from (100, 350) to (150, 350), the extra one up from (100, 350).
  const QImage marked = overlay(form);
  // The pen starts at (50, 350) and the first step takes it to (100, 350). Each probe is the
  // middle of a 50-pixel segment: x 125 between 100 and 150, and y 325 between 350 and 300.
  EXPECT_EQ(marked.pixel(125, 350), app::kMissingColour.rgb());
  EXPECT_EQ(marked.pixel(100, 325), app::kExtraColour.rgb());
  // A line one pixel wide and 50 long would give about 50, so this also asks for a mark thick
  // enough to see.
  EXPECT_GT(pixelsOf(marked, app::kMissingColour), 100);
  EXPECT_GT(pixelsOf(marked, app::kExtraColour), 100);
  // The same two colours must be absent from the field's own image, while the extra step is there
  // as an ordinary black line.
  const QImage& bitmap = form.world().canvas().image();
  EXPECT_EQ(pixelsOf(bitmap, app::kMissingColour), 0);
  EXPECT_EQ(pixelsOf(bitmap, app::kExtraColour), 0);
  EXPECT_EQ(bitmap.pixel(100, 325), qRgb(0, 0, 0));

  form.turn();  // the next command takes the marks away
  const QImage after = overlay(form);
  EXPECT_EQ(pixelsOf(after, app::kMissingColour), 0);
  EXPECT_EQ(pixelsOf(after, app::kExtraColour), 0);
  // The pupil's line survives; only the mark over it has gone.
  EXPECT_EQ(after.pixel(100, 325), qRgb(0, 0, 0));
}

// One row: a name for the trace, the size.ini text, the task, the program's lines and the full
// answer. An empty program leaves the editor as it is.
struct AnswerCase {
  const char* what;
  const char* settings;
  std::uint16_t task;  // 0: no task loaded
  std::vector<std::string_view> program;
  QString answer;
};

TEST(CheckTask, AnswersWithoutATaskWithoutAReferenceAfterAnErrorAndWhenSolved) {
  const AnswerCase cases[] = {
      {"no task loaded",
       "50 2",
       0,
       {},
       "Задача не выбрана. Выберите задачу в меню \"Задачи\", а потом проверьте решение."},
      {"a task without a reference",
       "50 2",
       6,
       {},
       "У задачи №6 нет образца решения, её нельзя проверить."},
      {"a run that stops with a message",
       "50 2",
       5,
       {"программа А", "шаг", "шаг", "конец"},
       "[Ошибка 3] В строке №1-\"Не обьевлено начало програмы!\""},
      {"solved at another cell size",
       "25 2",
       5,
       {"программа А", "начало", "шаг", "шаг", "конец"},
       "Задача решена!"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::MainWindow w(c.settings);
    app::MainWindow& form = *w.form;
    writeTaskFive(w.dir);
    w.dir.write("Задачи/Zadacha6.zl", cp("Без образца\r\n"));
    if (c.task != 0) form.loadTask(c.task);
    if (!c.program.empty()) {
      QStringList lines;
      for (const std::string_view l : c.program) lines << QString::fromUtf8(l.data(), l.size());
      ui::programEditor(form)->setPlainText(lines.join('\n'));
    }
    trigger(form, "checkAction");
    form.finishRunNow();
    ASSERT_EQ(w.dialogs.information.size(), 1);
    EXPECT_EQ(w.dialogs.information[0].toStdString(), c.answer.toStdString());
    EXPECT_TRUE(w.dialogs.errors.isEmpty());
    EXPECT_TRUE(ui::markerOverlay(form)->checkMarks().empty());
  }
}

// What an edge loop draws depends on how many cells the field has, so the reference is drawn
// on a field of the pupil's cell size, not of its own file's; a reference that cannot stand for
// the answer at that size is refused with the reason, never turned into a verdict.
TEST(CheckTask, TheReferenceIsDrawnAtThePupilsCellSize) {
  struct Case {
    const char* settings;
    std::uint16_t task;
    const char* program;
    const char* answerStart;
  };
  const char* const edgeLoops =
      "программа П\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nповорот\n"
      "Пока впереди не край повторять\nнц\nшаг\nкц\nконец";
  const Case cases[] = {
      {"25 2", 25, edgeLoops, "Задача решена!"},  // its reference file says cell 50
      {"10 2", 25, edgeLoops, "Задача решена!"},
      {"25 2", 25, "программа П\nначало\nшаг\nконец", "Задача не решена."},
      {"100 2", 6, "программа П\nначало\nшаг\nконец", "Образец решения задачи №6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + ", task " + std::to_string(c.task));
    testing_support::MainWindow w(c.settings);
    app::MainWindow& form = *w.form;
    testing_support::copyLibrary(ZOLT_DATA_DIR, w.dir.path());
    form.loadTask(c.task);
    ui::programEditor(form)->setPlainText(QString::fromUtf8(c.program));
    trigger(form, "checkAction");
    form.finishRunNow();
    ASSERT_FALSE(w.dialogs.information.isEmpty());
    const QString answer = w.dialogs.information.last();
    EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.answerStart))) << answer.toStdString();
    if (c.task == 6) {
      EXPECT_TRUE(answer.contains(QStringLiteral("100"))) << answer.toStdString();
    }
  }
}

TEST(CheckTask, EveryLibraryReferenceLoadedAndCheckedIsSolved) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  testing_support::copyLibrary(ZOLT_DATA_DIR, w.dir.path());
  // A reference itself does not load as a project: the pupil cannot open the answer.
  w.dialogs.answers = {true};
  w.dialogs.openChoice = QString::fromStdString(
      testing_support::utf8Of(w.dir.path() / testing_support::u8path("Эталоны/Zadacha7.zle")));
  trigger(form, "loadAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains(QStringLiteral("Zadacha7.zle")))
      << w.dialogs.errors[0].toStdString();
  w.dialogs.errors.clear();
  for (int n = 1; n <= 41; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const fs::path reference = files::referenceFileOf(static_cast<std::uint16_t>(n));
    w.dir.write("solution.zlt", files::projectBytesOfReference(w.dir.read(reference), "ref"));
    w.dialogs.answers = {true};
    w.dialogs.openChoice = QString::fromStdString(
        testing_support::utf8Of(w.dir.path() / testing_support::u8path("solution.zlt")));
    form.load();
    form.finishRunNow();
    form.loadTask(static_cast<std::uint16_t>(n));
    trigger(form, "checkAction");
    form.finishRunNow();
    ASSERT_FALSE(w.dialogs.information.isEmpty());
    EXPECT_EQ(w.dialogs.information.last().toStdString(), "Задача решена!");
  }
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

TEST(SaveAsTask, TheTeachersDrawingBecomesATaskThatLoadsAndChecks) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  trigger(form, "saveAsTaskAction");  // nothing drawn yet: nothing asked, nothing written
  EXPECT_EQ(w.dialogs.information.size(), 1);
  EXPECT_TRUE(w.dialogs.proposedTasks.empty());
  EXPECT_FALSE(fs::exists(w.dir.path() / testing_support::u8path("Задачи")));

  form.step();
  form.turn();
  form.step();
  form.jump();
  form.step();
  w.dialogs.taskDraft = app::Dialogs::TaskDraft{12, QStringLiteral("Нарисуй зигзаг")};
  trigger(form, "saveAsTaskAction");  // a new task: no question
  EXPECT_TRUE(w.dialogs.questions.isEmpty());
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(ui::taskText(form)->toPlainText(), QStringLiteral("Нарисуй зигзаг"));
  EXPECT_FALSE(ui::taskPicture(form)->isHidden());

  // A pupil's program in program mode draws the same segments another way.
  w.dir.write("size.ini", "50 2");
  form.resetProject();
  trigger(form, "noTaskAction");
  trigger(form, "taskAction12");
  EXPECT_EQ(ui::taskText(form)->toPlainText(), QStringLiteral("Нарисуй зигзаг"));
  ui::programEditor(form)->setPlainText(QStringLiteral(
      "программа П\nначало\nпрыжок\nповорот\nпрыжок\nпрыжок\nшаг\nповорот\nповорот\nпрыжок\n"
      "прыжок\nшаг\nповорот\nповорот\nповорот\nшаг\nконец"));
  trigger(form, "checkAction");
  form.finishRunNow();
  EXPECT_EQ(w.dialogs.information.last().toStdString(), "Задача решена!");

  // Replacing asks first; Cancel keeps the task as it was.
  const std::string before = w.dir.read("Задачи/Zadacha12.zl");
  ui::programEditor(form)->setPlainText(QStringLiteral("программа П\nначало\nшаг\nконец"));
  form.runProgram();
  form.finishRunNow();
  w.dialogs.taskDraft = app::Dialogs::TaskDraft{12, QStringLiteral("Один шаг")};
  w.dialogs.answers = {false};
  trigger(form, "saveAsTaskAction");
  // The first free number after the library's, and after "Отмена" the dialog again with the
  // number and text typed.
  ASSERT_GE(w.dialogs.proposedTasks.size(), 2u);
  EXPECT_EQ(w.dialogs.proposedTasks.end()[-2], 42);
  EXPECT_EQ(w.dialogs.taskStarts.back().number, 12);
  EXPECT_EQ(w.dialogs.taskStarts.back().text, QStringLiteral("Один шаг"));
  EXPECT_TRUE(
      w.dialogs.questions.last().startsWith(QStringLiteral("У задачи №12 уже есть файлы: ")))
      << w.dialogs.questions.last().toStdString();
  EXPECT_TRUE(w.dialogs.questions.last().endsWith(QStringLiteral("Заменить их новой задачей?")));
  EXPECT_EQ(w.dir.read("Задачи/Zadacha12.zl"), before);
  w.dialogs.taskDraft = app::Dialogs::TaskDraft{12, QStringLiteral("Один шаг")};
  w.dialogs.answers = {true};
  trigger(form, "saveAsTaskAction");
  EXPECT_EQ(ui::taskText(form)->toPlainText(), QStringLiteral("Один шаг"));
  trigger(form, "checkAction");
  form.finishRunNow();
  EXPECT_EQ(w.dialogs.information.last().toStdString(), "Задача решена!");
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

}  // namespace
