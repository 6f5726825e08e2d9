// The open release's weight totals from its bar list file: rebar by size
// row, mesh in row 16, accessory pieces in row 17 (outside the total row
// 20); tagged lines shipped (columns 1 and 2), the rest unshipped (3 and
// 4), straight in the odd columns and every bent class in the even ones;
// the light bent and epoxy totals beside them. An "RS_" release holds its
// totals negative; metric-length jobs' totals are pounds at every coating.
// The totals reach the bar list's header on the next write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobtotals.h"
#include "datafiles/jobfiles/releaseweights.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using app::state;
using datafiles::Barline;
using datafiles::WeightTotals;
using testsupport::BarlineBuilder;

const std::string name = "1234-001";

// 1,234 lb of straight #5: 29 bars of 40 ft (1,210 lb) and one of 23 ft (24 lb).
std::vector<Barline> fivebars(const char* fab = "") {
    return {Barline{}, BarlineBuilder().qty(29).size("#5").taglen(1920).fab(fab),
            BarlineBuilder().qty(1).size("#5").taglen(1104).fab(fab)};
}

class ReleaseWeights : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = state();
        s.settings.datadrive = "C:";
        s.core.cadedition = true;
        s.core.currentjob.Jobnumber = "1234";
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        s.core.currentrelease.Releasenumber = name;
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto& twelve = s.core.materialtable[static_cast<std::size_t>(app::lastmaterialindex())];
        twelve = s.core.materialtable[1];
        twelve.mat6 = "#12";
        app::countmaterials();
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
    }
    void write(const std::vector<Barline>& lines) { datafiles::writebarlist(datafiles::barlistpath(name), lines); }
    // Writes the lines, sums them, and gives the table.
    WeightTotals sum(const std::vector<Barline>& lines) {
        write(lines);
        datafiles::releaseweightsum();
        return state().core.currentrelease.totals;
    }
    static WeightTotals table(std::initializer_list<std::tuple<int, int, int32_t>> cells) {
        WeightTotals t;
        for (auto [row, col, value] : cells) t(row, col) = value;
        return t;
    }
    testsupport::TempRoot root;
};

TEST_F(ReleaseWeights, RowsAndColumns) {
    EXPECT_EQ(sum(fivebars()), table({{4, 3, 1234}, {20, 3, 1234}}));
    EXPECT_EQ(sum(fivebars("T")), table({{4, 1, 1234}, {20, 1, 1234}}));
    EXPECT_EQ(sum({Barline{}, BarlineBuilder().qty(25).size("ACC").acclbs(60)}), table({{17, 3, 25}}));
    // 10 ft of #12 weighs as #3 does here: 4 bars, 15 lb.
    EXPECT_EQ(sum({Barline{}, BarlineBuilder().qty(4).size("#12").taglen(480)}), table({{13, 3, 15}, {20, 3, 15}}));

    // Heavy bent, light bent (a tie) and a tagged heavy bent line.
    const auto totals = sum({Barline{}, BarlineBuilder().qty(10).size("#5").type("17").taglen(960),
                             BarlineBuilder().qty(10).size("#5").type("T1").taglen(960),
                             BarlineBuilder().qty(10).size("#5").type("17").taglen(960).fab("T")});
    EXPECT_EQ(totals, table({{4, 2, 209}, {4, 4, 418}, {20, 2, 209}, {20, 4, 418}}));
    EXPECT_EQ(state().core.currentrelease.lightbenttotallbs, 209);
}

TEST_F(ReleaseWeights, EpoxyTotals) {
    auto& s = state();
    std::vector<Barline> lines = fivebars("T");
    lines.push_back(BarlineBuilder().qty(10).size("#5").taglen(960).ep("EP"));
    sum(lines);
    // Outside estimating only an epoxy release has any.
    EXPECT_EQ(s.core.currentrelease.epoxytotallbs, 0);
    s.core.currentrelease.Matcode = "EP";
    sum(lines);
    EXPECT_EQ(s.core.currentrelease.epoxytotallbs, 1443);
    EXPECT_EQ(s.core.currentrelease.epoxytotallbsshipp, 1234);
    // A bar list is weighed with its coatings split.
    s.core.currentrelease.Matcode = "";
    s.core.modebarlisting = true;
    sum(lines);
    EXPECT_EQ(s.core.currentrelease.epoxytotallbs, 209);
    EXPECT_EQ(s.core.currentrelease.epoxytotallbsshipp, 0);
    EXPECT_FALSE(s.core.modeestimating);
    EXPECT_EQ(s.printing.reportmodeflag1, 0);
    EXPECT_EQ(s.printing.reportmodeflag2, 0);
}

TEST_F(ReleaseWeights, MetricJobsArePoundsAtEveryCoating) {
    auto& s = state();
    s.core.currentjob.lenim = "M";
    app::setunitmodes();
    s.core.modebarlisting = true;
    // 10 bars of 6096 mm (20 ft) of #5: 209 lb, epoxy coated.
    write({Barline{}, BarlineBuilder().qty(10).size("#5").taglen(6096).ep("E")});
    datafiles::releaseweightsum();
    EXPECT_EQ(s.core.currentrelease.totals(4, 3), 209);
    EXPECT_EQ(s.core.currentrelease.epoxytotallbs, 209);
}

TEST_F(ReleaseWeights, RsReleasesLowerTheJob) {
    auto& s = state();
    s.settings.opt572 = true;
    s.core.currentrelease.Releasenumber = "1234-2RS_";
    datafiles::writebarlist(datafiles::barlistpath("1234-2RS_"), fivebars());
    datafiles::releaseweightsum();
    const datafiles::Releaserecord rs = s.core.currentrelease;
    EXPECT_EQ(rs.totals, table({{4, 3, -1234}, {20, 3, -1234}}));
    datafiles::Releaserecord ordinary;
    ordinary.Releasenumber = name;
    ordinary.totals(4, 3) = 2000;
    datafiles::sumreleasetotals({datafiles::Releaserecord{}, ordinary, rs});
    EXPECT_EQ(s.core.currentjob.totals(4, 3), 766);
}

TEST_F(ReleaseWeights, TheFileReadAndWhereTheTotalsGo) {
    auto& s = state();
    s.core.currentrelease.totals(1, 1) = 99;
    s.core.currentrelease.lightbenttotallbs = 5;
    datafiles::releaseweightsum();  // no file: zeros
    EXPECT_EQ(s.core.currentrelease.totals, WeightTotals{});
    EXPECT_EQ(s.core.currentrelease.lightbenttotallbs, 0);

    // Detailing weighs the production file, not the detailing file.
    s.core.modedetailing = true;
    write(fivebars());
    datafiles::releaseweightsum();
    EXPECT_EQ(s.core.currentrelease.totals(20, 3), 0);
    datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\" + name + ".DAT", fivebars("T"));
    datafiles::releaseweightsum();
    EXPECT_EQ(s.core.currentrelease.totals(20, 1), 1234);

    // The next write of the bar list carries them in its header.
    write(fivebars());
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads(name, job, release, true);
    EXPECT_EQ(release.totals(20, 1), 1234);
}

}  // namespace
