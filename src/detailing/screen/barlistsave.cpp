// Saving the open release's bar list: the .DET file, then its drawing
// extras (.DEE) and drawn items (.DEC), with the drawing when asked, as one
// save, then the backup copies. Every file is replaced whole, so a failed
// write leaves the old files as they were and a shorter list leaves a
// shorter file.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <set>
#include <string>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/wholesaves.h"
#include "platform/drawing/drawing.h"
#include "exchange/sqlmirror.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/savegroup.h"
#include "platform/forms/ui.h"

namespace detailing {

std::string sidefile(const std::string& detpath, const std::string& ext) {
    const std::string upper = app::uppercase(detpath);
    const std::size_t at = upper.rfind(".DET");
    if (at == std::string::npos) return "";
    return detpath.substr(0, at) + ext + detpath.substr(at + 4);
}

std::string detbackcopy(const std::string& detpath, const std::string& tag, const std::string& ext) {
    const std::string name = datafiles::filenameonly(detpath);
    const std::string file = ext == ".DET" ? name : sidefile(name, ext);
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\" + file + tag;
}

namespace {

using platform::Cursor;
using platform::skipfailure;

constexpr int32_t headerbytes = 3000;
constexpr int32_t linebytes = 500;

// The most the reader of a release file takes: a bar list, or a table of
// drawing extras or drawn items.
std::int64_t readerlimit(const std::string& path) {
    const std::string upper = app::uppercase(app::trimnulls(path));
    const bool det = upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".DET") == 0;
    return det ? datafiles::maxbarlistbytes : datafiles::maxrecordfilebytes;
}

// A file its reader refuses is no backup, and copying a huge one fills the
// drive and holds the screen for a minute: it is skipped, the user told
// once in the run.
bool backupable(const std::string& source) {
    const std::int64_t limit = readerlimit(source);
    if (datafiles::copyablefile(source, limit)) return true;
    // By the file itself: a run on another data root has files of its own.
    static std::set<std::string> told;
    if (!told.insert(platform::hostpath(source)).second) return false;
    std::string why = "it is not a regular file";
    skipfailure([&] {
        if (platform::isfile(source))
            why = "it holds " + std::to_string(platform::filesize(source)) + " bytes, more than such a file can hold (" +
                  std::to_string(limit) + ")";
    });
    skipfailure([&] {
        platform::msgbox("No backup copy is made of " + app::trimnulls(source) + ": " + why +
                             ", and the program does not read it either.",
                         platform::vbExclamation, "Backup Not Made");
    });
    return false;
}

// Copies source over destination in one replacement; nothing when the
// source is missing or its reader would refuse it.
void copywhole(const std::string& source, const std::string& destination) {
    if (destination.empty() || !app::fileexists(source) || !backupable(source)) return;
    app::retryfilestep([&] { platform::copyfile(source, destination, false); });
}

// The file is there and is no whole bar list (datafiles::barlistdamage).
bool damagedbarlist(const std::string& path) {
    try {
        if (!app::fileexists(path)) return false;
        const std::string bytes = platform::readwholefile(path);
        return !datafiles::barlistdamage(std::string_view(bytes).substr(0, headerbytes),
                                         static_cast<std::int64_t>(bytes.size()))
                    .empty();
    } catch (const platform::Error&) {
        return true;
    }
}

// The bar-list file holds a line that is not blank. A file that cannot be
// read holds none.
bool holdsbarlines(const std::string& path) {
    try {
        if (!app::fileexists(path) || app::filelength(path) < headerbytes + linebytes || damagedbarlist(path))
            return false;
        std::vector<datafiles::Barline> lines;
        datafiles::readbarlistlines(path, lines, true);
        return datafiles::lastusedline(lines) > 0;
    } catch (const platform::Error&) {
        return false;
    }
}

// A line right after the last used one that counts as used for its
// extra fields alone.
bool hasextrafields(const datafiles::Barline& line) {
    return !line.fab.isblank() || !line.lab.isblank() || !line.ep.isblank() || line.relcode != 0 ||
           line.times != 0 || line.req != 0;
}

}  // namespace

