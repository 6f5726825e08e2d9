#include "cad/library/libraryimport.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/filesearch.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/markchecks.h"
#include "bending/marks/varygroups.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/pleasewait.h"
#include "cad/connection/releasedrawing.h"
#include "cad/library/libraryitem.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/selectionscans.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "platform/drawing/drawingedits.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace cad {

namespace automation = platform::automation;
using datafiles::Barline;
using platform::msgbox;
using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

// The import ends as a failure; the user has been told why, or is told by
// the failure message.
struct Refused {};

automation::Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// The item's path P, chosen in the library folder and confirmed; "" when
// the user gave up.
std::string chooseitem(const std::string& library) {
    if (msgbox("Browse for Library Drawing to Import?", platform::vbYesNo, "Browse for Library Drawing to Import?") !=
        platform::vbYes)
        return "";
    for (;;) {
        if (!platform::askagain()) return "";
        auto& core = app::state().core;
        core.seekresult5.clear();
        core.seekresult6.clear();
        std::string folder = app::filesearchfolder("Browse for DorozAZU Library Drawing", library.substr(0, 2),
                                                   library.substr(std::min<std::size_t>(2, library.size())), "*.DXF");
        const std::string file = core.seekresult5;
        // A folder the dialog gives with its backslash is the same folder.
        if (folder.empty() || folder.back() != '\\') folder += "\\";
        if (!app::sametext(folder, library)) {
            app::soundalert();
            if (msgbox("The file you choose must be from this folder: " + crlf + crlf + library + crlf + crlf +
                           "Try again?",
                       platform::vbYesNo + platform::vbExclamation,
                       "Choose file from folder: " + library) == platform::vbYes)
                continue;
            return "";
        }
        const std::string path = folder + file;
        if (app::isblank(file)) {
            app::soundalert();
            if (msgbox("You did not click to choose a particular Library Drawing." + crlf + crlf + "Try again?",
                       platform::vbYesNo, path) == platform::vbYes)
                continue;
            return "";
        }
        if (!app::fileexists(path)) return "";
        const std::string title = libraryitemfile(app::uppercase(file), "");
        if (msgbox("Import Library Drawing File " + app::trimnulls(title) + " ?", platform::vbYesNo,
                   "Import File " + title) != platform::vbYes)
            return "";
        return path;
    }
}

bool metriclengths(const datafiles::Jobrecord& job) {
    return app::uppercase(app::trimnulls(job.lenim.raw())).rfind('M', 0) == 0;
}

std::string unitsname(bool metric) {
    return metric ? "Metric lengths (millimetres)" : "Imperial lengths (feet and inches)";
}

// The item's bar lines, extras and drawn items, read before anything
// changes.
struct Itemfiles {
    std::vector<Barline> lines;
    std::vector<std::string> extras, drawn;
    int32_t highestcallno = 0;
    // What the success message adds about side files the item lacks.
    std::string missing;
};

Itemfiles readitem(const std::string& path, const std::string& title, bool sidefiles) {
    Itemfiles item;
    const std::string det = libraryitemfile(app::uppercase(path), ".DET");
    item.lines.assign(2, Barline{});
    datafiles::readbarlistlines(det, item.lines, true);
    if (item.lines.size() < 2 || (item.lines.size() == 2 && bending::islineblank(item.lines[1]))) throw Refused{};

    // Lengths in the other unit system would be taken as this release's.
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads(det, job, release, true);
    const bool itemmetric = metriclengths(job);
    if (itemmetric != app::state().core.lengthmetric) {
        app::soundalert();
        msgbox("The Library drawing " + title + " has " + unitsname(itemmetric) + "," + crlf +
                   "this release has " + unitsname(app::state().core.lengthmetric) + "." + crlf + crlf +
                   "Its lines can not be added without converting their lengths.",
               platform::vbExclamation, "Import File " + title);
        throw Refused{};
    }

    // Lines without a call number get the next ones of the item.
    int32_t high = 0, unnumbered = 0;
    Callnohigh(item.lines, high);
    for (std::size_t i = 1; i < item.lines.size(); ++i)
        if (item.lines[i].callno < 1) ++unnumbered;
    item.highestcallno = high + unnumbered;
    if (item.highestcallno <= lastcallno)
        for (std::size_t i = 1; i < item.lines.size(); ++i)
            if (item.lines[i].callno < 1) item.lines[i].callno = static_cast<int16_t>(++high);

    if (!sidefiles) return item;
    const std::string extras = libraryitemfile(app::uppercase(path), ".DEE");
    const std::string drawn = libraryitemfile(app::uppercase(path), ".DEC");
    // An item copied without its side files still comes in, but its
    // entities then stay unlinked: the user is told which file was missing.
    if (!app::fileexists(extras))
        item.missing += crlf + crlf + "The item's drawing extras file " + extras +
                        " is missing: its entities are not linked to their bar lines.";
    if (!app::fileexists(drawn))
        item.missing += crlf + crlf + "The item's drawn-items file " + drawn +
                        " is missing: its callouts are not recorded as drawn.";
    loadextrasfile(extras, item.extras);
    loadcalloutsfile(drawn, item.drawn);
    // The readers have told the user of a file they could not read.
    if (datafiles::wasunreadable(extras) || datafiles::wasunreadable(drawn)) throw Refused{};
    return item;
}

