// A drawing is saved in the DXF version it was read in, from 2000 on (2007
// and later with their texts in UTF-8); an older one, and one made here, as
// 2000. Each save reads in python3-ezdxf with a clean audit and its texts,
// layer names and newer objects as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

// "write FOLDER": a drawing of each version with a text, a multi-line
// text, a layer name and a paper layout's name beyond ASCII (characters
// beyond Windows-1252).
// "read FILE...": each file's version, audit, texts, layer and layout
// names and object count.
const char* const script = R"PY(
import sys, json, ezdxf
if sys.argv[1] == "write":
    for v in ("R12", "R2000", "R2004", "R2007", "R2010", "R2018"):
        doc = ezdxf.new(v)
        doc.layers.add("Ebene-\u00e4")
        msp = doc.modelspace()
        msp.add_text("Gr\u00f6\u00dfe \u230012 \u03a9", dxfattribs={"layer": "Ebene-\u00e4", "height": 2.5})
        if v != "R12":
            msp.add_mtext("B\u00fcgel \u23008\\PZeile", dxfattribs={"char_height": 2.5})
            doc.layouts.new("\u5e03\u5c401")
        doc.saveas(sys.argv[2] + "/" + v + ".dxf")
else:
    out = []
    for f in sys.argv[2:]:
        doc = ezdxf.readfile(f)
        a = doc.audit()
        out.append({"version": doc.dxfversion, "audit": [str(e.message) for e in a.errors + a.fixes],
                    "texts": [e.plain_text() for e in doc.modelspace()],
                    "layers": [l.dxf.name for l in doc.layers], "objects": len(doc.objects),
                    "layouts": sorted(doc.layouts.names())})
    print(json.dumps(out))
)PY";

TEST(DxfVersion, SavedInTheVersionReadFrom2000OnWithItsTextsAndObjects) {
    testsupport::TempRoot root;
    const std::string py = root.host("versions.py");
    std::ofstream(py) << script;
    testsupport::commandoutput("/usr/bin/python3 '" + py + "' write '" + root.host("") + "' 2>&1");
    struct Case {
        const char* read;
        const char* saved;
    };
    const Case cases[] = {{"R12", "AC1015"},   {"R2000", "AC1015"}, {"R2004", "AC1018"},
                          {"R2007", "AC1021"}, {"R2010", "AC1024"}, {"R2018", "AC1032"}};
    std::string files, theirs;
    for (const Case& c : cases) {
        const std::string file = root.host(std::string(c.read) + ".dxf");
        const std::string saved = root.host(std::string(c.read) + "-saved.dxf");
        Document::open(file)->save(saved);
        files += " '" + saved + "'";
        theirs += " '" + file + "'";
    }
    // One made here: 2000.
    auto made = std::make_unique<Document>();
    made->AddText("MADE", {0, 0, 0}, 2.5);
    made->save(root.host("made.dxf"));
    files += " '" + root.host("made.dxf") + "'";

    const std::string out = testsupport::commandoutput("/usr/bin/python3 '" + py + "' read" + files + theirs + " 2>&1");
    json read;
    try {
        read = json::parse(out);
    } catch (const std::exception&) {
        FAIL() << out;
    }
    const std::size_t n = std::size(cases);
    ASSERT_EQ(read.size(), 2 * n + 1) << out;
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].read);
        const json& save = read[i];
        const json& original = read[n + 1 + i];
        EXPECT_EQ(save["version"], cases[i].saved);
        EXPECT_EQ(save["audit"], json::array());
        EXPECT_EQ(save["texts"], original["texts"]);
        EXPECT_EQ(save["layers"], original["layers"]);
        EXPECT_EQ(save["layouts"], original["layouts"]);
        // Newer objects stay in the version that has them.
        if (std::string(cases[i].read) != "R12") {
            EXPECT_GE(save["objects"], original["objects"]);
        }
    }
    EXPECT_EQ(read[n]["version"], "AC1015");
    EXPECT_EQ(read[n]["audit"], json::array());
    EXPECT_EQ(read[n]["texts"], json::array({"MADE"}));
}

}  // namespace
