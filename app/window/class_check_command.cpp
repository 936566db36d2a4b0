/*
 * Checks a folder of handed-in works while the window keeps answering. start asks for the folder
 * and the task, startWith prepares the request, the progress box and a worker thread, and ended
 * tells the outcome on the window's thread and opens the page. Both threads share the cancel flag,
 * which the window raises and the worker reads, and result_, which the worker fills and the window
 * reads only after waiting for the thread. Counts reach the box as queued calls through
 * ProgressRelay.
 */
#include "app/window/class_check_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include "app/dialogs/dialogs.h"
#include "app/window/main_window.h"
#include "files/fs_path.h"
#include "files/safe_write.h"
#include "files/task_places.h"

namespace app {
namespace {

// The progress box is told at most this often: a class of a thousand small files is checked
// faster than a box can be redrawn for each.
constexpr qint64 kProgressEveryMs = 50;
// A check quicker than this shows no box at all.
constexpr int kProgressAfterMs = 300;

QString pathText(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QString::fromStdString(files::utf8Of(path)));
}

// Runs on the check's thread: hands the count to the window now and then, and reads the
// cancel flag the progress box sets.
class ProgressRelay : public check::ClassCheckObserver {
 public:
  ProgressRelay(QObject* receiver, std::function<void(std::size_t, std::size_t)> show,
                const std::atomic<bool>& cancelled)
      : receiver_(receiver), show_(std::move(show)), cancelled_(cancelled) {
    clock_.start();
  }
  void started(std::size_t total) override { post(0, total); }
  void checked(const check::CheckedFile& /*file*/, std::size_t done, std::size_t total) override {
    // The last count passes whatever the clock says, so the box can end on the full number. With
    // files checked in 1 ms each, about one count in 50 is posted: 1000 files give some 20
    // updates.
    if (done == total || clock_.elapsed() >= kProgressEveryMs) {
      clock_.restart();
      post(done, total);
    }
  }
  bool cancelled() override { return cancelled_; }

