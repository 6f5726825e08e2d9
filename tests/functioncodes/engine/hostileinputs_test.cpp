// Hostile function lines: every code, with every input, dimension and the
// quantity at 0, at negative values and at the 32-bit limits, expands
// without a crash, within a second of processor time, into an array whose every element is
// in range of the 16-bit count; the function line keeps its inputs unless
// its expansion normalises them. Each expansion adds its own rows of
// hostile parameters here.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>
#include <ctime>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

// Processor time of this thread: a runaway loop shows in it whatever else
// the machine is running, a loaded machine does not.
double threadseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The processor time a runaway is told by: the largest rows take a few
// tenths of a second, a runaway minutes. The sanitizers make every row
// several times dearer, so their builds allow ten times as much.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double runawayseconds = 30.0;
#else
constexpr double runawayseconds = 3.0;
#endif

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

// Expansions that leave their own count in the function line's quantity.
bool writesquantity(const std::string& code) {
    const std::string c = app::uppercase(app::trimnulls(code));
    for (const char* writes : {"LINE", "GRID", "GRIX", "VARY", "DNUT", "ELLI", "CIRC", "RADI", "CTI", "CTIS",
                               "RTI", "RTIS", "3RT", "3RTS", "BDT", "BDTS", "COLV",
                               "MLEN", "CMUV", "MESH", "FPAD"})
        if (c == writes) return true;
    return false;
}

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

// Inputs 1 to 49 of a structure code, 0 but the ones given.
std::vector<int32_t> inputsfrom(std::initializer_list<std::pair<int, int32_t>> given) {
    std::vector<int32_t> inputs(49, 0);
    for (const auto& [k, v] : given) inputs[static_cast<std::size_t>(k - 1)] = v;
    return inputs;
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
                    // No panel is as wide as 0, below 0 or 2^31 - 1 units.
                    if (app::uppercase(code) == "PANL") ui.expectmsgboxtitled("Panel Function");
                    std::vector<Barline> lines;
                    app::redim(lines, 1);
                    double weight = 0;
                    const double start = threadseconds();
                    EXPECT_NO_THROW(functioncodes::fcncompute(fcnline, lines, weight));
                    EXPECT_LT(threadseconds() - start, runawayseconds);
                    EXPECT_GE(app::ubound(lines), 1);
                    EXPECT_LE(app::ubound(lines), functioncodes::maxgeneratedlines);
                    // Outside estimating the generated lines carry the bars; in it
                    // the codes that count their runs give that count (or keep
                    // the quantity when the count could not be made).
                    if (!estimating) {
                        EXPECT_EQ(fcnline.qty, 0);
                    } else if (writesquantity(code)) {
                        EXPECT_TRUE(fcnline.qty >= 0 || fcnline.qty == value) << fcnline.qty;
                    } else {
                        EXPECT_EQ(fcnline.qty, value);
                    }
                }
            }
        }
    }
}

