// The chart drawings the program makes of the bend types: drawn again they
// match the checked-in ones byte for byte, each reads and audits clean,
// fits its frame and names its type, and a new installation lays them down.
#include "cad/bars/bendblocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/bars/bendblockfiles.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

namespace fs = std::filesystem;

const fs::path checkedin = fs::path(ZORVA_SOURCE_DIR) / "blocks" / "bendsblx";

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BendBlocks : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
};

TEST_F(BendBlocks, DrawnAgainTheyMatchTheCheckedInOnes) {
    const std::string out = root.host("out");
    fs::create_directories(out);
    const auto written = cad::makebendblocks(out);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(checkedin)) {
        ++files;
        const fs::path mine = fs::path(out) / entry.path().filename();
        ASSERT_TRUE(fs::exists(mine)) << entry.path().filename() << " is no longer drawn";
        EXPECT_TRUE(bytes(mine) == bytes(entry.path())) << entry.path().filename() << " differs; run make bendblocks";
    }
    EXPECT_EQ(written.size(), files) << "run make bendblocks";
    for (const char* type : {"17", "3A", "T1"}) EXPECT_NE(std::find(written.begin(), written.end(), type), written.end());
    // The program carries the same files.
    EXPECT_EQ(cad::bendblockfiles().size(), files);
    for (const auto& file : cad::bendblockfiles()) EXPECT_EQ(file.bytes, bytes(checkedin / file.name)) << file.name;
}

TEST_F(BendBlocks, EachReadsCleanFitsItsFrameAndNamesItsType) {
    const std::string script = root.host("check.py");
    std::ofstream(script) << R"PY(
import sys, glob, os, ezdxf
from ezdxf import bbox
for f in sorted(glob.glob(os.path.join(sys.argv[1], "*.DXF"))):
    doc = ezdxf.readfile(f)
    errors = len(doc.audit().errors)
    box = bbox.extents(doc.modelspace())
    texts = [t.dxf.text for t in doc.modelspace().query("TEXT")]
    bars = len(doc.modelspace().query("POLYLINE LWPOLYLINE"))
    inside = box.extmin.x >= 0 and box.extmin.y >= 0 and box.extmax.x <= 64.844 and box.extmax.y <= 36.5
    name = os.path.basename(f)[:-4]
    if errors or not inside or not texts or texts[0] != name or bars != 1:
        print(name, errors, box.extmin, box.extmax, texts[:1], bars)
print("checked")
)PY";
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + checkedin.string() + "' 2>&1"),
              "checked\n");
}

TEST_F(BendBlocks, ANewInstallationLaysThemDownWhereMissing) {
    app::ensuredefaultinstallation();
    // One changed by the user stays as it is.
    const std::string folder = root.host("C/ZORVA97/SYSTEM/misc/bendsblx");
    ASSERT_TRUE(fs::exists(folder + "/17.DXF"));
    std::ofstream(folder + "/17.DXF") << "mine";
    fs::remove(folder + "/T1.DXF");
    cad::writedefaultbendblocks();
    EXPECT_EQ(bytes(folder + "/17.DXF"), "mine");
    EXPECT_EQ(bytes(folder + "/T1.DXF"), bytes(checkedin / "T1.DXF"));
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())),
              cad::bendblockfiles().size());
}

}  // namespace
