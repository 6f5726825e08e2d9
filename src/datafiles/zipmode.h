#pragma once
// Zip mode (settings line 601): some data files travel over the network as
// zip archives beside the plain file (the path with ".zip" appended); a
// reader reads a copy extracted into the local folder (settings line 602, or
// the misc folder), a writer writes a local copy and packs it into the
// archive.
//
// Only the file-kind test is complete here. Until the zip component is
// connected, the read copy is the file itself and nothing is packed.
#include <string>

namespace datafiles {

// True in zip mode for the files that take the zip path: "JOBMAS.TXT",
// "EJOBMAS.TXT", "MATERIAL.TXT", "CERTFILE", "PARMS.TXT" and release files
// (".REL"), by the upper-cased file name of the path. alreadyhandled tells
// whether such a file on the data drive was handled before in this run.
bool zipfilekind(const std::string& path, bool& alreadyhandled);

// The file a reader reads for the data file at path: the copy it made, or
// the path itself.
std::string zipreadcopy(const std::string& path, bool textreading);

// The writer has written the local copy at localpath of the data file at
// path: packs it into the data file's archive.
void zipspeedupsubjustafterput(const std::string& path, const std::string& localpath);

}  // namespace datafiles
