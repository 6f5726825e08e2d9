#pragma once
// Registering a bar-list file made elsewhere (by a detailer, on another
// computer) once the job master screen's import command has copied it into
// the bar-list folder: the job it belongs to gets a line in the job master
// when it has none and, outside estimating mode, the release gets a line in
// the job's release file (or, with update, its line takes the file's
// release data), all taken from the file's own header.
//
// The open job and release (currentjob, currentrelease) are left as they
// were. Job and release numbers are matched as their fields hold them (8
// and 12 characters), so importing a file again never adds a second line.
#include <string>

namespace datafiles {

// name: the file's name, given back in its normal form (trimmed, upper
// case, ".DAT" and ".DET" removed). update: an existing release line takes
// the file's release data but for its own tag date, revision, order
// number, delivery date and fabrication place and information. jobadded
// and releaseadded turn true when a line was added and written. path: the
// copied file. estimating: estimating mode; only the job master is touched
// and the job number is the whole name.
//
// Nothing is done for a name without a release part. A name whose job
// number comes out blank (or holding a character no file name may hold)
// ends the import with platform::Error, nothing written. A job master or
// release file that exists but cannot be read, or cannot be written, ends
// the import with platform::Error and is left as it was; a read-only run
// writes nothing and adds nothing.
//
// With the multi-user setting (settings line 73) the import takes the
// locks the screens take before writing: the job's job-in-use lock (not in
// estimating mode) and the job-master modify permission (unless this
// station holds it), waiting a few seconds for another station to give
// them up; a lock still held ends the import with platform::Error, nothing
// written. The permission is given up after merging the update queue.
void importdetailerbarlists(std::string& name, bool update, bool& jobadded, bool& releaseadded,
                            const std::string& path, bool estimating);

}  // namespace datafiles
