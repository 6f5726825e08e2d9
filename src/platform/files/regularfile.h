#pragma once
// Refusing, before opening it, what only looks like a data file.
#include <cstdint>
#include <string>

namespace platform {

// Refuses at once, without opening it, a path that names something other
// than a regular file (a FIFO, a device, a folder, a link to one of them)
// or a file longer than maxbytes: errPathFileAccess naming the file, as
// readwholefile refuses it. A missing path passes.
void checkregularfile(const std::string& winpath, std::int64_t maxbytes);

// The same for a file already opened (without waiting, O_NONBLOCK, so
// that a FIFO cannot hang the opening), naming it as shown.
void checkregularfile(int fd, const std::string& shown, std::int64_t maxbytes);

// The whole contents of a file at a host path outside the data drive (the
// user's own state folder), read as readwholefile reads a data file, and
// never through a link: a link, wherever it points, is refused at once as a
// FIFO or a device is, the file named by its host path.
std::string readregularhostfile(const std::string& hostpath, std::int64_t maxbytes);

}  // namespace platform
