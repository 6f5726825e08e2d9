#include "datafiles/jobfiles/barlistfiles.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/names.h"
#include "datafiles/records/readcopy.h"
#include "datafiles/records/recordfiles.h"  // writethroughlocalcopy
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/jobtracker.h"
#include "exchange/sqlmirror.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

constexpr std::size_t linesize = Barline::size;

const std::string barlistsfolder = "\\ZORVA97\\DATA\\BARLISTS\\";
const std::string estimatefolder = "\\ZORVA97\\DATA\\ESTIMATE\\";
const std::string detbackfolder = "\\ZORVA97\\DATA\\DETBACK\\";
const std::string filekind = "bar list";
// The title area, and the word every title of the program's files starts with.
constexpr std::size_t titlesize = barlistjoboffset;
constexpr std::string_view titleword = "ZORVA9X";

bool readonly() { return app::state().core.readonlysession; }

// The SQL mirror takes the place of the file for readers.
bool mirrorreads() {
    return exchange::edbactive() && !app::state().settings.edbreadflatfiles;
}

// A bar list the mirror could not give (its box said so) is never written
// back over the stored one.
void notemirrorread(const std::string& path, bool read) {
    if (read)
        notereadable(path);
    else
        leavefilealone(path);
}

// A mirror write that failed with no file written fails the save; what
// could not be read is not saved over.
void mirrorwritten(bool stored) {
    if (!stored && !app::state().settings.edbdualwrite)
        throw platform::Error(3146, "The database did not store the bar list.");
}
void mirrorwritable(const std::string& path) {
    if (wasunreadable(app::trimnulls(path)))
        throw platform::Error(platform::errPermissionDenied,
                              "The bar list could not be read, so it is not saved over.");
}

// The format word at the start of every file.
std::string formatword() {
    return app::state().core.modeestimating ? "ZORVA9XESTMODE" : "ZORVA9X";
}

uint8_t* at(std::string& bytes, std::size_t offset) {
    return reinterpret_cast<uint8_t*>(bytes.data()) + offset;
}

// Bytes read from a file, into a buffer that the read itself fills.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};

[[noreturn]] void refuseread(const std::string& path, const std::string& why) {
    throw platform::Error(platform::errPathFileAccess,
                          "Path/File access error: Cannot read " + path + " (" + why + ")");
}

// Up to count bytes from the start of the file (fewer when it is shorter).
// Only a regular file is opened: a FIFO or a device under a bar list's
// name would block the read or never end it. That is refused at once, as
// waiting does not change it.
FileBytes readfront(const std::string& path, std::size_t count) {
    if (platform::pathexists(path) && !platform::isfile(path)) refuseread(path, "it is not a regular file");
    return app::retryfilestep([&] {
        errno = 0;
        std::ifstream in(platform::hostpath(path), std::ios::binary);
        if (!in) throw platform::oserror(errno ? errno : ENOENT, "Cannot read", path);
        FileBytes bytes{std::make_unique_for_overwrite<char[]>(count), 0};
        in.read(bytes.data.get(), static_cast<std::streamsize>(count));
        if (in.bad()) throw platform::oserror(errno ? errno : EIO, "Cannot read", path);
        bytes.size = static_cast<std::size_t>(in.gcount());
        return bytes;
    });
}

int64_t lengthof(const std::string& path) {
    return app::retryfilestep([&] { return platform::filesize(path); });
}

// The whole file; one longer than any bar list is refused unread.
FileBytes readwhole(const std::string& path) {
    const int64_t length = lengthof(path);
    if (length > maxbarlistbytes)
        refuseread(path, std::to_string(length) + " bytes, more than a bar list can hold");
    return readfront(path, static_cast<std::size_t>(length));
}

// The problem text of a damaged file, with the backups the user may go
// back to.
std::string damagetext(const std::string& path, const std::string& problem) {
    const std::vector<std::string> backups = barlistbackups(path);
    if (backups.empty()) return problem + "; no backup copy of it was found";
    std::string text = problem + "; its backup copies: ";
    for (std::size_t i = 0; i < backups.size(); ++i) text += (i ? ", " : "") + backups[i];
    return text;
}

