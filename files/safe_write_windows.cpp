// The safe save on Windows: the bytes go to a temporary file beside the target, which then
// takes the target's place with ReplaceFileW. That call gives the new file the old one's
// attributes, its security descriptor (the ACL and the owner) and its creation time, so the
// saved file keeps its rights as on Linux. A read-only file is refused, as the open for writing
// refuses it; a file with other hard links, or in a folder that takes no new file, is written
// in place with its old bytes put back when the new ones do not all fit.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/windows_names.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// Old bytes up to this size are kept in memory while a file is written in place, so that a
// failed write can put them back; a project is far smaller.
constexpr std::uint64_t kMaxRestorableBytes = std::uint64_t{64} << 20;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
  throw IoError(lang::utf8ToCp1251("Не удалось записать файл \"") +
                lang::utf8ToCp1251(utf8Of(path)) + "\": " + reason);
}

[[noreturn]] void failWith(const fs::path& path, DWORD code) {
  fail(path, windowsErrorMessage(code));
}

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle) {
    close();
    handle_ = handle;
  }
  HANDLE get() const { return handle_; }
  // False when the close itself failed (the last bytes may not have reached the disk).
  bool close() {
    if (!valid()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool replaceContent(HANDLE file, std::string_view bytes) {
  LARGE_INTEGER start{};
  return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && writeAll(file, bytes) &&
         ::SetEndOfFile(file) && ::FlushFileBuffers(file);
}

std::optional<std::string> readOld(HANDLE file, std::uint64_t size) {
  if (size > kMaxRestorableBytes) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return std::nullopt;
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    if (!::ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n,
                    nullptr) ||
        n == 0) {
      return std::nullopt;
    }
    got += n;
  }
  return bytes;
}

// The file itself must keep the bytes: it is written as a truncating save would write it, and
// the old bytes are put back when the new ones do not all fit.
void writeInPlace(const std::wstring& target, const fs::path& named, std::string_view bytes) {
  const Handle file(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) failWith(named, ::GetLastError());
  LARGE_INTEGER size{};
  std::optional<std::string> before;
  if (::GetFileSizeEx(file.get(), &size)) {
    before = readOld(file.get(), static_cast<std::uint64_t>(size.QuadPart));
  }
  if (replaceContent(file.get(), bytes)) return;
  const DWORD error = ::GetLastError();
  if (before && replaceContent(file.get(), *before)) failWith(named, error);
  fail(named, windowsErrorMessage(error) +
                  lang::utf8ToCp1251(". Файл записывался на месте, и его прежнее содержимое "
                                     "вернуть не удалось"));
}

// A short name of the writer's own pattern, the same as on Linux (".zolt-" and six letters or
// digits), so that the first start knows a killed save's leftover on both.
std::wstring temporaryName(std::mt19937& random) {
  static constexpr wchar_t kLetters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<int> pick(0, 61);
  std::wstring name = L".zolt-";
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
  return name;
}

struct OldFile {
  bool exists = false;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  bool inPlace = false;  // other hard links, or a link the file stands behind
};

// The file being replaced, opened for writing without truncating it: the open is the test that
// the process may write it (its ACL and the read-only attribute), as a truncating open would.
OldFile openOld(const std::wstring& target, const fs::path& named) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {};
    failWith(named, error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) fail(named, notAFileReason(fs::file_type::directory));
  // Refused by name, as an administrator's open would not refuse it.
  if (attributes & FILE_ATTRIBUTE_READONLY) failWith(named, ERROR_FILE_READ_ONLY);
  const Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) failWith(named, ::GetLastError());
  if (::GetFileType(file.get()) != FILE_TYPE_DISK)
    fail(named, notAFileReason(fs::file_type::character));
  BY_HANDLE_FILE_INFORMATION info{};
  const bool linked = ::GetFileInformationByHandle(file.get(), &info) && info.nNumberOfLinks > 1;
  return {.exists = true,
          .attributes = attributes,
          .inPlace = linked || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
}

}  // namespace

void requireWritable(const std::filesystem::path& path) {
  if (const auto problem = windowsNameProblem(path)) fail(path, *problem);
  openOld(longPathForm(path), path);
}

void writeFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  if (const auto problem = windowsNameProblem(path)) fail(path, *problem);
  const std::wstring target = longPathForm(path);
  const OldFile old = openOld(target, path);
  if (old.inPlace) {
    writeInPlace(target, path, bytes);
    return;
  }
  const std::size_t slash = target.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::mt19937 random(std::random_device{}() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  std::wstring temp;
  Handle file;
  for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
    temp = folder + temporaryName(random);
    file.reset(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (old.exists && error == ERROR_ACCESS_DENIED) {
      writeInPlace(target, path, bytes);
      return;
    }
    failWith(path, error);
  }
  DWORD error = ERROR_SUCCESS;
  if (!writeAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) error = ::GetLastError();
  if (!file.close() && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error != ERROR_SUCCESS) {
    ::DeleteFileW(temp.c_str());
    failWith(path, error);
  }
  // The temporary was made hidden so that a killed save's leftover stays out of sight; the new
  // file takes the replaced file's own attributes (archive, not indexed and the like).
  ::SetFileAttributesW(temp.c_str(), old.attributes);
  if (!old.exists) {
    if (::MoveFileExW(temp.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
    error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    failWith(path, error);
  }
  if (::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
    return;
  }
  error = ::GetLastError();
  ::DeleteFileW(temp.c_str());
  // A folder that lets the file be written but not deleted or renamed.
  if (error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
    writeInPlace(target, path, bytes);
    return;
  }
  failWith(path, error);
}

}  // namespace files
