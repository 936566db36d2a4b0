/*
 * Builds the whole picture in memory first, PNG from the bitmap or SVG from the field's lines, and
 * only then hands the bytes to the safe write. An encoding failure therefore throws before the
 * target file is touched.
 */
#include "files/export/picture_file.h"

#include <QBuffer>
#include <algorithm>
#include <cctype>

#include "files/export/field_lines.h"
#include "files/export/svg_picture.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"

namespace files {

std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& fileName) {
  std::string extension = utf8Of(fileName.extension());
  // Bytes of a non-ASCII extension are negative where char is signed, and std::tolower must not be
  // given those; hence the unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return PictureFormat::kPng;
  if (extension == ".svg") return PictureFormat::kSvg;
  return std::nullopt;
}

std::string pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    throw IoError(lang::utf8ToCp1251("Не удалось закодировать рисунок в PNG"));
  }
  return bytes.toStdString();
}

void saveFieldPicture(const std::filesystem::path& fileName, PictureFormat format,
                      const field::World& world, const std::string& title) {
  // Only the SVG carries the title, converted because that document is UTF-8.
  const std::string bytes = format == PictureFormat::kPng
                                ? pngBytes(world.canvas().image())
                                : svgDocument(fieldLines(world), lang::cp1251ToUtf8(title));
  writeFileSafely(fileName, bytes);
}

}  // namespace files