bool CADfrmBarlst::barlistsaveable(bool final) const {
    const auto& s = app::state();
    if (endingrun || app::isblank(detfilename) || lengthmodeswitched || s.core.readonlysession) return false;
    // A second, non-final save during a save is dropped; the running save
    // keeps its flag, so the close handler still waits for it.
    return final || !savebarlstinprogress;
}

void CADfrmBarlst::reportsavefailure(const std::string& path, const std::string& failure) {
    skipfailure([&] {
        platform::msgbox("The bar list could not be saved:\r\n" + path + "\r\n" + failure, platform::vbCritical,
                         "Saving the Bar List");
    });
}

void CADfrmBarlst::savebarlst(bool final, bool tfconsiderextrafieldsfornonemptyline) {
    const auto& s = app::state();
    if (!barlistsaveable(final)) return;
    // Never the printout's copy of the list: the list as the user left it.
    if (listbeforeprintout) barlist() = *listbeforeprintout;
    platform::ui().setcursor(Cursor::Hourglass);
    savebarlstinprogress = true;
    lastsavecomplete = false;
    // Whatever happens below, the save ends with the flag clear.
    struct Ending {
        CADfrmBarlst& form;
        ~Ending() {
            platform::ui().setcursor(Cursor::Default);
            form.savebarlstinprogress = false;
        }
    } ending{*this};

    // The list and its side files are one save (savereleasefiles adds the
    // drawing to it): a failure or a kill on the way leaves all three as
    // they were.
    // A save that cannot be guarded (its journal cannot be written) goes
    // on as before: its own writes say what fails.
    std::optional<platform::Savegroup> group;
    if (!insavegroup) {
        try {
            group.emplace(releasesavejournal(detfilename), releasesavefiles(detfilename, ""));
        } catch (const platform::Error&) {
        }
    }

    if (final) {
        int32_t n = datafiles::lastusedline(barlist());
        if (tfconsiderextrafieldsfornonemptyline && n + 1 <= lastline() &&
            hasextrafields(barlist()[static_cast<std::size_t>(n + 1)]))
            ++n;
        if (n < 1) n = 1;
        resetarraytotallines(n);
    }
    skipfailure([&] { renumberlines(); });

    // The file is complete at 3000 + 500 bytes a line; a write the SQL
    // mirror took alone leaves the file as it was and is not measured.
    const bool mirroronly = exchange::edbactive() && !s.settings.edbdualwrite;
    const int32_t expected = headerbytes + linebytes * lastline();
    std::string failure;
    bool written = false;
    for (int attempt = 1; attempt <= savewriteattempts && !written; ++attempt) {
        try {
            datafiles::writebarlist(detfilename, barlist(), false);
            app::waitseconds(0.01f);
            written = mirroronly || app::filelength(detfilename) == expected;
            if (!written) failure = "The file holds " + std::to_string(app::filelength(detfilename)) +
                                    " bytes, not " + std::to_string(expected) + ".";
        } catch (const platform::Error& e) {
            // The write was already retried for the file routines' bound.
            failure = e.what();
            break;
        }
    }
    if (!written) {
        reportsavefailure(detfilename, failure);
        return;
    }
    // A list saved without its side files would no longer match the drawing.
    for (const auto& [ext, save] : {std::pair{".DEE", &cad::saveextrasfile}, std::pair{".DEC", &cad::savecalloutsfile}}) {
        const std::string path = sidefile(detfilename, ext);
        if (path.empty()) continue;
        try {
            save(path);
        } catch (const platform::Error& e) {
            reportsavefailure(path, e.what());
            return;
        }
    }
    // The save is done only when its journal is gone: one that stays
    // would put the files back at the next open, so the save failed (and
    // the group puts them back now).
    if (group) {
        try {
            group->keep();
        } catch (const platform::Error& e) {
            reportsavefailure(detfilename, e.what());
            return;
        }
    }
    ++barlistsaves;
    lastsavecomplete = true;
    if (insavegroup) return;  // the backups follow the whole save
    skipfailure([&] { backupmaybe(); });
}

