// Writing that never loses output silently: every write checked, failures reported as one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace files {

// Output that did not reach its file or standard output; what() is one line that says where
// and why ("cannot write 'sheet.png': No space left on device"), for a command-line program
// to print or a window to show.
// Path() and Reason() give the parts unescaped, for a message in the window's own language.
class WriteError : public std::runtime_error {
 public:
  WriteError(const std::string& message, std::string path, std::string reason)
      : std::runtime_error(message), path_(std::move(path)), reason_(std::move(reason)) {}

  const std::string& Path() const { return path_; }  // empty for standard output
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Writes all bytes to the descriptor, through interrupted and partial writes. Returns 0,
// or the errno of the write that failed.
int WriteAll(int fd, std::span<const std::uint8_t> bytes);

// All bytes to standard output; throws WriteError naming the system's reason. A program that
// writes nothing through stdio's buffer has nothing left to flush at exit.
void WriteStandardOutput(std::span<const std::uint8_t> bytes);
void WriteStandardOutput(std::string_view text);

}  // namespace files
