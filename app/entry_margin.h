#pragma once
// The margin beside the program editor: each line that makes an entry shows the entry's
// number, the number messages give; blank lines show none. It paints only the lines in view.
#include <QWidget>
#include <cstddef>

namespace app {

class ProgramEditor;

class EntryMargin : public QWidget {
  Q_OBJECT
 public:
  explicit EntryMargin(ProgramEditor& editor);

  // Room for the numbers of entryCount entries, at least two digits.
  int widthFor(std::size_t entryCount) const;
  // Follows the editor's viewport: scrolled along with it, repainted where it repaints.
  void follow(const QRect& rect, int dy);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgramEditor& editor_;
};

}  // namespace app
