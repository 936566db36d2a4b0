/*
 * Builds the program's message boxes and file dialogs, and prepares long or foreign text for
 * display. Boxes made by makeBox pass their message through boxText, which shortens quoted names
 * first and then the whole message, both with elideMiddle. The open dialog has a second step: when
 * it yields no file, the folder it was showing is searched for project names that it could not
 * list. No state is kept between calls.
 */
#include "app/dialogs/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <string>
#include <vector>

#include "files/project_file.h"
#include "files/qt_text.h"
#include "files/undecodable_names.h"

namespace app {
namespace {

const QChar kEllipsis(0x2026);

// Keeps the start and end of text around one ellipsis, within maxLength UTF-16 units. For 80, head
// is 39 and tail is 40, which with the ellipsis makes 80. maxLength must be at least 3, otherwise
// head is 0 and the index head - 1 below is negative.
QString elideMiddle(const QString& text, int maxLength) {
  if (text.size() <= maxLength) return text;
  int head = (maxLength - 1) / 2;
  int tail = maxLength - 1 - head;
  // Never half a character outside the basic plane.
  if (text.at(head - 1).isHighSurrogate()) --head;
  // A tail starting with a low surrogate has lost its first half to the cut, so that unit goes
  // too. Both corrections only shorten the result, so the limit still holds.
  if (text.at(text.size() - tail).isLowSurrogate()) --tail;
  return text.left(head) + kEllipsis + text.right(tail);
}

// Boxes show their text as it stands: names from files and programs are never read as markup.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     QWidget* parent) {
  // The box starts with no text, so that the plain format is in force before the message arrives.
  auto box = std::make_unique<QMessageBox>(icon, title, QString(), buttons, parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(boxText(text));
  return box;
}

}  // namespace

// Walks the text one pair of quotes at a time, copying what lies outside and shortening what lies
// inside. A quoted name of 100 characters comes out as its first 39, the ellipsis and its last 40,
// with the quotes kept.
QString boxText(const QString& text) {
  QString out;
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype open = text.indexOf(QLatin1Char('"'), from);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    // Reached when no quote is left or the last one has no partner; the rest is then copied
    // unshortened, and only the final cut limits it.
    if (close < 0) {
      out += text.mid(from);
      break;
    }
    out += text.mid(from, open + 1 - from);
    out += elideMiddle(text.mid(open + 1, close - open - 1), kMaxQuotedName);
    out += QLatin1Char('"');
    // Continuing behind the closing quote keeps it from being taken as the opening quote of the
    // next pair.
    from = close + 1;
  }
  return elideMiddle(out, kMaxBoxText);
}

// The caller owns the box through the returned pointer even when it has a Qt parent, so the
// pointer must be released before that parent is destroyed.
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& text) {
  return makeBox(QMessageBox::Critical, QStringLiteral("Ошибка"), text, QMessageBox::Ok, parent);
}

bool PlatformDialogs::askOkCancel(QWidget* parent, const QString& text) {
  const auto box = makeBox(QMessageBox::Information, QStringLiteral("Information"), text,
                           QMessageBox::Ok | QMessageBox::Cancel, parent);
  return box->exec() == QMessageBox::Ok;
}

SaveChangesAnswer PlatformDialogs::askSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Zolt"), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Named here, not by the translation: these words are the question's own.
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return SaveChangesAnswer::kSave;
    case QMessageBox::Discard: return SaveChangesAnswer::kDiscard;
    default: return SaveChangesAnswer::kCancel;
  }
}

void PlatformDialogs::showError(QWidget* parent, const QString& text) {
  // The temporary pointer lives until the end of the full statement, so the box exists for as long
  // as exec() runs.
  makeErrorBox(parent, text)->exec();
}

std::optional<QString> PlatformDialogs::chooseSaveFile(QWidget* parent, const QString& proposedName,
                                                       const QString& filter) {
  QFileDialog dialog(parent, QString(), proposedName, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Names are saved exactly as typed, and an existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> PlatformDialogs::chooseOpenFile(QWidget* parent, const QString& filter) {
  // A dialog object, unlike the static getOpenFileName, can still be asked for its directory after
  // a cancel.
  QFileDialog dialog(parent, QString(), QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    return dialog.selectedFiles().constFirst();
  }
  // The file the pupil looked for may be one the dialog cannot show.
  const QString note = undecodableNamesNote(dialog.directory().absolutePath());
  // The note is only information: the caller gets nullopt whether or not it was shown.
  if (!note.isEmpty()) showInformation(parent, QStringLiteral("Zolt"), note);
  return std::nullopt;
}

QString undecodableNamesNote(const QString& folder) {
  constexpr std::size_t kNamesShown = 5;
  const std::vector<std::string> names =
      files::undecodableNames(files::toPath(folder), files::kProjectExtension);
  if (names.empty()) return {};
  QStringList shown;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    shown << QStringLiteral("\"%1\"").arg(files::toQString(names[i]));
  }
  QString list = shown.join(QStringLiteral(", "));
  // With 7 names, five are listed and " и ещё 2" follows; with exactly 5 nothing is added. The
  // check also keeps the unsigned subtraction from wrapping.
  if (names.size() > kNamesShown) {
    list += QStringLiteral(" и ещё %1").arg(names.size() - kNamesShown);
  }
  // Both values go into one arg() call, which fills the places in a single pass. With chained
  // calls, a folder name containing "%2" would itself be replaced by the list.
  return QStringLiteral(
             "В папке \"%1\" есть проекты, которых не видно в окне выбора файла: их имена "
             "записаны не в кодировке UTF-8 (так бывает с файлами из архива или с флешки, "
             "записанными в Windows). В кодировке Windows-1251 эти имена читаются так: %2. "
             "Переименуйте такой файл в файловом менеджере, и его можно будет загрузить.")
      .arg(QDir::toNativeSeparators(folder), list);
}

}  // namespace app
