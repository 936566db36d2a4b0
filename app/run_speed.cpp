/*
 * Maps each run speed to its delay per line and keeps the chosen speed as a word in the user's
 * settings. Loading and saving search the same name table, so a saved word reads back as the same
 * speed.
 */
#include "app/run_speed.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "files/user_places.h"
#include "files/user_settings.h"

namespace app {
namespace {

// These words are what the settings hold: after renaming one, a choice stored under the old word
// loads as kNoDelay.
constexpr std::array<std::pair<RunSpeed, std::string_view>, 4> kNames = {{
    {RunSpeed::kNoDelay, "none"},
    {RunSpeed::kFast, "fast"},
    {RunSpeed::kSlow, "slow"},
    {RunSpeed::kStepByStep, "steps"},
}};

// The key QSettings("zolt", "zolt") kept as "run/speed", so the choice survives the change.
constexpr std::string_view kSection = "run";
constexpr std::string_view kKey = "speed";

}  // namespace

std::filesystem::path userSettingsPath() { return files::userSettingsFile(); }

int lineDelayMs(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::kFast: return 20;
    case RunSpeed::kSlow: return 300;
    case RunSpeed::kNoDelay:
    // Callers must handle step-by-step before asking, since 0 would run its lines without waiting.
    case RunSpeed::kStepByStep: return 0;
  }
  return 0;
}

RunSpeed loadRunSpeed() {
  if (userSettingsPath().empty()) return RunSpeed::kNoDelay;
  const auto stored = files::readUserSetting(userSettingsPath(), kSection, kKey);
  for (const auto& [speed, name] : kNames) {
    if (stored == name) return speed;
  }
  return RunSpeed::kNoDelay;
}

bool saveRunSpeed(RunSpeed speed) {
  if (userSettingsPath().empty()) return false;
  for (const auto& [s, name] : kNames) {
    if (s == speed) return files::writeUserSetting(userSettingsPath(), kSection, kKey, name);
  }
  return false;
}

}  // namespace app
