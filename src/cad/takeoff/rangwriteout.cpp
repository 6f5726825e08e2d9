#include "cad/takeoff/rangwriteout.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/printedlengths.h"
#include "bending/lengths/linelengths.h"
#include "bending/marks/linecompare.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structuretakeoff.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

bool hasrunnumber(const std::string& codes) {
    return codes.find("RN") != std::string::npos || codes.find("RH") != std::string::npos;
}

// The first line from `from` whose run codes hold FH (0: none).
std::size_t firsthorizontal(const std::vector<Barline>& lines, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].structure.raw().find("FH") != std::string::npos) return i;
    return 0;
}

// What any two lines that are the same bar, or the same bent bar entered
// from its other end, have in common: tag length, bend type, A and G in
// either order, and the other dimensions. Lines are only compared within it,
// so that a long list is not compared pair by pair.
using Bentkey = std::tuple<int32_t, std::string, int32_t, int32_t, std::array<int32_t, 13>>;
Bentkey bentkey(const Barline& line) {
    std::array<int32_t, 13> rest = line.dim;
    rest[0] = 0;
    const int32_t a = line.dim[1], g = line.dim[7];
    rest[1] = rest[7] = 0;
    return {line.taglen, app::uppercase(app::trimnulls(line.typ.raw())), std::min(a, g), std::max(a, g), rest};
}

// A hash of the fields by which the same bar is told from others, the bend
// left out: lines that samebarexceptstructure finds the same (with equal
// legs) always hash alike; lines that hash alike are compared in full.
std::size_t barhash(const Barline& line) {
    std::size_t h = 1469598103934665603ull;
    const auto mix = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<std::size_t>(line.qty));
    mix(static_cast<std::size_t>(line.req));
    mix(static_cast<std::size_t>(line.times));
    mix(static_cast<std::size_t>(line.taglen));
    mix(static_cast<std::size_t>(line.cutlen));
    mix(std::hash<std::string>{}(app::uppercase(std::string(app::trimmedview(line.szgr.view())))));
    mix(static_cast<std::size_t>(line.dim[1]));
    return h;
}

// Bent bars of equal tag length that are the same bar take the type and
// dimensions of the first of them, each later line compared with every
// earlier one in turn. Within a group of one bentkey that comes to this:
// where the group's bar can be entered from either end (type 1, 2 or T17,
// A not G), the first line turns every later one to its own end, or finds
// it already so; after that, and in any other group, lines are alike in
// legs or never become so, and a line takes the type of the latest
// earlier line it is the same bar as. The latest of each kind is found by
// hash, so each line is compared a few times, not with every earlier one.
void alignbentbars(std::vector<Barline>& lines) {
    std::map<Bentkey, std::vector<std::size_t>> alike;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (bending::linehasbend(lines[i])) alike[bentkey(lines[i])].push_back(i);
    const auto take = [](Barline& later, const Barline& first) {
        later.typ = first.typ;
        for (std::size_t d = 1; d <= 12; ++d) later.dim[d] = first.dim[d];
    };
    std::unordered_map<std::size_t, std::vector<std::size_t>> latest;  // hash: the latest line of each kind
    for (const auto& [key, members] : alike) {
        const Barline& head = lines[members.front()];
        const std::string type(app::trimmedview(head.typ.view()));
        const bool reversible = (app::samecaseless(type, "1") || app::samecaseless(type, "2") ||
                                 app::samecaseless(type, "T17")) &&
                                head.dim[1] != head.dim[7];
        latest.clear();
        for (std::size_t m = 0; m < members.size(); ++m) {
            Barline& line = lines[members[m]];
            if (m > 0 && reversible && samebarexceptstructure(head, line)) take(line, head);
            if (m == 0 && reversible) continue;
            std::vector<std::size_t>& kinds = latest[barhash(line)];
            bool found = false;
            for (std::size_t& k : kinds) {
                if (!samebarexceptstructure(lines[k], line)) continue;
                take(line, lines[k]);
                k = members[m];
                found = true;
                break;
            }
            if (!found) kinds.push_back(members[m]);
        }
    }
}

struct Run {
    std::size_t first = 0, last = 0;
    std::size_t size() const { return last - first + 1; }
};

