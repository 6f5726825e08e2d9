// An entity kept as read that its writer left without subclass markers (a
// terse SPLINE) is saved with those a 2000 file requires, so that a
// strict reader takes it with its points.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/drawing/drawing.h"
#include "support/ezdxfjson.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;
using testsupport::ezdxfjson;
using testsupport::TempRoot;

namespace {

// A spline and a solid by ezdxf, then their subclass markers taken out.
const char* const writer = R"PY(
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_open_spline([(0, 0), (4, 6), (8, 1), (12, 7)], degree=3)
msp.add_solid([(20, 0), (26, 0), (20, 5), (26, 5)])
doc.saveas(sys.argv[1])
lines = open(sys.argv[1]).read().split("\n")
out, i, terse = [], 0, False
while i + 1 < len(lines):
    code, value = lines[i], lines[i + 1]
    if code.strip() == "0":
        terse = value.strip() in ("SPLINE", "SOLID")
    if not (terse and code.strip() == "100"):
        out += [code, value]
    i += 2
open(sys.argv[1], "w").write("\n".join(out + lines[i:]))
print(json.dumps("written"))
)PY";

// Each entity's type, its subclass markers as written and its points.
const char* const reader = R"PY(
out = {}
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    audit = doc.audit()
    entities = []
    for e in doc.modelspace():
        points = [list(p)[:2] for p in e.control_points] if e.dxftype() == "SPLINE" else \
                 [list(e.dxf.get("vtx%d" % k))[:2] for k in range(4)]
        entities.append({"type": e.dxftype(), "points": points})
    markers = {}
    tags = open(name).read().split("\n")
    kind = None
    for k in range(0, len(tags) - 1, 2):
        if tags[k].strip() == "0": kind = tags[k + 1].strip()
        elif tags[k].strip() == "100" and kind in ("SPLINE", "SOLID"):
            markers.setdefault(kind, []).append(tags[k + 1].strip())
    out[name] = {"entities": entities, "markers": markers, "errors": len(audit.errors), "fixes": len(audit.fixes)}
print(json.dumps(out))
)PY";

}  // namespace

TEST(DxfTerse, AKeptEntityWithoutSubclassMarkersIsSavedWithThem) {
    TempRoot root;
    const std::string theirs = root.host("terse.dxf"), ours = root.host("ours.dxf");
    ASSERT_EQ(ezdxfjson(root, writer, "'" + theirs + "'"), "written");
    auto doc = Document::open(theirs);
    doc->save(ours);
    // The fixture is terse: no strict reader takes it as it stands.
    std::stringstream text;
    text << std::ifstream(theirs).rdbuf();
    EXPECT_EQ(text.str().find("AcDbSpline"), std::string::npos);
    const json got = ezdxfjson(root, reader, "'" + ours + "'");
    ASSERT_TRUE(got.contains(ours)) << got;
    const json& saved = got[ours];
    EXPECT_EQ(saved["markers"]["SPLINE"], json::array({"AcDbEntity", "AcDbSpline"}));
    EXPECT_EQ(saved["markers"]["SOLID"], json::array({"AcDbEntity", "AcDbTrace"}));
    EXPECT_EQ(saved["entities"], json::parse(R"([{"type": "SPLINE", "points": [[0, 0], [4, 6], [8, 1], [12, 7]]},
                                                 {"type": "SOLID", "points": [[20, 0], [26, 0], [20, 5], [26, 5]]}])"));
    EXPECT_EQ(saved["errors"], 0);
    EXPECT_EQ(saved["fixes"], 0);
}
