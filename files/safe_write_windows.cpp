// The safe save on Windows: the bytes go to a temporary file beside the target, which then
// takes the target's place with ReplaceFileW. That call gives the new file the old one's
// attributes, its security descriptor (the ACL and the owner) and its creation time, so the
// saved file keeps its rights as on Linux. A read-only file is refused, as the open for writing
// refuses it; a file with other hard links, or in a folder that takes no new file, is written
// in place with its old bytes put back when the new ones do not all fit.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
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

// Writes every new byte into the file from where its pointer stands; false with the last
// error set.
using Fill = std::function<bool(HANDLE file)>;

Fill fillFrom(std::string_view bytes) {
  return [bytes](HANDLE file) { return writeAll(file, bytes); };
}

// The bytes of another open file, from its start, piece by piece.
Fill fillFrom(HANDLE source) {
  return [source](HANDLE file) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(source, start, nullptr, FILE_BEGIN)) return false;
    std::string piece(std::size_t{1} << 16, '\0');
    for (;;) {
      DWORD n = 0;
      if (!::ReadFile(source, piece.data(), static_cast<DWORD>(piece.size()), &n, nullptr))
        return false;
      if (n == 0) return true;
      if (!writeAll(file, std::string_view(piece.data(), n))) return false;
    }
  };
}

bool replaceContent(HANDLE file, const Fill& fill) {
  LARGE_INTEGER start{};
  return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && fill(file) &&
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
void writeInPlace(const std::wstring& target, const fs::path& named, const Fill& fill) {
  const Handle file(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) failWith(named, ::GetLastError());
  LARGE_INTEGER size{};
  std::optional<std::string> before;
  if (::GetFileSizeEx(file.get(), &size)) {
    before = readOld(file.get(), static_cast<std::uint64_t>(size.QuadPart));
  }
  if (replaceContent(file.get(), fill)) return;
  const DWORD error = ::GetLastError();
  if (before && replaceContent(file.get(), fillFrom(*before))) failWith(named, error);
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

// Past this many bytes, those of a write in place wait in a spool, not in memory.
constexpr std::size_t kHeldBytes = std::size_t{64} << 20;

// A file of its own for the bytes of a write in place that are too many to hold, in the
// system's temporary folder, gone when it is closed.
HANDLE openSpool() {
  wchar_t folder[MAX_PATH + 1] = L"";
  if (::GetTempPathW(MAX_PATH + 1, folder) == 0) return INVALID_HANDLE_VALUE;
  wchar_t name[MAX_PATH + 1] = L"";
  if (::GetTempFileNameW(folder, L"zlt", 0, name) == 0) return INVALID_HANDLE_VALUE;
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

}  // namespace

void requireWritable(const std::filesystem::path& path) {
  if (const auto problem = windowsNameProblem(path)) fail(path, *problem);
  openOld(longPathForm(path), path);
}

struct SafeFileWriter::State {
  fs::path named;
  std::wstring target;
  OldFile old;
  bool inPlace = false;
  Handle file;        // the temporary, or an in-place write's spool
  std::wstring temp;  // the temporary's name while it is there
  std::string held;   // an in-place write's bytes, while they are few
  bool done = false;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    file.close();
    if (!temp.empty()) ::DeleteFileW(temp.c_str());
  }
};

SafeFileWriter::SafeFileWriter(const std::filesystem::path& path)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.named = path;
  if (const auto problem = windowsNameProblem(path)) fail(path, *problem);
  s.target = longPathForm(path);
  s.old = openOld(s.target, path);
  if (s.old.inPlace) {
    s.inPlace = true;
    return;
  }
  const std::size_t slash = s.target.find_last_of(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? L"" : s.target.substr(0, slash + 1);
  std::mt19937 random(std::random_device{}() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  std::wstring temp;
  for (int attempt = 0; attempt < 100 && !s.file.valid(); ++attempt) {
    temp = folder + temporaryName(random);
    s.file.reset(::CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!s.file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!s.file.valid()) {
    const DWORD error = ::GetLastError();
    if (s.old.exists && error == ERROR_ACCESS_DENIED) {
      s.inPlace = true;
      return;
    }
    failWith(path, error);
  }
  s.temp = temp;
}

SafeFileWriter::~SafeFileWriter() = default;

void SafeFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.done) failWith(s.named, ERROR_INVALID_HANDLE);
  if (s.inPlace && !s.file.valid()) {
    if (s.held.size() + bytes.size() <= kHeldBytes) {
      s.held += bytes;
      return;
    }
    s.file.reset(openSpool());
    if (!s.file.valid() || !writeAll(s.file.get(), s.held)) failWith(s.named, ::GetLastError());
    std::string().swap(s.held);
  }
  if (!writeAll(s.file.get(), bytes)) failWith(s.named, ::GetLastError());
}

void SafeFileWriter::commit() {
  State& s = *state_;
  if (s.done) failWith(s.named, ERROR_INVALID_HANDLE);
  s.done = true;
  if (s.inPlace) {
    writeInPlace(s.target, s.named, s.file.valid() ? fillFrom(s.file.get()) : fillFrom(s.held));
    return;
  }
  DWORD error = ERROR_SUCCESS;
  if (!::FlushFileBuffers(s.file.get())) error = ::GetLastError();
  if (!s.file.close() && error == ERROR_SUCCESS) error = ::GetLastError();
  if (error != ERROR_SUCCESS) failWith(s.named, error);
  // The temporary was made hidden so that a killed save's leftover stays out of sight; the new
  // file takes the replaced file's own attributes (archive, not indexed and the like).
  ::SetFileAttributesW(s.temp.c_str(), s.old.attributes);
  if (!s.old.exists) {
    if (::MoveFileExW(s.temp.c_str(), s.target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      s.temp.clear();
      return;
    }
    failWith(s.named, ::GetLastError());
  }
  if (::ReplaceFileW(s.target.c_str(), s.temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
    s.temp.clear();
    return;
  }
  error = ::GetLastError();
  // A folder that lets the file be written but not deleted or renamed: the bytes go from the
  // temporary into the file itself.
  if (error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
    const Handle written(::CreateFileW(s.temp.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!written.valid()) failWith(s.named, ::GetLastError());
    writeInPlace(s.target, s.named, fillFrom(written.get()));
    return;
  }
  failWith(s.named, error);
}

void writeFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  SafeFileWriter file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace files