// Before a writer replaces an existing file: a file that could not be read
// in this run is left alone, and a damaged one is first kept beside it
// (the user is told); when it cannot be kept it is left alone too.
void guardexisting(const std::string& path, std::string_view header, int64_t length) {
    const std::string problem = barlistdamage(header, length);
    if (!problem.empty()) {
        if (keepdamagedfile(path, filekind, damagetext(path, problem))) return;
        throw platform::Error(platform::errPathFileAccess,
                              "The bar list " + path +
                                  " is damaged and no copy of it could be kept, so it was not written over.");
    }
    if (wasunreadable(path))
        throw platform::Error(platform::errPathFileAccess, "The bar list " + path +
                                                               " could not be read, so it was not written over.");
}

// The header area of the file as it stands, zero bytes where it has none:
// the bytes the records do not cover are carried over into the new file.
// An existing file is guarded first (guardexisting).
std::string existingheader(const std::string& path) {
    std::string header;
    if (app::fileexists(path)) {
        header = readfront(path, barlistheadersize).view();
        guardexisting(path, header, lengthof(path));
    }
    header.resize(barlistheadersize, '\0');
    return header;
}

// The job and release records of a header; bytes the file lacks read as 0.
void decodeheader(std::string_view bytes, Jobrecord& job, Releaserecord& release) {
    std::string header(bytes.substr(0, barlistheadersize));
    header.resize(barlistheadersize, '\0');
    const std::string_view view(header);
    job.decode(view.substr(barlistjoboffset, Jobrecord::size));
    release.decode(view.substr(barlistreleaseoffset, Releaserecord::size));
    upgradereleaserecord(release);
}

// The file at path read through its read copy (local-copy mode), the copy
// deleted afterwards: its first count bytes, or all of it.
constexpr std::size_t wholefile = static_cast<std::size_t>(-1);
FileBytes readviacopy(const std::string& path, std::size_t count) {
    const std::string copy = zipreadcopy(path, false);
    FileBytes bytes;
    try {
        bytes = count == wholefile ? readwhole(copy) : readfront(copy, count);
    } catch (const platform::Error&) {
        if (copy != path) app::deletefile(copy);
        throw;
    }
    if (copy != path) app::deletefile(copy);
    return bytes;
}

// Lines (from 1) appended to the header bytes, the file's whole contents.
void appendlines(std::string& bytes, const std::vector<Barline>& lines) {
    const std::size_t start = bytes.size();
    const int32_t n = app::ubound(lines);
    bytes.resize(start + static_cast<std::size_t>(n) * linesize);
    for (int32_t i = 1; i <= n; ++i)
        lines[i].encode(at(bytes, start + static_cast<std::size_t>(i - 1) * linesize));
}

// The progress markers of the whole-file writer under debugtrace.
void trace(const char* marker) {
    if (app::state().settings.debugtrace) platform::msgbox(marker);
}

// Replaces the file with bytes, retrying; under debugtrace each failure is
// shown before it is retried.
void replacefile(const std::string& path, const std::string& bytes, bool throughlocalcopy) {
    app::retryfilestep([&] {
        try {
            if (throughlocalcopy) writethroughlocalcopy(path, bytes);
            else platform::writewholefile(path, bytes);
        } catch (const platform::Error&) {
            trace("error berror");
            throw;
        }
    });
}

// The lines of a whole file's bytes into lines, re-dimensioned to them (one
// blank line when none). Every element is either decoded whole or cleared,
// so the array's old records need no clearing first.
void decodelines(std::string_view bytes, std::vector<Barline>& lines) {
    const int32_t n = bytes.size() > barlistheadersize
                          ? static_cast<int32_t>((bytes.size() - barlistheadersize) / linesize)
                          : 0;
    lines.resize(static_cast<std::size_t>(n < 1 ? 1 : n) + 1);
    lines[0].clear();
    if (n < 1) lines[1].clear();
    for (int32_t i = 1; i <= n; ++i)
        lines[i].decode(bytes.substr(barlistheadersize + static_cast<std::size_t>(i - 1) * linesize,
                                    linesize));
}

// A whole read of the file for a reader that loads it: a file that cannot
// be read is noted, so that no writer puts what is in memory over it.
FileBytes readforloading(const std::string& path) {
    try {
        FileBytes bytes = readviacopy(path, wholefile);
        notereadable(path);
        return bytes;
    } catch (const platform::Error& e) {
        noteunreadablefile(path, filekind, e);
        throw;
    }
}

bool hascontrolbytes(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte > 0 && byte < 0x20) || byte == 0x7f) return true;
    }
    return false;
}

}  // namespace

