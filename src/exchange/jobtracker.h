#pragma once
// The job-tracker web client: the login and its token, the requests, and
// the uploads that keep the service's copy of jobs, releases and bar lists
// in step. Every request is synchronous; a request the service does not
// answer, or answers with an error status, is told once (until it answers
// again) and never taken for a reply. A record is created only when the
// service said it does not have it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/records/recordtypes.h"

namespace exchange {

class Jtmchange;

// Makes sure a token is held (app::exchangestate().jtmauthorization): logs
// in when none is, the wait shown in the program's wait box, which can
// give it up. A login that fails is told as what it was (no answer, a
// refused password, an error status, a reply without a token), then asks
// whether to quit; No switches the tracker off for the run, the changes
// then waiting on the pending list for the next login.
void jtmlogin();

// GET of a complete address, a document's (of the job and release given,
// both blank for a mill certificate); a blank job number refuses unless
// the address is a mill certificate's. A refusal is an empty text; a
// service that did not answer, or whose reply is neither "not found" nor
// the record asked (told once, jtmrequest, jtmreplyholds), no text at all.
std::optional<std::string> jtmget(const std::string& url, const std::string& jobnumber,
                                  const std::string& releasenumber);
// GET of "jobs/<job>"; the reply as for jtmget.
std::optional<std::string> jtmgetjob(const std::string& jobnumber);
// GET of "releases/<job>/<release>"; the reply as for jtmget.
std::optional<std::string> jtmgetrelease(const std::string& releasenumber, const std::string& jobnumber);
// Deletes the job (wholejob) or the release of the job on the tracker; the
// reply text. A blank job or release number, or no login token, sounds the
// alert and tells the user that nothing was sent.
// The deletion's change line (change) is listed by the caller, else here.
std::string jtmdeletejobrelease(const std::string& releasenumber, const std::string& jobnumber, bool wholejob,
                                Jtmchange* change = nullptr);

// The JSON bodies of a job and of a release of a job.
std::string jobjson(const datafiles::Jobrecord& job);
std::string releasejson(const datafiles::Releaserecord& release, const std::string& jobnumber);

// A value of a body: double quotes removed, trimmed, in UTF-8 for the
// JSON library, which escapes what it must when the body is written (and
// the body is turned back into the program's Windows-1252, which the
// request sends as UTF-8).
std::string jtmjsontext(const std::string& text);
// A number or key of an address, percent-encoded.
std::string jtmpathpart(const std::string& text);

// Creates (POST) or updates (PUT) the job on the tracker; the reply text.
// The job's change line (change, Jtmchange) is listed by the caller before
// it saved the job, else here before the first request.
std::string jtmsendjob(const datafiles::Jobrecord& job, Jtmchange* change = nullptr);
// Creates or updates the release of the job on the tracker; the reply
// text. The change line as for jtmsendjob: the job's, which goes again
// with all its releases.
std::string jtmsendrelease(const datafiles::Releaserecord& release, const datafiles::Jobrecord& job,
                           Jtmchange* change = nullptr);

// Replaces the release's bar lines (from 1) on the tracker: DELETE, then
// POST of them all; the reply text, "" when nothing was sent (always in the
// CAD edition).
std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines,
                           const datafiles::Releaserecord& release, const datafiles::Jobrecord& job);

// One bar line as the tracker keeps it ("" while the tracker is not in use).
std::string barlinejson(const datafiles::Barline& line);
// A length of the line as text: index 0 the given length (tag or cut),
// 1 to 12 that bend dimension with its callout and field-bend mark.
std::string barlinedimstext(int index, const datafiles::Barline& line, int32_t length);

// Sends every job of the pending list (job, releases, bar lines) in bar-
// listing mode, reports the time taken and deletes the list; nothing
// without the list. The list is taken away whole first (another station's
// line queued meanwhile starts a new one); each job goes once however many
// lines it has, and what could not be sent goes back, one line each, ahead
// of what was queued meanwhile.
void jtmcreatedatabase();

