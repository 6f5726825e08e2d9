#pragma once
// A release's files kept of one save: the bar list (.DET), its side files
// (.DEE, .DEC) and the drawing are saved as one group (platform/files/
// savegroup.h), and a save the last run did not finish is undone when the
// release is opened. Work that could not be saved when the program had to
// end (a logout, a shutdown) goes to a recovery copy in the user's state
// folder, which the next open of the release offers.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace detailing {

// The host paths of the files saved together: the bar list at det, its side
// files, and the drawing (a host path; empty for none).
std::vector<std::string> releasesavefiles(const std::string& det, const std::string& drawing);
// The host path of the group's journal, beside the bar list.
std::string releasesavejournal(const std::string& det);

// At the open: a save of the release cut off by the end of the last run is
// undone (all its files as at the save before), and the user is told.
void undocutoffsave(const std::string& det, const std::string& drawing);

// $XDG_STATE_HOME/zorva97/recovery, else ~/.local/state/zorva97/recovery:
// outside the data drive, so a full or lost data drive does not take the
// copy with it.
std::string recoveryfolder();

// Keeps the open release's work (its lines, the drawing-extras and drawn
// items tables, the drawing's DXF when drawing is not empty and the reader
// would take it) as a recovery copy for the files at det and drawing (host
// path). Returns the folder; platform::Error when it cannot be written.
// A drawing's DXF the recovery copy leaves out: larger than the reader takes.
bool recoverycopyleavesout(const std::string& drawingbytes);
std::string writerecoverycopy(const std::string& det, const std::vector<datafiles::Barline>& lines,
                              const std::string& drawing, const std::string& drawingbytes);

// At the open: a recovery copy of the release is offered; Yes puts it in
// place of the release's files (as one save), No deletes it, or sets it
// aside when the release was saved after it. True when it was put in place.
bool offerrecoverycopy(const std::string& det, const std::string& drawing);

}  // namespace detailing
