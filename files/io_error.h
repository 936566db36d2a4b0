#pragma once
// Failures of files and numbers: the message is what the error box shows.
#include <stdexcept>
#include <string>

namespace files {

class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message for a failed open, in the run time's words ("File not found", ...).
std::string openErrorMessage(int errnoValue);

// What the error box shows for a failure's message: the message with a full stop appended
// when it does not end with one.
std::string errorBoxText(std::string message);

}  // namespace files