// Rows aimed at each expansion: counts and splits at the limits of their
// arithmetic. Inputs are given from input 1 on.
TEST_F(HostileInputs, ExpansionsAtTheirLimits) {
    struct Row {
        const char* code;
        std::vector<int32_t> inputs;
        int32_t maxlines = 12;
        std::vector<int32_t> dims{};  // from A on
    } rows[] = {
        {"LINE", {INT_MAX, INT_MAX, 1, 1, 0}},                     // runs and stock bars beyond 32 bits
        {"LINE", {INT_MAX, 480, 48, 2880, 2879, 0, INT_MAX, INT_MAX}},  // a lap all but the stock, huge hooks
        {"LINE", {4800, 480, 48, 2880, 120, INT_MAX, 48, 96, 0, 2, INT_MAX, 1}},
        {"LINE", {4800, 480, 48, 2880, 120, 0, 0, 0, INT_MAX}},     // clearance beyond the length
        {"LINE", {4800, 480, -48, -2880, -120, -6, -48, -48, -12, -2, -144, -1}},
        {"GRID", {INT_MAX, INT_MAX, 1, 2880, 120, 48, 48, 48, 48, 0, 2, INT_MAX}},
        {"GRID", {4800, 4800, 48, 2880, 120, 0, 0, 0, 0, 0, 0, INT_MAX}},  // layers overflow every quantity
        {"GRID", {4800, 960, 48, 96, 95, 48, 96, 48, 0, 0, 1, 3}},
        {"GRIX", {4800, 960, 48, 2880, 120, 48, 48, 48, 48, INT_MAX, 1, 1, INT_MAX, 0, 2, 2}},
        {"GRIX", {4800, 960, 48, 2880, 120, 0, 0, 0, 0, -5, -1, -1, -1, -24, 7, -3}},
        {"VARY", {INT_MAX, INT_MIN, 0, 0, 2880, 120, INT_MAX}, functioncodes::maxgeneratedlines},  // a step beyond 32 bits
        {"VARY", {4800, 480, INT_MAX, 1, 2880, 120, 0, 0}, functioncodes::maxgeneratedlines},        // bars beyond the 16-bit count
        {"VARY", {480, 336, 0, 0, 2880, 120, INT_MAX, 0, 48, 48, 1}, functioncodes::maxgeneratedlines},  // a length per bar, then none
        {"VARY", {480, 480, 0, 0, 96, 95, 3}, functioncodes::maxgeneratedlines},                     // equal lengths, a lap all but the stock
        {"DNUT", {INT_MAX, 1, 1, 2880, 120}, functioncodes::maxgeneratedlines},                      // rings past the 32-bit circumference
        {"DNUT", {4800, 0, 1, 2880, 120, 0, 90, INT_MAX}, functioncodes::maxgeneratedlines},         // end clearance beyond every sector
        {"DNUT", {4800, 4700, 1, 0, 120, 0, 359, 0, 1}, functioncodes::maxgeneratedlines},           // no stock
        {"DNUT", {4800, 4700, 1, 120, 120, 0, 0, 0, 0}, functioncodes::maxgeneratedlines},           // a lap as long as the stock
        {"ELLI", {INT_MAX, INT_MAX, INT_MAX, 1, 1920, 120}, functioncodes::maxgeneratedlines},
        {"ELLI", {4800, 60, 9600, 1, 1920, 2000}, functioncodes::maxgeneratedlines},                 // a long and a flat ellipse, a lap past the stock
        {"CIRC", {INT_MAX, 1, 2880, 120, 0, 48, 1, 2, INT_MAX, 1}, functioncodes::maxgeneratedlines},
        {"CIRC", {4800, 48, 2880, 120, 0, 0, 0, 2, INT_MAX}, functioncodes::maxgeneratedlines},      // layers overflow every quantity
        {"RADI", {INT_MAX, 1, 2880, 120, 0, INT_MAX, 3, 2, 90}, functioncodes::maxgeneratedlines},
        {"RADI", {4800, -1, 0, -120, 0, 2400, 1200, 600, 400}, functioncodes::maxgeneratedlines},
        {"SPRL", {96, INT_MAX, 1, 0, 2880, 0, 4550}, functioncodes::maxgeneratedlines},              // turns beyond 32 bits
        {"SPRL", {INT_MAX, 480, 24, 0, 2880, -INT_MAX}, functioncodes::maxgeneratedlines},
        {"SPRL", {96, 0, 24, INT_MAX, 2880, 0, 4349}, functioncodes::maxgeneratedlines},
        {"CTIS", {INT_MAX, 480, 48, 2880, 120, 0, 0}, functioncodes::maxgeneratedlines},
        {"CTI", {96, INT_MAX, 1, 96, 95, 0, 0}, functioncodes::maxgeneratedlines},
        {"RTI", {INT_MAX, INT_MIN, 480, 48, 0, 8, INT_MAX, INT_MIN, INT_MAX, INT_MAX}},  // sides beyond 32 bits
        {"3RTS", {96, 72, INT_MAX, 1, 0, 8}},                       // a count beyond 32 bits
        {"3RT", {96, 72, 480, 48, INT_MAX, -INT_MAX}},              // covers past the section
        {"BDTS", {INT_MAX, INT_MAX, 480, 48, 0, INT_MIN}},
        {"COLV", {INT_MAX, 480, 1, 2880, 120, 0, 0}},               // stock bars beyond 32 bits
        {"COLV", {3840, 480, 48, 2880, 2880, 0, -INT_MAX}},         // a lap as long as the stock
        {"COLV", {3840, 480, 48, 0, 0, INT_MAX, 0}},                // no stock
        // Piers: ties at every quarter inch of the longest pier, a huge tie
        // diameter, a bar set as long as the pier and covers past it.
        {"DRPR", inputsfrom({{1, INT_MAX}, {4, 144}, {45, 1}}), functioncodes::maxgeneratedlines},
        {"DRPR", inputsfrom({{1, 1920}, {4, INT_MAX}, {5, INT_MIN}, {43, 1}, {44, INT_MAX}, {45, 1}, {47, 1}, {48, INT_MAX}}),
         functioncodes::maxgeneratedlines},
        {"DRPR", inputsfrom({{1, INT_MAX}, {2, INT_MIN}, {7, INT_MAX}, {8, 5}, {10, 1}, {11, 0}, {14, INT_MAX}}),
         functioncodes::maxgeneratedlines},
        {"DRPR", inputsfrom({{1, 480}, {2, 4800}, {3, 4800}, {4, 48}, {5, 48}, {6, INT_MAX}, {7, 4}, {8, 5}, {45, 12}}),
         functioncodes::maxgeneratedlines},
        {"MLEN", {INT_MAX, 1, 0, INT_MAX, INT_MAX, 1, 1, 1, 1, 0, 70000, 2}},  // lengths and a hook beyond their bits
        {"MLEN", {480, 48, 0, 480, 0, 0, 0, 0, 0, INT_MAX, 24, 3}},             // clearance beyond the span
        {"CMUV", {INT_MAX, 0, INT_MAX, 1, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 2}},  // positions beyond 32 bits
        {"CMUV", {4800, 0, 4800, 48, 0, 1, 0, 1, 48}},                          // lifts of one unit, no lap
        {"CMUV", {480, INT_MAX, 480, 48, 0, 192, 120, 1, 48}},                  // clearance above the wall
        {"MESH", {INT_MAX, INT_MAX, INT_MAX, 0}},                                // sheets beyond 32 bits
        {"MESH", {480, 480, -200, 0}},                                           // scrap takes the area below 0
        {"MESH", {480, 480, 0, 480}},                                            // clearances past both sides
        {"OCTA", {0, INT_MAX, 0, 1, 2880, 120, INT_MAX, 5, INT_MAX, INT_MAX, 0, 1, 1}, functioncodes::maxgeneratedlines},
        {"HEXA", {INT_MAX, 0, 0, 1, 2880, 120, 1, 5, 1, 96, 0}, functioncodes::maxgeneratedlines},
        {"HEXA", {0, 0, 0, 1, 96, 95, 1, 5, 1, INT_MAX, INT_MAX}, functioncodes::maxgeneratedlines},  // huge edge lap
        {"OCTA", {768, 768, INT_MAX, 96, 2880, 120, 1, 5, 1, 96, 0, 1, 1}, functioncodes::maxgeneratedlines},  // clearance past the figure
        {"HEXA", {768, 768, 1000, 96, 2880, -120, 1, 5, 1, -96, 0}, functioncodes::maxgeneratedlines},
        // Footings: runs and counts beyond 32 bits, stock of one unit, a piece
        // rounding of one, standees over one bottom bar, ties past the width.
        {"FCON", inputsfrom({{3, INT_MAX}, {4, INT_MAX}, {11, INT_MAX}, {12, 5}, {13, 1}, {15, 1}, {19, 4}, {20, 1},
                             {27, 5}, {28, 1}, {32, INT_MAX}, {33, INT_MAX}, {41, 4}, {42, 1}, {43, 1}})},
        {"FCON", inputsfrom({{3, 192}, {4, 96}, {11, 1}, {12, 5}, {23, 12}, {33, 4800}, {41, 4}, {42, 192}, {43, 2},
                             {6, INT_MAX}, {7, 4}, {15, INT_MIN}, {27, 5}, {28, 48}, {29, INT_MAX}, {39, INT_MAX}})},
        {"FCON", inputsfrom({{3, 48}, {4, INT_MIN}, {16, 2}, {17, 4}, {18, 1}, {22, INT_MAX}, {23, 12}, {33, INT_MAX},
                             {26, 2}, {27, 5}, {28, 1}, {30, INT_MAX}, {35, INT_MAX}, {36, INT_MIN}, {1, 1}})},
        {"FPAD", inputsfrom({{3, INT_MAX}, {4, INT_MAX - 1}, {5, INT_MAX}, {8, 4}, {10, 5}, {12, 1}, {13, 1}, {15, 2},
                             {17, INT_MAX}, {18, INT_MAX}, {26, 4}, {27, 1}, {28, 1}})},
        {"FPAD", inputsfrom({{3, 384}, {4, 384}, {5, -96}, {9, 1}, {10, 5}, {14, INT_MAX}, {21, -12}, {26, 4},
                             {27, 192}, {28, 2}, {30, INT_MIN}})},
        // Columns: the tallest storey tied at every quarter inch, counts of
        // crank and below-crank ties at the limit, alignment ties over the
        // longest lap.
        {"COLM", inputsfrom({{1, 64}, {2, 64}, {3, 6}, {4, 64}, {5, 64}, {10, INT_MAX}, {11, 8}, {16, 8}, {17, 3},
                             {18, 3}, {25, 3}, {26, 3}, {33, 4}, {38, 1}, {39, 1}, {40, 4800}, {45, 1}, {46, 48}}),
         functioncodes::maxgeneratedlines},
        {"COLM", inputsfrom({{1, 64}, {2, 64}, {3, 6}, {4, 64}, {5, 64}, {10, 576}, {11, 8}, {13, INT_MAX},
                             {15, INT_MAX}, {16, 8}, {17, 3}, {18, 3}, {25, 3}, {26, 3}, {33, 4}, {38, 48}, {42, INT_MAX},
                             {44, INT_MAX}, {47, INT_MAX}}),
         functioncodes::maxgeneratedlines},
        {"COLM", inputsfrom({{1, INT_MAX}, {2, INT_MIN}, {3, INT_MAX}, {10, INT_MIN}, {11, 8}, {17, 3}, {18, 3},
                             {33, 4}, {35, INT_MAX}, {36, INT_MIN}, {37, INT_MAX}, {38, -48}}),
         functioncodes::maxgeneratedlines},
        // Stiffeners: the tallest stiffener tied at every quarter inch, zone
        // counts and layers at the limit.
        {"STIF", inputsfrom({{1, 4}, {2, 48}, {3, INT_MAX}, {26, 5}, {29, 4}, {35, 24}, {38, 1}, {33, 3}}),
         functioncodes::maxgeneratedlines},
        {"STIF", inputsfrom({{1, INT_MAX}, {2, 48}, {3, 480}, {7, 4}, {9, INT_MIN}, {26, 5}, {27, INT_MAX}, {28, 6},
                             {29, 4}, {37, INT_MAX}, {41, INT_MAX}, {45, INT_MAX}, {33, 1}}),
         functioncodes::maxgeneratedlines},
        {"STIF", inputsfrom({{1, 4}, {2, 48}, {3, 480}, {26, 5}, {29, 4}, {39, INT_MAX}, {38, 0}, {37, 1},
                             {42, INT_MIN}, {47, INT_MAX}, {46, 1}}),
         functioncodes::maxgeneratedlines},
        // Grade beams: thirteen spans of the longest packed spans and
        // supports, tied at every quarter inch; counts and laps at the limit.
        {"BEAM", inputsfrom({{1, 51}, {2, 12}, {3, 48}, {4, INT_MAX}, {5, 48}, {6, INT_MAX}, {7, INT_MIN}, {9, 5},
                             {10, 6}, {11, INT_MAX}, {12, 9999}, {13, 4}, {14, 64}, {15, 96}, {20, INT_MAX},
                             {21, 1}, {24, 1}, {25, INT_MAX}, {26, 33}, {31, INT_MAX}, {32, 2}, {33, 1}, {36, 2},
                             {37, 4}, {39, INT_MAX}, {46, 1}}),
         functioncodes::maxgeneratedlines, std::vector<int32_t>(12, 99999999)},
        {"BEAM", inputsfrom({{1, 52}, {2, 0}, {3, 9999}, {4, 9999}, {5, 9999}, {6, 120}, {7, 120}, {8, INT_MAX},
                             {9, 5}, {10, 5}, {12, 9999}, {13, 4}, {20, 1}, {22, INT_MAX}, {23, 1}, {24, 1},
                             {25, 1}, {26, INT_MIN}, {27, INT_MAX}, {31, 2}, {32, INT_MIN}, {34, INT_MAX},
                             {36, INT_MAX}, {37, 4}, {38, INT_MAX}, {42, INT_MAX}, {43, INT_MAX}, {46, 5}, {48, 9}}),
         functioncodes::maxgeneratedlines, std::vector<int32_t>(12, -99999999)},
        {"BEAM", inputsfrom({{1, 3}, {2, INT_MIN}, {3, INT_MAX}, {4, INT_MAX}, {5, INT_MAX}, {6, -1}, {8, 0}, {9, 5},
                             {10, 5}, {11, -24}, {31, INT_MAX}, {32, INT_MAX}, {34, 1}, {36, INT_MAX}, {37, 4},
                             {38, INT_MIN}, {39, 1}}),
         functioncodes::maxgeneratedlines},
        // Panels: a bar at every quarter inch of a large panel with layers,
        // extras and diagonals at the limit; a tall peak; openings and zones
        // at the 32-bit limits.
        {"PANL", inputsfrom({{1, 4800}, {2, 2400}, {3, 0}, {4, 5}, {5, 5}, {6, 4}, {7, 4}, {8, 1}, {9, 1},
                             {10, INT_MAX}, {11, 5}, {12, INT_MAX}, {21, INT_MIN}, {22, 5}, {23, INT_MAX},
                             {24, INT_MAX}, {13, 4800}, {14, 2400}, {29, INT_MAX}, {30, 1}, {31, INT_MAX},
                             {32, INT_MAX}, {34, INT_MAX}, {35, INT_MAX}, {36, 4}, {37, 2}}),
         functioncodes::maxgeneratedlines},
        {"PANL", inputsfrom({{1, 960}, {2, 480}, {3, 8}, {4, 5}, {5, 5}, {31, 1}, {36, 4}, {48, 9000}, {49, 1},
                             {10, 1}, {11, 5}, {12, 48}, {26, INT_MAX}, {27, INT_MIN}}),
         functioncodes::maxgeneratedlines},
        {"PANL", inputsfrom({{1, 960}, {2, 480}, {3, INT_MAX}, {6, 4}, {7, 4}, {8, 48}, {9, 48}, {13, INT_MAX},
                             {14, INT_MAX}, {15, INT_MIN}, {17, INT_MIN}, {18, 96}, {19, INT_MAX}, {22, 5}, {24, 3},
                             {38, INT_MAX}, {42, 0}, {46, INT_MAX}, {32, 2}}),
         functioncodes::maxgeneratedlines, std::vector<int32_t>{INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN,
                                                                INT_MAX, INT_MAX, 0, 0, 0, 0}},
        {"PANL", inputsfrom({{1, 960}, {2, 480}, {3, 8}, {6, 4}, {7, 4}, {8, 48}, {9, 1}, {32, 2}}),
         functioncodes::maxgeneratedlines, std::vector<int32_t>{INT_MAX, INT_MIN, INT_MAX, INT_MAX, 1, 959, 2, 958,
                                                                1, 0, 0, 0}},  // zones
    };
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.code << " row " << (&row - rows) << " estimating " << estimating);
            Barline fcnline = hostileline(row.code, 0, "#5");
            fcnline.qty = 3;
            for (std::size_t k = 0; k < row.inputs.size(); ++k) fcnline.dfinputs[k + 1] = row.inputs[k];
            for (std::size_t k = 0; k < row.dims.size(); ++k) fcnline.dim[k + 1] = row.dims[k];
            std::vector<Barline> lines;
            app::redim(lines, 1);
            double weight = 0;
            // A panel's own diagonal total is spread over its one opening's
            // corners by the user, who leaves them empty and takes the sum.
            if (std::string(row.code) == "PANL" && fcnline.dfinputs[29] != 0 && !estimating) {
                ui.expectinputboxtitled("Opening # 1 - Diagonal Bar Choices", "");
                ui.expectinputboxtitled("Diagonal Bar Choices", "1");
            }
            const double start = threadseconds();
            EXPECT_NO_THROW(functioncodes::fcncompute(fcnline, lines, weight));
            EXPECT_LT(threadseconds() - start, runawayseconds);
            ui.verify();
            EXPECT_GE(app::ubound(lines), 1);
            EXPECT_LE(app::ubound(lines), row.maxlines);
            for (int32_t i = 1; i <= app::ubound(lines); ++i) EXPECT_GE(lines[i].qty, 0);
        }
    }
}

}  // namespace