bool emptyrecord(const std::string& record) {
    return std::all_of(record.begin(), record.end(), [](char c) { return c == '\0'; });
}

// The line link of an entity that came in follows its bar lines to their
// new call numbers; a suffix after the number stays.
void shiftlinelink(const Entity& entity, int32_t offset) {
    std::vector<int> codes;
    std::vector<std::string> values;
    if (!skipfailure([&] { entity.GetXData(xdataappname, codes, values); })) return;
    for (std::size_t i = codes.size(); i-- > 1;) {
        if (codes[i] != 1000 || values[i].find("HANDLE") != std::string::npos) continue;
        const std::string& text = values[i];
        const int32_t callno = static_cast<int32_t>(app::val(text));
        if (callno <= 0) return;
        std::size_t end = text.find_first_not_of(' ');
        if (end == std::string::npos) return;
        end = text.find_first_not_of("0123456789", end);
        values[i] = app::strnumber(callno + offset) + (end == std::string::npos ? "" : text.substr(end));
        Entity target = entity;
        skipfailure([&] { target.SetXData(codes, values); });
        return;
    }
}

}  // namespace

bool importlibrarydrawing(std::vector<Barline>& lines, const std::string& detpath,
                          const Libraryimportscreen& screen) {
    bool imported = false;
    std::string path, reason, missing;
    int32_t count = 0;
    auto showscreen = [&] {
        if (screen.show) skipfailure([&] { screen.show(); });
    };
    try {
        automation::Document* document = opendocument();
        if (!document) throw platform::Error(platform::errInvalidCall, "No drawing is open");
        deleteselectionsets();
        const std::string library = dwglibraryfolder();
        path = chooseitem(library);
        if (path.empty()) throw Refused{};
        const std::string title = libraryitemfile(app::uppercase(datafiles::filenameonly(path)), "");
        // An export stopped between its renames is finished first, so the
        // item is read whole.
        try {
            tidylibraryfolder(library, title);
        } catch (const platform::Error& e) {
            throw platform::Error(e.number(), "The Library drawing " + title +
                                                  " was left half written by an export and cannot be finished: " +
                                                  e.what());
        }
        const bool sidefiles = !app::isblank(detpath);
        Itemfiles item = readitem(path, title, sidefiles);
        count = static_cast<int32_t>(item.lines.size()) - 1;
        missing = item.missing;

        // The open list's lines without a call number get theirs only once
        // the import is sure to go ahead: a refused import leaves the list
        // as it was. Until then the offset counts them as numbered.
        auto& drawnitems = app::state().cad.drawnitems;
        int32_t offset = 0;
        Callnohigh(lines, offset);
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].callno <= 0) ++offset;
        offset = std::max(offset, static_cast<int32_t>(drawnitems.size()) - 1);
        // The field is 16 bits: past the last number a line would be tied
        // to the wrong callout.
        if (offset + item.highestcallno > lastcallno) {
            app::soundalert();
            msgbox("The Library drawing " + title + " needs call numbers beyond 32767 in this release.",
                   platform::vbExclamation, "Import File " + title);
            throw Refused{};
        }
        // The item's function groups, each under a number the release does not use.
        std::vector<int32_t> oldgroups;
        std::unordered_map<int32_t, std::size_t> groupindex;
        for (std::size_t i = 1; i < item.lines.size(); ++i) {
            const int32_t group = item.lines[i].functiongroup;
            if (group > 0 && groupindex.emplace(group, oldgroups.size()).second) oldgroups.push_back(group);
        }
        std::vector<int16_t> newgroups;
        if (!bending::newfunctiongroups(lines, oldgroups, newgroups)) {
            app::soundalert();
            bending::nofunctiongroupsleft(lines, static_cast<int32_t>(oldgroups.size()));
            throw Refused{};
        }

        if (screen.hide) skipfailure([&] { screen.hide(); });
        double x = 0, y = 0;
        bool picked = false;
        pickpoint(x, y, picked, "Pick the Insertion POINT");
        showscreen();
        if (!picked || platform::answeringdefaults()) throw Refused{};

        platform::Hourglass hourglass;
        app::waitseconds(0.4f);
        showpleasewait();
        app::waitseconds(0.2f);
        showpleasewait();
        // A signal in the waits above ends it before the long read.
        if (platform::answeringdefaults()) throw Refused{};

        // Both programs' branches bring the item in at the picked point, at
        // the size it has in the item, with its extended data.
        const std::vector<Entity> arrived = document->Import(path, {x, y, 0}, 1.0);
        deleteselectionsets();
        // What the engine cannot move stays where the item has it: said.
        std::size_t left = 0;
        for (const Entity& entity : arrived) left += entity.engine() && platform::staysinplace(*entity.engine());
        if (left > 0) missing += crlf + crlf + platform::stayedinplace(left);
        // A long import runs without events: a signal that came meanwhile
        // is looked at here, before the release's lines change, and the
        // drawing goes back as it was so the close saves it without the item.
        auto giveupifending = [&] {
            if (!platform::answeringdefaults()) return;
            // The newest first: each then leaves from the end of the
            // drawing's tables, where taking it out costs nothing, not from
            // the front of a run of thousands.
            for (auto it = arrived.rbegin(); it != arrived.rend(); ++it) {
                Entity entity = *it;
                skipfailure([&] { entity.Delete(); });
            }
            throw Refused{};
        };
        giveupifending();

        Handlepairs pairs;
        const std::vector<Entity> linked =
            linkedentities(*document, app::state().cad.intellicad ? "SX" : "SX2");
        const std::string itemname = datafiles::filenamenoextension(path);
        for (const Entity& entity : linked) {
            giveupifending();
            std::string mark, oldhandle, markedtitle, newhandle;
            if (Coval(entity, mark) < 1 || app::isblank(mark)) continue;
            if (!readlibrarymark(mark, oldhandle, markedtitle) || !app::sametext(markedtitle, itemname)) continue;
            skipfailure([&] { newhandle = entity.Handle(); });
            const auto o = handlenumber(oldhandle), n = handlenumber(newhandle);
            if (o && n) pairs.add(*o, *n);
        }
        removelibrarymarks(linked);
        for (const Entity& entity : arrived) {
            giveupifending();
            shiftlinelink(entity, offset);
        }
        giveupifending();
        zassigncallnumberinDarrayifzero(lines);

        // The lines: handles, call numbers and groups moved, then appended.
        for (std::size_t i = 1; i < item.lines.size(); ++i) {
            Barline& line = item.lines[i];
            // A handle with no pair keeps its bytes as they were.
            const std::string handle = line.cadentityhandle.text();
            if (!handle.empty() && pairs.map(handle) != handle) line.cadentityhandle = pairs.map(handle);
            if (line.callno != 0) line.callno = static_cast<int16_t>(line.callno + offset);
            if (line.functiongroup > 0) line.functiongroup = newgroups[groupindex.at(line.functiongroup)];
        }
        if (lines.empty()) lines.emplace_back();
        const int32_t first = static_cast<int32_t>(lines.size());
        // From here to the end of the side files nothing lets events run,
        // so a close forced meanwhile saves the item whole or not at all.
        lines.insert(lines.end(), item.lines.begin() + 1, item.lines.end());
        const int32_t last = static_cast<int32_t>(lines.size()) - 1;

        if (drawnitems.empty()) drawnitems.emplace_back();
        drawnitems.resize(std::max(drawnitems.size(), static_cast<std::size_t>(offset) + 1),
                          std::string(drawnitemrecordsize, '\0'));
        if (sidefiles) {
            auto& extras = app::state().cad.extras;
            if (extras.empty()) extras.emplace_back();
            for (std::size_t i = 1; i < item.extras.size(); ++i) {
                if (emptyrecord(item.extras[i])) continue;
                Extrasrecord record = unpackextras(item.extras[i]);
                if (record.extraline > 0) record.extraline += offset;
                if (!app::isblank(record.handle)) record.handle = pairs.map(record.handle);
                extras.push_back(packextras(record));
            }
            for (std::size_t j = 1; j < item.drawn.size(); ++j) {
                std::string packed = item.drawn[j];
                if (!emptyrecord(packed)) {
                    Drawnitemrecord record = unpackdrawnitem(packed);
                    record.drawnvalues[3] += x;
                    record.drawnvalues[4] += y;
                    record.drawnx += x;
                    record.drawny += y;
                    record.handle1 = pairs.map(record.handle1);
                    record.handle2 = pairs.map(record.handle2);
                    packed = packdrawnitem(record);
                }
                drawnitems.push_back(packed);
            }
        }
        if (screen.linesappended) skipfailure([&] { screen.linesappended(first, last); });
        app::waitseconds(0.05f);
        skipfailure([&] { bending::checkduplicatemarks(lines, first, last, false); });
        imported = true;
    } catch (const Refused&) {
    } catch (const std::exception& e) {
        reason = e.what();
    }
    showscreen();
    if (imported) {
        app::soundfinished();
        msgbox(path + crlf + crlf + "Library drawing successfully imported" + app::strnumber(count) + " Lines" +
                   missing,
               missing.empty() ? platform::vbOKOnly : platform::vbOKOnly + platform::vbExclamation,
               "Successful Library Import");
    } else {
        app::soundalert();
        msgbox("Library drawing NOT IMPORTED" + (reason.empty() ? "" : crlf + crlf + reason),
               platform::vbExclamation, "Library Drawing NOT IMPORTED");
    }
    deleteselectionsets();
    return imported;
}

}  // namespace cad
