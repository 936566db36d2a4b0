// The causes Windows gives (GetLastError) in the words of the errno table, so that a save or
// a load fails with the same Russian message on both platforms wherever the cause is the same.
#include <windows.h>

#include <array>
#include <string>
#include <utility>

#include "files/io_error.h"
#include "lang/cp1251.h"

// Not in every mingw-w64's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace files {
namespace {

// The array size must match the number of rows. Too small does not compile; too large leaves rows
// of zero and a null text, and code 0 would then match one and pass null on for conversion.
// Several codes may share a clause: ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND both give the
// text that ENOENT has in the errno table, so a change of wording there has to be repeated here.
constexpr std::array<std::pair<DWORD, const char*>, 32> kWindowsReasons = {{
    {ERROR_FILE_NOT_FOUND, "такого файла или папки нет"},
    {ERROR_PATH_NOT_FOUND, "такого файла или папки нет"},
    {ERROR_INVALID_DRIVE, "такого диска нет"},
    {ERROR_ACCESS_DENIED, "нет прав на доступ к файлу или его папке, или файл только для чтения"},
    {ERROR_SHARING_VIOLATION, "файл открыт другой программой, закройте её и попробуйте ещё раз"},
    {ERROR_LOCK_VIOLATION, "файл занят другой программой, закройте её и попробуйте ещё раз"},
    {ERROR_USER_MAPPED_FILE, "файл занят другой программой, закройте её и попробуйте ещё раз"},
    {ERROR_DIRECTORY, "это папка, а не файл"},
    {ERROR_FILENAME_EXCED_RANGE, "имя файла или пути слишком длинное"},
    {ERROR_INVALID_NAME, "такое имя файла недопустимо в Windows"},
    {ERROR_BAD_PATHNAME, "такое имя файла недопустимо в Windows"},
    {ERROR_DISK_FULL, "на диске нет места"},
    {ERROR_HANDLE_DISK_FULL, "на диске нет места"},
    {ERROR_DISK_QUOTA_EXCEEDED, "место на диске, отведённое пользователю, кончилось"},
    {ERROR_WRITE_PROTECT, "диск защищён от записи"},
    {ERROR_FILE_READ_ONLY, "файл только для чтения"},
    {ERROR_FILE_TOO_LARGE, "файл больше, чем позволяет диск или система"},
    {ERROR_TOO_MANY_OPEN_FILES, "программа открыла слишком много файлов"},
    {ERROR_NOT_ENOUGH_MEMORY, "не хватает памяти"},
    {ERROR_OUTOFMEMORY, "не хватает памяти"},
    {ERROR_NOT_READY, "устройство не готово: вставьте диск или флешку"},
    {ERROR_DEV_NOT_EXIST, "устройство не подключено"},
    {ERROR_CRC, "ошибка чтения или записи на устройстве"},
    {ERROR_READ_FAULT, "ошибка чтения или записи на устройстве"},
    {ERROR_WRITE_FAULT, "ошибка чтения или записи на устройстве"},
    {ERROR_GEN_FAILURE, "ошибка чтения или записи на устройстве"},
    {ERROR_FILE_EXISTS, "файл с таким именем уже есть"},
    {ERROR_ALREADY_EXISTS, "файл с таким именем уже есть"},
    {ERROR_BAD_NETPATH, "сетевой путь не найден"},
    {ERROR_NETNAME_DELETED, "файл на сетевом диске больше недоступен"},
    {ERROR_NOT_SAME_DEVICE, "файл лежит на другом диске"},
    {ERROR_CANT_RESOLVE_FILENAME, "ярлыки или ссылки замкнуты в петлю или их слишком много"},
}};

}  // namespace

// Expects the value of GetLastError saved right after the failing call, since a later call such as
// CloseHandle may replace it. createNewFile and the InputFile constructor both store it before
// they clean up.
std::string windowsErrorMessage(unsigned long code) {
  for (const auto& [number, reason] : kWindowsReasons) {
    // The first matching row wins, so a second row for the same code would never be used. The
    // row's text is UTF-8 and is converted here; a caller that converted the result again would
    // garble it.
    if (number == code) return lang::utf8ToCp1251(reason);
  }
  // Names Windows in the text, because the same number means something else as an errno. Code 1,
  // which has no row, ends in "Windows, код 1".
  return lang::utf8ToCp1251("ошибка ввода-вывода Windows, код " + std::to_string(code));
}

}  // namespace files
