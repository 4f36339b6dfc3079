// Writing that never loses output silently.
#include "files/CheckedWrite.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace files {

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write() returns 0 only for an empty request; guard anyway so the loop cannot spin.
    if (written == 0) return EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

void WriteStandardOutput(std::span<const std::uint8_t> bytes) {
  if (const int error = WriteAll(STDOUT_FILENO, bytes)) {
    const std::string reason = std::strerror(error);
    throw WriteError("cannot write to standard output: " + reason, "", reason);
  }
}

void WriteStandardOutput(std::string_view text) {
  WriteStandardOutput(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace files
