#include "files/task_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>

#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/settings_file.h"
#include "lang/cp1251.h"

namespace files {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string quoted(const std::string& name) { return " \"" + name + "\""; }

// Metafiles are not drawn: the library ships none, and a renderer of arbitrary metafiles
// would be a large attack surface for a format the box can do without.
[[noreturn]] void refuseMetafile(const std::string& name, const std::string& ext) {
  throw IoError(lang::utf8ToCp1251("Картинки в формате ") + ext +
                lang::utf8ToCp1251(" (метафайлы) не показываются:") + quoted(name) +
                lang::utf8ToCp1251(". Сохраните картинку в формате BMP или JPEG"));
}

void refuseIfTooLarge(QSize size, const std::string& name) {
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
      std::int64_t{size.width()} * size.height() > kMaxPicturePixels) {
    throw IoError(lang::utf8ToCp1251("Картинка") + quoted(name) + lang::utf8ToCp1251(" размером ") +
                  std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                  lang::utf8ToCp1251(" точек слишком велика"));
  }
}

std::uint32_t le(std::string_view d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

// Qt's bitmap reader shows a cut-off file with its missing rows blank; a picture that lost
// part of its pixels is damaged and is refused like a damaged JPEG. An uncompressed bitmap's
// size follows from its header; a run-length encoded one states its size there.
void refuseIfCutOff(std::string_view d, const std::string& name) {
  constexpr std::size_t kHeaders = 14 + 24;
  if (d.size() < kHeaders || d.substr(0, 2) != "BM") return;
  const std::int64_t width = static_cast<std::int32_t>(le(d, 18, 4));
  const std::int64_t rows = std::abs(std::int64_t{static_cast<std::int32_t>(le(d, 22, 4))});
  const auto side = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, 1 << 30));
  };
  refuseIfTooLarge(QSize(side(width), side(rows)), name);
  const std::uint32_t compression = le(d, 30, 4);
  const std::int64_t bits = le(d, 28, 2);
  const std::int64_t stride = ((std::max<std::int64_t>(width, 0) * bits + 31) / 32) * 4;
  std::int64_t pixels = 0;
  if (compression == 0 || compression == 3) pixels = stride * rows;
  if (compression == 1 || compression == 2) pixels = le(d, 34, 4);
  if (static_cast<std::int64_t>(d.size()) < std::int64_t{le(d, 10, 4)} + pixels) {
    throw IoError(lang::utf8ToCp1251("Файл картинки") + quoted(name) +
                  lang::utf8ToCp1251(" обрезан: в нём не хватает части точек"));
  }
}

// Qt's reader says why in English; the box says it in the program's words.
std::string readerFailure(QImageReader::ImageReaderError error) {
  switch (error) {
    case QImageReader::UnsupportedFormatError:
      return lang::utf8ToCp1251("такой вид картинки программа не читает");
    case QImageReader::DeviceError: return lang::utf8ToCp1251("ошибка чтения картинки");
    case QImageReader::FileNotFoundError:
    case QImageReader::InvalidDataError:
    case QImageReader::UnknownError: break;
  }
  return lang::utf8ToCp1251("данные картинки повреждены");
}

}  // namespace

std::string pictureExtension(std::string_view name) {
  const std::size_t lastPart = name.find_last_of("\\/:");
  if (lastPart != std::string_view::npos) name.remove_prefix(lastPart + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

QImage decodeWithQt(std::string_view data, const char* format, const std::string& name) {
  if (std::string_view(format) == "bmp") refuseIfCutOff(data, name);
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / 1024 / 1024) + 1);
  const QSize size = reader.size();
  if (size.isValid()) refuseIfTooLarge(size, name);
  QImage image = reader.read();
  if (image.isNull()) {
    throw IoError(lang::utf8ToCp1251("Не удалось прочитать картинку") + quoted(name) + ": " +
                  readerFailure(reader.error()));
  }
  // A header may give no usable size beforehand (a bitmap stored top-down says so with a
  // negative height); the allocation limit has bounded the memory, and this bounds the size.
  refuseIfTooLarge(image.size(), name);
  return image;
}

QImage loadTaskPicture(const std::string& name) {
  const std::string ext = lower(pictureExtension(name));
  const bool known = ext == "bmp" || ext == "ico" || ext == "jpg" || ext == "jpeg";
  if (ext == "emf" || ext == "wmf") refuseMetafile(name, ext);
  if (!known) {
    throw IoError(lang::utf8ToCp1251("Неизвестное расширение файла картинки (.") + ext +
                  "):" + quoted(name));
  }
  std::string data;
  try {
    data = readWholeFile(name);
  } catch (const IoError& e) {
    throw IoError(lang::utf8ToCp1251("Не удалось открыть файл картинки") + quoted(name) + ": " +
                  e.what());
  }
  if (ext == "jpg" || ext == "jpeg") return decodeJpeg(data, name);
  return decodeWithQt(data, ext.c_str(), name);
}

}  // namespace files
