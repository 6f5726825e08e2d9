// A release's life on the detailing screen: leaving the open one, asking
// for the next on the release entry screen (a plain release or the copy
// form NEW,COPY OLD), creating a missing detailing file from the job
// master and the release file, the job lock, the drawing and its settings,
// the opening backups, and loading the bar list with its side files.
#include "detailing/screen/cadfrmbarlst.h"

#include <string>
#include <utility>

#include "app/startup/closing.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weights.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "cad/callouts/text/callouttext.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/cadtexts.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/jobfiles/stocklap.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "detailing/screen/wholesaves.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::Cursor;
using platform::skipfailure;

void hourglass() { platform::ui().setcursor(Cursor::Hourglass); }
void normalcursor() { platform::ui().setcursor(Cursor::Default); }

// The path with its last ".DET" replaced by ext (case-blind).
std::string withextension(const std::string& detpath, const std::string& ext) {
    const std::string upper = app::uppercase(detpath);
    const std::size_t at = upper.rfind(".DET");
    if (at == std::string::npos) return detpath;
    return detpath.substr(0, at) + ext + detpath.substr(at + 4);
}

void copyifexists(const std::string& source, const std::string& target) {
    if (!app::fileexists(source)) return;
    app::retryfilestep([&] { platform::copyfile(source, target, false); });
}

std::string jobinusetext(const std::string& job) {
    return job + ": Job File is Being Used by Someone Else - Please Try Later\r\n" + std::string(71, '_') +
           "\r\n\r\nNote: If you are SURE nobody else is in this job,\r\n"
           "then you can clear this condition with these steps:\r\n\r\n"
           "Run ZORVA 97, then on the Master Menu in ZORVA 97,\r\n"
           "click on SETUP then click on 'Clear All File Locks'";
}

}  // namespace

void CADfrmBarlst::newreleasesub(bool firsttime) {
    auto& s = app::state();
    hourglass();
    if (!firsttime && !app::isblank(detfilename)) {
        // The other-unit view saves nothing: it goes first, as at closing.
        if (lengthmodeswitched) {
            skipfailure([&] { cmdLenmode_Click(); });
            app::waitseconds(1.0f);
        }
        bool opcancelled = false, showchart = false;
        skipfailure([&] { leavingreleasesub(opcancelled, showchart); });
        if (opcancelled) {
            if (showchart) skipfailure([&] { takeoffchartsub(); });
            skipfailure([&] { zgrid.SetFocus(); });
            normalcursor();
            return;
        }
        hourglass();
        setEnabled(false);
        app::waitseconds(0.1f);
        bool saved = false;
        skipfailure([&] { saved = savereleasefiles(true, false, true, true); });
        if (!saved) {
            // Left unsaved, the release's work would be lost: it stays.
            staywithunsavedwork("New Release");
            return;
        }
        bentmarkschanged = false;
        releasechanged = false;
        hourglass();
        barlist().assign(2, datafiles::Barline{});
        barlist()[1].line = 1;
        // The next release starts without this one's drawing objects, so a
        // detailing file created for it gets none of them.
        s.cad.extras.assign(2, std::string(cad::extrasrecordsize, '\0'));
        s.cad.drawnitems.assign(2, std::string(cad::drawnitemrecordsize, '\0'));
        skipfailure([&] {
            int32_t one = 1;
            resetarraytotallines(one);
            showpageforline(1);
        });
        skipfailure([&] { txtJobRelInfo.setText(""); });
        app::waitseconds(0.2f);
        givebackjoblock();
        setEnabled(true);
    }
    detfilename.clear();
    skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
    normalcursor();

    std::string relno;
    zzgetrelno(relno);
    hourglass();
    if (s.cad.exitrequested) {
        detfilename.clear();
    } else {
        skipfailure([&] { filenamegetallfilesdetdecdee(true); });
    }
    if (app::isblank(detfilename)) {
        // No release: the program ends here, without the closing sequence's
        // save (nothing is open) but quitting the CAD program when asked.
        givebackjoblock();
        skipfailure([&] { Unload(); });
        app::waitseconds(0.1f);
        app::unloadallforms();
        endtherun();
        return;
    }
    normalcursor();
    if (!firsttime) skipfailure([&] { zgrid.SetFocus(); });
    skipfailure([&] {
        std::string weight;
        bending::totalweightdialog(true, barlist(), weight, "");
        txtWtrunningtotal.setText(weight);
        weightatopen = app::clng(app::val(app::replacetext(app::trimnulls(weight), ",", "")));
    });
    skipfailure([&] {
        settopline(1);
        showpageforline(1);
        if (zgrid.activeRow() != 1) zactivaterowcol(1, zgrid.activeCol());
    });
}

