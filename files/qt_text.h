#pragma once
// The one crossing between Qt's text (Unicode) and core text (Windows-1251): every widget,
// dialog and Qt message goes through these. File names cross as paths, UTF-16 on Windows and
// the file system's bytes on Linux, never through the ANSI code page.
#include <QFile>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "lang/cp1251.h"

namespace files {

inline QString toQString(std::string_view cp1251) {
  return QString::fromStdString(lang::cp1251ToUtf8(cp1251));
}

// A character with no Windows-1251 form becomes "?".
inline std::string toCoreText(const QString& text) {
  return lang::utf8ToCp1251(text.toStdString());
}

// A name from a dialog, the command line or QStandardPaths as a path.
inline std::filesystem::path toPath(const QString& name) {
#ifdef _WIN32
  return {name.toStdWString()};
#else
  return {QFile::encodeName(name).toStdString()};
#endif
}

// A path as Qt shows and opens it.
inline QString qtFileName(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace files
