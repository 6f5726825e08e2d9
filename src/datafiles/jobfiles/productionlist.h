#pragma once
// The production bar list (".DAT") of a release built from its detailing
// bar list (".DET"): only the material lines are kept, each carrying the
// text of a comment line that follows it when it asks for one, with its
// piece count folded into the quantity. Releases whose name ends with the
// suffix of settings line 554 are refused.
#include <string>

namespace datafiles {

// path may name either file of the release. Refused: the alert sound and
// the "Barlist Creation NOT ALLOWED!" message, nothing written. Otherwise
// the production file is replaced by the new list, under the open job and
// release. A failing step goes to the caller (platform::Error).
void checkbarlistcreationallowed(std::string& path);

}  // namespace datafiles
