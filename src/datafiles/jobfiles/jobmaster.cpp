/*
 * Keeps the job master, a file of fixed-size job records, and the queue of job updates waiting to
 * be merged into it. Reading and writing work as a pair: the writer stamps the record count into
 * the first and last record and reads it back, and the reader uses the same two counts to notice a
 * file caught halfway through a rewrite. A path noted as unreadable is afterwards refused by the
 * writers, so a failed read cannot lead to overwriting the file. Merging takes the queue first,
 * then reads, changes and saves the job master, and puts the records back if the save fails.
 */
#include "datafiles/jobfiles/jobmaster.h"

#include <cstdlib>

#include "app/startup/closing.h"
#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/recordfiles.h"
#include "platform/files/recordqueue.h"
#include "datafiles/records/zipmode.h"
#include "exchange/sqlmirror.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

// A record's count is believed only when this value stands in front of it.
constexpr int16_t markervalue = 2468;
// Offsets of filemarker and recordcount inside a record.
constexpr std::size_t markeroffset = 937;
// The count directly follows the two-byte marker. Both offsets are applied to raw bytes, so they
// must move with any change to the layout of Jobrecord.
constexpr std::size_t countoffset = 939;
constexpr std::size_t recordsize = Jobrecord::size;
// How long a reader keeps reading a file whose markers disagree, and how
// many times a writer writes again when it cannot read its markers back.
constexpr double consistentreadbound = 2.0;
constexpr int verifiedwritetries = 10;

const char* const crlf = "\r\n";

