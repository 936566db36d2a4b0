#include "files/undecodable_names.h"

namespace files {

// Windows names are UTF-16, and Qt shows every one of them.
std::vector<std::string> undecodableNames(const std::filesystem::path&, const std::string&) {
  return {};
}

}  // namespace files
