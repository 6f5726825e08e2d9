#pragma once
// The job-tracker web client: when the tracker is in use (settings line
// 480), a saved bar list's lines and changed job totals are sent to it as
// well; jobs that could not be sent while its login failed wait in the
// pending list for a later bulk update.
//
// Not connected in this build: nothing is sent and the status is empty.
#include <string>
#include <vector>

namespace datafiles {
struct Barline;
struct Jobrecord;
struct Releaserecord;
}  // namespace datafiles

namespace exchange {

// Replaces the release's bar lines (from 1) on the tracker; the status text
// of the exchange.
std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines,
                           const datafiles::Releaserecord& release, const datafiles::Jobrecord& job);

// Creates or updates the job on the tracker; the status text of the
// exchange.
std::string jtmsendjob(const datafiles::Jobrecord& job, std::string& status);

// Creates or updates the release of the job on the tracker; the status
// text of the exchange.
std::string jtmsendrelease(const datafiles::Releaserecord& release, const datafiles::Jobrecord& job);

// The tracker's upkeep (pending documents, delivery dates changed on its
// side); nothing while the tracker is not in use.
void jtmperiodicupdate();

// Deletes the job (wholejob) or the release of the job on the tracker; the
// response text. A blank job or release number, or no login token (never
// had in this build), sounds the alert and tells the user that nothing was
// sent.
std::string jtmdeletejobrelease(const std::string& releasenumber, const std::string& jobnumber, bool wholejob);

// The pending list "\ZORVA97\DATA\JOBTRACKER\QRNjobspending.txt" on the
// data drive, one job number a line.
std::string jtmpendinglistpath();
// Appends the job number as one line to the pending list, making the file
// and its folder when missing. A step that keeps failing goes to the caller
// (platform::Error) and leaves the list as it was.
void jtmaddpendingjob(const std::string& jobnumber);

}  // namespace exchange
