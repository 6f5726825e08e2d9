// The Code column of a row: the typed code completed from the function-code
// list, the warning before a valid bar line becomes a function or comment
// line, and, for a function code proper, what the code needs before its
// inputs (a spiral's bar count, the bar size with its pick suffix, or a
// structure's initialisation) before the line goes to the function input
// grid and its generated lines are computed after it.
#include <string>
#include <string_view>

#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "cad/picks/structurepick.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "detailing/rowentry/structureinit.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

namespace f = functioncodes;

constexpr int16_t fcnmesh = 9, fcnocta = 23, fcncmuv = 24, fcnhexa = 27;
const std::string crlf = "\r\n";

// The family line of the size prompt and the pick suffixes the code takes.
struct Sizeprompt {
    const char* family;
    const char* const* suffixlines;
    const char* const* accepted;
};

const char* const linesA[] = {"Add P to Pick An Entity, example 5P", "Add PD to Pick An Entity and Draw bars, example 11PD",
                              "Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD",
                              nullptr};
const char* const linesB[] = {"Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD",
                              nullptr};
const char* const linesC[] = {"Add P to Pick a Polyline, example SW2.1P", nullptr};
const char* const linesD[] = {"RANG: You will Pick a Polyline, bars will be Drawn", "",
                              "Add PO to Pick Opgs to ignore (bars run thru), ex 4PO", nullptr};
const char* const none[] = {nullptr};
const char* const pickordraw[] = {"P", "PD", "D", "DD", nullptr};
const char* const drawonly[] = {"D", "DD", nullptr};
const char* const pickonly[] = {"P", nullptr};
const char* const pickanddraw[] = {"PD", nullptr};

Sizeprompt sizepromptfor(int16_t fcnindex) {
    switch (fcnindex) {
        case f::fcngrid: case fcnocta: case fcnhexa:
            return {", this is the size of the bars Each Way", linesA, pickordraw};
        case f::fcngrix: return {", this is the size of the bars running Lengthwise", linesA, pickordraw};
        case f::fcnlinecode: case f::fcncirc: case fcncmuv: return {nullptr, linesA, pickordraw};
        case f::fcnvary: case f::fcndnut: case f::fcnradi: return {nullptr, linesB, drawonly};
        case fcnmesh: return {", sheets/rolls, examples are: SW2.1   RW1.4", linesC, pickonly};
        case f::fcnrang: return {", this is the size of the bars running L-R (HORZ)", linesD, pickanddraw};
        default: return {nullptr, none, none};
    }
}

// A suffix line with its example size in the job's series: a bare 5 is no
// bar of a metric job.
std::string jobexample(const std::string& line) {
    const auto& core = app::state().core;
    if (!core.sizesoftmetric && !core.sizehardmetric) return line;
    static const struct {
        const char* imperial;
        const char* softmetric;
        const char* hardmetric;
    } examples[] = {{"example 5P", "example 16P", "example 15P"},
                    {"example 11PD", "example 36PD", "example 35PD"},
                    {"example 3D", "example 10D", "example 10D"},
                    {"example 4DD", "example 13DD", "example 10DD"},
                    {"ex 4PO", "ex 13PO", "ex 10PO"}};
    for (const auto& e : examples)
        if (line.ends_with(e.imperial))
            return line.substr(0, line.size() - std::string_view(e.imperial).size()) +
                   (core.sizehardmetric ? e.hardmetric : e.softmetric);
    return line;
}

std::string sizeprompttext(int16_t fcnindex, const std::string& code) {
    const Sizeprompt p = sizepromptfor(fcnindex);
    std::string text = "Size/Grade needs to be entered now." + crlf + crlf + "Please Enter Bar Size Below:" + crlf + crlf;
    if (p.family) text += "For " + code + p.family + crlf + crlf;
    for (const char* const* l = p.suffixlines; *l; ++l) text += jobexample(*l) + crlf;
    return text;
}

bool suffixaccepted(int16_t fcnindex, const std::string& suffix) {
    if (suffix.empty()) return true;
    for (const char* const* a = sizepromptfor(fcnindex).accepted; *a; ++a)
        if (suffix == *a) return true;
    return false;
}