std::string repeat(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string datafolder(const std::string& drive) { return drive + "\\ZORVA97\\DATA\\"; }

// Just the first two characters are compared, so "F:" and "F:\SHOP" count as the same drive.
bool namesdatadrive(const std::string& drive) {
    return app::sametext(app::leftchars(drive, 2), app::leftchars(app::state().settings.datadrive, 2));
}

// A start of 86399 and a present time of 1 give -86398, corrected to 2 seconds. This holds for
// waits shorter than a day.
double secondssince(double start) {
    double elapsed = platform::clock().secondsSinceMidnight() - start;
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;  // passed midnight
}

// The question when the job master cannot be had; Yes ends the program.
void askquitjobfile(const std::string& drive) {
    const app::SettingsState& s = app::state().settings;
    std::string text;
    if (namesdatadrive(drive)) {
        text = std::string(app::state().core.modeestimating ? "Your Estimating Job File is not available"
                                                            : "Your RadAzudiv File is not available") +
               repeat(crlf, 3) + "Your Datadrive (line 2 of Setup preferences) is currently set to " +
               s.datadrive + repeat(crlf, 3) +
               "This Datadrive may be on a file server which is not working, or" + repeat(crlf, 2) +
               "Your 'mapping' to this Datadrive might be temporarily broken" + repeat(crlf, 2) +
               "You may need to be reestablish this 'mapping' to Datadrive " + s.datadrive +
               repeat(crlf, 3) + "It is suggested you now quit ZORVA 97 and investigate." +
               repeat(crlf, 2) + "Quit ZORVA 97?" + repeat(crlf, 2);
    } else {
        text = drive;
    }
    // Any answer but Yes returns to the caller, which has to cope with a job master it still does
    // not have.
    if (platform::msgbox(text, platform::vbYesNo + platform::vbCritical,
                         "Job File Not Available on Datadrive " + drive) == platform::vbYes)
        app::endprogram();
}

// Low byte first: the bytes A4 09 give 0x09A4, which is 2468. The caller must have checked that
// both bytes are there.
int16_t integerat(const std::string& bytes, std::size_t offset) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

// The record count the marker of a record holds, or `otherwise` when the
// record carries no marker (or the bytes do not reach it).
int16_t markedcount(const std::string& bytes, int32_t record, int16_t otherwise) {
    if (record < 1) return otherwise;
    // Records count from 1, so record 3 starts after two whole records.
    const std::size_t base = static_cast<std::size_t>(record - 1) * recordsize;
    if (bytes.size() < base + countoffset + 2) return otherwise;
    if (integerat(bytes, base + markeroffset) != markervalue) return otherwise;
    return integerat(bytes, base + countoffset);
}

// False when the first record's marker names a last record that the bytes
// do not hold, or that does not name itself: a file being rewritten in
// place, or cut short.
bool markersagree(const std::string& bytes) {
    const int32_t mc = markedcount(bytes, 1, 0);
    // A file without a marker has nothing to compare and passes.
    if (mc <= 0) return true;
    const std::size_t base = static_cast<std::size_t>(mc - 1) * recordsize;
    // A first record that says 50 in a file of 40 records fails here. Records beyond the marked
    // last one are allowed, as extendtofile can add some.
    if (bytes.size() < base + recordsize) return false;
    return integerat(bytes, base + countoffset) == mc;
}

// Records 1 to (whole records of the bytes), at least one.
std::vector<Jobrecord> decodejobs(const std::string& bytes) {
    // The division drops a partial record at the end. Element 0 of the array is unused, and empty
    // input still gives an array with one record.
    const int32_t count = static_cast<int32_t>(bytes.size() / recordsize);
    std::vector<Jobrecord> jobs;
    app::redim(jobs, count < 1 ? 1 : count);
    const std::string_view all(bytes);
    for (int32_t i = 1; i <= count; ++i) jobs[i].decode(all.substr((i - 1) * recordsize, recordsize));
    return jobs;
}

// Starts at element 1, so the unused element 0 never reaches the file and the length is exactly
// the upper bound times the record size.
std::string encodejobs(const std::vector<Jobrecord>& jobs) {
    std::string bytes;
    const int32_t n = app::ubound(jobs);
    bytes.reserve(static_cast<std::size_t>(n > 0 ? n : 0) * recordsize);
    for (int32_t i = 1; i <= n; ++i) bytes += jobs[i].encode();
    return bytes;
}

// The writer stamps only the first and last record. A marker left in a former last record would
// stay in the middle of the file once the array has grown.
void clearmarkers(std::vector<Jobrecord>& jobs) {
    for (Jobrecord& job : jobs) {
        job.filemarker = 0;
        job.recordcount = 0;
    }
}

// The daily ".BAK" copy, and the ".bac" copy when missing or more than a
// day older than the job master. A copy that fails is skipped.
void keepjobbackups(const std::string& path) {
    if (!copyablefile(path, maxrecordfilebytes)) return;
    // Cuts off the four characters of ".TXT", so the path must end in a three-letter extension.
    const std::string base = path.substr(0, path.size() - 4);
    keepdailybackup(path, base + ".BAK");
    const std::string bac = base + ".bac";
    try {
        // With the copy written 3 days ago and the job master 1 day ago the difference is 2, so
        // the copy is renewed; at a difference of 1 it is kept.
        if (!app::fileexists(bac) ||
            dayssincewritten(bac) - dayssincewritten(path) > 1)
            app::copyfileapi(path, bac, 0);
    } catch (const platform::Error&) {
    }
}

// The file never gets shorter: a shorter array takes blank records up to
// the file's record count.
void extendtofile(std::vector<Jobrecord>& jobs, const std::string& path) {
    if (!app::fileexists(path)) return;
    const int32_t length = app::filelength(path);
    // An array of 40 records and a file of 50 give an array of 50, with records 41 to 50 blank.
    if (length > app::ubound(jobs) * static_cast<int32_t>(recordsize))
        app::redimpreserve(jobs, length / static_cast<int32_t>(recordsize));
}

void reportqueuefailure(const std::string& path, const platform::Error& e) {
    platform::msgbox("The Job Master update queue " + path + " could not be read or written." +
                         repeat(crlf, 2) + e.what() + repeat(crlf, 2) +
                         "The queue was left as it is; the records in it stay there.",
                     platform::vbOKOnly + platform::vbExclamation, "Job Master Update Queue");
}

}  // namespace

