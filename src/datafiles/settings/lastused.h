#pragma once
// Last-used files: the value chosen last time, offered as the default of
// the next choice. Each is a one-line text file. The station's own files
// sit in the misc folder moved to drive C (each computer keeps its own);
// controlcodelast.TXT sits in the data folder and is shared by every
// station on that data drive. Readers give "" for a missing or empty file;
// writers ignore a blank value, leaving the old file. No message is shown.
#include <string>

namespace datafiles {

// The misc folder on drive C (a folder without a drive letter unchanged).
std::string stationfolder();

// The release last taken from the releases screen (not kept in estimating
// mode: the reader gives "" and the writer writes nothing).
std::string readlastlist();
void writelastlist(const std::string& value);
// The drive or folder last copied to or from.
std::string readlastcptf();
void writelastcptf(const std::string& value);
// The folder last imported from.
std::string readlastimpo();
void writelastimpo(const std::string& value);
// The control code last entered for the bar list export; written with its
// blanks.
std::string readcontrolcodelast();
void writecontrolcodelast(const std::string& value);
// The job last opened from the job master screen ("lastest.TXT" in
// estimating mode, "lastjob.TXT" otherwise).
std::string readlastjob();
void writelastjob(const std::string& value);
// The stock-and-lap table last chosen.
std::string readlaststklap();
void writelaststklap(const std::string& value);

// The value a last-used file holds: its first line, leading blanks
// skipped; a value in double quotes without them. A value holding commas
// (a folder name) comes back whole.
std::string lastusedvalue(const std::string& line);

}  // namespace datafiles
