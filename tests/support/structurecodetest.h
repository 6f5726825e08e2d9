#pragma once
// The set-up of the structure codes' tests: an imperial job with the default
// material table and 60-foot stock with 30-inch laps for every size; expand
// runs the engine on a function line (which it updates) and gives the
// generated lines from index 0.
#include <cstddef>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "functioncodes/engine/engine.h"
#include "support/apptest.h"

namespace testsupport {

class StructureCodeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = app::ubound(core.materialtable);
        for (std::size_t r = 1; r <= 21; ++r) {
            app::state().datafiles.stocklaptable[r][1] = 2880;
            app::state().datafiles.stocklaptable[r][2] = 120;
        }
    }
    static std::vector<datafiles::Barline> expand(datafiles::Barline& fcnline) {
        std::vector<datafiles::Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        return {lines.begin() + 1, lines.end()};
    }
};

}  // namespace testsupport
