#pragma once
// Permission bits do not bind root, and CI may run the tests as root: a case about a file the
// user may not read or write runs under an unprivileged user while this scope lives. The
// scope also lets that user reach the test's working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

inline constexpr uid_t kNobody = 65534;

class UnprivilegedScope {
 public:
  explicit UnprivilegedScope(const std::filesystem::path& workDir) : wasRoot_(::geteuid() == 0) {
    if (!wasRoot_) return;
    std::filesystem::permissions(workDir, std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // The group too: a root-owned file's group bits would otherwise apply, not its others bits.
    EXPECT_EQ(::setegid(kNobody), 0);
    EXPECT_EQ(::seteuid(kNobody), 0);
  }
  ~UnprivilegedScope() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

 private:
  bool wasRoot_;
};

}  // namespace testing_support
