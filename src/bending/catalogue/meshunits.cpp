#include "bending/catalogue/meshunits.h"

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/linetotals.h"
#include "functioncodes/engine/functionlines.h"

namespace bending {

namespace {

constexpr int16_t meshcode = 9;

// Quarter inches of a length in the job's unit; millimetres are rounded as
// mmtoquarters does, in floating point so that no input overflows.
double quarters(double length) {
    return app::state().core.lengthmetric ? app::roundhalfeven(length * 4 * 0.03937) : length;
}

bool inrolls(const datafiles::Barline& line) {
    const std::string_view szgr = app::trimmedview(line.szgr.view());
    return !szgr.empty() && (szgr.front() == 'R' || szgr.front() == 'r');
}

// Square feet of one sheet or roll of the line's material.
double unitsquarefeet(const datafiles::Barline& line, int32_t index) {
    return inrolls(line) ? app::meshrollsqft(index) : app::meshsheetsqft(index);
}

double unitcount(const datafiles::Barline& line, int32_t material) {
    std::string code = line.code.raw();
    int16_t index = 0;
    functioncodes::findfunctioncode(code, index);
    if (index == meshcode) {
        const double edge = line.dfinputs[4];
        const double w = quarters(line.dfinputs[1] - 2 * edge);
        const double l = quarters(line.dfinputs[2] - 2 * edge);
        return (l / 48) * (w / 48) * (1 + line.dfinputs[3] / 100.0) * linemultiplier(line);
    }
    return linepiececount(line) * unitsquarefeet(line, material);
}

}  // namespace

double meshsquarefeet(const datafiles::Barline& line) {
    const double w = quarters(line.dfinputs[1]);
    const double l = quarters(line.dfinputs[2]);
    return (w / 48) * (l / 48) * linemultiplier(line);
}

double lineunitcount(const datafiles::Barline& line) { return unitcount(line, linematerial(line)); }

double linemeshsheets(const datafiles::Barline& line) { return linemeshsheets(line, linematerial(line)); }

double linemeshsheets(const datafiles::Barline& line, int32_t material) {
    const double per = unitsquarefeet(line, material);
    // No size of sheet or roll anywhere: no count rather than an infinity.
    if (per == 0) return 0;
    return unitcount(line, material) / per;
}

}  // namespace bending
