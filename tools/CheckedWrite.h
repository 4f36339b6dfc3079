// Writing that never loses output silently: every write checked, failures reported as one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

// Output that did not reach its file or standard output; what() is the one line the
// program prints ("cannot write 'sheet.png': No space left on device") before exiting
// with status 1.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes all bytes to the descriptor, through interrupted and partial writes. Returns 0,
// or the errno of the write that failed.
int WriteAll(int fd, std::span<const std::uint8_t> bytes);

// All bytes to standard output; throws WriteError naming the system's reason. The program
// writes nothing through stdio's buffer, so nothing is left to flush at exit.
void WriteStandardOutput(std::span<const std::uint8_t> bytes);
void WriteStandardOutput(std::string_view text);

}  // namespace tools
