#pragma once
// Release files: all the releases of one job as Releaserecord records back
// to back, datadrive & "\ZORVA97\DATA\REL\" & job number & ".REL". The
// releases screen writes the array back whole; the file never gets shorter
// (a shorter array is padded with blank records to the file's length). The
// first read of a day keeps a ".BAK" copy.
//
// Records of an older layout kept the shipper's load number in
// relreserved2 and the release number only in the 8-character relno8;
// every record read, and every record written outside zip mode, is brought
// up to date first (upgradereleaserecord).
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// Reads the job's release file on the data drive into releases (from 1).
// True when read; a missing file leaves releases as they were (false), and
// so does one that cannot be read (false; the user is told once in the run,
// and writerelease leaves the file alone until a later read succeeds). A
// file ending in a partial record is kept as a damaged copy first.
bool readrelease(const std::string& jobnumber, std::vector<Releaserecord>& releases);
// The same from another drive ("E" or "E:"), for archive copies, without
// backup. done turns true when read, and when the file is missing on a
// drive other than the data drive (nothing to copy); otherwise it is left
// as given.
void readrelease2(const std::string& jobnumber, std::vector<Releaserecord>& releases, bool& done,
                  const std::string& drive);
// Writes releases as the job's release file. releases may come back
// longer (blank records) and upgraded. False in a read-only run, over a
// file that could not be read in this run, or when the file could not be
// written (the user has been told; the file is as it
// was).
bool writerelease(const std::string& jobnumber, std::vector<Releaserecord>& releases);

// A text with ":" unchanged; otherwise the release file of that job number
// on the data drive, upper-cased.
std::string releasefilepath(const std::string& jobnumber);

// Moves relreserved2 into a blank shipperloadno and relno8 into a blank
// Releasenumber. Doing it twice changes nothing more.
void upgradereleaserecord(Releaserecord& release);
void upgradereleaserecords(std::vector<Releaserecord>& releases);

}  // namespace datafiles
