#pragma once
// The 39 column codes of the job master grid: caption, width, input
// length, alignment and lock of each, which are hidden without a custom
// layout, and how each column's text is made from a Jobrecord and stored
// back into it. The texts depend on the settings (contractor first, union
// rule, alternate metric sizes) but not on the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace jobs {

constexpr int32_t jobcolumncount = 39;

struct JobColumn {
    enum class Entry { Open, Locked, Unlocked, List };
    const char* caption;  // codes 21 to 30 add their note number
    int width;            // characters of the grid font
    int input;            // characters typed; 0 for no limit set
    bool right;           // right-aligned
    Entry entry;
    bool hidden;          // hidden without a custom layout
};

// Codes 0 (the row numbers) to 39.
const JobColumn& jobcolumn(int32_t code);
// The caption of a code as the grid shows it (settings applied).
std::string jobcolumncaption(int32_t code);

// The text a column code shows for a job: trailing NULs and blanks
// removed; "" for a code outside 1 to 39. Code 20 gives the recut rule
// chosen (or "NONE"); its entry number comes back in rulechosen.
std::string jobcodetext(const datafiles::Jobrecord& job, int32_t code, int* rulechosen = nullptr);
// Stores a typed text into the field of a column code. Nothing is
// refused: a value that cannot be converted gives 0 (contract tons,
// company index) or leaves the field (load number).
void storejobcode(datafiles::Jobrecord& job, int32_t code, const std::string& text);

// The tonnage text of a weight in pounds: "" for 0, "1" below 1000 lb,
// else whole tons of 2000 lb with halves rounded up; "-" before a negative
// weight.
std::string formatjobweight(int32_t pounds);
// The shipped (code 7) or unshipped (code 8) tonnage of a job, in metric
// tonnes with the alternate size set; "" when the sum overflows.
std::string jobtonnagetext(const datafiles::Jobrecord& job, bool shipped);
// Red when the contract tons are above 0 and shipped plus unshipped
// (as shown) exceed them.
bool contracttonsexceeded(const datafiles::Jobrecord& job);

// The items of the union-rule list cells ("NONE", then each recut rule
// that is not blank, each followed by a tab), and the entry number of
// each item.
std::string recutrulelistfor(std::vector<int>& entries);

}  // namespace jobs