// The pick suffix at the end of a trimmed, upper-cased size: PD or DD
// after at least one character, else P or D after at least one.
std::string picksuffix(const std::string& s) {
    if (s.size() >= 3 && (s.ends_with("PD") || s.ends_with("DD"))) return s.substr(s.size() - 2);
    if (s.size() >= 2 && (s.back() == 'P' || s.back() == 'D')) return s.substr(s.size() - 1);
    return "";
}

}  // namespace

Rowstep RowEdit::codecolumn() {
    auto& s = app::state();
    this->s.leavinglinebusy = true;
    fcncode = app::trimnulls(line().code.raw());
    if (!f::isblankornone(fcncode)) {
        skipfailure([&] { this->s.zpickfunctioncode(fcncode, fcnindex); });
        line().code = fcncode;
        skipfailure([&] { this->s.linetogridrow(arrayindex); });
    }

    // A valid bar line is about to lose its bars.
    const bool barsbefore = !s.core.modeestimating && fcnindex >= 2 && arrayindex >= 2 &&
                            arrayindex < this->s.lastline() && bending::linepiececount(line()) != 0 &&
                            !app::isblank(line().szgr.raw()) && app::isblank(codebefore);
    if (barsbefore) {
        app::soundalert();
        const std::string warning = std::string("Warning: You are about to convert this valid bar line into a ") +
                                    (fcnindex == f::fcncomment ? "Comment" : "Function") + " code line!";
        const int answer = platform::msgbox(
            warning + crlf + crlf + "Careful: If you answer Yes, the barline will be erased!",
            platform::vbYesNo + platform::vbCritical + platform::vbDefaultButton2,
            "Barline is about to be changed to a function code or comment");
        if (answer != platform::vbYes) {
            fcncode.clear();
            line().code = "";
            app::waitseconds(0.2f);
            skipfailure([&] { this->s.linetogridrow(arrayindex); });
            app::waitseconds(0.2f);
            return Rowstep::tail;
        }
    }

    if (fcnindex <= f::fcnnone || fcnindex == f::fcncomment) {
        if (movecopylines(true)) return Rowstep::tail;
        return endcodecolumn();
    }
    return functioncodeentry();
}

Rowstep RowEdit::functioncodeentry() {
    auto& st = app::state();
    auto& lines = s.barlist();
    auto at = [&](int32_t i) -> datafiles::Barline& { return lines[static_cast<std::size_t>(i)]; };

    // Not inside another function line's generated lines.
    if (arrayindex > 1 && arrayindex < s.lastline() && at(arrayindex - 1).functiongroup > 0 &&
        at(arrayindex - 1).functiongroup == at(arrayindex + 1).functiongroup) {
        app::soundalert();
        platform::msgbox("Function code is not allowed in the middle of another function group!", platform::vbCritical,
                         "Function code not allowed here");
        fcncode.clear();
        line().code = "";
        app::waitseconds(0.2f);
        skipfailure([&] { s.linetogridrow(arrayindex); });
        app::waitseconds(0.2f);
        return Rowstep::tail;
    }

    if (fcnindex == f::fcnsprl && line().qty == 0) {
        std::string answer;
        skipfailure([&] { answer = platform::inputbox(fcncode + " Enter quantity of bars", "Detailing Functions", ""); });
        skipfailure([&] { line().qty = app::isinteger16(answer); });
        if (line().qty == 0) return Rowstep::tail;
    }

    // A suffix left by an earlier entry is not this line's.
    st.detailing.pickedstructure.clear();
    if (f::isstructurefunction(fcnindex)) {
        skipfailure([&] { initstructureline(s, arrayindex); });
    } else if (app::isblank(line().szgr.raw())) {
        if (!asksize()) return takeoffdropped ? Rowstep::finish : Rowstep::tail;
    }

    line().code = fcncode;
    s.rowentryline = line();
    s.rowentryindex = arrayindex;

    if (fcnindex == fcnmesh && st.cad.pickedentity) skipfailure([&] { mesharea(); });
    s.zgridfcncancelled = false;
    skipfailure([&] { s.zgridfcnfunctioninputsgetmodifyandcompute(arrayindex, false); });
    // Esc in its inputs gives the takeoff up.
    if (s.zgridfcncancelled) {
        droptakeoff();
        return Rowstep::finish;
    }
    if (!st.cad.pickedentity) skipfailure([&] { pointmissed(); });
    if (st.cad.pickedentity) {
        Rowstep next = Rowstep::next;
        skipfailure([&] { next = afterpick(); });
        if (takeoffdropped) return Rowstep::finish;
        if (next == Rowstep::tail) return Rowstep::tail;
    }
    return endcodecolumn();
}

