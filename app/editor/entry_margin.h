#pragma once
// The margin beside the program editor: each line that makes an entry shows the entry's
// number, the number messages give; blank lines show none. It paints only the lines in view.
#include <QWidget>
#include <cstddef>
#include <vector>

namespace app {

class ProgramEditor;

class EntryMargin : public QWidget {
  Q_OBJECT
 public:
  explicit EntryMargin(ProgramEditor& editor);

  // Room for the numbers of entryCount entries, at least two digits.
  int widthFor(std::size_t entryCount) const;
  // The numbers shown for the lines in view between fromY and toY, at their lines' tops.
  struct Number {
    int line;
    int top;
    int height;
    std::size_t number;
  };
  std::vector<Number> numbersInView(int fromY, int toY) const;
  // Follows the editor's viewport: scrolled along with it, repainted where it repaints.
  void follow(const QRect& rect, int dy);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgramEditor& editor_;
};

}  // namespace app
