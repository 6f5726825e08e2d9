// Hostile function lines: every code, with every input, dimension and the
// quantity at 0, at negative values and at the 32-bit limits, expands
// without a crash, within a second, into an array whose every element is
// in range of the 16-bit count; the function line keeps its inputs unless
// its expansion normalises them. Each expansion adds its own rows of
// hostile parameters here.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "app/arrays.h"
#include "app/defaultmaterials.h"
#include "app/state.h"
#include "functioncodes/engine.h"
#include "functioncodes/functionlines.h"
#include "functioncodes/generatedlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class HostileInputs : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
        app::state().settings.opt242 = 1;
        app::state().settings.wholeinchrounding = true;
    }
};

Barline hostileline(const std::string& code, int32_t value, const std::string& size) {
    Barline line;
    line.code = code;
    line.szgr = size;
    line.qty = value;
    line.req = value;
    line.times = value;
    line.taglen = value;
    for (auto& d : line.dim) d = value;
    for (auto& input : line.dfinputs) input = value;
    line.commentexpanded = std::string(50, '9');
    return line;
}

TEST_F(HostileInputs, EveryCodeExpandsQuicklyWithoutACrash) {
    std::vector<std::string> codes;
    for (int16_t i = 1; i <= functioncodes::functioncodecount; ++i)
        codes.push_back(functioncodes::functioncodetext(i).substr(0, 4));
    codes.push_back("RANG");
    codes.push_back("XYZ");
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        for (const std::string& code : codes) {
            for (const int32_t value : {0, -1, -48, INT_MIN, INT_MAX}) {
                for (const char* size : {"5", "#18", "", "ZZ"}) {
                    SCOPED_TRACE(testing::Message() << '"' << code << "\" " << value << " size \"" << size
                                                    << "\" estimating " << estimating);
                    Barline fcnline = hostileline(code, value, size);
                    std::vector<Barline> lines;
                    app::redim(lines, 1);
                    double weight = 0;
                    const auto start = std::chrono::steady_clock::now();
                    EXPECT_NO_THROW(functioncodes::fcncompute(fcnline, lines, weight));
                    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                    EXPECT_LT(took.count(), 1.0);
                    EXPECT_GE(app::ubound(lines), 1);
                    EXPECT_LE(app::ubound(lines), functioncodes::maxgeneratedlines);
                    EXPECT_EQ(fcnline.qty, estimating ? value : 0);
                }
            }
        }
    }
}

}  // namespace
