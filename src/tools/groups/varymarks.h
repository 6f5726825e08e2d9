#pragma once
// The marks of a group of varying bars, built from the marks the user gave
// its two end lines: plain numbers, numbers behind a bar-size prefix with an
// optional one-letter suffix, marks sharing an ending, a leading number, a
// middle text and a trailing number, and a first mark ending "-001" or
// "-01" with no last mark.
#include <cstdint>
#include <string>

#include "platform/files/error.h"

namespace tools {

// A number in a mark does not fit in 32 bits: the group cannot be marked.
class Marknumbertoolarge : public platform::Error {
public:
    explicit Marknumbertoolarge(const std::string& mark)
        : platform::Error(platform::errOverflow, "The number in mark " + mark + " is too large"), mark_(mark) {}
    const std::string& mark() const { return mark_; }

private:
    std::string mark_;
};

// The mark of line i (1 to n) of a group of n lines, generated as r lines
// before lines without quantity were dropped. The caller passes the same
// first and last marks for every line of the group: the routine may move the
// far end of a number series so that n consecutive numbers fit, and that
// holds for the later lines. Throws Marknumbertoolarge.
std::string varymarkseries(std::string& first, std::string& last, int16_t i, int16_t n, int32_t r);

// The i-th of n numbers stepped evenly from a to b (either way), as text;
// zero-padded to the width of n or of the number when the step is not 0.
std::string marknumberseries(int32_t a, int32_t b, int16_t i, int16_t n);

// The i-th of n texts stepping each character of a towards the one of b
// at the same position, each position in its own direction; blanks are
// left out.
std::string markletterseries(const std::string& a, std::string b, int16_t i, int16_t n);

// A mark's leading number, the middle text (from the first non-digit to the
// last) and trailing number; a mark of digits only is all leading number.
void splitmarkparts(const std::string& mark, int32_t& leading, std::string& middle, int32_t& trailing);

}  // namespace tools
