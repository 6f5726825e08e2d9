#pragma once
// Zip archives: the few operations the program asks of a zip component,
// over libzip. Archives are standard zip files that any zip tool reads.
//
// Every operation answers with a result code: 0 for success, otherwise
// libzip's error number for that kind of failure (ZIP_ER_NOENT for a
// missing file, ZIP_ER_NOZIP for a file that is not an archive,
// ZIP_ER_CRC for a damaged member, ...) and a description of it. Nothing
// here throws and nothing shows anything: callers report. A member that
// claims more bytes than its archive could hold (at deflate's best ratio,
// and never more than maxfilebytes) is damage, ZIP_ER_INCONS, and is not
// read.
//
// Paths are Windows path texts (platform/files/paths.h). An archive is never
// changed in place: the new archive is built in memory and written beside
// the old one, then renamed over it (writefileatomic), so a failure leaves
// the old archive whole. An extracted file is written the same way.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ZipResult {
    int code = 0;
    std::string description;
    bool ok() const { return code == 0; }
};

// Packs one file into the archive as the member named by the file's bare
// name upper-cased, without folder, deflated. The archive is created when
// missing; a member of that name (in any letter case) is replaced and any
// other member kept. With fresh, the old archive's contents are ignored and
// the new archive holds this member only (a damaged archive is then simply
// replaced).
ZipResult zipaddfile(const std::string& source, const std::string& archive, bool fresh = false);

// Reads every member of the archive through, checking its CRC.
ZipResult ziptest(const std::string& archive);

// Writes the member whose name matches `member` regardless of letter case
// to the file `target` (replacing an existing file of that name). The
// member's bytes are checked against its CRC before the target is written.
ZipResult zipextract(const std::string& archive, const std::string& member,
                     const std::string& target);

// The sum of the members' uncompressed sizes in bytes.
ZipResult zipuncompressedsize(const std::string& archive, std::int64_t& size);

// The member names of an archive, in their order, as Windows-1252 texts.
ZipResult zipmembers(const std::string& archive, std::vector<std::string>& names);

}  // namespace platform
