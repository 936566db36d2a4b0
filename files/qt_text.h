#pragma once
// The one crossing between Qt's text (Unicode) and core text (Windows-1251): every widget,
// dialog and Qt message goes through these two.
#include <QString>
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

}  // namespace files
