// The release a fresh installation lays down, walked line by line as the
// detailing screen computes it: every bar line and every line a continuous
// footing (FCON) adds to it, with the inputs its grid starts from and as a
// detailer fills them in, keeps every dimension and length at 0 or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "bending/lengths/linelengths.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/recordarrays.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;

// What of the line is below 0, in words; empty when nothing is.
std::string negatives(const Barline& line) {
    std::ostringstream out;
    if (line.taglen < 0) out << " taglen " << line.taglen;
    if (line.cutlen < 0) out << " cutlen " << line.cutlen;
    const char* letters = "ABCDEFGJOHKR";
    for (int slot = 1; slot <= 12; ++slot)
        if (line.dim[static_cast<std::size_t>(slot)] < 0)
            out << " " << letters[slot - 1] << " " << line.dim[static_cast<std::size_t>(slot)];
    return out.str();
}

std::string describe(const Barline& line) {
    return "qty " + std::to_string(line.qty) + " " + line.szgr.text() + " type " + line.typ.text() + " \"" +
           line.comment.text() + "\"";
}

// The keyway fields of an FCON line's note: six characters each.
std::string keywaynote(const std::vector<std::string>& fields) {
    std::string note;
    for (const std::string& field : fields) {
        note += field;
        note.resize(note.size() + 6 - field.size(), ' ');
    }
    return note;
}

class SampleRelease : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        datafiles::readbarlist(app::samplereleasenumber, lines);
        app::setunitmodes();
    }

    // Computes the line as the screen does: a function line expands into
    // its generated lines, which come back for their own check.
    std::vector<Barline> compute(Barline& line) {
        if (functioncodes::isfunctionline(line)) {
            std::vector<Barline> generated(2);
            double weight = 0;
            functioncodes::fcncompute(line, generated, weight);
            generated.erase(generated.begin());
            return generated;
        }
        int16_t failflag = 0;
        bending::computetagandcutlengths(line, failflag, 0, 0);
        return {};
    }

    // Walks every line of the list and of what it generates.
    void walk(std::vector<Barline>& list, std::map<std::string, int>& comments) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            Barline line = list[i];
            const std::vector<Barline> generated = compute(line);
            EXPECT_EQ(negatives(line), "") << "line " << i << ": " << describe(line);
            for (Barline g : generated) {
                if (!functioncodes::iscommentline(g)) compute(g);
                EXPECT_EQ(negatives(g), "") << "line " << i << " generates " << describe(g);
                ++comments[g.comment.text().substr(0, g.comment.text().find(" @"))];
            }
        }
    }

    testsupport::TempRoot root{"C"};
    std::vector<Barline> lines;
};

TEST_F(SampleRelease, EveryLineComputesWithoutANegativeDimension) {
    ASSERT_GT(datafiles::lastusedline(lines), 25);
    std::map<std::string, int> comments;
    walk(lines, comments);
}

TEST_F(SampleRelease, ContinuousFootingAddedWithTheGridsInputsAndAsFilledIn) {
    // A new FCON line: the input grid shows every input empty.
    Barline empty = testsupport::BarlineBuilder().code("FCON").qty(1);
    // As a detailer fills it in: a 2-0 x 1-0 footing 60-0 long, 3" cover,
    // #5 top and bottom bars, #4 transverse bars @ 12", #5 dowels @ 12"
    // projecting 2-0, a 6" keyway with two #4 bars and #4 dowels @ 24".
    testsupport::BarlineBuilder filled;
    filled.code("FCON").qty(1);
    const std::map<int, int32_t> inputs{
        {3, 96},   {4, 48},  {6, 2},   {7, 5},   {8, 2880}, {9, 124}, {11, 3},  {12, 5},  {13, 2880}, {14, 124},
        {17, 4},   {18, 48}, {19, 4},  {20, 48}, {22, 12},  {23, 12}, {24, 12}, {26, 1},  {27, 5},    {28, 48},
        {33, 2880}, {38, 96}};
    for (const auto& [k, v] : inputs) filled.dfinput(k, v);
    filled.commentexpanded(keywaynote({"1-00", "0-06", "2", "4", "60-00", "2-01", "4", "2-00"}));

    std::vector<Barline> list = lines;
    list.push_back(empty);
    list.push_back(filled);
    std::map<std::string, int> comments;
    walk(list, comments);
    // The filled-in footing makes every group, the keyway dowels among them.
    for (const char* group : {"Bot Cont", "Top Cont", "Bot trv", "Top trv", "Key Cont", "Key Dwls", "Dwls"})
        EXPECT_GT(comments[group], 0) << group;
}

// A keyway dowel 11 1/2" long, 1-0 deep + 6" keyway - 3" - 3" - the #4 top
// bar: the grid writes a length under a foot without its feet, so its B
// reads "-112", which is 0'-11 2/4" and no negative length.
TEST_F(SampleRelease, KeywayDowelUnderAFootReadsWithoutItsFeet) {
    testsupport::BarlineBuilder builder;
    builder.code("FCON").qty(1);
    for (const auto& [k, v] : std::map<int, int32_t>{{3, 96}, {4, 48}, {6, 2}, {7, 4}, {22, 12}, {23, 12}, {24, 12}, {33, 2880}})
        builder.dfinput(k, v);
    builder.commentexpanded(keywaynote({"1-00", "0-06", "", "", "", "", "4", "2-00"}));
    Barline line = builder;
    std::vector<Barline> generated = compute(line);
    const auto dowel = std::find_if(generated.begin(), generated.end(), [](const Barline& g) {
        return g.comment.text().starts_with("Key Dwls");
    });
    ASSERT_NE(dowel, generated.end());
    EXPECT_EQ(dowel->dim[2], 46);
    EXPECT_EQ(app::trimnulls(app::lengthtotext(dowel->dim[2])), "-112");
    EXPECT_EQ(negatives(*dowel), "");
}

}  // namespace
