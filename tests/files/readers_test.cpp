// Every reader refuses what is not a regular file at once, and reads no further than it needs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "files/io_error.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "files/task_picture.h"
#include "support/cp.h"
#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

// 2147483648 bytes, one more than a signed 32-bit number holds. The cast comes before the shift,
// so the shift is done in off_t.
constexpr off_t kHuge = off_t{2} << 30;

// Binding creates the socket's entry in the folder, and closing the descriptor leaves it there.
// The address starts zeroed and the copy stops one byte short, so the path stays terminated.
void makeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// A sparse file of kHuge bytes, starting with start.
void makeHuge(const fs::path& path, const std::string& start) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
  // Extends the file without writing: the part after start is a hole that reads as zero bytes and
  // takes almost no disk space.
  ASSERT_EQ(::ftruncate(fd, kHuge), 0);
  ::close(fd);
}

// The read function takes no argument, so path must name the same file that its lambda opens: the
// test lays out the special file there.
struct Reader {
  const char* name;
  fs::path path;
  std::function<void()> read;
  const char* hugeMessage;  // what a sparse file of 2 GB of zero bytes gets
};

struct Special {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* messagePart;  // nullptr: the reader's hugeMessage
  bool unprivileged = false;
  // The open itself fails: size.ini then gets the run time's bare message.
  bool openFails = false;
};

class ReadersTest : public testing_support::WorkDirTest {};

TEST_F(ReadersTest, EveryReaderRefusesWhatIsNotARegularFileAtOnce) {
  // Each reader has a limit of its own, so the huge file gets a different message from each:
  // 8388608 bytes are 8 MiB and 67108864 are 64 MiB, both far below kHuge. The picture is asked
  // for with a backslash but laid out with a slash, so its reader has to accept the backslash as a
  // folder separator.
  const Reader readers[] = {
      {"size.ini", "size.ini", [] { files::readSettingsFile(); }, "первых 65536 байтах"},
      {"project", "p.zlt", [] { files::readProjectBytes("p.zlt", "p.zlt"); },
       "\"p.zlt\" не загружен: файл больше 8388608 байт"},
      {"task file", "Задачи/Zadacha7.zl", [] { files::readTask(7); },
       "строки задачи длиннее 65536 байт"},
      {"task picture", "Задачи/a.bmp", [] { files::loadTaskPicture(cp("Задачи\\a.bmp")); },
       "файл больше 67108864 байт"},
  };
  // Several of these would hang a careless reader: opening a FIFO for reading waits for a writer,
  // and /dev/zero has no end. The looping link points to its bare file name because a relative
  // link is resolved from the folder it lies in.
  const Special specials[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "папка, а не файл"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       "канал (FIFO), а не файл"},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "устройство, а не файл"},
      {"socket", makeSocket, "сокет, а не файл"},
      {"link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       "ссылки замкнуты в петлю", false, true},
      {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
       "такого файла или папки нет", false, true},
      {"unreadable",
       [](const fs::path& p) {
         // These are valid settings, so a refusal can come only from the missing rights.
         std::ofstream(p) << "25 1";
         fs::permissions(p, fs::perms::none);
       },
       "нет прав на доступ к файлу", true, true},
      {"sparse 2 GB of zero bytes", [](const fs::path& p) { makeHuge(p, ""); }, nullptr},
  };
  fs::create_directory("Задачи");
  for (const Reader& reader : readers) {
    for (const Special& special : specials) {
      SCOPED_TRACE(std::string(reader.name) + ", " + special.name);
      // The makers for folders, FIFOs, links and sockets need a free name, so whatever stands
      // there goes first.
      fs::remove_all(reader.path);
      special.make(reader.path);
      std::string message;
      try {
        if (special.unprivileged) {
          const testing_support::UnprivilegedScope scope(work.path());
          reader.read();
        } else {
          reader.read();
        }
        // Reached only when the reader returned without throwing.
        ADD_FAILURE() << "read";
      } catch (const files::IoError& e) {
        message = e.what();
      }
      const std::string expected =
          cp(special.messagePart ? special.messagePart : reader.hugeMessage);
      EXPECT_NE(message.find(expected), std::string::npos) << message;
      // When the open itself fails, size.ini gets a message without its name; in the other cases
      // the file must be named.
      if (std::string_view(reader.name) != "size.ini" || !special.openFails) {
        EXPECT_NE(message.find(cp(reader.path.filename().string())), std::string::npos) << message;
      }
      fs::remove_all(reader.path);
    }
  }
}

