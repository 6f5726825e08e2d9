// Row entry of the length, labor, coating and Mark columns: a weight typed
// as a tag length, the flags of typed lengths, the request to re-check the
// lines of the mark, and the Mark cell's entries and checks (generated and
// coded marks, the mark against the bar size, the copy from another line
// already carrying the mark).
#include <cctype>
#include <cmath>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/marks.h"
#include "bending/marks/matchingmarks.h"
#include "cad/picks/lengthcalculator.h"
#include "functioncodes/engine/functionlines.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
constexpr int cutlencol = 19, markcol = 20, hiddennotecol = 22;

std::string noblanks(const std::string& text) { return app::replacetext(text, " ", ""); }

}  // namespace

// "W" and a weight in pounds (or kilograms with K or KG) becomes the tag
// length of a bar of the line's size weighing that much.
Rowstep RowEdit::weightentry() {
    if (celltext.size() < 2 || std::toupper(static_cast<unsigned char>(celltext[0])) != 'W') return Rowstep::next;
    celltext = app::uppercase(celltext);
    const int32_t material = app::findsize(line().szgr.raw());
    const auto& table = app::state().core.materialtable;
    if (material < 1 || static_cast<std::size_t>(material) >= table.size()) return Rowstep::next;
    const double perfoot = table[static_cast<std::size_t>(material)].lbsperunit;
    if (perfoot <= 0) return Rowstep::next;
    const double weight = app::val(celltext.substr(1));
    double length = app::roundhalfeven(weight * 48 / perfoot);
    const std::string trimmed = app::trimnulls(celltext);
    if (trimmed.ends_with("K") || trimmed.ends_with("KG")) length = app::roundhalfeven(length / 0.4536);
    const bool metric = app::state().core.lengthmetric;
    if (metric) length = app::roundhalfeven(length * 25.4 / 4);
    // Beyond what the cell can show: a million millimetres or 10,000 feet.
    const double shown = metric ? length : std::floor(length / 48);
    const std::string digits = app::trimnulls(app::strnumber(shown));
    if (digits.size() > (metric ? 6u : 4u) || std::abs(length) > 2147483647.0) {
        app::beep();
        length = 0;
    }
    line().taglen = static_cast<int32_t>(length);
    skipfailure([&] { s.linetogridrow(arrayindex); });
    return Rowstep::next;
}

// A typed length stays as typed; a cleared or zero one is computed again.
Rowstep RowEdit::typedlengthflags() {
    int32_t length = 0;
    skipfailure([&] { length = cad::lengthcalculatorentry(s, celltext); });
    const int16_t typed = length != 0 ? -1 : 0;
    if (workcol == 18)
        line().taglenentered = typed;
    else
        line().cutlenentered = typed;
    // A straight bar is cut at its tag length: a cut length that followed
    // the old tag length (or was never set) follows the new one, rather
    // than staying behind for the shop to cut. One typed apart is kept.
    auto& l = line();
    if (workcol == 18 && l.taglen > 0 && !bending::linehasbend(l) && !functioncodes::isfunctionline(l) &&
        (l.cutlen == 0 || l.cutlen == tagbefore))
        l.cutlen = l.taglen;
    s.markcheckpending = true;
    return Rowstep::next;
}

Rowstep RowEdit::laborcoatingentry() {
    s.markcheckpending = true;
    return Rowstep::next;
}

