// TForm1's commands that hand over to the interpreter, the project files and the tasks.
#include "app/form1.h"

namespace app {

void TForm1::Button4Click() {}
void TForm1::N8Click() {}
void TForm1::N12Click() {}
void TForm1::N6Click() {}
void TForm1::N7Click() {}
void TForm1::N20Click() {}
void TForm1::zagruzit(std::uint16_t) {}

}  // namespace app
