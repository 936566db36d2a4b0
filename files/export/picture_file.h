#pragma once
// "Сохранить рисунок…" without widgets: the field as a PNG (the bitmap itself) or an SVG (its
// lines), written through the safe write.
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "field/world.h"

namespace files {

enum class PictureFormat { kPng, kSvg };

// ".png" or ".svg" in either case; nothing for any other name.
std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& fileName);

// The image as PNG bytes; throws IoError if it cannot be encoded.
std::string pngBytes(const QImage& image);

// The field as drawn, grid included and the marker never (it is not part of the bitmap).
// title is Windows-1251. Throws IoError; a failed write leaves no file cut short.
void saveFieldPicture(const std::filesystem::path& fileName, PictureFormat format,
                      const field::World& world, const std::string& title);

}  // namespace files
