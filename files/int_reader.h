#pragma once
// Reads the integers of the settings file and of project headers: separators 0x00-0x20
// skipped, data ends at the end or at 0x1A, tokens cut after 32 bytes, optional sign, decimal
// or $/x/X/0x/0X hexadecimal, 32-bit range.
#include <cstdint>
#include <string_view>

namespace files {

class IntReader {
 public:
  explicit IntReader(std::string_view data);

  // The next integer; 0 at the end of the data. Throws IoError quoting the token that is not
  // one, in words that follow the file's name: вместо целого числа стоит "abc".
  std::int32_t readInt();

  // Bytes consumed so far (the byte that ended the last token is not consumed).
  std::size_t position() const { return pos_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Parses one whole token by the same integer syntax; false when it is not an integer.
bool parseInt32(std::string_view token, std::int32_t& value);

}  // namespace files