void CADfrmBarlst::zzcadlastrelget(std::string& relno) {
    relno.clear();
    skipfailure([&] {
        const std::string path = app::pathondrivec(app::state().settings.miscfolder) + "lastcad.TXT";
        if (!app::fileexists(path)) return;
        const auto lines = platform::splitlines(platform::readwholefile(path, 64 * 1024));
        if (lines.empty()) return;
        std::string field = app::trimnulls(lines[0].substr(0, lines[0].find(',')));
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
        relno = app::trimnulls(field);
    });
}

void writelastcadrelease(const std::string& relno) {
    if (app::isblank(relno)) return;
    skipfailure([&] {
        const std::string folder = app::pathondrivec(app::state().settings.miscfolder);
        if (!app::folderexists(folder)) app::makefolder(folder);
        platform::writewholefile(folder + "lastcad.TXT", relno + "\r\n");
    });
}

void CADfrmBarlst::zzcadlastrelput(const std::string& relno) { writelastcadrelease(relno); }

void CADfrmBarlst::zzgetrelno(std::string& relno) {
    auto& s = app::state();
    if (app::isblank(relno)) zzcadlastrelget(relno);
    s.cad.currentdwgrelno = relno;
    // A release the user went to from the job screens, opened without
    // asking again.
    std::string requested;
    for (;;) {
        normalcursor();
        if (!requested.empty()) {
            s.cad.currentdwgrelno = std::exchange(requested, std::string());
        } else {
            skipfailure([&] {
                CADfrmzgetrelno screen;
                screen.over = this;
                screen.Show(platform::vbModal);
                if (screen.loaded()) screen.Unload();
            });
        }
        // Closed because the program is ending for the system: no release
        // is opened, as after "Cancel, Exit DorozAZU".
        if (!platform::askagain()) s.cad.exitrequested = true;
        if (app::isblank(s.cad.currentdwgrelno) && !s.cad.exitrequested) {
            app::soundalert();
            s.cad.currentdwgrelno = relno;
            continue;
        }
        hourglass();
        if (s.cad.exitrequested) break;
        relno = app::replacetext(app::uppercase(app::trimnulls(s.cad.currentdwgrelno)), " ", "");

        // NEW,COPY OLD: OLD's files become NEW's.
        const std::size_t copyat = relno.find(",COPY");
        if (copyat != std::string::npos && copyat >= 1) {
            std::string newrelno, oldrelno;
            if (copyat + 5 < relno.size()) {
                newrelno = app::cleanfilename(relno.substr(0, copyat));
                oldrelno = app::cleanfilename(relno.substr(copyat + 5));
            }
            // A name that cleans to nothing, or a release copied onto
            // itself (which would lose it), is no valid entry.
            if (newrelno.empty() || oldrelno.empty() || newrelno == oldrelno) {
                app::soundalert();
                platform::msgbox(relno + " is not a valid entry: Please try again.", platform::vbOKCancel,
                                 "Invalid Entry");
                continue;
            }
            bool oldfound = false;
            skipfailure([&] { oldfound = app::fileexists(datafiles::barlistpath(oldrelno)); });
            if (!oldfound) {
                app::soundalert();
                platform::msgbox(oldrelno + ": Release not found. Please try again.", platform::vbOKCancel,
                                 "Detailing File Not Found");
                continue;
            }
            relno = newrelno;
            datafiles::Jobrecord job;
            datafiles::Releaserecord release;
            std::string newdet;
            skipfailure([&] {
                newdet = datafiles::barlistpath(newrelno);
                datafiles::readbarlistheads(newrelno, job, release, false);
            });
            // The list about to be overwritten is kept as NEW's own save copy.
            skipfailure([&] {
                if (app::fileexists(newdet)) copydetailingset(newdet, "2");
            });
            skipfailure([&] { copyallfiles(oldrelno, newrelno); });
            if (!release.Materialusage.isblank())
                skipfailure([&] { datafiles::writebarlistheads(newdet, job, release); });
        }

        // A release of the job's release file without a detailing file gets
        // one, headed by its job and release records; created once.
        bool found = false;
        skipfailure([&] { found = app::fileexists(datafiles::barlistpath(relno)); });
        if (!found && !s.core.readonlysession) {
            skipfailure([&] {
                const std::string job = datafiles::barlistjobpart(relno);
                if (app::isblank(job)) return;
                std::vector<datafiles::Jobrecord> jobs;
                if (!datafiles::readradazudiv(jobs)) return;
                const datafiles::Jobrecord* jobrecord = nullptr;
                for (std::size_t i = 1; i < jobs.size() && !jobrecord; ++i)
                    if (app::sametext(jobs[i].Jobnumber.raw(), job)) jobrecord = &jobs[i];
                if (!jobrecord) return;
                s.core.currentjob = *jobrecord;
                std::vector<datafiles::Releaserecord> releases;
                if (!datafiles::readrelease(job, releases)) return;
                for (std::size_t i = 1; i < releases.size(); ++i) {
                    if (!app::sametext(releases[i].Releasenumber.raw(), relno)) continue;
                    s.core.currentrelease = releases[i];
                    detfilename = datafiles::barlistpath(relno);
                    savebarlst(false, false);
                    break;
                }
            });
            skipfailure([&] { found = app::fileexists(datafiles::barlistpath(relno)); });
            if (!found) detfilename.clear();
        }
        if (!found) {
            app::soundalert();
            if (s.core.readonlysession) {
                platform::msgbox(relno + ": Release not found.", platform::vbOKOnly, "Detailing File Not Found");
            } else {
                const int answer = platform::msgbox(
                    relno + ": Release not found.\r\nLaunch ZORVA 97 to create this Detailing file?",
                    platform::vbYesNoCancel, "Detailing File Not Found");
                if (answer == platform::vbCancel) {
                    // The program ends for want of a release: it says so.
                    platform::msgbox(relno + ": no release was opened." + std::string("\r\n\r\n") +
                                         "DorozAZU ends now.",
                                     platform::vbInformation, "No Release Opened");
                    break;
                }
                if (answer == platform::vbYes) {
                    // The job master and releases screens are this program's
                    // own: the release is added there, on its job.
                    establishrelname = relno;
                    skipfailure([&] { requested = jobandreleasescreens(datafiles::barlistjobpart(relno)); });
                    if (!requested.empty()) continue;
                }
            }
            app::waitseconds(1.0f);
            continue;
        }

        // A save the last run did not finish is undone before anything reads the release.
        std::string opendet, opendrawing;
        skipfailure([&] {
            opendet = datafiles::barlistpath(relno);
            opendrawing = platform::hostpath(cad::releasedrawingpath(relno));
        });
        if (!s.core.readonlysession && !opendet.empty()) skipfailure([&] { undocutoffsave(opendet, opendrawing); });
        skipfailure([&] {
            datafiles::readbarlistheads(relno, s.core.currentjob, s.core.currentrelease, false);
        });
        if (s.cad.cadopt139) {
            const std::string job = app::trimnulls(s.core.currentjob.Jobnumber.raw());
            // The lock file's exclusive create decides: a station that did
            // not create it does not hold it.
            bool taken = false;
            if (!datafiles::isfolderlocked(job)) skipfailure([&] { taken = datafiles::setlockfile(true, job); });
            if (taken) {
                joblockjob = job;
            } else if (datafiles::isfolderlocked(job)) {
                app::soundalert();
                platform::msgbox(jobinusetext(job), platform::vbOKOnly, "Job " + app::uppercase(job) + " Is In Use");
                continue;
            } else if (!s.core.readonlysession) {
                // The lock could not be made (the lock layer said why).
                continue;
            }
            // A read-only run changes nothing: it goes on without a lock it cannot make.
        }
        // Work kept when the program had to end unsaved, offered once the job is ours.
        if (!s.core.readonlysession && !opendet.empty()) {
            bool restored = false;
            skipfailure([&] { restored = offerrecoverycopy(opendet, opendrawing); });
            if (restored)
                skipfailure([&] {
                    datafiles::readbarlistheads(relno, s.core.currentjob, s.core.currentrelease, false);
                });
        }
        skipfailure([&] { setmodes(); });
        if (!app::isblank(relno)) s.core.currentrelease.Releasenumber = app::trimnulls(relno);
        skipfailure([&] { detfilename = datafiles::barlistpath(s.core.currentrelease.Releasenumber.text()); });
        skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
        skipfailure([&] {
            const std::string job = s.core.currentjob.Jobnumber.raw();
            const std::string file = datafiles::stocklapfolder(job);
            if (!file.empty() && app::fileexists(file))
                datafiles::readstocklap(0, job);
            else if (s.core.currentjob.companyindex != 0)
                datafiles::readstocklap(s.core.currentjob.companyindex, "");
        });
        skipfailure([&] { datafiles::loadmacrofile(s.core.currentjob.Jobnumber.raw()); });
        skipfailure([&] { setCaption(captionaddmacro(caption())); });

        skipfailure([&] { cad::getdwgsettings(relno); });
        bool cancelled = false;
        skipfailure([&] { cad::cadtextsizeask(false, true, cancelled); });
        if (cancelled) {
            app::soundalert();
            // The lock goes with the release not opened.
            givebackjoblock();
            detfilename.clear();
            continue;
        }
        skipfailure([&] { cad::putdwgsettings(relno); });
        zzcadlastrelput(relno);
        skipfailure([] { cad::cadconnectifneeded(); });
        if (s.cad.cadconnectfailed) {
            // The program ends without leaving the release: nothing holds the job.
            givebackjoblock();
            mustend = true;
            break;
        }
        skipfailure([&] { backupcopyofdetdecdee(detfilename, "3"); });
        skipfailure([&] { cad::setDDtoactivedocument(relno); });
        // A drawing that could not be read, or was read only in part, must
        // not replace the last session's opening copy, which a revert
        // brings back.
        if (cad::caddoc() && cad::caddoc()->drawing().damage.empty())
            skipfailure([&] { cad::zcopydwgfiletodwy(relno, true); });
        if (s.core.readonlysession && s.cad.dwgmustexit) {
            // The run ends, writing nothing.
            givebackjoblock();
            mustend = true;
            break;
        }
        skipfailure([] { cad::applytextstyle(); });
        skipfailure([] { cad::thisdwgfinishsetup(); });
        break;
    }
    normalcursor();
}