// The estimating mode picks the file here, while the queue's path follows the flag its caller
// passes.
std::string radazudivpath(const std::string& drive) {
    return app::uppercase(datafolder(drive) +
                          (app::state().core.modeestimating ? "ejobmas.TXT" : "jobmas.TXT"));
}

std::string radazudivupdpath(bool jobmasterflag) {
    return app::uppercase(datafolder(app::state().settings.datadrive) +
                          (jobmasterflag ? "jobmas.UPD" : "ejobmas.UPD"));
}

// False covers both a missing and an unreadable file. A caller that must tell them apart, as the
// detailer import does, has to look for the file itself.
bool readradazudiv(std::vector<Jobrecord>& jobs) {
    bool found = false;
    try {
        readradazudivfile(jobs, app::state().settings.datadrive, found);
    } catch (const platform::Error&) {
        return false;
    }
    return found;
}

void readradazudivfile(std::vector<Jobrecord>& jobs, const std::string& drive, bool& found) {
    const app::SettingsState& s = app::state().settings;
    found = true;
    const std::string path = radazudivpath(drive);
    if (exchange::edbactive() && !s.edbreadflatfiles) {
        // A mirror that could not be read (its box said so) is never
        // written back over.
        if (exchange::EDBfgetahjoblst(jobs)) {
            notereadable(path);
        } else {
            found = false;
            leavefilealone(path);
        }
        return;
    }
    // A missing file on another drive is simply not found; the user is asked about the datadrive
    // alone.
    if (!namesdatadrive(drive) && !app::fileexists(path) && !app::fileexists(path + ".zip")) {
        found = false;
        return;
    }
    // In zip mode the job master may exist only as the path with ".zip" added, so a missing plain
    // file proves nothing and no question is asked.
    if (!s.zipmode) {
        if (!app::fileexists(path)) {
            found = false;
            askquitjobfile(drive);
            // Tested again because the file may have come back while the question was on the
            // screen.
            if (!app::fileexists(path)) {
                clearmarkers(jobs);
                return;
            }
        }
        // Copied before the read, so the backups hold the file as it was found.
        if ((!s.localcopymode && !s.edbinuse) || s.forceradazudivbackups) keepjobbackups(path);
    }

    // Copies are read as they come; the file itself is checked against its
    // markers, and one that stays inconsistent is never used.
    const bool checked = !s.zipmode && !s.localcopymode && !s.edbinuse;
    const double start = platform::clock().secondsSinceMidnight();
    std::string bytes;
    for (;;) {
        app::waitseconds(0.01f);
        try {
            bytes = readrecordfile(path);
            notereadable(path);
        } catch (const platform::Error& e) {
            // A job master that is there but cannot be read is left alone.
            if (app::fileexists(path)) {
                found = false;
                noteunreadablefile(path, "Job Master file", e);
                clearmarkers(jobs);
                return;
            }
            // The file has gone since it was last seen: the loop ends with no bytes, and the code
            // after it decides the outcome.
            bytes.clear();
            break;
        }
        app::waitseconds(0.01f);
        const std::string problem = recordfileproblem(bytes.size(), recordsize);
        if (!checked) {
            // Without the marker check a partial last record does not stop the read; the whole
            // records before it are used.
            if (!problem.empty()) keepdamagedfile(path, "Job Master file", problem);
            jobs = decodejobs(bytes);
            return;
        }
        // Both tests are needed: the markers can agree while a partial record follows the last
        // whole one.
        if (markersagree(bytes) && problem.empty()) {
            jobs = decodejobs(bytes);
            clearmarkers(jobs);
            return;
        }
        // Tested after a read, so the file is tried at least once, and a rewrite by another
        // station has up to two seconds to finish.
        if (secondssince(start) >= consistentreadbound) break;
        app::waitseconds(0.05f);
    }
    // A file still ending in a partial record is not one being rewritten
    // but a cut-off one: its whole records are used once a copy is kept.
    const std::string problem = recordfileproblem(bytes.size(), recordsize);
    // The whole records are used only if the damaged file could be copied first, since a later
    // save would replace the original.
    if (!problem.empty() && keepdamagedfile(path, "Job Master file", problem)) {
        jobs = decodejobs(bytes);
        clearmarkers(jobs);
        return;
    }
    found = false;
    // Asked when the size is in order but no usable read came in time; a partial record whose copy
    // failed ends without this question.
    if (problem.empty()) askquitjobfile(drive);
    clearmarkers(jobs);
}

