// The chart drawings the program makes of the bend types: drawn again they
// match the checked-in ones byte for byte, each reads and audits clean,
// fits its frame and names its type, every type of the catalogue has one
// (the undrawn ones a sketch of their bar), the closed ties close, and a new
// installation lays them down.
#include "cad/bars/bendblocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "bending/catalogue/bendtypes.h"
#include "cad/bars/bardrawing.h"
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
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + checkedin.string() + "' 2>/dev/null"),
              "checked\n");
}

TEST_F(BendBlocks, EveryTypeOfTheCatalogueHasItsDrawingOrThePlaceholder) {
    // The catalogue as the bend types know it: the built-in numbers, the
    // listed lettered codes and the 3 family.
    std::vector<std::string> catalogue;
    for (int n = 1; n <= 999; ++n)
        if (bending::bendtypeindex(std::to_string(n))) catalogue.push_back(std::to_string(n));
    for (std::string_view code : bending::listedbendcodes()) catalogue.emplace_back(code);
    for (const char* code : {"3A", "3B", "3C", "3D", "3F"}) catalogue.emplace_back(code);
    std::sort(catalogue.begin(), catalogue.end());
    catalogue.erase(std::unique(catalogue.begin(), catalogue.end()), catalogue.end());
    EXPECT_EQ(cad::bendblocktypes(), catalogue);
    // The types the charts once went without are all there.
    for (const char* type : {"111", "112", "25B", "26C", "35A", "555", "80", "80A", "CU", "CX", "GU", "HJ", "LK9",
                             "LKX", "LKY", "LKZ", "OL", "S20", "S21", "S24", "S26", "SPR", "SPS", "SR", "ST", "UX",
                             "71"})
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), type), catalogue.end()) << type;
    for (const auto& undrawn : cad::undrawnbendtypes()) {
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), undrawn.type), catalogue.end()) << undrawn.type;
        EXPECT_FALSE(undrawn.reason.empty());
    }

    // What each checked-in drawing holds: the placeholder (the frame as one
    // closed outline) or a bar, and whether the bar ends where it starts
    // (to a thousandth: the legs are drawn from whole millimetres).
    const std::string script = root.host("kinds.py");
    std::ofstream(script) << R"PY(
import sys, glob, os, ezdxf
for f in sorted(glob.glob(os.path.join(sys.argv[1], "*.DXF"))):
    space = ezdxf.readfile(f).modelspace()
    frames = [e for e in space.query("LWPOLYLINE") if e.closed and
              sorted((round(x, 3), round(y, 3)) for x, y in e.get_points("xy")) ==
              [(0, 0), (0, 36.5), (64.844, 0), (64.844, 36.5)]]
    bars = list(space.query("POLYLINE"))
    kind = "placeholder" if frames and not bars else "bar"
    closed = bool(bars) and bars[0].vertices[0].dxf.location.isclose(bars[0].vertices[-1].dxf.location, abs_tol=1e-3)
    print(os.path.basename(f)[:-4], kind, "closed" if closed else "open")
)PY";
    std::map<std::string, std::pair<std::string, std::string>> drawings;
    std::istringstream listing(
        testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + checkedin.string() + "' 2>/dev/null"));
    for (std::string name, kind, ends; listing >> name >> kind >> ends;) drawings[name] = {kind, ends};

    // An undrawn type's bar has no geometry (a type that gains one leaves
    // the list), and its chart drawing is sketched from what the type
    // means; every other type's has geometry.
    const std::string out = root.host("out");
    fs::create_directories(out);
    cad::makebendblocks(out);
    const auto closed = cad::closedbendtypes();
    for (const std::string& type : catalogue) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(drawings.count(type)) << "no drawing; run make bendblocks";
        std::string geometry;
        cad::barbendstring(cad::bendblockbar(type), geometry);
        if (cad::isundrawnbendtype(type)) {
            EXPECT_EQ(geometry, "");
            EXPECT_EQ(drawings[type].first, "bar");
        } else {
            EXPECT_NE(geometry, "");
            EXPECT_EQ(drawings[type].first, "bar");
        }
        const bool closes = std::find(closed.begin(), closed.end(), type) != closed.end();
        if (closes) {
            EXPECT_EQ(drawings[type].second, "closed");
        }
    }
    EXPECT_EQ(drawings.size(), catalogue.size());
    EXPECT_NE(std::find(closed.begin(), closed.end(), "T1"), closed.end());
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
