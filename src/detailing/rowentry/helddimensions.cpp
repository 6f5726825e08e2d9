// Held dimensions: a bend dimension typed with a trailing H is a field
// bend (FB), with a trailing K a critical dimension (CR). A line holds up
// to two marks of one kind in fbcrcode: |code| = first slot x 100 + second
// slot, positive for FB, negative for CR. The marks show as the text
// colour of the dimension cells in the bar-list grid and the dimension
// grid, and the printouts read them.
#include <cctype>
#include <cstdlib>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "tools/screens/gridcolors.h"

namespace detailing {

namespace {

struct Marks {
    int first = 0, second = 0;
};

Marks marksof(int16_t code) {
    const int c = std::abs(static_cast<int>(code));
    return {c / 100, c % 100};
}

int16_t packmarks(const Marks& m, bool critical) {
    const int c = m.first * 100 + m.second;
    return static_cast<int16_t>(critical ? -c : c);
}

}  // namespace

void CADfrmBarlst::setorclearholddimension(std::string& zdim, int32_t arrayindex, int32_t dimindex) {
    if (arrayindex < 1 || arrayindex > lastline()) return;
    datafiles::Barline& b = barlist()[static_cast<std::size_t>(arrayindex)];
    const std::string t = app::trimnulls(zdim);
    const char s = t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t.back())));
    if (s == 'H' || s == 'K') {
        // A line holds marks of one kind only: the other kind's go.
        if ((s == 'H' && b.fbcrcode < 0) || (s == 'K' && b.fbcrcode > 0)) b.fbcrcode = 0;
        zdim = t.substr(0, t.size() - 1);
        Marks m = marksof(b.fbcrcode);
        if (dimindex == m.first || dimindex == m.second) return;
        // A third mark takes the second one's place.
        if (m.first == 0)
            m.first = dimindex;
        else
            m.second = dimindex;
        b.fbcrcode = packmarks(m, s == 'K');
        return;
    }
    Marks m = marksof(b.fbcrcode);
    if (dimindex != m.first && dimindex != m.second) return;
    if (dimindex == m.first) m.first = 0;
    if (dimindex == m.second) m.second = 0;
    b.fbcrcode = packmarks(m, b.fbcrcode < 0);
}

void CADfrmBarlst::colorcellifholdthisdimension(int32_t row, int col, int32_t line, int32_t tfvertdims,
                                                int32_t thisdimx) {
    if (app::state().core.modeestimating) return;
    const bool vertical = tfvertdims != 0;
    if (!vertical && (col < 25 || col > 36)) return;
    const int slot = vertical ? thisdimx : col - 24;
    platform::Color colour = vertical ? platform::rgb(0, 0, 0) : tools::gridcolorwhite();
    platform::skipfailure([&] {
        if (line < 1 || line > lastline()) return;
        const datafiles::Barline& b = barlist()[static_cast<std::size_t>(line)];
        if (!bending::linehasbend(b)) return;
        const Marks m = marksof(b.fbcrcode);
        if (slot == 0 || (slot != m.first && slot != m.second)) return;
        if (b.fbcrcode > 0)
            colour = platform::rgb(255, 0, 0);
        else
            colour = vertical ? tools::gridcolorrgb() : tools::gridcolorcyan();
    });
    if (vertical) {
        Zgriddims.setForeColor(colour);
        return;
    }
    zgrid.setRow(row);
    zgrid.setCol(col);
    zgrid.setForeColor(colour);
}

}  // namespace detailing
