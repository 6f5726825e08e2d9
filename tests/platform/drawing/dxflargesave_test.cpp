// A drawing far larger than the writer's buffer is saved piece by piece:
// the file holds exactly the drawing's text, an independent reader
// (python3-ezdxf, with its audit) finds every entity, and a disk that fills
// after some pieces are written leaves the old file as it was, the failure
// reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "support/commandoutput.h"
#include "support/filefaults.h"
#include "support/temproot.h"

using namespace platform;

namespace {

std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Some 3 MB of file: lines, texts and polylines, half with extended data.
void fill(Document& d) {
    d.RegisterApp("DorozAZU");
    for (int i = 0; i < 18000; ++i) {
        const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
        Entity* e = nullptr;
        switch (i % 3) {
        case 0: e = d.AddLine({x, y, 0}, {x + 7.25, y + 3.5, 0}); break;
        case 1: e = d.AddText("#5 @ 12\" C/C " + std::to_string(i), {x, y, 0}, 2.5); break;
        case 2: e = d.AddLightWeightPolyline({{x, y}, {x + 5, y, 0, 0.414}, {x + 5, y + 4}}, true); break;
        }
        if (i % 2 == 0) e->SetXData("DorozAZU", {std::to_string(i)});
    }
}

}  // namespace

TEST(DxfLargeSave, ManyPiecesMakeTheDrawingsTextReadBackWhole) {
    testsupport::TempRoot root;
    Document d;
    fill(d);
    const std::string file = root.host("C/LARGE.DXF");
    d.save(file);
    const std::string text = d.dxftext();
    ASSERT_GT(text.size(), std::size_t{2} << 20);
    EXPECT_TRUE(contents(file) == text) << "the saved file differs from the drawing's text";

    const std::string script = root.host("C/read.py");
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "msp = doc.modelspace()\n"
                             "print(len(auditor.errors), len(msp), len(msp.query('TEXT')),\n"
                             "      sum(1 for e in msp if e.has_xdata('DorozAZU')))\n";
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + file + "'"), "0 18000 6000 9000\n");
}

TEST(DxfLargeSave, DiskFullAfterSomePiecesLeavesTheOldFile) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/LARGE.DXF");
    Document small;
    small.AddLine({0, 0, 0}, {1, 1, 0});
    small.save(file);
    const std::string old = contents(file);
    Document d;
    fill(d);
    for (const std::size_t after : {std::size_t{300} << 10, std::size_t{3} << 19}) {
        SCOPED_TRACE(after);
        testsupport::injectwritefailure(testsupport::WriteStage::Write, ENOSPC, after);
        try {
            d.save(file);
            ADD_FAILURE() << "saved on a full disk";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errDiskFull);
            EXPECT_NE(std::string(e.what()).find("LARGE.DXF"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(contents(file) == old);
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root.host("C"))) files += entry.is_regular_file();
        EXPECT_EQ(files, 1) << "a temporary was left";
    }
}
