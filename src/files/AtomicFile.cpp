// Replacing a file as a whole or not at all.
#include "files/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/CheckedWrite.h"
#include "files/MessageText.h"

namespace files {

namespace {

// A long target name is cut in the temporary name, which must stay within NAME_MAX.
constexpr std::size_t kTemporaryNameStemLength = 100;
constexpr int kTemporaryNameAttempts = 100;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw WriteError("cannot write '" + Escaped(path) + "': " + reason, path, reason);
}

[[noreturn]] void FailWithErrno(const std::string& path, int error) { Fail(path, std::strerror(error)); }

// The folder part of a path, for the temporary file beside the target and the folder's sync.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Where the bytes really go: the target itself, or the regular file a symbolic link leads to.
struct Target {
  std::string path;
  bool exists = false;
  mode_t mode = 0;  // permission bits of the existing file
};

Target ResolveTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) FailWithErrno(path, errno);
    return {path, false, 0};
  }
  if (S_ISLNK(info.st_mode)) {
    if (::stat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) Fail(path, "a symbolic link to a file that does not exist");
      FailWithErrno(path, errno);
    }
    if (!S_ISREG(info.st_mode)) Fail(path, "a symbolic link to something that is not a regular file");
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) FailWithErrno(path, errno);
    return {resolved.get(), true, static_cast<mode_t>(info.st_mode & 07777)};
  }
  if (S_ISDIR(info.st_mode)) FailWithErrno(path, EISDIR);
  if (!S_ISREG(info.st_mode)) Fail(path, "not a regular file");
  return {path, true, static_cast<mode_t>(info.st_mode & 07777)};
}

// The temporary file: created exclusively beside the target, hidden, named after it.
struct Temporary {
  std::string path;
  int fd = -1;
};

Temporary CreateTemporary(const std::string& reportedPath, const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') + 1);  // npos + 1 is 0
  const std::string stem = (folder == "/" ? "/." : folder + "/.") + name.substr(0, kTemporaryNameStemLength) + "." +
                           std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    Temporary temporary{stem + std::to_string(attempt) + ".tmp"};
    // 0666 as for any new file: the umask then takes away what the user does not want.
    temporary.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temporary.fd >= 0) return temporary;
    if (errno != EEXIST) FailWithErrno(reportedPath, errno);
  }
  FailWithErrno(reportedPath, EEXIST);
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Between this check and the rename another program could put something else there; the
  // check keeps a user from replacing a device or a FIFO by mistake, it is no lock.
  const Target target = ResolveTarget(path);
  Temporary temporary = CreateTemporary(path, target.path);

  const auto failAndRemove = [&](int error) {
    if (temporary.fd >= 0) ::close(temporary.fd);
    ::unlink(temporary.path.c_str());
    FailWithErrno(path, error);
  };

  // The content matters more than the mode: where a file system has no modes (FAT) this
  // fails, and the file keeps the mode it was created with.
  if (target.exists) (void)::fchmod(temporary.fd, target.mode);

  if (const int error = WriteAll(temporary.fd, bytes)) failAndRemove(error);
  // Many file systems report a full disk or an I/O error only here, or only at close.
  int synced;
  do synced = ::fsync(temporary.fd);
  while (synced != 0 && errno == EINTR);
  if (synced != 0) failAndRemove(errno);
  const int fd = temporary.fd;
  temporary.fd = -1;
  if (::close(fd) != 0) failAndRemove(errno);
  if (::rename(temporary.path.c_str(), target.path.c_str()) != 0) failAndRemove(errno);

  // The rename itself reaches the disk with the folder. The new file is in place by now, so
  // a failure here cannot be undone and is not reported: it only says the rename might not
  // outlive a crash of the system.
  const int folderFd = ::open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    (void)::fsync(folderFd);
    ::close(folderFd);
  }
}

}  // namespace files
