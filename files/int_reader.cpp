#include "files/int_reader.h"

#include <cstring>

#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

constexpr char kEndOfData = 0x1A;
constexpr std::size_t kMaxToken = 32;

bool isSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips a hexadecimal prefix; true when there was one.
bool stripHexPrefix(std::string_view& digits) {
  if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
    digits.remove_prefix(1);
    return true;
  }
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    return true;
  }
  return false;
}

// Magnitude of the digits, or false when a digit is wrong or it exceeds limit.
bool magnitude(std::string_view digits, bool hex, std::uint64_t limit, std::uint64_t& out) {
  if (digits.empty()) return false;
  const unsigned base = hex ? 16 : 10;
  std::uint64_t v = 0;
  for (const char c : digits) {
    const int d = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return false;
    v = v * base + static_cast<unsigned>(d);
    if (v > limit) return false;
  }
  out = v;
  return true;
}

}  // namespace

// Hexadecimal takes the full 32 bits, so $FFFFFFFF reads as -1 and its low 16 bits as 65535
// (SettingsRead.hex_full_32_bits): a hand-edited settings file in hex keeps its meaning.
bool parseInt32(std::string_view token, std::int32_t& value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  const bool hex = stripHexPrefix(token);
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t v = 0;
  if (!magnitude(token, hex, limit, v)) return false;
  const auto bits = static_cast<std::uint32_t>(negative ? (0 - v) : v);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

IntReader::IntReader(std::string_view data) : data_(data) {
  const std::size_t eof = data_.find(kEndOfData);
  if (eof != std::string_view::npos) data_ = data_.substr(0, eof);
}

std::int32_t IntReader::readInt() {
  while (pos_ < data_.size() && isSeparator(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) return 0;
  const std::size_t start = pos_;
  while (pos_ < data_.size() && !isSeparator(data_[pos_]) && pos_ - start < kMaxToken) ++pos_;
  std::int32_t value = 0;
  const std::string_view token = data_.substr(start, pos_ - start);
  if (!parseInt32(token, value)) {
    throw IoError(lang::utf8ToCp1251("вместо целого числа стоит \"") + std::string(token) + '"');
  }
  return value;
}

}  // namespace files