bool RowEdit::asksize() {
    auto& st = app::state();
    for (;;) {
        std::string defaultsize;
        if (st.settings.opt070 && arrayindex >= 2)
            defaultsize = app::trimnulls(s.barlist()[static_cast<std::size_t>(arrayindex - 1)].szgr.raw());
        const std::string prompt = sizeprompttext(fcnindex, fcncode);
        std::string size;
        for (;;) {
            std::string answer;
            skipfailure([&] { answer = platform::inputbox(prompt, "Detailing Function: " + fcncode, defaultsize); });
            line().szgr = app::uppercase(answer);
            if (fcnindex == f::fcnrang) {
                const std::string t = app::uppercase(app::trimnulls(line().szgr.raw()));
                if (t.ends_with("PO")) {
                    pickopenings = true;
                    line().szgr = t.substr(0, t.size() - 2);
                }
            }
            // Esc (or no size) at a range's size: the line as it was.
            if (app::isblank(line().szgr.raw())) {
                if (fcnindex == f::fcnrang) droptakeoff();
                return false;
            }
            st.detailing.pickedstructure.clear();
            // A pick left from an earlier line is not this line's.
            st.cad.pickedentity = nullptr;
            size = app::uppercase(app::trimnulls(line().szgr.raw()));
            if (fcnindex == f::fcnrang) {
                // The range bars are always picked and drawn.
                if (size.find('P') == std::string::npos) size += "P";
                if (size.find('D') == std::string::npos) size += "D";
                line().szgr = size;
            }
            st.detailing.pickedstructure = picksuffix(size);
            if (suffixaccepted(fcnindex, st.detailing.pickedstructure)) break;
            platform::msgbox(st.detailing.pickedstructure + ": this is Not Valid for code: " + fcncode);
            app::soundalert();
            if (!platform::askagain()) return false;
        }
        skipfailure([&] { cad::pickstructure(s.barlist(), s, arrayindex, size, true, false, ""); });
        if (fcnindex == f::fcnrang) skipfailure([&] { rangoutline(); });
        if (fcnindex == f::fcnrang && !st.cad.pickedentity) {
            droptakeoff();
            return false;
        }

        std::string text = line().szgr.text(), shortname;
        if (!app::resolvesizeorkeycode(text, shortname)) {
            app::soundalert();
            platform::msgbox("Material Code " + line().szgr.text() + " Not Found");
            if (!platform::askagain()) return false;
            continue;
        }
        // A key code gives its entry's name; a size is spelled as the table spells it.
        std::string name = app::isblank(shortname) ? text : shortname;
        if (!app::isblank(name)) skipfailure([&] { line().szgr = app::normalizesizename(name); });
        return true;
    }
}

Rowstep RowEdit::endcodecolumn() {
    skipfailure([&] {
        if (s.zgrid.activeCol() <= 12 && !app::sametext(line().code.raw(), "RANG")) return;
        // Column 12 when it shows, else the next column that does: keys
        // typed into a hidden cell would go where nobody sees them.
        int col = 12;
        while (col < s.zgrid.maxCols() && !s.zgrid.colshown(col)) ++col;
        s.zactivateindex(arrayindex, col);
    });
    skipfailure([&] { s.zordertext(true); });
    return Rowstep::finish;
}

}  // namespace detailing
