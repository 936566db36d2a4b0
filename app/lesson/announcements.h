#pragma once
// What the lesson says aloud to a pupil who cannot see the field, in the words the field's
// description uses: short, and only what changed. The lesson hands them to its announcer; no
// widget here.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "field/drawing.h"
#include "interp/run.h"

namespace field {
class World;
}

namespace app {

enum class Move : std::uint8_t { kStep, kTurn, kJump };

// After a command: what it did, where the executor stands now and whether the edge is ahead;
// cellBefore is where it stood before, so that a step the edge refused says so.
QString moveWords(Move move, QPoint cellBefore, const field::World& after);
// A run's end: its error line, or the stop, or that it ran to its end, with the segments drawn.
// undone says it was the undo's replay.
QString runEndWords(const interp::RunOutcome& outcome, const field::World& world, bool undone);
// A step-by-step run waits before entry, the normalized line (Windows-1251) given.
QString nextLineWords(std::uint16_t entry, const std::string& line);
// The verdict of the check, with where the missing and the extra segments lie, in words.
QString verdictWords(const QString& verdict, const std::vector<field::UnitSegment>& missing,
                     const std::vector<field::UnitSegment>& extra);

}  // namespace app