// Folds the consecutive repeats among the runs of lines first..last; a
// line without a run index leaves the group as it is.
void foldgroup(std::vector<Barline>& lines, std::size_t first, std::size_t last) {
    if (first < 1 || first > last) return;
    std::vector<Run> runs;
    for (std::size_t k = first; k <= last;) {
        const int32_t r = runindexnumber(lines[k]);
        if (r < 1) return;
        std::size_t end = k;
        while (end + 1 <= last && runindexnumber(lines[end + 1]) == r) ++end;
        runs.push_back({k, end});
        k = end + 1;
    }
    const auto same = [&](const Run& a, const Run& b) {
        for (std::size_t k = 0; k < a.size(); ++k)
            if (!samebarexceptstructure(lines[a.first + k], lines[b.first + k])) return false;
        return true;
    };
    // Each run is compared once: the next base is the first run that is
    // not a repeat of this one.
    std::size_t i = 0;
    while (i + 1 < runs.size()) {
        int32_t repeats = 0;
        std::size_t next = i + 1;
        for (; next < runs.size(); ++next) {
            if (runs[next].size() != runs[i].size() || !same(runs[i], runs[next])) break;
            ++repeats;
            for (std::size_t k = runs[next].first; k <= runs[next].last; ++k) lines[k].qty = 0;
        }
        if (repeats > 0)
            for (std::size_t k = runs[i].first; k <= runs[i].last; ++k)
                skipfailure([&] { lines[k].req = (lines[k].req == 0 ? 1 : lines[k].req) * (repeats + 1); });
        i = next;
    }
}

// The grade a size/grade carries after its size number ("-60" of "5-60"),
// when its material names a grade.
std::string gradesuffix(const Barline& fcnline) {
    std::string grade;
    skipfailure([&] { grade = app::trimnulls(app::gradename(app::sizedescription2(fcnline.szgr.raw()))); });
    if (app::isblank(grade)) return "";
    const std::string number = app::trimnulls(std::to_string(app::barsizenumber(fcnline.szgr.raw())));
    const std::string field = fcnline.szgr.raw();
    if (number.empty() || number.size() >= field.size()) return "";
    if (!app::sametext(app::leftchars(field, static_cast<int32_t>(number.size())), number)) return "";
    return app::trimnulls(field.substr(number.size()));
}

std::string runcounttext() {
    const auto& ts = takeoffstate();
    const std::string crlf = "\r\n";
    std::string t;
    if (ts.rangvertruncount >= 1) {
        t += std::to_string(ts.rangvertruncount) + " Vertical Runs" + crlf;
        if (ts.rangvertruncountopenings > ts.rangvertruncount)
            t += std::to_string(ts.rangvertruncountopenings) + " Vertical Runs (considering openings)" + crlf;
    }
    if (ts.ranghorzruncount >= 1) {
        if (ts.rangvertruncount >= 1) t += crlf + crlf;
        t += std::to_string(ts.ranghorzruncount) + " Horizontal Runs" + crlf;
        if (ts.ranghorzruncountopenings > ts.ranghorzruncount)
            t += std::to_string(ts.ranghorzruncountopenings) + " Horizontal Runs (considering openings)" + crlf;
    }
    return t;
}

// The shortest bar a shop is taken to cut, in the job's length unit: CAD
// preference line 17 (inches) when it is set, else 2-00.
int32_t shortestcut() {
    const int32_t inches = cadsettings().cadopt017 > 1 ? cadsettings().cadopt017 : 24;
    return app::state().core.lengthimperial ? inches * 4 : app::clng(inches * 25.4);
}

}  // namespace

std::string shortbarstext(const std::vector<Barline>& lines) {
    const int32_t shortest = shortestcut();
    std::vector<int32_t> lengths;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int32_t length = lines[i].cutlen > 0 ? lines[i].cutlen : lines[i].taglen;
        if (lines[i].qty > 0 && length > 0 && length < shortest &&
            std::find(lengths.begin(), lengths.end(), length) == lengths.end())
            lengths.push_back(length);
    }
    if (lengths.empty()) return "";
    std::sort(lengths.begin(), lengths.end());
    std::string listed;
    for (int32_t length : lengths)
        listed += (listed.empty() ? "" : ", ") + app::trimnulls(app::lengthtoprinttext(length));
    const std::string crlf = "\r\n";
    return "Bars shorter than " + app::trimnulls(app::lengthtoprinttext(shortest)) + " were taken off: " + listed +
           crlf + "A shop may not cut bars this short: look at their lines before the list goes out," + crlf +
           "or set the shortest piece to take off in CAD preference line 17.";
}

bool samebarexceptstructure(const Barline& a, const Barline& b) {
    // The reversed test reads only the bend type and dimensions.
    return bending::samebarexceptplace(a, b) || bending::matchesreversedbar(a, b);
}

int32_t runindexnumber(const Barline& line) {
    const std::string codes = line.structure.raw();
    if (!hasrunnumber(codes)) return 0;
    const std::size_t hash = codes.find('#');
    const std::string after = hash == std::string::npos ? codes : codes.substr(hash + 1);
    int32_t n = 0;
    skipfailure([&] { n = app::clng(app::val(after)); });
    return n;
}

