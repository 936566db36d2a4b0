#pragma once
// The two writers of size.ini. Neither writes a line end; both replace the whole file safely.
#include <cstdint>
#include <string>

#include "files/settings_file.h"

namespace files {

// The settings dialog's conversion of the cell-size text: the integer syntax of the reader,
// leading blanks allowed. Throws IoError quoting the text and naming the box when it is not
// an integer.
std::int32_t cellSizeFromText(const std::string& cellSizeText);

// "Принять": the cell-size text as typed, a blank, the mode. A typed text that the reader
// would not give back as the same number (a token cut after 32 bytes) is written in
// decimal instead, so the file always holds what was accepted.
std::string typedSettingsBytes(const std::string& cellSizeText, field::WorkingMode workingMode);

// Project load: both values in unsigned decimal, one blank between them.
std::string numericSettingsBytes(std::uint16_t cellSize, field::WorkingMode workingMode);

void writeSettingsFile(const std::string& bytes, const std::string& cp1251Name = kSettingsFileName);

// "Принять", the way out of a damaged size.ini: as writeSettingsFile, but a pipe, a socket or
// an empty folder in the file's place, which hold nothing to lose, is replaced. A link, a
// device or a folder with something in it is left for the safe writer to refuse.
void replaceSettingsFile(const std::string& bytes,
                         const std::string& cp1251Name = kSettingsFileName);

}  // namespace files