TEST_F(ReadersTest, HugeFilesAreReadOnlyAsFarAsTheirValuesAndLines) {
  // The space after the 1 ends the second number, so the zero bytes behind it cannot change the
  // values.
  makeHuge("size.ini", "25 1 ");
  const field::Settings settings = files::readSettingsFile();
  EXPECT_EQ(settings.cellSize, 25);
  EXPECT_EQ(settings.workingMode, field::WorkingMode::kManual);

  fs::create_directory("Задачи");
  // The line ending closes the task's text, so the reader need not go on into the zeros; the
  // ending is not part of the text.
  makeHuge("Задачи/Zadacha7.zl", cp("Нарисуй квадрат\r\n"));
  EXPECT_EQ(files::readTask(7).text, cp("Нарисуй квадрат"));
}

// Only a number that reaches the end of the bytes read, in a file that goes on, is in doubt.
TEST(SettingsPrefix, ANumberCutByThePrefixEndIsRefused) {
  struct Case {
    const char* prefix;
    bool goesOn;
    bool read;
  };
  // When the file goes on, "25 1" might be the start of "25 12", so it is refused; a following
  // space or \x1a settles the number. A '$' is no number and is refused either way.
  const Case cases[] = {
      {"25 1 ", true, true}, {"25 1", false, true},  {"25 1", true, false},
      {"25 ", true, false},  {"   ", true, false},   {"25 1\x1a", true, true},
      {"25 $", true, false}, {"25 $", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    try {
      files::parseSettings(c.prefix, c.goesOn);
      EXPECT_TRUE(c.read);
    } catch (const files::IoError& e) {
      EXPECT_FALSE(c.read) << e.what();
    }
  }
}

// Builds a project from a header line of 8 bytes and count program lines. The header does not
// count towards the line limit, so 65535 still loads.
std::string lines(std::size_t count, const std::string& line) {
  std::string out = "20 2 0\r\n";
  for (std::size_t i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

TEST_F(ReadersTest, AProjectPastItsLimitsIsRefusedBeforeItIsReadWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* messagePart;  // nullptr: loaded
  };
  const Case cases[] = {
      {"65,535 program lines", lines(65535, ""), nullptr},
      {"65,536 program lines", lines(65536, ""), "больше 65535 строк программы"},
      {"a million empty lines", lines(1'000'000, ""), "больше 65535 строк программы"},
      {"a million CRs", "20 2 0\r" + std::string(1'000'000, '\r'), "больше 65535 строк"},
      {"8 MiB exactly", "20 2 0\r\n" + std::string((8u << 20) - 8, 'x'), nullptr},
      {"one byte over 8 MiB", "20 2 0\r\n" + std::string((8u << 20) - 7, 'x'),
       "файл больше 8388608 байт"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    work.write("p.zlt", c.bytes);
    // The second pass gives the bytes straight to parseProjectFile, which must keep the same
    // limits without help from readProjectBytes.
    for (const bool fromFile : {true, false}) {
      try {
        const std::string data = fromFile ? files::readProjectBytes("p.zlt", "p.zlt") : c.bytes;
        const files::ProjectFile project = files::parseProjectFile(data, "p.zlt");
        EXPECT_EQ(c.messagePart, nullptr) << "loaded";
        EXPECT_LE(project.lines.size(), 65535u);
      } catch (const files::IoError& e) {
        // A null messagePart means the project should have loaded, so the test stops here with the
        // error's text before the pointer is used.
        ASSERT_NE(c.messagePart, nullptr) << e.what();
        EXPECT_NE(std::string(e.what()).find(cp(c.messagePart)), std::string::npos) << e.what();
      }
    }
  }
}

}  // namespace
