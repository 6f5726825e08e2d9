/*
 * Computes offset and tie allowances, judges the turns of a spiral and fills the offsets of type
 * 36, in functions that keep no data between calls. The tie calculation halves its two dimensions,
 * has offsetbendallowances pick a slope row for the allowances, and rounds the sum. Settings and
 * the job's length mode are read from the application state, so the same arguments can give
 * different results in another job.
 */
#include "bending/catalogue/bendroutines.h"

#include <algorithm>
#include <cmath>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

// Slots in a line's dimensions, not places in the alphabet: H is 10 and K is 11.
constexpr int C = 3, D = 4, A = 1, H = 10, K = 11;

// Offset slopes: a row's threshold is 19.001 / P and its allowances follow
// from its P and L (inches) and s (inches a size step above #3).
struct Offsetrow {
    int row;
    double threshold;
    double s, p, l;
};

// Thresholds rise down the table until the last row, whose 0 is not compared because that row is
// the fallback. The rows must stay in this order, since the first match is taken.
constexpr Offsetrow offsetrows[] = {
    {14, 19.001 / 45, 0.75, 45, 26.25},  {13, 19.001 / 43, 0.625, 43, 25.25}, {12, 19.001 / 41, 0.625, 41, 24.25},
    {11, 19.001 / 39, 0.5, 39, 23.25},   {10, 19.001 / 37, 0.5, 37, 22.25},   {9, 19.001 / 35, 0.5, 35, 21.25},
    {8, 19.001 / 33, 0.375, 33, 20.25},  {7, 19.001 / 31, 0.375, 31, 19.25},  {6, 19.001 / 29, 0.375, 29, 18.25},
    {5, 19.001 / 27, 0.375, 27, 17.25},  {4, 0.76004, 0.25, 25, 16.5},        {3, 19.001 / 23, 0.25, 23, 15.75},
    {2, 19.001 / 21, 0.25, 21, 14.75},   {1, 0, 0.25, 19, 14},
};

}  // namespace

// With size 4 and 24 by 32, the halves 12 and 16 give 20. The slope 0.75 takes row 4, with
// allowances of 1 and about 3.2, and 24.2 plus 0.5 rounds to 25.
void diagonalwithbendallowance(int16_t size, int32_t x, int32_t y, int32_t& result) {
    double a = x, b = y;
    if (b < a) std::swap(a, b);
    a /= 2;
    b /= 2;
    const double d = std::sqrt(a * a + b * b);
    double sizeallowance = 0, bendallowance = 0;
    offsetbendallowances(size, a, b, sizeallowance, bendallowance);
    result = app::clng(d + sizeallowance + bendallowance + 0.5);
}

double halfdiagonalexcess(const double& x, const double& y, const double& z) {
    return z - std::sqrt((x / 2) * (x / 2) + (y / 2) * (y / 2));
}

void offsetbendallowances(int16_t size, double offset, double length, double& sizeallowance,
                          double& bendallowance) {
    const double ratio = offset / length;
    const Offsetrow* chosen = &offsetrows[std::size(offsetrows) - 1];
    for (const Offsetrow& row : offsetrows) {
        if (row.row > 1 && ratio <= row.threshold) {
            chosen = &row;
            break;
        }
    }
    sizeallowance = 4 * chosen->s * (size - 3);
    bendallowance = 4 * halfdiagonalexcess(19, chosen->p, chosen->l);
    if (app::state().settings.opt129) sizeallowance = bendallowance = 0;
}

void dimensionnotice(int16_t& level, std::string& first, std::string& second) {
    try {
        // Leaves before the brackets are replaced, so a negative level also keeps the caller's
        // texts unchanged.
        if (level < 0) return;
        app::soundalert();
        for (std::string* text : {&first, &second}) {
            *text = app::replacetext(*text, "<", " ");
            *text = app::replacetext(*text, ">", " ");
        }
        platform::msgbox(first + "\r" + second, platform::vbOKOnly, "");
    } catch (const platform::Error&) {
    }
}

float relativedifference(double a, double b) {
    if (a == b) return 0;
    const double x = std::max(a, b), y = std::min(a, b);
    return static_cast<float>((x - y) / x);
}

double spiralturnsestimate(const Dimvalues& dims) {
    if (dims[C] <= 0) return 0;
    // The 0.999 counts a begun pitch as a whole one: height 100 at pitch 12 gives 9 + 3 = 12
    // turns, returned as 576 in imperial mode.
    double turns = std::floor(static_cast<double>(dims[A]) / dims[C] + 0.999) + 3;
    if (app::state().core.lengthimperial) turns *= 48;
    return turns;
}

bool spiralturnsimplausible(const Dimvalues& dims) {
    if (dims[A] == 0) return false;
    const double estimate = spiralturnsestimate(dims);
    double apart = app::roundhalfeven(std::fabs(dims[D] - estimate));
    if (app::state().core.lengthimperial) apart = std::trunc(apart / 48);
    const bool flag = apart > 3;
    // Catches short spirals that the absolute limit lets pass: 2 turns typed against an estimate
    // of 4 are only 2 apart, but 50 per cent off.
    if (estimate > 0 && dims[D] > 0 && std::fabs(estimate - dims[D]) / estimate > 0.4) return true;
    return flag;
}

void fill45degreeoffsets(datafiles::Barline& line) {
    try {
        if (!app::sametext(line.typ.raw(), "36")) return;
        // One offset already given is enough to leave the line alone. With C = 100, 70.72 + 1 is
        // cut to 71 for both.
        if (line.dim[H] != 0 || line.dim[K] != 0 || line.dim[C] < 1) return;
        const int32_t offset = app::clng(std::floor(line.dim[C] / 1.414 + 1));
        line.dim[H] = offset;
        line.dim[K] = offset;
    } catch (const platform::Error&) {
    }
}

}  // namespace bending
