// Replacing a file as a whole or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace files {

// Writes the bytes to a new file in the target's folder, checks every write, the sync to
// the disk and the close, and only then renames it over the target: a failure at any step
// leaves the earlier file as it was and no temporary file behind, and throws WriteError
// ("cannot write 'FILE': <the system's reason>").
//
// An existing target must be a regular file. A symbolic link to one is followed and the
// file it points to is replaced, the link staying as it is: that is what an editor's save
// does, and what someone who linked a worksheet into a shared folder expects. A link to
// anything else, or to nothing, is refused like a device, a FIFO, a socket or a folder.
// A replaced file keeps its permission bits.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace files
