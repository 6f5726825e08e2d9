#pragma once
// The bar-line validation: examines one line and warns, one box at a time,
// about data that cannot be right. A rule that fires sets the result, shows
// its warning (when messages are on) and ends the check; `result` tells the
// caller whether anything was found. The dimension rules that compare typed
// dimensions with recomputed ones work on silent copies; the line itself is
// left as it is by the rules built here.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// checklengths compares the lengths with recomputed ones also when they
// were not typed; checkemptytaglen reports a sized line without a tag length.
void barlinevalidationcheck(datafiles::Barline& line, int16_t& lineno, int16_t& showmessages, int16_t& result,
                            int16_t checklengths, int16_t checkemptytaglen, int16_t& changed);

// The state one run of the validation shares with its rules.
struct Validation {
    datafiles::Barline& line;
    int16_t lineno = 0;
    bool showmessages = true;
    int16_t& result;

    bool metric() const;
    // One inch (4 quarter inches) or 25 mm.
    double toleranceunit() const;
    // The bend type trimmed and in upper case.
    std::string keytype() const;
    int32_t dim(int slot) const { return line.dim[static_cast<std::size_t>(slot)]; }

    // "Line 12 WARNING!" (the number as Str$ writes it, then the suffix).
    std::string title(const std::string& suffix = " WARNING!") const;
    // The standard warning: result set, then the alert and the box.
    void warn(const std::string& prompt) { warnunder(prompt, title()); }
    void warnunder(const std::string& prompt, const std::string& boxtitle);
    // The alert and the box only (when messages are on).
    void showbox(const std::string& prompt, const std::string& boxtitle) const;
};

// Dimension slots by letter.
namespace dimslot {
inline constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;
}

// The validation's silent recompute of a working copy: the missing
// dimensions are completed by the dimension rules. Returns the copy's
// failflag: -1 only when the rules found a shape that cannot be built (the
// bend deduction is not run on the copy, so its failure never shows here).
int16_t recomputevalidationcopy(datafiles::Barline& copy);

}  // namespace bending
