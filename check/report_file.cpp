#include "check/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#include "files/io_error.h"
#include "files/stale_temporaries.h"
#include "lang/cp1251.h"

namespace check {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
constexpr std::size_t kCopyPiece = std::size_t{1} << 16;

std::string cp(std::string_view utf8) { return lang::utf8ToCp1251(utf8); }

// The cause of the last failed call; a library that failed without saying why gets the
// device's general cause.
int lastError() { return errno != 0 ? errno : EIO; }

[[noreturn]] void failSpool(const char* what, const fs::path& folder, int error) {
  throw files::IoError(cp(what) + shownPlace(folder) + "\": " + files::openErrorMessage(error));
}

constexpr const char* kSpoolWrite = "Не удалось записать временный файл отчёта в папке \"";
constexpr const char* kSpoolRead = "Не удалось прочитать временный файл отчёта в папке \"";

// The program's own pattern for temporaries, as the safe writer names them.
fs::path temporaryName(const fs::path& folder) {
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = ".zolt-";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
  return folder / name;
}

// A file made by this call alone (none of that name was there), open for reading and writing;
// nullptr with errno set. The name goes to the system in its own form: UTF-16 on Windows.
std::FILE* createExclusive(const fs::path& path) {
#ifdef _WIN32
  const int fd = ::_wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = ::_fdopen(fd, "w+b");
  if (file == nullptr) ::_close(fd);
#else
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "w+b");
  if (file == nullptr) ::close(fd);
#endif
  return file;
}

// A new file of that pattern in folder; nullptr with errno set.
std::FILE* createTemporary(const fs::path& folder, fs::path& made) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    made = temporaryName(folder.empty() ? fs::path(".") : folder);
    errno = 0;
    if (std::FILE* f = createExclusive(made)) return f;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

std::string shownPlace(const fs::path& path) {
  fs::path shown = path;
  shown.make_preferred();
  const std::u8string utf8 = shown.u8string();
  return cp(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

fs::path spoolFolder(const fs::path& pagePath) {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir != nullptr && *tmpdir != '\0') return fs::path(tmpdir);
  const fs::path folder = pagePath.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

Spool::Spool(const fs::path& folder) : folder_(folder) {
  file_ = createTemporary(folder_, path_);
  if (file_ == nullptr) failSpool(kSpoolWrite, folder_, lastError());
  // Where an open file may lose its name, a killed check leaves nothing behind.
  std::error_code ec;
  if (fs::remove(path_, ec)) path_.clear();
}

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
  if (!path_.empty()) {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
}

void Spool::write(std::string_view bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    failSpool(kSpoolWrite, folder_, lastError());
}

void Spool::copyTo(ReplacingFile& out) {
  // The last rows reach the disk only now: a full disk may first say so here.
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0)
    failSpool(kSpoolWrite, folder_, lastError());
  errno = 0;
  if (std::fseek(file_, 0, SEEK_SET) != 0) failSpool(kSpoolRead, folder_, lastError());
  std::string piece(kCopyPiece, '\0');
  std::size_t got = 0;
  while ((got = std::fread(piece.data(), 1, piece.size(), file_)) > 0) {
    out.write(std::string_view(piece.data(), got));
  }
  if (std::ferror(file_) != 0) failSpool(kSpoolRead, folder_, lastError());
}

}  // namespace check
