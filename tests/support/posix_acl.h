#pragma once
// POSIX ACLs as the kernel takes them in "system.posix_acl_access" and
// "system.posix_acl_default": a version header, then one 8-byte entry each, little-endian.
#include <sys/xattr.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testing_support {

struct AclEntry {
  enum Tag : std::uint16_t {
    kOwner = 0x01,
    kUser = 0x02,
    kOwningGroup = 0x04,
    kMask = 0x10,
    kOthers = 0x20,
  };
  static constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  Tag tag;
  std::uint16_t rights;  // r 4, w 2, x 1
  std::uint32_t id = kNoId;
};

inline std::string posixAcl(std::initializer_list<AclEntry> entries) {
  std::string acl("\x02\0\0\0", 4);
  for (const AclEntry& e : entries) {
    for (int i = 0; i < 2; ++i) acl += static_cast<char>(e.tag >> (8 * i));
    for (int i = 0; i < 2; ++i) acl += static_cast<char>(e.rights >> (8 * i));
    for (int i = 0; i < 4; ++i) acl += static_cast<char>(e.id >> (8 * i));
  }
  return acl;
}

// The access ACL of path, as many bytes as like (the size of the one set) asks for; empty
// when it has none of that size.
inline std::string accessAclOf(const char* path, const std::string& like) {
  std::string kept(like.size(), '\0');
  const ssize_t n = ::getxattr(path, "system.posix_acl_access", kept.data(), kept.size());
  if (n != static_cast<ssize_t>(like.size())) return {};
  return kept;
}

}  // namespace testing_support
