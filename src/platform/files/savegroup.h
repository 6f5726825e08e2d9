#pragma once
// Files that belong together, saved as one (a release's bar list, its side
// files and its drawing). Each file is replaced whole by itself, so a run
// killed between two of them would leave one a save ahead of the others.
// While a Savegroup is open, the present version of each file is kept
// aside (a hard link beside it, else a copy) and a journal names them;
// keep() ends the save by removing the journal: a save is done only
// when its journal is gone. A group ended without
// keep() (a failure on the way), or whose journal the next run finds
// (undounfinishedsave), puts every file back as it was before the save:
// the files on the disk are always those of one whole save.
//
// Paths are host paths.
#include <string>
#include <vector>

#include "platform/forms/endsignals.h"

namespace platform {

class Savegroup {
public:
    // Sets the files aside and writes the journal; platform::Error when it
    // cannot (the files are untouched then).
    Savegroup(std::string journal, std::vector<std::string> files);
    ~Savegroup();
    Savegroup(const Savegroup&) = delete;
    Savegroup& operator=(const Savegroup&) = delete;

    // The save is whole: the journal and the kept versions go.
    void keep();

private:
    // A signal's last resort closes nothing beneath an open save.
    Workunderway underway_;
    std::string journal_;
    std::vector<std::string> files_;
    std::vector<bool> existed_;
    bool open_ = true;
};

// What a journal left by an unfinished save named: the group's files,
// which were put back, and names of no file of the group, left alone.
struct Leftsave {
    std::vector<std::string> files;
    std::vector<std::string> strangers;
};

// A journal left by a run that died in the middle of a save, or whose
// save could not be ended (its journal could not be removed, and the files
// not be put back at once): the files it names (of those in group; it may
// have been written by anyone) are put back as they were before that save
// and the journal goes; true when so, and found says which. A journal
// names the files from the data root, so that a station mounting the
// drive elsewhere finds them; one of the first kind names host paths,
// matched to the group's files under another root too. A journal of a
// writer still running (here or, within the hour, at another station) is
// left alone; platform::Error when the files cannot be put back (the
// journal stays for the next time).
bool undounfinishedsave(const std::string& journal, const std::vector<std::string>& group,
                        Leftsave* found = nullptr);

}  // namespace platform
