#pragma once
// The fixed forms in which the ASA bar list file writes lengths, coating
// letters, labour codes and grades. Lengths are the job's (quarter inches
// or millimetres); the texts depend on the job's length and size modes and
// on the material table.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace exchange {

// The length without its dash: a dimension text (5 characters: feet in 2,
// inches in 2, the quarter digit or a blank), with wide a straight-length
// text (a blank, feet in 2, inches in 2), with estimatinglayout too a
// tag-length text (feet in 4, inches in 2). Metric: millimetres in 5, or
// in 6 as a tag-length text. 0 or less gives "" (six blanks as a
// tag-length text). The estimating mode is on only inside the call.
std::string asalengthtext(int32_t length, bool wide, bool estimatinglayout);
// "E" epoxy, "G" galvanized, "S" stainless, "W" weldable; "" otherwise.
std::string asacoatingletter(const std::string& code);
// The text between "[" and "]" in the long name of the labour material the
// code names; "" when there is none.
std::string asalaborcode(const std::string& code);

// The release's coating letter, grade and 4-column grade text, worked out
// once a run.
struct Asareleasegrade {
    std::string coatingletter;
    std::string grade;
    std::string gradetext;
};
Asareleasegrade asareleasegrade(const datafiles::Releaserecord& release);
// The 4-column grade text of a bar line.
std::string asalinegradetext(const datafiles::Barline& line, const Asareleasegrade& release);

}  // namespace exchange