std::string barlistdamage(std::string_view header, std::int64_t length) {
    if (length < static_cast<int64_t>(barlistheadersize) ||
        (length - static_cast<int64_t>(barlistheadersize)) % static_cast<int64_t>(linesize) != 0)
        return "its length of " + std::to_string(length) +
               " bytes is not 3000 bytes of header and a whole number of 500-byte lines";
    const std::string_view title = header.substr(0, titlesize);
    const bool titled = title.starts_with(titleword) || title.find_first_not_of('\0') == std::string_view::npos;
    const std::string_view job = header.substr(std::min(header.size(), barlistjoboffset));
    const std::string_view release = header.substr(std::min(header.size(), barlistreleaseoffset));
    // The job number starts the job record; the release number lies at 0
    // of the release record (older form) and at 638.
    constexpr std::size_t releasenumberat = 638;
    const bool numbers = !hascontrolbytes(job.substr(0, decltype(Jobrecord::Jobnumber)::width)) &&
                         !hascontrolbytes(release.substr(0, decltype(Releaserecord::relno8)::width)) &&
                         !hascontrolbytes(release.substr(std::min(release.size(), releasenumberat),
                                                         decltype(Releaserecord::Releasenumber)::width));
    if (!titled || !numbers) return "its first 3000 bytes are not the header of a bar list";
    return "";
}

std::vector<std::string> barlistbackups(const std::string& path) {
    const std::string file = app::uppercase(app::trimnulls(path));
    std::vector<std::string> candidates;
    const bool det = file.ends_with(".DET");
    if (det || file.ends_with(".DAT")) candidates.push_back(file.substr(0, file.size() - 1) + "K");
    if (det) {
        const std::string folder = app::state().settings.datadrive + detbackfolder;
        for (const char* tag : {"1", "2", "3"}) candidates.push_back(folder + filenameonly(file) + tag);
    }
    std::vector<std::string> found;
    for (const std::string& candidate : candidates)
        if (app::fileexists(candidate)) found.push_back(candidate);
    return found;
}

bool checkbarlistfile(const std::string& path) {
    const std::string file = app::trimnulls(path);
    if (mirrorreads() || !app::fileexists(file)) return true;
    std::string header;
    int64_t length = 0;
    try {
        header = readfront(file, barlistheadersize).view();
        length = lengthof(file);
    } catch (const platform::Error&) {
        return true;  // the read that follows tells
    }
    const std::string problem = barlistdamage(header, length);
    return problem.empty() || keepdamagedfile(file, filekind, damagetext(file, problem));
}

std::string barlistpath(const std::string& name) {
    const std::string trimmed = app::trimnulls(name);
    if (trimmed.find(':') != std::string::npos) return app::uppercase(trimmed);

    const app::State& st = app::state();
    std::string folder;
    if (st.core.modeestimating) {
        folder = st.settings.datadrive + estimatefolder;
        try {
            app::makefolder(folder);
        } catch (const platform::Error&) {
            // Reading or writing the file will tell.
        }
    } else {
        folder = st.settings.datadrive + barlistsfolder;
    }
    std::string path = folder + trimmed;
    if (trimmed.find('.') == std::string::npos)
        path += (st.core.cadedition || st.core.modedetailing) ? ".DET" : ".DAT";
    return app::uppercase(app::trimnulls(path));
}

std::string barlistpathext(const std::string& name) {
    return app::replacetext(app::uppercase(app::trimnulls(barlistpath(name))), ".DAT", ".ORQ");
}

bool barlistsreadfrommirror() { return mirrorreads(); }

void readbarlist(const std::string& name, std::vector<Barline>& lines) {
    app::CoreState& core = app::state().core;
    const std::string path = barlistpath(name);
    if (mirrorreads()) {
        const bool heads = exchange::EDBfgetahbarlstheaderonly(path, core.currentjob, core.currentrelease);
        notemirrorread(path, exchange::EDBfgetahbarlst(path, lines) && heads);
        return;
    }
    if (app::fileexists(path)) {
        const FileBytes bytes = readforloading(path);
        decodeheader(bytes.view(), core.currentjob, core.currentrelease);
        decodelines(bytes.view(), lines);
    }
    translatesmoothsizes(lines);
}

void readbarlistlines(const std::string& name, std::vector<Barline>& lines, bool fileonly) {
    if (!fileonly && mirrorreads()) {
        notemirrorread(barlistpath(name), exchange::EDBfgetahbarlst(name, lines));
        return;
    }
    const std::string path = barlistpath(name);
    if (app::fileexists(path)) decodelines(readforloading(path).view(), lines);
    translatesmoothsizes(lines);
}

