#pragma once
// A small material table and an imperial job for the weight report tests,
// with the report file in a temporary root, read back byte for byte and
// compared with the golden files beside the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace reporttesting {

using Lines = std::vector<datafiles::Barline>;
using testsupport::BarlineBuilder;

inline app::Materialrecord material(const char* category, const char* name, const char* longname,
                                    const char* factor, double perunit, int32_t sqft = 0, int32_t perbag = 0) {
    app::Materialrecord m;
    m.category = category;
    m.mat6 = name;
    m.mat12 = longname;
    m.wtfactor = factor;
    m.lbsperunit = perunit;
    m.sqftper = sqft;
    m.qtyperbag = perbag;
    return m;
}

inline Lines list(std::initializer_list<datafiles::Barline> lines) {
    Lines out(1);
    out.insert(out.end(), lines);
    return out;
}

// Items: 1 "5" (#5 Gr 60), 2 "8", 3 mesh sheets "SW6" of 288 sq ft,
// 4 bagged chairs, 5 dowel sold by the foot, 6 labor "LB"; 7 the grand
// total.
class ReportTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable.assign(10, app::Materialrecord{});
        s.core.materialtable[1] = material("R", "5", "5 GR60", "L", 1.043);
        s.core.materialtable[2] = material("R", "8", "8 GR60", "L", 2.670);
        s.core.materialtable[3] = material("M", "SW6", "MESH SW6", "Q", 20, 288);
        s.core.materialtable[4] = material("A", "CHAIR", "", "B", 5, 0, 100);
        s.core.materialtable[5] = material("R", "DWL", "DOWEL", "F", 1.043);
        s.core.materialtable[6] = material("L", "LB", "LABOR", "", 0);
        app::countmaterials();
        s.settings.reportfile = "C:\\TEMP.TXT";
    }
    std::string report() const { return root.readfile("C/TEMP.TXT"); }
    static std::string golden(const std::string& name) {
        std::ifstream in(std::string(FIXTURES_DIR) + "/reports/" + name, std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Compares the report file with a golden file byte for byte; with
    // ZORVA97_WRITE_GOLDEN set the golden file is written from it instead.
    void expectgolden(const std::string& name) const {
        const std::string path = std::string(FIXTURES_DIR) + "/reports/" + name;
        if (std::getenv("ZORVA97_WRITE_GOLDEN")) {
            std::ofstream(path, std::ios::binary) << report();
            return;
        }
        EXPECT_EQ(report(), golden(name)) << name;
    }
    // The report's lines (CR LF ends), the last one kept without its end.
    std::vector<std::string> reportlines() const {
        std::vector<std::string> out;
        const std::string text = report();
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    testsupport::TempRoot root{"C"};
};

// 10 straight bars of size 5 at 20 ft: 209 lb.
inline BarlineBuilder ten5() { return BarlineBuilder().qty(10).size("5").taglen(960); }

}  // namespace reporttesting
