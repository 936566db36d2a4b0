#pragma once
// Each files test runs in a working directory of its own (size.ini, "Задачи" and bare project
// names are all relative to it).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/cp.h"
#include "support/enums.h"
#include "support/work_dir.h"

namespace files_test {

using testing_support::modeNo;
using testing_support::WorkDirTest;

}  // namespace files_test
