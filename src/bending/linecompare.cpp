#include "bending/linecompare.h"

#include <algorithm>

#include "app/state.h"
#include "app/text.h"

namespace bending {

namespace {

template <std::size_t N>
bool emptytext(const datafiles::FixedText<N>& field) {
    return app::sametext(field.raw(), "");
}

bool zero(int32_t v) { return v == 0; }

}  // namespace

// The fields and their order are those of the full line comparison against
// a cleared line; fields the comparison never reads (weights, accessory
// texts, labels, call and group numbers, the CAD handle) may hold anything.
bool islineblank(const datafiles::Barline& line) {
    const bool estimating = app::state().core.modeestimating;
    return emptytext(line.fab) && emptytext(line.lab) &&
           (emptytext(line.ep) || app::sametext(line.ep.raw(), "B")) &&
           (!estimating || (emptytext(line.adde) && emptytext(line.structure))) &&
           emptytext(line.code) && emptytext(line.plusminus) && zero(line.qty) &&
           emptytext(line.szgr) && zero(line.taglen) && zero(line.cutlen) &&
           line.taglenentered == 0 && line.cutlenentered == 0 && emptytext(line.mark) &&
           emptytext(line.typ) && emptytext(line.comment) && emptytext(line.commentexpanded) &&
           std::all_of(line.dim.begin() + 1, line.dim.end(), zero) &&
           emptytext(line.markexists) && zero(line.k9) && emptytext(line.rccode) &&
           zero(line.rcshoplen) &&
           std::all_of(line.dfinputs.begin() + 1, line.dfinputs.end(), zero);
}

bool linehasrecutdata(const datafiles::Barline& line) {
    return !line.rccode.isblank() || line.rcshoplen != 0 || line.k9 != 0;
}

bool linehasbend(const datafiles::Barline& line) { return !line.typ.isblank(); }

}  // namespace bending
