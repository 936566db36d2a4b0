// make_task_pictures ZOLT_RUN DATA_DIR: draws every task picture that a task file names
// from its reference solution (DATA_DIR/Задачи/ZadachaN.zlt, beside the task file).
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "lang/cp1251.h"
#include "task_pictures.h"

// Exits with 2 on a wrong argument count, 1 if any task failed and 0 otherwise. The solutions are
// read from "Эталоны/ZadachaN.zle".
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_task_pictures ZOLT_RUN DATA_DIR\n");
    return 2;
  }
  const QString zoltRun = QString::fromLocal8Bit(argv[1]);
  const QString data = QString::fromLocal8Bit(argv[2]);
  int failures = 0;
  for (int n = 1; n <= task_pictures::kTaskCount; ++n) {
    QFile task(data + QStringLiteral("/Задачи/Zadacha%1.zl").arg(n));
    if (!task.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "task %d: no task file\n", n);
      // A failure is counted and the loop goes on, so one run reports every failing task.
      ++failures;
      continue;
    }
    // Trimming drops the line end, which would otherwise become part of the picture's name:
    // "$zadacha1.jpg\r\n" gives "zadacha1.jpg".
    const QByteArray line = task.readLine().trimmed();
    // A task without "$" names no picture; it is skipped and not counted as a failure.
    if (!line.startsWith('$')) continue;
    const QString picture = QString::fromStdString(lang::cp1251ToUtf8(line.mid(1).toStdString()));
    const auto run =
        task_pictures::runSolution(zoltRun, data + QStringLiteral("/Эталоны/Zadacha%1.zle").arg(n));
    const QString target = data + QStringLiteral("/Задачи/") + picture;
    // The order matters: fitToBox gets the field only after the run has succeeded and the field is
    // known not to be null.
    if (run.exitCode != 0 || run.field.isNull() ||
        !task_pictures::storePicture(task_pictures::fitToBox(run.field), target)) {
      std::fprintf(stderr, "task %d: %s\n", n, qPrintable(run.output));
      ++failures;
      continue;
    }
    std::printf("%s\n", qPrintable(target));
  }
  return failures == 0 ? 0 : 1;
}