void readbarlistheads(const std::string& name, Jobrecord& job, Releaserecord& release,
                      bool fileonly) {
    const std::string path = barlistpath(name);
    if (!fileonly && mirrorreads()) {
        exchange::EDBfgetahbarlstheaderonly(path, job, release);
        return;
    }
    if (app::fileexists(path)) decodeheader(readviacopy(path, barlistheadersize).view(), job, release);
}

void readbarlistheads2(const std::string& path, Jobrecord& job, Releaserecord& release) {
    if (mirrorreads()) {
        exchange::EDBfgetahbarlstheaderonly(path, job, release);
        return;
    }
    if (app::fileexists(path)) decodeheader(readfront(path, barlistheadersize).view(), job, release);
}

std::string barlistjobnumber(const std::string& name) {
    Jobrecord job;
    Releaserecord release;
    readbarlistheads2(barlistpath(name), job, release);
    return job.Jobnumber.text();
}

std::string barlistjobname(const std::string& name) {
    Jobrecord job;
    Releaserecord release;
    readbarlistheads2(barlistpath(name), job, release);
    return job.Jobname.text();
}

std::string barlisttitle(const std::string& path) {
    Jobrecord job;
    Releaserecord release;
    readbarlistheads2(path, job, release);
    return release.Materialusage.text();
}

int32_t barlistlinecount(const std::string& name) {
    const std::string path = barlistpath(name);
    if (!app::fileexists(path)) return 0;
    const int32_t length = app::filelength(path);
    if (length <= static_cast<int32_t>(barlistheadersize)) return 0;
    return (length - static_cast<int32_t>(barlistheadersize)) / static_cast<int32_t>(linesize);
}

void gatherbarlistlines(const std::vector<std::string>& names, std::vector<Barline>& lines,
                        int32_t& count) {
    app::redim(lines, 1);
    count = 0;
    for (int32_t i = 1; i <= app::ubound(names); ++i) {
        if (app::isblank(app::trimnulls(names[i]))) continue;
        // A fresh work array, so that a missing file adds nothing rather
        // than the previous file's lines again.
        std::vector<Barline> work;
        readbarlist(barlistpath(filenameonly(names[i])), work);
        for (int32_t j = 1; j <= app::ubound(work); ++j) {
            if (bending::islineblank(work[j])) continue;
            ++count;
            if (count > 1) app::redimpreserve(lines, count);
            lines[count] = work[j];
        }
    }
}

std::string barlistfilebytes(const std::string& path, const std::vector<Barline>& lines, const Jobrecord& job,
                             Releaserecord& release, bool traced) {
    auto marker = [traced](const char* text) {
        if (traced) trace(text);
    };
    std::string bytes = existingheader(app::trimnulls(path));
    marker("b3");
    marker("b4");
    const std::string word = formatword();
    bytes.replace(0, word.size(), word);
    marker("b5");
    job.encode(at(bytes, barlistjoboffset));
    marker("b6");
    upgradereleaserecord(release);
    marker("b7");
    release.encode(at(bytes, barlistreleaseoffset));
    marker("b8");
    marker("b9");
    appendlines(bytes, lines);
    return bytes;
}

void writebarlist(const std::string& path, const std::vector<Barline>& lines, bool fileonly) {
    app::CoreState& core = app::state().core;
    writebarlist(path, lines, fileonly, core.currentjob, core.currentrelease);
}

void writebarlist(const std::string& path, const std::vector<Barline>& lines, bool fileonly,
                  const Jobrecord& job, Releaserecord& release) {
    if (readonly()) return;
    const app::SettingsState& s = app::state().settings;
    if (s.jtmusing) exchange::jtmsendbarlist(lines, release, job);
    if (!fileonly && exchange::edbactive()) {
        mirrorwritable(path);
        const bool heads = exchange::EDBfputahbarlstheaderonly(path, job, release);
        mirrorwritten(exchange::EDBfputahbarlst(path, lines) && heads);
        if (!s.edbdualwrite) return;
    }

    trace("b1");
    trace("b2");
    const std::string file = app::trimnulls(path);
    const std::string bytes = barlistfilebytes(file, lines, job, release, true);
    trace("b10");
    replacefile(file, bytes, s.localcopymode);
    trace("b11");
    trace("b12");
}