void CADfrmBarlst::copyallfiles(const std::string& relnofrom, const std::string& relnoto) {
    auto& s = app::state();
    skipfailure([&] { copyifexists(cad::releasedrawingpath(relnofrom), cad::releasedrawingpath(relnoto)); });
    const std::string source = app::uppercase(datafiles::barlistpath(relnofrom));
    const std::string target = app::replacetext(source, relnofrom + ".DET", relnoto + ".DET");
    skipfailure([&] { copyifexists(source, target); });
    // The copy carries its own release number.
    skipfailure([&] {
        if (!app::fileexists(target)) return;
        datafiles::readbarlistheads2(target, s.core.currentjob, s.core.currentrelease);
        s.core.currentrelease.Releasenumber = relnoto;
        datafiles::writebarlistheads(target, s.core.currentjob, s.core.currentrelease);
    });
    for (const char* ext : {".DEE", ".DEC"}) {
        const std::string from = withextension(source, ext);
        const std::string to = app::replacetext(from, relnofrom + ext, relnoto + ext);
        skipfailure([&] { copyifexists(from, to); });
    }
    app::soundfinished();
    platform::msgbox("Copy files: " + relnofrom + " to " + relnoto, platform::vbOKOnly,
                     "DorozAZU Files successfully copied.");
}