void radazudivmarkercheck(const std::string& path, int32_t n, int16_t& count1, int16_t& countn,
                          bool checklast) {
    app::waitseconds(0.01f);
    const std::string bytes = app::retryfilestep([&] { return platform::readwholefile(path); });
    // Each count keeps the value passed in when its record has no marker. The writer passes 0,
    // which can never equal its n of at least 1.
    count1 = markedcount(bytes, 1, count1);
    if (checklast) countn = markedcount(bytes, n, countn);
    app::waitseconds(0.01f);
}

bool saveradazudiv(std::vector<Jobrecord>& jobs) {
    try {
        return writeradazudiv(jobs, app::state().settings.datadrive);
    } catch (const platform::Error&) {
        return false;
    }
}

namespace {

// The job master writer; with shorten the file takes the array's length
// even when it held more records.
bool writejobmaster(std::vector<Jobrecord>& jobs, const std::string& drive, bool shorten) {
    const app::SettingsState& s = app::state().settings;
    // The refusals come first, ahead of the mirror as well, so a read-only run or an unreadable
    // job master changes neither store.
    if (app::state().core.readonlysession) return false;
    const int32_t n = app::ubound(jobs);
    const std::string path = radazudivpath(drive);
    // A job master that could not be read (the user was told) is left alone.
    if (wasunreadable(path)) return false;
    if (exchange::edbactive()) {
        const bool stored = exchange::EDBfputahjoblst(jobs);
        // Without dual writing the mirror's answer is the result. With it the flat file is written
        // too, and the result comes from that write.
        if (!s.edbdualwrite) return stored;
    }
    if (!namesdatadrive(drive)) {
        try {
            app::makefolder(datafolder(drive));
        } catch (const platform::Error&) {
        }
    }
    // Must come before the stamping below, which needs elements 1 and n to exist.
    if (n < 1) return false;

    // With 50 records, records 1 and 50 both carry 50; with a single record both stamps fall on
    // the same one. This is what markersagree compares.
    jobs[1].filemarker = markervalue;
    jobs[1].recordcount = static_cast<int16_t>(n);
    jobs[n].filemarker = markervalue;
    jobs[n].recordcount = static_cast<int16_t>(n);

    try {
        for (int attempt = 1;; ++attempt) {
            // Repeated on each attempt, as another station may have made the file longer since.
            // The markers stay at the caller's n, so any added records follow the marked last one.
            if (!s.zipmode && !shorten) extendtofile(jobs, path);
            app::waitseconds(0.01f);
            const std::string bytes = encodejobs(jobs);
            bool seen = false;
            if (s.zipmode && zipfilekind(path, seen)) {
                // The zip layer has told the user of a failure.
                try {
                    std::string localpath;
                    zipspeedupsubjustbeforeput(path, bytes, localpath);
                    zipspeedupsubjustafterput(path, localpath);
                    return true;
                } catch (const platform::Error&) {
                    return false;
                }
            }
            if (s.localcopymode) {
                // This way, like the zip way above, returns without reading the markers back.
                writethroughlocalcopy(path, bytes);
                app::waitseconds(0.01f);
                return true;
            }
            app::retryfilestep([&] { platform::writewholefile(path, bytes); });
            app::waitseconds(0.01f);
            int16_t count1 = 0;
            int16_t countn = 0;
            radazudivmarkercheck(path, n, count1, countn, true);
            // If another station's 51 records landed over these 50, the first count reads 51 and
            // the file is written again.
            if (count1 == n && countn == n) return true;
            // Another writer replaced it meanwhile.
            if (attempt >= verifiedwritetries)
                throw platform::Error(platform::errPathFileAccess,
                                      "Another station keeps writing it at the same time.");
            app::waitseconds(0.05f);
        }
    } catch (const platform::Error& e) {
        // Also receives the error thrown after the tenth attempt, so giving up is reported like
        // any other failed write.
        reportwritefailure("Job Master file", path, e);
        return false;
    }
}

}  // namespace

