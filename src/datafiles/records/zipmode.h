#pragma once
// Zip mode (settings line 601): the job master, release, material, cert and
// settings files travel over the network as zip archives beside the plain
// file (the file's path with ".zip" appended, holding the file under its
// bare name). A reader reads a copy extracted into the local folder
// (zipreadcopy, datafiles/records/readcopy.h); a writer writes a local copy and
// packs it into the archive. The plain data file is only read to build its
// archive when none exists yet.
//
// The local folder is the drive of settings line 602 followed by "\", or
// the misc folder when that line is blank.
//
// A pack that keeps failing ends in the quit question; a user who does not
// quit gets the failure as a platform::Error, so that the caller leaves its
// data as it was instead of believing the archive written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/readcopy.h"

namespace datafiles {

// True in zip mode for the files that take the zip path: "JOBMAS.TXT",
// "EJOBMAS.TXT", "MATERIAL.TXT", "CERTFILE", "PARMS.TXT" and release files
// (".REL"), by the upper-cased bare name of the path; false otherwise,
// alreadyhandled then left as it was. For a file on the data drive,
// alreadyhandled tells whether it was met before in this run (among the
// last 30 such names); files on other drives are never remembered.
bool zipfilekind(const std::string& path, bool& alreadyhandled);

// The local folder of zip copies, ending in "\".
std::string ziplocalcopyfolder();
// The local copy of a data file: the local folder and its bare name,
// trimmed and upper-cased.
std::string ziplocalcopypath(const std::string& path);

// The writer's first step: writes the whole new contents of the data file
// at path into its local copy, replacing an earlier copy, and hands back
// the local copy's path. A failing write is retried for the file routines'
// bound, then the failure goes to the caller after the message.
void zipspeedupsubjustbeforeput(const std::string& path, std::string_view bytes,
                                std::string& localpath);
// The writer's last step: packs the local copy into the data file's archive
// (five tries, the last building a fresh archive beside the old one), then
// deletes the local copy when a local drive is set (the copy in the misc
// folder is kept). When every try fails, the quit question; a user who
// does not quit gets platform::Error (the archive keeps its old contents).
void zipspeedupsubjustafterput(const std::string& path, const std::string& localpath);

// The quit question after a file error: Yes unloads every screen and ends
// the program; No returns.
void quitadvice(const std::string& text);

// Packs the file into the archive and tests the archive; a failure shows
// the result code and its description. True when both succeeded. With
// fresh, the archive is rebuilt holding this file only.
bool zipfile(const std::string& source, const std::string& archive, bool fresh = false);
// Extracts the member named `files` (any letter case) into the folder,
// replacing a file of that name there; a failure shows the result code and
// its description. True on success.
bool unzipfile(const std::string& archive, const std::string& files, const std::string& folder);
// The uncompressed size in bytes of the archive's contents; 0 when the
// archive cannot be read.
int32_t zipuncompressedsize(const std::string& archive);

// The whole file (an empty file gives no bytes); a failure goes to the
// caller (platform::Error).
void readfilebytes(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace datafiles
