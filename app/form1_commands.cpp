// TForm1's commands that hand over to the interpreter, the project files and the tasks.
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include "app/field_view.h"
#include "app/form1.h"
#include "app/text.h"
#include "interp/run_command.h"

namespace app {

void TForm1::Button4Click() { interp::Button4Click(*this, runState_); }

void TForm1::N8Click() { interp::N8Click(*this, runState_); }

// A refresh of the field shows the bitmap as it is now; the marker, painted over it on the
// screen only, is gone until the next command paints it again.
void TForm1::repaintField() {
  world_.canvas().takeDirty();
  Box2->show(std::nullopt, Box2->rect());
}

void TForm1::setErrorLine(const std::string& text) { Edit1->setText(toQt(text)); }

void TForm1::setTitle(const std::string& text) { Label1->setText(toQt(text)); }

std::string TForm1::title() const { return toCore(Label1->text()); }

void TForm1::N12Click() { projects_.N12Click(); }
void TForm1::N6Click() { projects_.N6Click(); }
void TForm1::N7Click() { projects_.N7Click(); }

void TForm1::zagruzit(std::uint16_t number) { tasks_.zagruzit(number); }
void TForm1::N20Click() { tasks_.N20Click(); }

void TForm1::showTask(const files::TaskLook& look) {
  Memo1->setPlainText(toQt(look.memoText));
  if (look.picture) {
    Image1->setPixmap(QPixmap::fromImage(*look.picture));
    Image1->show();
    Label4->hide();
  } else {
    Image1->clear();
    Image1->hide();
    Label4->show();
  }
}

}  // namespace app
