#pragma once
// Task pictures, decoder chosen by the file's extension: bmp and ico through Qt's readers,
// jpeg and jpg through libjpeg. Every failure is an IoError naming the file.
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// The box shows at most 235 x 233 pixels; anything beyond these bounds is refused before a
// pixel is allocated.
inline constexpr int kMaxPictureSide = 8000;
inline constexpr std::int64_t kMaxPicturePixels = 16'000'000;

// The extension after the last "." of the name's last part, without the dot; empty if none.
std::string pictureExtension(std::string_view cp1251Name);

// Reads and decodes the picture file named by a Windows-1251 name with "\" separators.
QImage loadTaskPicture(const std::string& cp1251Name);

// Decoders on bytes already read; name only labels the messages.
QImage decodeJpeg(std::string_view data, const std::string& name);
// format: "bmp" or "ico"; no other decoder is ever tried on the bytes.
QImage decodeWithQt(std::string_view data, const char* format, const std::string& name);

}  // namespace files
