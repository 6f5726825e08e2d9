#pragma once
// Copying a job with all its files between the data drive and an archive
// drive (a removable or second drive holding the same \ZORVA97\DATA\ tree),
// optionally moving it, and moving the job's record between the two job
// lists. The job master screen drives it job by job and writes the two job
// master files at the end.
//
// A move deletes no source file until every file of the job has been
// copied: when any copy fails the job is reported as not copied, with the
// files that failed named, and everything stays where it was on the source
// drive. A job is never copied onto itself (archive drive = data drive).
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// The archive drive of a typed text ("e", " E: ") as "E:": colons removed,
// trimmed, upper-cased, one letter A to Z; "" for anything else.
std::string archivedrivename(const std::string& text);

// Copies (with move, moves) every file of one job: to the archive drive
// from the data drive when toarchive, else back. production is false for
// an estimating job. ok turns true when every file was copied (and, with
// move, the sources removed); the two job lists are not used here.
void copyjobsarchive(const std::string& archivedrive, const std::string& jobnumber, bool production,
                     std::vector<Jobrecord>& datajobs, std::vector<Jobrecord>& archivejobs, bool toarchive,
                     bool move, bool& ok);

// Copies one file to the same folder path on the destination drive (the
// folder made when makefolder), over any file there; with move, then
// deletes the source and its backup (.REL -> .BAK, .DET -> .DEK,
// .DAT -> .DAK). ok turns true when the copy was made; a failed copy
// deletes nothing.
void archivecopyfile(const std::string& source, const std::string& destinationdrive, bool makefolder, bool move,
                     bool& ok);

// Puts the job's record of source into target (over the record of the
// same number, else after target's last used record) and, with remove,
// takes it out of source (a one-record list keeps its record). Lists are
// indexed from 1. Nothing changes when source has no such job.
void archivejoblist(std::string& job, std::vector<Jobrecord>& source, std::vector<Jobrecord>& target,
                    bool remove);

}  // namespace datafiles