void accumulaterangelines(std::vector<Barline>& lines, const Barline& /*fcnline*/) {
    if (lines.size() < 2) return;
    if (lines.size() == 2 && lines[1].qty == 0 && lines[1].szgr.isblank()) return;
    const std::size_t last = lines.size() - 1;
    const std::size_t fh = firsthorizontal(lines, 1);

    // The placing notes stay with the first line of each direction, whatever
    // the fold removes.
    const auto firstnote = lines[1].comment;
    lines[1].comment.clear();
    datafiles::FixedText<30> horizontalnote;
    if (fh) {
        horizontalnote = lines[fh].comment;
        lines[fh].comment.clear();
    }

    alignbentbars(lines);
    foldgroup(lines, 1, fh ? fh - 1 : last);
    if (fh) foldgroup(lines, fh, last);

    // The lines kept move up in place: a large takeoff's lines are tens of
    // megabytes, and fresh memory for them costs more than the fold.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].qty >= 1) kept++;
    // Nothing left with a quantity: the lines stay as they are.
    if (kept > 1) {
        std::size_t to = 1;
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].qty >= 1) {
                if (to != i) lines[to] = lines[i];
                ++to;
            }
        lines.resize(to);
    }

    lines[1].comment = firstnote;
    if (fh) {
        const std::size_t now = firsthorizontal(lines, 2);
        if (now) lines[now].comment = horizontalnote;
    }
}

void rangwriteout(const Barline& fcnline, std::vector<Barline>& dwork) {
    auto& st = app::state();
    const bool imperial = st.core.lengthimperial;
    if (dwork.empty()) dwork.resize(1);
    // Rebuilt in place, each line moved up over those dropped.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < dwork.size(); ++i) {
        const Barline& raw = dwork[i];
        Barline b;
        b.k9 = raw.k9;
        b.qty = raw.qty;
        b.szgr = raw.szgr;
        b.typ = raw.typ;
        for (std::size_t d = 1; d <= 12; ++d) b.dim[d] = raw.dim[d];
        b.taglen = raw.taglen;
        b.comment = raw.comment;
        b.structure = raw.structure;
        b.callno = fcnline.callno;
        b.functiongroup = fcnline.functiongroup;
        b.ep = fcnline.ep;
        b.lab = fcnline.lab;
        b.fab = fcnline.fab;
        b.relcode = fcnline.relcode;
        b.req = fcnline.req;
        b.times = fcnline.times;
        if (imperial) skipfailure([&] { b.taglen = app::roundlength(b.taglen); });
        skipfailure([&] {
            if (app::linematerialindex(b) && !bending::linehasbend(b) && st.settings.opt362) app::roundlinemetric(b);
        });
        if (b.qty > 0) dwork[kept++] = b;
    }
    dwork.resize(kept);
    dwork[0] = Barline{};

    if (dwork.size() < 2) {
        // Nothing generated: the callers always find a line 1 to test.
        dwork.assign(2, Barline{});
    } else {
        skipfailure([&] { accumulaterangelines(dwork, fcnline); });
        if (takeoffstate().rangendsplicegrouped) {
            Barline note;
            note.code = "C";
            note.commentexpanded = "End splice has been grouped, Adjust Laps as needed.";
            note.callno = fcnline.callno;
            note.functiongroup = fcnline.functiongroup;
            dwork.insert(dwork.begin() + 1, note);
        }
        for (std::size_t i = 1; i < dwork.size(); ++i) {
            Barline& l = dwork[i];
            int16_t failed = 0;
            skipfailure([&] { bending::computetagandcutlengths(l, failed, 0, 0); });
            // A straight bar is cut at its tag length, as a typed one is.
            if (!bending::linehasbend(l) && l.taglen > 0 && l.cutlen == 0) l.cutlen = l.taglen;
        }
        skipfailure([&] { normalizebendtypes(dwork); });
        const std::string suffix = gradesuffix(fcnline);
        if (!suffix.empty())
            for (std::size_t i = 1; i < dwork.size(); ++i)
                dwork[i].szgr = app::leftchars(app::trimnulls(dwork[i].szgr.raw()) + suffix, 12);
    }

    st.cad.rangruncounttext.clear();
    if (cadsettings().cadopt086) st.cad.rangruncounttext = runcounttext();
    // Bars too short to cut are told whether or not the runs are counted.
    std::string shortbars;
    skipfailure([&] { shortbars = shortbarstext(dwork); });
    if (!shortbars.empty())
        st.cad.rangruncounttext += (st.cad.rangruncounttext.empty() ? "" : "\r\n\r\n") + shortbars;
}

}  // namespace cad