 private:
  void post(std::size_t done, std::size_t total) {
    // Widgets may be touched only on the window's thread, so the call is queued to the receiver.
    // The lambda copies what it needs, as it runs after post has returned.
    QMetaObject::invokeMethod(
        receiver_, [show = show_, done, total] { show(done, total); }, Qt::QueuedConnection);
  }
  QObject* receiver_;
  std::function<void(std::size_t, std::size_t)> show_;
  const std::atomic<bool>& cancelled_;
  QElapsedTimer clock_;
};

std::filesystem::path folderOf(const ClassCheckChoice& choice) {
  return files::pathFromUtf8(choice.folder.toStdString());
}

// The messages one under another, each with its full stop.
QString joined(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) {
    QString text = QString::fromStdString(line);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    out << text;
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace

// The command is made on first use as the window's child and found again by its type, so a later
// call sees a check under way. The port is picked only at that first use.
void MainWindow::checkClass() {
  auto* command = findChild<ClassCheckCommand*>(QString(), Qt::FindDirectChildrenOnly);
  if (command == nullptr) {
    static PlatformClassCheckPort platform;
    command = new ClassCheckCommand(this, dialogs(),
                                    classCheckPort != nullptr ? *classCheckPort : platform);
  }
  command->start(lesson().state().task);
}

ClassCheckCommand::ClassCheckCommand(QWidget* window, Dialogs& dialogs, ClassCheckPort& port)
    : QObject(window), window_(window), dialogs_(dialogs), port_(port) {}

// Destroying a QThread that still runs is fatal, and the worker uses result_ and cancelled_, so it
// must end before they go. If the window has already destroyed the box, the QPointer is null and
// the delete does nothing.
ClassCheckCommand::~ClassCheckCommand() {
  if (thread_ != nullptr) {
    cancelled_ = true;
    thread_->wait();
    delete thread_;
  }
  delete progress_;
}

std::filesystem::path ClassCheckCommand::pageFile(const ClassCheckChoice& choice) {
  const QString name = choice.task ? QStringLiteral("Проверка задачи %1.html").arg(*choice.task)
                                   : QStringLiteral("Проверка работ.html");
  return folderOf(choice) / files::pathFromUtf8(name.toStdString());
}

std::filesystem::path ClassCheckCommand::gradebookFile(const ClassCheckChoice& choice) {
  const QString name = choice.task ? QStringLiteral("Журнал задачи %1.xlsx").arg(*choice.task)
                                   : QStringLiteral("Журнал работ.xlsx");
  return folderOf(choice) / files::pathFromUtf8(name.toStdString());
}

std::filesystem::path ClassCheckCommand::marksFile() {
  const std::filesystem::path& classFolder = files::taskPlaces().classFolder;
  const std::filesystem::path folder =
      classFolder.empty() ? std::filesystem::current_path() : classFolder;
  return folder / files::pathFromUtf8("Оценки.txt");
}

void ClassCheckCommand::start(std::optional<std::uint16_t> chosenTask) {
  if (running()) {
    if (progress_) {
      progress_->show();
      progress_->raise();
    }
    return;
  }
  ClassCheckChoice proposed{{}, chosenTask};
  const std::filesystem::path handIns = files::handInFolder();
  proposed.folder = pathText(handIns.empty() ? std::filesystem::current_path() : handIns);
  const std::optional<ClassCheckChoice> choice =
      port_.askClassCheck(window_, proposed, pathText(marksFile()));
  if (choice) startWith(*choice);
}

void ClassCheckCommand::startWith(const ClassCheckChoice& choice) {
  if (running()) return;
  // Checked here because this can be called without the dialog. No check has begun, so neither
  // early return emits finished.
  if (choice.folder.isEmpty() || !QFileInfo(choice.folder).isDir()) {
    dialogs_.showError(
        window_,
        boxText(QStringLiteral("Папки со сданными работами «%1» нет.").arg(choice.folder)));
    return;
  }
  check::ClassCheckRequest request;
  request.task = choice.task;
  request.paths = {choice.folder.toStdString()};
  page_ = pageFile(choice);
  request.html = page_;
  request.xlsx = gradebookFile(choice);
  const std::filesystem::path marks = marksFile();
  markProblems_.clear();
  std::error_code ec;
  // Written only when the file is surely absent: an error while looking, say a folder that does
  // not answer, must not lead to overwriting the teacher's marks.
  if (!std::filesystem::exists(marks, ec) && !ec) {
    try {
      files::writeFileSafely(marks, "\xEF\xBB\xBF" + check::MarkTable::fileText(request.marks));
    } catch (const std::exception&) {
      // Not written (a folder the teacher may not write): the usual marks serve all the same.
    }
  }
  request.marks = check::MarkTable::read(marks, &markProblems_);
  // A flag left raised by the last cancelled check would stop this one too, so it must be down
  // before the thread starts.
  cancelled_ = false;
  result_ = {};
  progress_ = new QProgressDialog(QStringLiteral("Проверка работ…"), QStringLiteral("Отмена"), 0, 0,
                                  window_);
  progress_->setObjectName(QStringLiteral("classCheckProgress"));
  progress_->setWindowTitle(QStringLiteral("Проверить класс"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(kProgressAfterMs);
  // The last file's count is not yet the end of the check, so reaching the maximum must not hide
  // or reset the box; ended removes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    cancelled_ = true;
    if (progress_) progress_->setLabelText(QStringLiteral("Проверка прерывается…"));
  });
  auto relay = std::make_shared<ProgressRelay>(
      this, [this](std::size_t done, std::size_t total) { showProgress(done, total); }, cancelled_);
  thread_ = QThread::create([this, request = std::move(request), relay] {
    result_ = check::checkClass(request, *relay);
  });
  // Connected before the start, so a very quick check is not missed. This object lives on the
  // window's thread, so ended runs there.
  connect(thread_, &QThread::finished, this, &ClassCheckCommand::ended);
  thread_->start();
}

void ClassCheckCommand::showProgress(std::size_t done, std::size_t total) {
  // A count already queued when the check was cancelled would overwrite the text saying that it is
  // stopping.
  if (!progress_ || cancelled_) return;
  progress_->setMaximum(static_cast<int>(total));
  progress_->setValue(static_cast<int>(done));
  progress_->setLabelText(QStringLiteral("Проверено работ: %1 из %2").arg(done).arg(total));
}

void ClassCheckCommand::ended() {
  // The thread emits its finished signal just before it is really over; wait closes that gap, so
  // the thread can be deleted and result_ read.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  delete progress_;
  // The progress the thread still had on its way is for a box that is gone.
  QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
  if (result_.cancelled) {
    emit finished();
    return;
  }
  std::vector<std::string> problems = markProblems_;
  problems.insert(problems.end(), result_.failures.begin(), result_.failures.end());
  // Failures in a usable result are shown and the code goes on to the page; an unusable result
  // ends here. Problems with the marks alone are shown as information, not as an error.
  if (!result_.usable || !result_.failures.empty()) {
    dialogs_.showError(window_, boxText(joined(problems)));
    if (!result_.usable) {
      emit finished();
      return;
    }
  } else if (!markProblems_.empty()) {
    dialogs_.showInformation(window_, QStringLiteral("Проверить класс"),
                             boxText(joined(markProblems_)));
  }
  if (result_.files == 0) {
    dialogs_.showInformation(window_, QStringLiteral("Проверить класс"),
                             boxText(QStringLiteral("В папке «%1» нет сданных работ (файлов .zlt).")
                                         .arg(pathText(page_.parent_path()))));
  }
  std::error_code ec;
  // Without a page on disk openPage is not called and nothing is said, since the message below
  // states that the page was written.
  if (std::filesystem::is_regular_file(page_, ec) &&
      !port_.openPage(QUrl::fromLocalFile(QString::fromStdString(files::utf8Of(page_))))) {
    dialogs_.showInformation(window_, QStringLiteral("Проверить класс"),
                             boxText(QStringLiteral("Страница проверки записана в файл «%1», "
                                                    "но браузер её не открыл.")
                                         .arg(pathText(page_))));
  }
  emit finished();
}

}  // namespace app
