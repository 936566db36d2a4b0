#include "app/run_speed.h"

#include <QSettings>
#include <QString>
#include <array>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<RunSpeed, const char*>, 4> kNames = {{
    {RunSpeed::kNoDelay, "none"},
    {RunSpeed::kFast, "fast"},
    {RunSpeed::kSlow, "slow"},
    {RunSpeed::kStepByStep, "steps"},
}};

const QString kKey = QStringLiteral("run/speed");

// $XDG_CONFIG_HOME/zolt/zolt.ini, an INI file a teacher can read and delete.
QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zolt"),
                   QStringLiteral("zolt"));
}

}  // namespace

int lineDelayMs(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::kFast: return 20;
    case RunSpeed::kSlow: return 300;
    case RunSpeed::kNoDelay:
    case RunSpeed::kStepByStep: return 0;
  }
  return 0;
}

RunSpeed loadRunSpeed() {
  const QString stored = userSettings().value(kKey).toString();
  for (const auto& [speed, name] : kNames) {
    if (stored == QLatin1String(name)) return speed;
  }
  return RunSpeed::kNoDelay;
}

void saveRunSpeed(RunSpeed speed) {
  QSettings settings = userSettings();
  for (const auto& [s, name] : kNames) {
    if (s == speed) settings.setValue(kKey, QString::fromLatin1(name));
  }
}

}  // namespace app
