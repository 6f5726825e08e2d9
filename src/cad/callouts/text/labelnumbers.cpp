/*
 * Finds the highest call and label numbers in a bar list, gives out new call numbers, and traces
 * drawn entities back to theirs. The functions that give out or check numbers start from
 * Callnohigh and compare with lastcallno, so no counter is stored anywhere. A number from
 * nextcallno is therefore taken only once a line carries it; asking again before that gives the
 * same one. Element 0 of the lines and of the drawn-items table is passed over.
 */
#include "cad/callouts/text/labelnumbers.h"

#include <algorithm>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/language/variant.h"
#include "app/state/state.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

using platform::skipfailure;

// The field would overflow into negative numbers and tie lines to
// callouts that are not theirs.
void nocallnumbersleft(bool lastused) {
    platform::msgbox(lastused ? "No more call numbers: this release already uses call number 32767."
                              : "No more call numbers: these lines would need call numbers beyond 32767.",
                     platform::vbOKOnly, "Call numbers");
}

// Starting from 0 means negative call numbers never count: -3, 0 and 5 give 5.
void Callnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n) {
    n = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) n = std::max<int32_t>(n, lines[i].callno);
}

void Labelnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n) {
    n = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Guarded line by line, so a label that cannot be converted drops out alone and the search
        // goes on.
        skipfailure([&] {
            const datafiles::Barline& line = lines[i];
            if (functioncodes::iscommentline(line) || functioncodes::isfunctionline(line)) return;
            const std::string digits = app::digitsonly(line.detlabel.text());
            n = std::max<int32_t>(n, app::isinteger16(app::Variant(digits)));
        });
    }
}

bool nextcallno(const std::vector<datafiles::Barline>& lines, int32_t& next) {
    int32_t high = 0;
    Callnohigh(lines, high);
    if (high >= lastcallno) {
        next = 0;
        nocallnumbersleft(true);
        return false;
    }
    next = high + 1;
    return true;
}

bool callnumbersfree(const std::vector<datafiles::Barline>& lines, int32_t count) {
    int32_t high = 0;
    Callnohigh(lines, high);
    // The last number itself may be used: with 32760 the highest, 7 more fit and 8 do not. A
    // negative count is taken as 0.
    if (high + std::max(count, 0) <= lastcallno) return true;
    nocallnumbersleft(high >= lastcallno);
    return false;
}

void zassigncallnumberinDarrayifzero(std::vector<datafiles::Barline>& lines) {
    int32_t high = 0, unnumbered = 0;
    Callnohigh(lines, high);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].callno <= 0) ++unnumbered;
    if (unnumbered == 0) return;
    // All or nothing: half a list numbered would leave the rest to be
    // numbered again later, after other numbers were given out.
    if (high + unnumbered > lastcallno) {
        nocallnumbersleft(high >= lastcallno);
        return;
    }
    // The same test as in the count above, so exactly the counted lines get numbers and the
    // narrowing to 16 bits cannot overflow. With 7 the highest, three such lines get 8, 9 and 10.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].callno <= 0) lines[i].callno = static_cast<int16_t>(++high);
}

void zcallnolistfromzobj(const platform::automation::Entity& zobj, std::vector<int32_t>& zcallnolist) {
    std::string handle;
    // An entity whose handle cannot be read leaves the list untouched.
    if (!skipfailure([&] { handle = app::trimnulls(app::uppercase(zobj.Handle())); })) return;
    if (handle.empty()) return;
    const auto& table = app::state().cad.drawnitems;
    for (std::size_t n = 1; n < table.size(); ++n) {
        skipfailure([&] {
            if (!app::sametext(handle, unpackdrawnitem(table[n]).handle1)) return;
            // Element 0 stays unused and a 0 at the end is a free place. Matches at 4 and 9 turn
            // an empty list into 0, 4, 9.
            if (zcallnolist.size() < 2) zcallnolist.resize(2, 0);
            if (zcallnolist.back() != 0) zcallnolist.push_back(0);
            // The record's place in the table is the call number itself.
            zcallnolist.back() = static_cast<int32_t>(n);
        });
    }
}

int32_t Coval(const platform::automation::Entity& xobj, std::string& rethandle) {
    std::string value;
    rethandle.clear();
    int32_t callno = 0;
    // callno is set only when both the reading and the conversion succeed, so a failure in either
    // gives 0.
    skipfailure([&] {
        readxdata(xobj, value, rethandle);
        callno = app::clng(app::val(value));
    });
    return callno;
}

}  // namespace cad