bool CADfrmBarlst::savereleasefiles(bool final, bool tfconsiderextrafieldsfornonemptyline, bool withdrawing,
                                    bool closedrawing) {
    if (!barlistsaveable(final)) {
        // No list to save (the other-unit view, a read-only run): the drawing as before.
        bool saved = true;
        if (withdrawing) skipfailure([&] { saved = cad::ddsaveandmaybeclose(closedrawing, closedrawing); });
        return saved;
    }
    ++savingreleasefiles_;
    struct Saving {
        int& count;
        ~Saving() { --count; }
    } saving{savingreleasefiles_};
    std::string drawing;
    if (withdrawing) skipfailure([&] { drawing = cad::drawingtosave(); });
    std::optional<platform::Savegroup> group;
    try {
        group.emplace(releasesavejournal(detfilename), releasesavefiles(detfilename, drawing));
    } catch (const platform::Error&) {
        // Unguarded, as savebarlst.
    }
    const int saves = barlistsaves;
    insavegroup = group.has_value();
    skipfailure([&] { savebarlst(final, tfconsiderextrafieldsfornonemptyline); });
    const bool guarded = insavegroup;
    insavegroup = false;
    // Leaving the group unkept puts every file back as the save before left it.
    if (barlistsaves == saves) return false;
    // The drawing stays open until the save is done: a save not done puts
    // its file back, and the screen keeps the work.
    if (withdrawing) {
        bool saved = false;
        skipfailure([&] { saved = cad::ddsaveandmaybeclose(false, false); });
        if (!saved) return false;
    }
    if (group) {
        try {
            group->keep();
        } catch (const platform::Error& e) {
            // Not done: the files go back to the save before, and the work
            // stays with the screen.
            reportsavefailure(detfilename, e.what());
            barlistsaves = saves;
            lastsavecomplete = false;
            return false;
        }
    }
    if (withdrawing && closedrawing) skipfailure([&] { cad::ddclosesaved(true); });
    // Unguarded, savebarlst made the backups itself.
    if (guarded) skipfailure([&] { backupmaybe(); });
    return true;
}

void CADfrmBarlst::staywithunsavedwork(const std::string& title) {
    app::soundalert();
    skipfailure([&] {
        platform::msgbox("The release stays open: it could not be saved, and leaving it now would lose the work "
                         "done since its last save.\r\nMend what the message before named (room on the data drive, "
                         "files that may not be written, a drawing too large to save), then press Save or try "
                         "again.",
                         platform::vbExclamation, title);
    });
    skipfailure([&] { setEnabled(true); });
    platform::ui().setcursor(Cursor::Default);
    skipfailure([&] { zgrid.SetFocus(); });
}

void CADfrmBarlst::keeprecoverycopy() {
    const std::string release = app::trimnulls(detfilename);
    std::string drawing, dxf;
    skipfailure([&] {
        const std::string path = cad::drawingtosave();
        if (path.empty()) return;
        dxf = cad::caddoc()->drawing().dxftext();
        drawing = path;
    });
    // The program is ending with nobody to answer: the terminal and the
    // next open say where the work went.
    try {
        const std::string folder = writerecoverycopy(release, barlist(), drawing, dxf);
        std::fprintf(stderr, "zorva97: %s could not be saved; its work was kept in %s\n", release.c_str(),
                     folder.c_str());
        if (!drawing.empty() && recoverycopyleavesout(dxf))
            std::fprintf(stderr, "zorva97: the work drawn in %s was not kept: it would be %s, more than the %s "
                                 "this program opens\n",
                         drawing.c_str(), platform::megabytes(static_cast<std::int64_t>(dxf.size())).c_str(),
                         platform::megabytes(platform::drawinglimits().filebytes).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorva97: %s could not be saved, nor its recovery copy kept: %s\n", release.c_str(),
                     e.what());
    }
}