// The tracker's upkeep: the pending documents, then (at most once in five
// seconds) the delivery dates changed on its side. Nothing while the
// tracker is not in use or before a token was obtained in the run.
void jtmperiodicupdate();
// Brings the delivery dates changed on the service since the last check
// into the jobs' release files, and stamps the check-date file when all
// went in. A job whose releases are open (here or at another station)
// waits for a later check.
void jtmupdatedeliverydates();

// Uploads one PDF to the resource path (POST when the service does not
// know it yet, PUT otherwise); the reply text, "" when refused or failed.
std::string jtmuploaddocument(const std::string& file, const std::string& path, const std::string& job,
                              const std::string& release);
// Uploads and archives the PDFs of the three pending folders. A PDF stays
// for a later scan while it could not be archived or the service did not
// answer.
void jtmuploadpdffolders();

// Reads (get) the file's last-write time as a local date value, or sets
// its times to now; a file that is not there is left alone.
void filetimegetset(const std::string& path, double& time, bool get);
// The local zone's bias (universal = local + bias) in minutes, or rounded
// to whole hours; daylight saving included when asked and in force.
int32_t timezonebias(bool inhours, bool withdaylight);

// The pending list "\ZORVA97\DATA\JOBTRACKER\QRNjobspending.txt" on the
// data drive, one change a line: a job number, or for a deletion "DELETE",
// tab, job, tab, release (empty for a whole job); a line the program
// writes ends in a tab and the mark of its change (jtmpendingentry).
std::string jtmpendinglistpath();
// Lists a change of the job that waits for the job tracker (its login
// failed in the run): its line stays until the list is sent. A list that
// cannot be written is told.
void jtmaddpendingjob(const std::string& jobnumber);
// A deletion waiting the same way.
void jtmqueuedeletion(const std::string& jobnumber, const std::string& releasenumber);
// The pending list's line of that deletion, without its mark.
std::string jtmdeletionline(const std::string& jobnumber, const std::string& releasenumber);
// The change a line of the pending list stands for: the line without its
// mark (a line of a list written by hand has none).
std::string jtmpendingentry(const std::string& line);

// A change's own line on the pending list, with a mark no other change
// has, written before the change is saved or sent, so that a kill, a crash
// or an end at any point leaves it waiting. taken() takes that line, and
// no other, off once the service took the change (none when a station
// sending the list took it meanwhile: the list answers for it then);
// failed() leaves it, or lists it again when such a station took it (that
// station may have sent the job as it was before this change was saved).
// A line left by neither (a refused login, an end) stays. A list that
// cannot be written is told, and the change goes on: saved, and sent.
// While the list itself is being sent nothing is listed: the list holds
// its lines.
class Jtmchange {
public:
    explicit Jtmchange(const std::string& entry);
    void taken();
    void failed();
    Jtmchange(const Jtmchange&) = delete;
    Jtmchange& operator=(const Jtmchange&) = delete;

private:
    std::string entry_;
    // The line with its mark; empty while the list is being sent.
    std::string line_;
    bool listed_ = false;
};

// The requests made for one change (a row of the job master or releases
// screen, a deletion, the upkeep, the sending of the pending list): once
// one of them goes unanswered, the round's other requests are not tried
// but fail at once, so that a silent service costs one wait, not one a
// request. A round opened inside another joins it.
class Jtmround {
public:
    Jtmround();
    ~Jtmround();
    Jtmround(const Jtmround&) = delete;
    Jtmround& operator=(const Jtmround&) = delete;
};

}  // namespace exchange

namespace exchange {

// The folder of the releases' tag-number lists on the data drive.
std::string jtmtagnumbersfolder();
// Standard Base64 ("=" padding, one line).
std::string bytestobase64(const std::string& bytes);
// The tag object of one line of a tag-number list ("" while the tracker is
// not in use).
std::string tagjson(const std::string& line);
// The tags array of lines 1 to the last ("" in the CAD edition or with no
// line). Release and job are not used.
std::string tagsjson(const std::vector<std::string>& lines, const std::string& release, const std::string& job);
// The body of a document upload; a load list also carries its tags, and a
// load list without a tag-number list gets "".
std::string loadlistjson(const std::string& release, const std::string& job, const std::string& path,
                         const std::string& documentdata);

}  // namespace exchange
