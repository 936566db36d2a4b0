#pragma once
// The crossing between widget text (Unicode) and core text (Windows-1251).
#include <QString>
#include <string>

#include "lang/cp1251.h"

namespace app {

inline QString toQt(const std::string& cp1251) {
  return QString::fromStdString(lang::cp1251ToUtf8(cp1251));
}

inline std::string toCore(const QString& text) { return lang::utf8ToCp1251(text.toStdString()); }

}  // namespace app
