#pragma once
// The weight of the lines a drawing tool works on, as its messages show
// it: whole pounds and short tons, whole kilograms and metric tons, the
// pair of the job's length units first and the other pair after it in
// parentheses.
#include <string>

namespace cad {

// The weight text of w pounds, the two pairs parted by two line feeds:
// "2,000 lbs = 1.0 tons\n\n( 907 kg = 0.9 metric tons )", the kilograms
// first in a metric job.
std::string weighttext(double pounds);
// The same on one line: each line feed a blank.
std::string weighttextoneline(double pounds);

}  // namespace cad
