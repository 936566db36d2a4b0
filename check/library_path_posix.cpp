#include "check/library_path.h"

namespace check {

// The bytes of the name are what fopen() takes.
std::optional<std::string> narrowPathOf(const std::filesystem::path& path) { return path.native(); }

}  // namespace check