void CADfrmBarlst::filenamegetallfilesdetdecdee(bool tfalsobackupfiles) {
    if (app::isblank(detfilename)) return;
    hourglass();
    auto& lines = barlist();
    lines.assign(2, datafiles::Barline{});
    // A damaged list is reported, and a copy of it kept, before it is shown.
    skipfailure([&] { datafiles::checkbarlistfile(detfilename); });
    skipfailure([&] { datafiles::readbarlistlines(detfilename, lines, false); });
    int32_t last = datafiles::lastusedline(lines);
    if (last == 0) skipfailure([&] { linesnotinmirror(); });
    resetarraytotallines(last);
    renumberlines();
    skipfailure([&] { convertfabtofablongmaybe(); });
    app::waitseconds(0.05f);
    // A release without side files starts with one empty record of each.
    app::state().cad.extras.assign(2, std::string(cad::extrasrecordsize, '\0'));
    skipfailure([&] { cad::loadextras(withextension(detfilename, ".DEE")); });
    app::state().cad.drawnitems.assign(2, std::string(cad::drawnitemrecordsize, '\0'));
    skipfailure([&] { cad::loadcallouts(withextension(detfilename, ".DEC")); });
    if (tfalsobackupfiles) skipfailure([&] { backupcopyofdetdecdee(detfilename, "1"); });
    normalcursor();
}

