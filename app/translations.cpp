#include "app/translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <array>
#include <cstring>

namespace app {
namespace {

// Texts Debian's qtbase_ru lacks for Qt 6's file icon provider, which names the file
// dialog's "Type" column; the context is Qt's own.
constexpr const char* kIconProviderContext = "QAbstractFileIconProvider";
constexpr std::array<std::pair<const char*, const char*>, 6> kIconProviderTexts = {{
    {"Folder", "Папка"},
    {"File Folder", "Папка"},
    {"Drive", "Диск"},
    {"File", "Файл"},
    {"Shortcut", "Ярлык"},
    {"Unknown", "Неизвестно"},
}};

constexpr auto kDetailsName = "russianFileDetails";

// Gives every file dialog the Russian size and date columns as it is first shown: the
// static QFileDialog functions make their dialogs out of reach.
class FileDialogWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QFileDialog*>(watched);
      // findChild cannot tell the delegate from Qt's own (it has no meta-object of its
      // own), so it is found by name.
      if (dialog && !dialog->findChild<QObject*>(kDetailsName, Qt::FindDirectChildrenOnly)) {
        auto* details = new RussianFileDetails(dialog);
        details->setObjectName(kDetailsName);
        dialog->setItemDelegate(details);
      }
    }
    return false;
  }
};

class RussianQt : public QTranslator {
 public:
  explicit RussianQt(QCoreApplication& application) : QTranslator(&application) {}
  // The default locale names MIME types ("Текстовый документ") and formats numbers in Qt's
  // dialogs; the previous one comes back with the translator's removal.
  ~RussianQt() override { QLocale::setDefault(previous_); }
  RussianQt(const RussianQt&) = delete;
  RussianQt& operator=(const RussianQt&) = delete;

  void takeOver(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    application.installEventFilter(new FileDialogWatcher(this));
  }

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (context != nullptr && std::strcmp(context, kIconProviderContext) == 0) {
      for (const auto& [english, russian] : kIconProviderTexts) {
        if (std::strcmp(sourceText, english) == 0) return QString::fromUtf8(russian);
      }
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }

 private:
  QLocale previous_;
};

// " байт", " байта": the word after a number of bytes, as Russian agrees it with the number.
QString bytesWord(qint64 n) {
  const qint64 last = n % 10;
  const qint64 lastTwo = n % 100;
  const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
  return few ? QStringLiteral(" байта") : QStringLiteral(" байт");
}

}  // namespace

QString RussianFileDetails::textOf(const QModelIndex& index) const {
  const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
  QString modelText = index.data().toString();
  if (model == nullptr) return modelText;
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  if (index.column() == 1 && !model->isDir(index)) {
    const qint64 size = model->size(index);
    // Qt's own text for small sizes is "N байты", whatever N.
    if (size >= 0 && size < 1024) return russian.toString(size) + bytesWord(size);
    return russian.formattedDataSize(size);
  }
  if (index.column() == 3)
    return russian.toString(model->lastModified(index), QLocale::ShortFormat);
  return modelText;
}

void RussianFileDetails::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.column() == 1 || index.column() == 3) option->text = textOf(index);
}

QTranslator* installQtRussian(QCoreApplication& application) {
  // Owned by the application, so it lives exactly as long as the texts it translates.
  auto* translator = new RussianQt(application);
  // The Windows edition ships Qt's texts beside the program ("translations"); the Debian
  // package takes them from Qt's own folder.
  const QString besideProgram =
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
  if (!translator->load(QStringLiteral("qtbase_ru"), besideProgram) &&
      !translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  translator->takeOver(application);
  return translator;
}

}  // namespace app
