#pragma once
// The project file (.zlt): a header line "cell-size work-mode count-1", then the editor's lines,
// Windows-1251, CR LF after every line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/program_text.h"
#include "field/world.h"
#include "lang/normalize.h"

namespace files {

// UTF-8: the filter as the platform's file dialogs show it.
inline const char* const kProjectFilter = "Zolt файлы (*.zlt)";
inline const char* const kProjectExtension = ".zlt";

std::string projectFileBytes(std::uint16_t cellSize, field::WorkingMode workingMode,
                             const field::ProgramText& text);

// Lines end at CR LF, CR or LF; a final line break opens no further line.
std::vector<std::string> splitLines(std::string_view data);

// What a project may hold, the same for "Загрузить", the class check and the save, which
// refuses what could not be loaded back. The writer counts program lines in 16 bits, and the
// check can address no more entries, so a file of more program lines cannot be written back.
// 8 MiB gives each of those lines 128 bytes: the longest keyword line (32 bytes with its line
// end) indented by 90 blanks. The shipped solutions average 9 bytes a line.
struct ProjectLimits {
  std::size_t maxProgramLines = lang::kMaxEntries;
  std::size_t maxBytes = 8u << 20;
};

struct ProjectFile {
  std::uint16_t cellSize = 0;
  field::WorkingMode workingMode{};
  std::vector<std::string> lines;  // the file's lines without line 0
};

// A file's text as the program keeps it, Windows-1251: data as it stands, or converted when it is
// plainly UTF-8 (lang::isPlainUtf8: a byte-order mark, or well-formed UTF-8 with Cyrillic
// letters), as another editor saves it. Throws IoError, its message refusal followed by the
// reason, when a character of a UTF-8 file has no Windows-1251 form or is malformed.
std::string cp1251TextOf(std::string_view data, const std::string& refusal);
// The same for a file named fileName (Windows-1251): a task text.
std::string cp1251TextOfFile(std::string_view data, const std::string& fileName);

// Reads the two header integers (each cut to 16 bits) and takes every line after the first,
// in Windows-1251 also from a UTF-8 file (cp1251TextOf).
// Throws IoError, naming the file, when the header does not start with two integers, when its cell
// size is one the grid cannot be drawn with, or when the data goes past a limit: a load must change
// nothing then. fileName (Windows-1251) only names the file in the message.
ProjectFile parseProjectFile(std::string_view data, const std::string& fileName,
                             const ProjectLimits& limits = {});

// Throws IoError, naming the file, when data (projectFileBytes) is more than a load would
// take, or would be read back as UTF-8 (a text of only Latin letters and rare Windows-1251
// pairs): the save stops before it writes, saying why.
void requireLoadable(std::string_view data, const std::string& fileName,
                     const ProjectLimits& limits = {});

// The bytes of a project file: only a regular file, refused by its size before it is read,
// and read only until its line count passes the limit. Every IoError names the file.
std::string readProjectBytes(const std::filesystem::path& path, const std::string& fileName,
                             const ProjectLimits& limits = {});

// The title a file name gives: the part after the last "\", ":" or "/", without its last
// four characters when it has at least four.
std::string titleFromFileName(std::string_view cp1251FileName);

// The title as a bare file name: every "\", "/" and ":" and every control character
// becomes "_", so no title reaches another folder.
std::string bareFileNameOfTitle(std::string_view title);

// bareFileNameOfTitle(title) + ".zlt", in the working directory.
std::string bareProjectFileName(std::string_view title);

// The name "Сохранить как" saves under: one typed without an extension gets ".zlt", so that
// "Загрузить" shows the file and its title keeps every letter; a name with any extension is
// kept as typed. A name ending in a dot has none yet ("Петя." gives "Петя.zlt").
std::filesystem::path withProjectExtension(const std::filesystem::path& chosen);

}  // namespace files
