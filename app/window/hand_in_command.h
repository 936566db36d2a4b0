#pragma once
// The window's side of the classroom places: "Сдать работу" (the pupil's name asked and
// remembered, the copy written through files/hand_in.h, the answer naming where it went) and
// "Папка класса…" (the teacher's folder chosen, checked and kept in zolt.ini).
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace app {

class Dialogs;

// projectBytes: the program as "Сохранить" writes it; task: the chosen task, none for
// "Нет задачи". Every outcome is told in a box; nothing is thrown.
void handInWork(QWidget* parent, Dialogs& dialogs, const std::string& projectBytes,
                std::optional<std::uint16_t> task);

// Sets the class folder for this session and the next ones.
void chooseClassFolder(QWidget* parent, Dialogs& dialogs);

}  // namespace app