bool writeradazudiv(std::vector<Jobrecord>& jobs, const std::string& drive) {
    return writejobmaster(jobs, drive, false);
}

// For an array from which records were removed: the ordinary save would fill the file up to its
// old record count with blank records.
bool saveradazudivshortened(std::vector<Jobrecord>& jobs) {
    try {
        return writejobmaster(jobs, app::state().settings.datadrive, true);
    } catch (const platform::Error&) {
        return false;
    }
}

// With deleteflag the queue is taken away, otherwise it is only read. An empty or failed queue
// leaves found and jobs as they were, so the caller must set found to false beforehand.
void readradazudivupd(std::vector<Jobrecord>& jobs, bool jobmasterflag, bool& found, bool deleteflag) {
    const std::string path = radazudivupdpath(jobmasterflag);
    std::string bytes;
    std::string taken;
    try {
        platform::checkqueuefile(path);
        const bool present = app::retryfilestep([&] {
            return deleteflag ? platform::queuetake(path, bytes, taken) : platform::queueread(path, bytes);
        });
        if (!present) return;
    } catch (const platform::Error& e) {
        reportqueuefailure(path, e);
        return;
    }
    found = true;
    jobs = decodejobs(bytes);
    // Deleted only after decoding. From then on jobs is what holds these records, and the caller
    // must see that they are not lost.
    if (!taken.empty()) app::deletefile(taken);
}

bool writeradazudivupd(const std::vector<Jobrecord>& jobs, bool jobmasterflag) {
    if (app::state().core.readonlysession) return false;
    const std::string path = radazudivupdpath(jobmasterflag);
    // Replaces the whole queue with the array, unlike appendradazudivupd, which leaves the records
    // already waiting.
    const std::string bytes = encodejobs(jobs);
    try {
        platform::checkqueuefile(path);
        app::retryfilestep([&] { platform::queueoverwrite(path, bytes); });
        return true;
    } catch (const platform::Error& e) {
        reportqueuefailure(path, e);
        return false;
    }
}

bool appendradazudivupd(const Jobrecord& job, bool jobmasterflag) {
    if (app::state().core.readonlysession) return false;
    const std::string path = radazudivupdpath(jobmasterflag);
    // Exactly one whole record is added, which keeps the queue divisible into records when
    // decodejobs cuts it up.
    const std::string record = job.encode();
    try {
        platform::checkqueuefile(path);
        app::retryfilestep([&] { platform::queueappend(path, record); });
        return true;
    } catch (const platform::Error& e) {
        reportqueuefailure(path, e);
        return false;
    }
}

