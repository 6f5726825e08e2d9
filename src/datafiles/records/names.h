#pragma once
// Names of releases and bar-list files, and the pieces of a path.
//
// A release is named by its job number and its release together ("1234-1"
// by default); settings lines 304, 243 and 86 switch to names in which the
// release follows a job number of 4, 5 or 3 characters. Its bar-list files
// are named after it: ".DAT" for production and estimating bar lists, ".DET"
// for detailing files. The two routines that take such names apart test the
// three settings in different orders, so with two of them on at once they
// disagree on the job number's length; callers rely on each as it is.
//
// None of the name routines changes its input or touches a file, except
// runidinputpath, which makes its folder.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// The release part of a release name.
std::string releasesuffix(const std::string& releasename);
// The job-number part of a bar-list path or name.
std::string barlistjobpart(const std::string& path);

// The text after the last backslash or colon; the whole path when it has
// neither or ends in one.
std::string filenameonly(const std::string& path);
// filenameonly cut before its first full stop, when that is not its first
// character (A.B.DAT gives A).
std::string filenamenoextension(const std::string& path);
// The folder of a path with its final backslash, upper-cased and trimmed;
// empty for a bare file name or a path ending in a backslash.
std::string folderofpath(const std::string& path);
// filenameonly upper-cased, without ".DAT".
std::string barlistname(const std::string& path);
// filenameonly upper-cased, without ".DAT" and ".DET".
std::string barlistbasename(const std::string& path);

// The folder of the run-id record files on the data drive.
std::string osrunidfolder();
// The record file of a run id (the folder is made when missing).
std::string runidinputpath(const std::string& runid);

// Copies a production bar-list file onto the detailing file of the same
// name (the path with ".DAT" in place of ".DET", onto the path with ".DET"
// in place of ".DAT"), replacing it. A copy that keeps failing is given up
// after the file routines' bound with a message; false then.
bool barlistaltext(const std::string& path);

// True when any line of the bar list at the path is tagged (its F field is
// "T"); a missing or unreadable list has no tagged line.
bool barlisthastaggedlines(const std::string& path);

// With smooth-bar diameters on (settings line 41), every line whose size
// names a smooth bar 2S to 12S takes that bar's diameter text. Lines from
// index 1; element 0 is not a line.
void translatesmoothsizes(std::vector<Barline>& lines);

}  // namespace datafiles
