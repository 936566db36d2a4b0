/*
 * Turns error numbers and file types into Russian clauses in Windows-1251 for the error box. The
 * texts are kept in UTF-8 and converted only on return, so callers join the result to text that is
 * already converted. Nothing here reads errno or touches a file: the caller passes in the number
 * or type it has already obtained.
 */
#include "files/io_error.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <utility>

#include "lang/cp1251.h"

// mingw's errno.h has no codes for quotas and network homes: Windows gives those causes
// through GetLastError (io_error_windows.cpp), so here the numbers only keep one table.
#ifndef EDQUOT
#define EDQUOT 10069
#endif
#ifndef ESTALE
// Has to differ from the other numbers in the table, since the lookup stops at the first match and
// a shared number would hide the later row.
#define ESTALE 10070
#endif

namespace files {
namespace {

// Every cause a pupil or teacher can act on, in the words of the error box; the rest give
// their number, which a technician can look up.
constexpr std::array<std::pair<int, const char*>, 27> kReasons = {{
    {ENOENT, "такого файла или папки нет"},
    {ENOTDIR, "в пути к файлу стоит имя, которое не папка"},
    {EACCES, "нет прав на доступ к файлу или его папке"},
    {EPERM, "нет прав на это действие с файлом"},
    {EISDIR, "это папка, а не файл"},
    {ENAMETOOLONG, "имя файла или пути слишком длинное"},
    {ELOOP, "символические ссылки замкнуты в петлю или их слишком много подряд"},
    {EMLINK, "у файла или папки слишком много ссылок"},
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "место на диске, отведённое пользователю, кончилось"},
    {EROFS, "диск открыт только для чтения"},
    {EFBIG, "файл больше, чем позволяет диск или система"},
    {EOVERFLOW, "файл слишком большой"},
    {EMFILE, "программа открыла слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EIO, "ошибка чтения или записи на устройстве"},
    {ETXTBSY, "файл занят другой программой"},
    {EBUSY, "файл или устройство занято"},
    {EAGAIN, "файл временно занят, попробуйте ещё раз"},
    {ENXIO, "устройство не подключено"},
    {ENODEV, "устройство не подключено"},
    {EEXIST, "файл с таким именем уже есть"},
    {EINVAL, "такое имя или действие недопустимо на этом диске"},
    {ENOMEM, "не хватает памяти"},
    {ESTALE, "файл на сетевом диске больше недоступен"},
    {EXDEV, "файл лежит на другом диске"},
    {EINTR, "действие прервано"},
}};

}  // namespace

// Takes the number as an argument, so a caller must save errno before any call that can change it,
// as the InputFile constructor does before it closes the descriptor.
std::string openErrorMessage(int errnoValue) {
  for (const auto& [number, reason] : kReasons) {
    if (number == errnoValue) return lang::utf8ToCp1251(reason);
  }
  // A number outside the table still gives a usable clause: 9999 ends in "код 9999".
  return lang::utf8ToCp1251("ошибка ввода-вывода, код " + std::to_string(errnoValue));
}

std::string notAFileReason(unsigned fileMode) {
  // Stays for a type that none of the tests below recognises. A mode has a single type, so at most
  // one test replaces it.
  const char* what = "это не обычный файл";
  if (S_ISDIR(fileMode)) what = "это папка, а не файл";
  if (S_ISFIFO(fileMode)) what = "это канал (FIFO), а не файл";
  if (S_ISCHR(fileMode) || S_ISBLK(fileMode)) what = "это устройство, а не файл";
#ifdef S_ISSOCK
  // Guarded because not every platform's headers define a socket type; there a socket would get
  // the general text.
  if (S_ISSOCK(fileMode)) what = "это сокет, а не файл";
#endif
  return lang::utf8ToCp1251(what);
}

// The same clauses for callers that have no st_mode, such as the Windows openRegular, which knows
// only that the name is a folder.
std::string notAFileReason(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  const char* what = "это не обычный файл";
  if (type == file_type::directory) what = "это папка, а не файл";
  if (type == file_type::fifo) what = "это канал (FIFO), а не файл";
  if (type == file_type::character || type == file_type::block) what = "это устройство, а не файл";
  if (type == file_type::socket) what = "это сокет, а не файл";
  return lang::utf8ToCp1251(what);
}

// An empty message becomes "."; one that already ends with a full stop is unchanged, so a second
// pass adds nothing. Other end marks do not count: "?" becomes "?.".
std::string errorBoxText(std::string message) {
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

}  // namespace files