// The flag picks the queue but the estimating mode picks the job master, so the two must match:
// the flag is true outside estimating mode.
void mergeradazudivupdates(bool jobmasterflag, bool& merged) {
    if (app::state().core.readonlysession) return;
    const std::string path = radazudivupdpath(jobmasterflag);
    std::string bytes;
    std::string taken;
    try {
        platform::checkqueuefile(path);
        // Taking the queue before reading the job master lets other stations go on queueing; what
        // they add meanwhile waits for the next merge.
        if (!app::retryfilestep([&] { return platform::queuetake(path, bytes, taken); })) return;
    } catch (const platform::Error& e) {
        reportqueuefailure(path, e);
        return;
    }
    const std::vector<Jobrecord> queued = decodejobs(bytes);

    std::vector<Jobrecord> jobs;
    bool written = false;
    if (readradazudiv(jobs)) {
        // Queue order matters: of two updates for one job the later overwrites the earlier. An
        // update whose job number is not in the job master adds no record.
        for (int32_t q = 1; q <= app::ubound(queued); ++q) {
            if (queued[q].Jobnumber.isblank()) continue;
            for (int32_t j = 1; j <= app::ubound(jobs); ++j) {
                if (app::sametext(jobs[j].Jobnumber.raw(), queued[q].Jobnumber.raw())) {
                    jobs[j] = queued[q];
                    merged = true;
                    break;
                }
            }
        }
        written = saveradazudiv(jobs);
    }
    if (!written) {
        // Not merged: the records go back ahead of any queued since.
        merged = false;
        try {
            app::retryfilestep([&] { platform::queueprepend(path, bytes); });
        } catch (const platform::Error& e) {
            // They stay in the taken file, which is kept.
            reportqueuefailure(taken, e);
            return;
        }
    }
    // Reached once the records are either saved in the job master or back in the queue, so the
    // taken file is no longer needed.
    app::deletefile(taken);
}

// Changes the totals of one job in the file as it stands now, so the other records keep what is on
// file. When done stays false the caller still has to save the totals another way.
void rewritejobtotals(const Jobrecord& job, int32_t recordnumber, bool& done) {
    if (app::state().core.readonlysession) return;
    done = false;
    if (app::state().settings.zipmode || job.Jobnumber.isblank()) return;
    const std::string path = radazudivpath(app::state().settings.datadrive);
    if (wasunreadable(path)) return;
    try {
        std::string bytes = app::retryfilestep([&] { return platform::readwholefile(path, maxrecordfilebytes); });
        const int32_t count = static_cast<int32_t>(bytes.size() / recordsize);
        if (recordnumber < 1 || recordnumber > count) return;
        const std::size_t at = static_cast<std::size_t>(recordnumber - 1) * recordsize;
        Jobrecord onfile;
        onfile.decode(std::string_view(bytes).substr(at, recordsize));
        // The record number comes from the caller's earlier read and the file may have been
        // rearranged since. Number and name must both match, or another job would get these
        // totals.
        if (!app::sametext(onfile.Jobnumber.raw(), job.Jobnumber.raw()) ||
            !app::sametext(onfile.Jobname.raw(), job.Jobname.raw()))
            return;
        // Only the totals are carried over; the rest stays as on file, including the marker and
        // count if this is the first or last record.
        onfile.totals = job.totals;
        bytes.replace(at, recordsize, onfile.encode());
        // The whole file is replaced, so a reader never meets half a record.
        app::retryfilestep([&] { platform::writewholefile(path, bytes); });
        done = true;
    } catch (const platform::Error&) {
        // The caller rewrites the whole job master instead.
    }
}

// Keeps the first record of each job number and closes the gaps: A, blank, B, A becomes A, B. The
// array can get shorter, so the file shrinks only through saveradazudivshortened.
void removeduplicatejobs(std::vector<Jobrecord>& jobs) {
    int32_t h = 0;
    for (int32_t i = app::ubound(jobs); i >= 1; --i) {
        if (!jobs[i].Jobnumber.isblank()) {
            h = i;
            break;
        }
    }
    for (int32_t c = 1; c <= h; ++c) {
        if (jobs[c].Jobnumber.isblank()) continue;
        for (int32_t g = c + 1; g <= h; ++g) {
            // Blanking the number marks the record for removal, and the outer loop then skips it.
            if (app::sametext(jobs[g].Jobnumber.raw(), jobs[c].Jobnumber.raw())) jobs[g].Jobnumber = "";
        }
    }
    // Starts with the unused element 0, so the first record kept lands at index 1.
    std::vector<Jobrecord> kept(1);
    for (int32_t i = 1; i <= h; ++i) {
        if (!jobs[i].Jobnumber.isblank()) kept.push_back(jobs[i]);
    }
    // If no job number is filled in, the array is left as it was and not replaced by an empty one.
    if (kept.size() > 1) jobs = std::move(kept);
}

}  // namespace datafiles
