#pragma once
// Qt's own texts (file dialogs, the editor's context menu, standard buttons) in Russian, from
// the system's Qt translation package, with what that package leaves in English mended.
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTranslator>

class QCoreApplication;

namespace app {

// Installs Qt's Russian translation, owned by application; nullptr when the system has none,
// and then Qt's texts stay in English. While the returned translator lives, Qt's dialogs also
// speak Russian where the package does not reach: the file dialog's "Folder", its file types,
// sizes and dates. Deleting it puts all of that back.
QTranslator* installQtRussian(QCoreApplication& application);

// The file dialog's size and date columns: Qt writes them in the desktop session's locale
// (English under C.UTF-8, as the launcher and the scripts start it), not the program's.
class RussianFileDetails : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // What the cell shows: Russian for the size and date of a file system model's row,
  // the model's own text otherwise.
  QString textOf(const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace app