Rowstep RowEdit::markentry() {
    const auto& settings = app::state().settings;
    auto& lines = s.barlist();
    const std::string typed = s.zcelltext(s.gridrowforline(arrayindex), markcol);
    bool imperial = app::state().core.lengthimperial;
    if (settings.opt242 > 0 && app::sametext(typed, "-"))
        skipfailure([&] { line().mark = bending::lineautomark(lines, arrayindex, imperial); });
    if (settings.opt123) {
        if (app::sametext(typed, "N")) line().mark = bending::marknextnumber(lines, arrayindex, true);
        if (app::sametext(typed, "NN")) line().mark = bending::marknextnumber(lines, arrayindex, false);
    }
    if (settings.opt355 && !line().mark.isblank()) {
        skipfailure([&] { line().mark = bending::lineautomark(lines, arrayindex, imperial); });
        markbefore = app::trimnulls(line().mark.raw());
    }
    if (!marksizecheck()) return Rowstep::tail;

    // The copy from the first other line with the mark as typed.
    if (app::isblank(markbefore)) return Rowstep::tail;
    const int32_t matchline = bending::findnextmatchingmark(markbefore, arrayindex, lines, 1);
    if (matchline == 0) return Rowstep::tail;
    app::soundfinished();
    if (settings.opt051) {
        std::string data;
        skipfailure([&] { data = s.Markdata(matchline); });
        const int answer = platform::msgbox(
            "Copy from Line #" + app::strnumber(matchline) + "?" + crlf + data,
            platform::vbYesNo + platform::vbQuestion + (settings.opt256 ? 0 : platform::vbDefaultButton2),
            "MARK " + noblanks(markbefore));
        if (answer != platform::vbYes) {
            // The cursor stays where it is put, whatever move ended the edit.
            skipfailure([&] { s.zactivateindex(arrayindex, cutlencol); });
            s.cancelnextleave = true;
            s.markcopyrefused = true;
            return Rowstep::tail;
        }
        s.markjustentered = true;
    }
    const datafiles::Barline kept = line();
    datafiles::Barline& here = line();
    here = lines[static_cast<std::size_t>(matchline)];
    here.fab = kept.fab;
    here.relcode = kept.relcode;
    here.callno = kept.callno;
    here.calloutondrawing = kept.calloutondrawing;
    here.cadentityhandle = kept.cadentityhandle;
    here.functiongroup = kept.functiongroup;
    here.detlabel = kept.detlabel;
    here.line = kept.line;
    here.qty = kept.qty;
    here.req = kept.req;
    here.times = kept.times;
    here.comment = kept.comment;
    if (settings.opt044) {
        bool nonote = false;
        const std::string note = bending::matchingmarksnotechoice(arrayindex, lines, nonote);
        line().comment = note;
        if (nonote) {
            skipfailure([&] { s.zactivateindex(arrayindex, hiddennotecol); });
            s.cancelnextleave = true;
        }
    }
    return Rowstep::tail;
}

bool RowEdit::marksizecheck() {
    auto& settings = app::state().settings;
    datafiles::Barline& here = line();
    if (!settings.markstartswithsize || !app::linematerialindex(here) || app::markmatchessize(here)) return true;
    app::soundalert();
    const std::string twobreaks = std::string(crlf) + crlf;
    const std::string prompt = "Mark " + noblanks(here.mark.raw()) + " does not match size " +
                               noblanks(here.szgr.raw()) + twobreaks + "Do you want to Turn Mark Checking Off?" +
                               twobreaks + "N = DO NOT Turn Mark Checking Off" + twobreaks +
                               "Y = Turn Mark Checking Off for now" + twobreaks +
                               "S = Change Size to Match the Mark in this line" + twobreaks +
                               "M = Change Mark to Match the Size in this line";
    std::string answer;
    for (;;) {
        answer = app::uppercase(noblanks(platform::inputbox(prompt, "Mark does not match size", "N")));
        if (answer.empty()) answer = "N";
        if (answer == "N" || answer == "Y" || answer == "S" || answer == "M") break;
        app::soundalert();
    }
    if (answer == "Y") {
        settings.markstartswithsize = false;
    } else if (answer == "N") {
        s.cancelnextleave = true;
        app::soundalert();
        platform::msgbox("Erasing invalid mark " + here.mark.raw() + " You must re-enter mark!", platform::vbOKOnly,
                         "WARNING: Erasing Mark");
        here.mark = "";
        return false;
    } else if (answer == "M") {
        const std::string mark = noblanks(here.mark.raw());
        here.mark = app::leftchars(std::to_string(app::barsizenumber(here.szgr.raw())) + bending::markwithoutsize(mark), 8);
    } else {
        const std::string stored = here.mark.raw();
        const std::string sizeprefix = app::replacetext(stored, bending::markwithoutsize(stored), "");
        const std::string sizepart = noblanks(app::sizepartofsizegrade(here.szgr.raw()));
        const std::string szgr = noblanks(here.szgr.raw());
        if (!sizepart.empty()) here.szgr = sizeprefix + (sizepart.size() < szgr.size() ? szgr.substr(sizepart.size()) : "");
    }
    return true;
}

}  // namespace detailing