void writebarlistheads(const std::string& path, const Jobrecord& job, Releaserecord& release) {
    if (readonly()) return;
    if (exchange::edbactive()) {
        mirrorwritable(path);
        mirrorwritten(exchange::EDBfputahbarlstheaderonly(path, job, release));
        if (!app::state().settings.edbdualwrite) return;
    }
    const std::string file = app::trimnulls(path);
    // The header writer never creates a file.
    if (!app::fileexists(file)) return;

    std::string bytes(readwhole(file).view());
    guardexisting(file, bytes, static_cast<int64_t>(bytes.size()));
    // A damaged file, kept by now, becomes a bar list again: a short header
    // is filled out with zero bytes and a cut-off last line goes.
    bytes.resize(bytes.size() < barlistheadersize
                     ? barlistheadersize
                     : barlistheadersize + (bytes.size() - barlistheadersize) / linesize * linesize,
                 '\0');
    int64_t weight = 0;
    for (int j = 1; j <= 4; ++j) weight += release.totals(20, j);
    const std::string title = formatword() + "   WT = " + std::to_string(weight) + std::string(10, ' ');
    bytes.replace(0, title.size(), title);
    job.encode(at(bytes, barlistjoboffset));
    upgradereleaserecord(release);
    release.encode(at(bytes, barlistreleaseoffset));
    replacefile(file, bytes, false);
}

void updatebarlistheads(const Jobrecord& job, Releaserecord& release) {
    const std::string name = app::cleanfilename(release.Releasenumber.text());
    if (app::isblank(name)) return;
    const std::string path = app::uppercase(app::trimnulls(barlistpath(name)));
    writebarlistheads(path, job, release);
    const std::string twin = path.find(".DAT") != std::string::npos
                                 ? app::replacetext(path, ".DAT", ".DET")
                                 : app::replacetext(path, ".DET", ".DAT");
    writebarlistheads(twin, job, release);
}

namespace {

// The lines into the mirror and, unless it alone holds them, into the file
// under its own header or, keepheader false, an empty one.
void storebarlistlines(const std::string& path, const std::vector<Barline>& lines, bool keepheader) {
    if (readonly()) return;
    if (exchange::edbactive()) {
        mirrorwritable(path);
        mirrorwritten(exchange::EDBfputahbarlst(path, lines));
        if (!app::state().settings.edbdualwrite) return;
    }
    const std::string file = app::trimnulls(path);
    std::string bytes = existingheader(file);  // the old file is guarded as for any write
    if (!keepheader) bytes.assign(barlistheadersize, '\0');
    appendlines(bytes, lines);
    replacefile(file, bytes, false);
}

}  // namespace

void writebarlistlines(const std::string& path, const std::vector<Barline>& lines) {
    storebarlistlines(path, lines, true);
}

void replacebarlistlines(const std::string& path, const std::vector<Barline>& lines) {
    storebarlistlines(path, lines, false);
}

void copyvalidfiles() {
    const app::State& st = app::state();
    const std::string folder = app::uppercase(st.settings.datadrive + "\\zorva97\\data\\validfil\\");
    if (platform::msgbox("Copy all valid .dat and .det files to folder " + folder,
                         platform::vbYesNo + platform::vbDefaultButton2) == platform::vbNo)
        return;
    if (!app::folderexists(folder)) app::makefolder(folder);

    std::vector<Jobrecord> jobs;
    readradazudiv(jobs);
    int32_t datcount = 0;
    int32_t detcount = 0;
    // Copied under its own name; a copy that keeps failing is not counted.
    auto copyinto = [&](const std::string& path, int32_t& counter) {
        if (!app::fileexists(path)) return;
        try {
            app::retryfilestep([&] { platform::copyfile(path, folder + filenameonly(path), false); });
            ++counter;
        } catch (const platform::Error&) {
        }
    };
    for (int32_t j = 1; j <= app::ubound(jobs); ++j) {
        const std::string jobnumber = jobs[j].Jobnumber.text();
        if (jobnumber.empty()) continue;
        // A job without a release file has no releases (not the last job's).
        std::vector<Releaserecord> releases;
        readrelease(jobnumber, releases);
        for (int32_t r = 1; r <= app::ubound(releases); ++r) {
            const std::string name = releases[r].Releasenumber.text();
            if (name.empty()) continue;
            copyinto(barlistpath(name + ".DAT"), datcount);
            copyinto(barlistpath(name + ".DET"), detcount);
        }
    }
    platform::msgbox("all done copying " + std::to_string(datcount) + " valid dat files and " +
                     std::to_string(detcount) + " valid det files to " + folder);
}

}  // namespace datafiles