// The mirror is read in place of the files: a database that never took
// this release's lines opens it empty, and the user is told where the
// lines are read from and where they are.
void CADfrmBarlst::linesnotinmirror() {
    if (!datafiles::barlistsreadfrommirror()) return;
    std::vector<datafiles::Barline> infile(2);
    datafiles::readbarlistlines(detfilename, infile, true);
    const int32_t count = datafiles::lastusedline(infile);
    if (count == 0) return;
    const std::string crlf = "\r\n";
    platform::msgbox(datafiles::filenameonly(detfilename) + ": the SQL database holds no lines of this release." +
                         crlf + crlf + "With settings line 468 holding EDBUSING, bar lists, releases and jobs are " +
                         "read from the SQL database, not from the data files; its file " + detfilename +
                         " holds " + std::to_string(count) + (count == 1 ? " line" : " lines") +
                         ", which are not read." + crlf + crlf +
                         "To read the data files, put EDBREADFROMFLATFILES in settings line 471 as well.",
                     platform::vbOKOnly + platform::vbExclamation, "Release Not in the SQL Database");
}

void CADfrmBarlst::leavingreleasesub(bool& opcancelled, bool& showtakeoffcharttf) {
    opcancelled = false;
    showtakeoffcharttf = false;
    if (app::isblank(detfilename)) return;
    const auto& s = app::state();
    if (truckwarningsoff) {
        skipfailure([&] {
            std::string weight;
            bending::totalweightdialog(true, barlist(), weight, "");
            txtWtrunningtotal.setText(weight);
        });
    } else {
        bool tooheavy = false;
        skipfailure([&] { bending::warnreleasetooheavy(barlist(), opcancelled, tooheavy, true); });
        if (opcancelled) return;
    }

    const auto& items = s.cad.calloutitems;
    if (cad::cadsettings().cadopt097 && items.size() > 3 &&
        app::sametext(items[3], "Bend Schedule has been done") && bentmarkschanged) {
        app::soundalert();
        const std::string text =
            "Warning: A Bend Schedule has been done previously.\r\n\r\n"
            "One or more bent marks have been changed during this DorozAZU session.\r\n\r\n\r\n"
            "You may need to erase the old Bend Schedule, and reinsert a new Bend Schedule!\r\n\r\n";
        if (platform::msgbox(text, platform::vbOKCancel + platform::vbExclamation + platform::vbDefaultButton2,
                             "Bend Schedule Warning") == platform::vbCancel) {
            opcancelled = true;
            return;
        }
    }

    if (cad::cadsettings().cadopt130) {
        const int32_t weightnow =
            app::clng(app::val(app::replacetext(app::trimnulls(txtWtrunningtotal.text()), ",", "")));
        if (weightatopen != weightnow || releasechanged) {
            std::string name = app::uppercase(datafiles::filenameonly(detfilename));
            name = app::trimnulls(app::replacetext(name, ".DET", ""));
            const std::string text =
                "To not show this notice in the future, change the DorozAZU Preference on line 130 to: N\r\n"
                "In the future, even if the DorozAZU Preference on line 130 is set to N,\r\n"
                "you can view/print the Take Off Chart by clicking the 'TakeOff' button at the bottom of the "
                "DorozAZU screen.\r\n\r\n\r\nRelease " +
                name +
                " has been changed during this DorozAZU session.\r\n\r\n"
                "Would you like to see the Takeoff Chart for this release?\r\n\r\n";
            if (platform::msgbox(text, platform::vbYesNo + platform::vbInformation + platform::vbDefaultButton2,
                                 "Takeoff Chart for Release " + name) == platform::vbYes) {
                opcancelled = true;
                showtakeoffcharttf = true;
                return;
            }
        }
    }
}

void CADfrmBarlst::givebackjoblock() {
    if (joblockjob.empty()) return;
    const std::string job = joblockjob;
    joblockjob.clear();
    skipfailure([&] { datafiles::setlockfile(false, job); });
}

}  // namespace detailing
