/*
 * Recomputes a bar line in a fixed order: missing dimensions, then tag length, then cut length,
 * then metric rounding. Each stage reads what the one before it stored, including a bend type that
 * the dimension rules changed. Most stages run inside step, so a platform error in one leaves the
 * others to run. The single-dimension and overall-length functions are built on the same
 * recompute, the first on a copy of the line, the second on the line itself.
 */
#include "bending/lengths/linelengths.h"

#include <optional>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimrules.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/taglength.h"
#include "platform/files/error.h"

namespace bending {

namespace {

constexpr int O = 9, H = 10, B = 2, R = 12;

// A step that fails (an overflow, a value out of range) is skipped and the
// recompute goes on with the next one, its target keeping its value.
template <class Step>
bool step(Step&& work) {
    // Only platform errors are caught, and nothing is rolled back: what the work assigned before
    // the throw stays. Work that must not be left half done has to compute into locals first, as
    // cutlength does.
    try {
        work();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

Dimvalues dimsof(const datafiles::Barline& line) {
    Dimvalues d{};
    for (int slot = 1; slot <= 12; ++slot) d[slot] = line.dim[slot];
    return d;
}

void storedims(datafiles::Barline& line, const Dimvalues& d) {
    for (int slot = 1; slot <= 12; ++slot) line.dim[slot] = d[slot];
}

void cutlength(datafiles::Barline& line, int16_t size, int16_t& failflag) {
    // The deduction gets copies of the type, size, dimensions and tag length, and the line is
    // written only once the cut length is known. A tag length of 200 with a deduction of 6 is cut
    // at 194. The subtraction is done in 64 bits, so it cannot wrap.
    const bool done = step([&] {
        std::string type = line.typ.raw();
        int16_t deductionsize = size;
        Dimvalues work = dimsof(line);
        int32_t tag = line.taglen, extra = 0;
        const int16_t deduction = benddeduction(type, deductionsize, work, tag, extra);
        const int32_t cut = dimsum(int64_t{line.taglen} - deduction);
        line.typ = type;
        storedims(line, work);
        line.cutlen = cut;
        line.cutlenentered = 0;
    });
    if (done) return;
    // Rather than keep a cut length of other dimensions, cut at the tag
    // length, and have the line checked.
    line.cutlen = line.taglen;
    line.cutlenentered = 0;
    failflag = -1;
}

}  // namespace

// Works on a copy, but copies it back even when the derivation fails part way, so the dimensions
// completed up to then are kept.
void derivelinedims(int16_t size, std::string& bendtype, Dimvalues& dims, int16_t& failflag, int16_t onedimension,
                    int32_t dimindex, int16_t showwarnings) {
    Dimvalues work{};
    for (int slot = 1; slot <= 12; ++slot) work[slot] = dims[slot];
    // The dimension rules are given an imperial size; if the conversion fails they get the size as
    // passed.
    if (!app::state().core.sizeimperial) step([&] { size = app::sizeasimperial(static_cast<double>(size)); });
    step([&] { derivemissingdims(size, bendtype, work, failflag, onedimension, dimindex, showwarnings); });
    const bool truncate = app::state().core.lengthmetric && app::state().settings.opt362;
    for (int slot = 1; slot <= 12; ++slot) {
        // A step for each slot, so one value that cannot be rounded does not stop the rest. The
        // special slots of a type are left unrounded, judged by the type as the rules left it.
        if (truncate && !isspecialtype(bendtype, slot)) step([&] { work[slot] = app::rounddowntofive(work[slot]); });
        dims[slot] = work[slot];
    }
}

void computetagandcutlengths(datafiles::Barline& line, int16_t& failflag, int16_t onedimension, int32_t dimindex) {
    computetagandcutlengthsfor(line, failflag, onedimension, dimindex, -1);
}

void computetagandcutlengthsfor(datafiles::Barline& line, int16_t& failflag, int16_t onedimension,
                                int32_t dimindex, int16_t showwarnings) {
    failflag = 0;
    if (!linehasbend(line)) {
        line.taglenentered = 0;
        line.cutlenentered = 0;
    } else {
        int16_t size = 0;
        step([&] { size = app::barsizenumber(line.szgr.raw()); });
        std::string bendtype = line.typ.raw();
        Dimvalues dims = dimsof(line);
        step([&] { derivelinedims(size, bendtype, dims, failflag, onedimension, dimindex, showwarnings); });
        // Stored before the lengths are computed, since both lengths read the type, and the
        // deduction the dimensions, from the line.
        storedims(line, dims);
        line.typ = bendtype;

        // A stored length may be replaced unless it was typed, or it is set
        // and the type is not one whose lengths this program knows. The
        // type stays the same for both lengths: it is looked up once.
        std::optional<bool> known;
        const auto mayrecompute = [&](int32_t length, int16_t entered) {
            // The entered flag is tested first, so even a typed length of 0 is kept.
            if (entered) return false;
            if (length == 0) return true;
            if (!known) known = bendtypeindex(line.typ.raw());
            return *known;
        };
        if (mayrecompute(line.taglen, line.taglenentered)) {
            step([&] {
                line.taglen = taglengthforbendtype(line.typ.raw(), dims, line.szgr.raw());
                line.taglenentered = 0;
            });
        }
        // Must follow the tag length, from which the cut length is taken. The bend is tested again
        // because the derivation may have changed the type.
        if (mayrecompute(line.cutlen, line.cutlenentered) && linehasbend(line)) cutlength(line, size, failflag);
    }
    // Applies to straight lines as well: one with only a cut length of 240 gets a tag length of
    // 240.
    if (line.taglen == 0 && line.cutlen > 0) line.taglen = line.cutlen;
    if (app::state().settings.opt362) step([&] { app::roundlinemetric(line); });
}

int16_t recomputeonedimension(int16_t slot, datafiles::Barline& line) {
    if (slot < 1 || slot > 12) return 0;
    datafiles::Barline copy = line;
    // A zero marks the dimension as missing, so the rules derive it. Lengths, type and fail flag
    // of the copy are dropped.
    copy.dim[slot] = 0;
    int16_t failflag = 0;
    computetagandcutlengthsfor(copy, failflag, -1, slot, 0);
    if (copy.dim[slot] <= 0) return 0;
    line.dim[slot] = copy.dim[slot];
    return -1;
}

double arcoverallforline(datafiles::Barline& line, int16_t showwarnings) {
    int16_t failflag = 0;
    computetagandcutlengthsfor(line, failflag, 0, 0, showwarnings);
    // Read after the recompute, which may have changed the type.
    const std::string type = app::uppercase(app::trimnulls(line.typ.raw()));
    const auto& d = line.dim;
    const bool arc = type == "9" || type == "9B" || type == "9M" || type == "9E" || type == "9G" || type == "9H" ||
                     type == "37" || type == "9A";
    if (arc && (d[B] == 0 || d[O] == 0 || d[H] == 0 || d[R] == 0)) return 0;
    if (type == "T3" && d[O] == 0) return 0;
    int32_t value = (type == "9" || type == "37" || type == "9A") ? d[H] : d[O];
    if (app::state().core.lengthmetric) value = app::mmtoquarters(value);
    return value;
}

}  // namespace bending
