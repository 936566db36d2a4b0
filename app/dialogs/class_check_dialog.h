#pragma once
// "Проверить класс…": the teacher chooses the folder of hand-ins and the task, and the page
// opens in the browser. Behind one small port, so that tests choose and open nothing real.
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

class QWidget;

namespace app {

struct ClassCheckChoice {
  QString folder;                     // the hand-ins, as a path
  std::optional<std::uint16_t> task;  // none: each hand-in's own, from its name
};

class ClassCheckPort {
 public:
  virtual ~ClassCheckPort() = default;
  // The folder and the task, starting from proposed; nothing when the teacher cancels.
  // marksFile is where the marks of the gradebook are read, as the dialog names it.
  virtual std::optional<ClassCheckChoice> askClassCheck(QWidget* parent,
                                                        const ClassCheckChoice& proposed,
                                                        const QString& marksFile) = 0;
  // The finished page in the browser; false when no browser took it.
  virtual bool openPage(const QUrl& page) = 0;
};

// The real dialog and the desktop's browser (QDesktopServices).
class PlatformClassCheckPort : public ClassCheckPort {
 public:
  std::optional<ClassCheckChoice> askClassCheck(QWidget* parent, const ClassCheckChoice& proposed,
                                                const QString& marksFile) override;
  bool openPage(const QUrl& page) override;
};

}  // namespace app