void CADfrmBarlst::backupmaybe() {
    const std::string det = app::trimnulls(detfilename);
    if (det.empty()) return;
    // The .DET's backup ends in K; a backup at least as long is kept.
    const std::string detbackup = det.substr(0, det.size() - 1) + "K";
    if (app::fileexists(det) && (!app::fileexists(detbackup) || app::filelength(detbackup) < app::filelength(det)))
        skipfailure([&] { copywhole(det, detbackup); });
    skipfailure([&] { copywhole(sidefile(det, ".DEE"), sidefile(det, ".DEZ")); });
    skipfailure([&] { copywhole(sidefile(det, ".DEC"), sidefile(det, ".DEX")); });
    skipfailure([&] { backupcopyofdetdecdee(det, "2"); });
}

void CADfrmBarlst::backupcopyofdetdecdee(const std::string& zfilefrom, const std::string& extaddsuffix) {
    const std::string folder = app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\";
    const std::string tag = app::uppercase(app::trimnulls(extaddsuffix));
    const std::string name = datafiles::filenameonly(zfilefrom);
    // A save's copies are made only of a list of four lines or more.
    if (tag == "2") {
        int32_t length = 0;
        skipfailure([&] { length = app::fileexists(zfilefrom) ? app::filelength(zfilefrom) : 0; });
        if (length < 5000) return;
    } else if (damagedbarlist(zfilefrom) ||
               (!holdsbarlines(zfilefrom) && holdsbarlines(folder + name + extaddsuffix))) {
        // A damaged list is no backup, and an emptied one never replaces a
        // copy that holds lines.
        return;
    }
    copydetailingset(zfilefrom, extaddsuffix);
    app::waitseconds(0.02f);
}

void copydetailingset(const std::string& detpath, const std::string& tag) {
    const std::string folder = app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\";
    skipfailure([&] {
        if (!app::folderexists(folder)) app::makefolder(folder);
    });
    for (const char* ext : {".DET", ".DEE", ".DEC"}) {
        const std::string source = std::string(ext) == ".DET" ? detpath : sidefile(detpath, ext);
        skipfailure([&] { copywhole(source, detbackcopy(detpath, tag, ext)); });
        app::waitseconds(0.01f);
    }
}

void CADfrmBarlst::cmdsavefilesub() {
    if (!enabled()) return;
    setEnabled(false);
    skipfailure([&] { cmdSavefile.setEnabled(false); });
    platform::ui().setcursor(Cursor::Hourglass);
    app::soundfinished();
    skipfailure([] { app::showdisplaybox("Saving File", 0.25f); });
    app::waitseconds(0.05f);
    const bool withdrawing = cad::cadsettings().cadopt082;
    skipfailure([&] { savereleasefiles(false, false, withdrawing, false); });
    app::waitseconds(withdrawing ? 0.15f : 0.05f);
    app::waitseconds(0.3f);
    skipfailure([&] { cmdSavefile.setEnabled(true); });
    platform::ui().setcursor(Cursor::Default);
    lastsavetime = platform::clock().now();
    setEnabled(true);
    skipfailure([&] { zgrid.SetFocus(); });
}

double CADfrmBarlst::secondssince(double datetime) {
    return app::roundhalfeven((platform::clock().now() - datetime) * 86400.0);
}

void CADfrmBarlst::autosavemaybe() {
    const int32_t minutes = app::state().settings.autosaveminutes;
    if (minutes == -1) return;
    if (secondssince(lastsavetime) <= minutes * 60.0) return;
    bool withdrawing = false;
    if (cad::cadsettings().cadopt082) {
        ++autosavecount;
        withdrawing = (autosavecount - 1) % 2 == 0;
    }
    skipfailure([&] { savereleasefiles(false, true, withdrawing, false); });
    lastsavetime = platform::clock().now();
}

}  // namespace detailing
