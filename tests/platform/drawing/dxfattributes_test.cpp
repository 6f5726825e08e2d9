// Block attributes: a drawing another program wrote with attributed inserts
// (a title block's values) keeps every attribute with its insert through
// our read, an edit and our save, and the other reader (python3-ezdxf)
// finds them again attribute for attribute, its audit clean.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;
using testsupport::TempRoot;

namespace {

// A title block with three attribute definitions, inserted twice with its
// values (one backwards and slanted, one upside down too), and once inside
// another block; a line between the inserts.
const char* const writer = R"PY(
import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
doc.layers.new("TITLE", dxfattribs={"color": 3})
tb = doc.blocks.new("TITLEBLOCK")
tb.add_polyline2d([(0, 0), (100, 0), (100, 30), (0, 30)], close=True)
tb.add_attdef("JOB", (2, 20), dxfattribs={"height": 3})
tb.add_attdef("DRAWN", (2, 10), dxfattribs={"height": 2.5})
tb.add_attdef("SECRET", (2, 2), dxfattribs={"height": 2, "flags": 1})
sheet = doc.blocks.new("SHEET")
sheet.add_line((0, 0), (200, 0))
ins = sheet.add_blockref("TITLEBLOCK", (50, 5))
ins.add_attrib("JOB", "NESTED", (52, 25), dxfattribs={"height": 3})
msp = doc.modelspace()
for i, (job, who) in enumerate([("1001 BRIDGE", "A. SMITH"), ("1002 WALL", "B. JONES")]):
    ref = msp.add_blockref("TITLEBLOCK", (i * 200, 0))
    ref.add_attrib("JOB", job, (i * 200 + 2, 20), dxfattribs={"height": 3, "layer": "TITLE"})
    ref.add_attrib("DRAWN", who, (i * 200 + 2, 10), dxfattribs={"height": 2.5, "rotation": 5,
                                                                 "text_generation_flag": 2 + 4 * i, "oblique": 15})
    ref.add_attrib("SECRET", "X" + str(i), (i * 200 + 2, 2), dxfattribs={"height": 2, "flags": 1})
    msp.add_line((i * 200, -10), (i * 200 + 100, -10))
msp.add_blockref("SHEET", (0, 100))
doc.saveas(sys.argv[1])
)PY";

// Each insert of the model space and of SHEET with its attributes: tag,
// text, layer, flags, insertion point, height, rotation, backwards and
// upside down, slant.
const char* const dumper = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
def inserts(space):
    out = []
    for e in space:
        if e.dxftype() != "INSERT": continue
        out.append({"block": e.dxf.name, "at": list(e.dxf.insert)[:2],
                    "attribs": [[a.dxf.tag, a.dxf.text, a.dxf.layer, a.dxf.flags, list(a.dxf.insert)[:2],
                                 a.dxf.height, a.dxf.rotation, a.dxf.text_generation_flag, a.dxf.oblique]
                                for a in e.attribs]})
    return out
print(json.dumps({"errors": len(audit.errors), "fixes": len(audit.fixes),
                  "model": inserts(doc.modelspace()), "sheet": inserts(doc.blocks.get("SHEET")),
                  "orphans": sum(1 for e in doc.entitydb.values() if e.dxftype() == "ATTRIB" and e.dxf.owner is None)}))
)PY";

json run(TempRoot& root, const char* script, const std::string& args) {
    const std::string file = root.host("script.py");
    std::ofstream(file) << script;
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + file + "' " + args);
    if (text.empty()) return json::object();
    try {
        return json::parse(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << text;
        return json::object();
    }
}

std::string filebytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(DxfAttributes, ForeignAttributedInsertsKeepTheirAttributesThroughReadEditAndSave) {
    TempRoot root;
    for (const char* version : {"R12", "R2000"}) {
        SCOPED_TRACE(version);
        const std::string theirs = root.host(std::string("theirs") + version + ".dxf");
        run(root, writer, "'" + theirs + "' " + version);
        const json before = run(root, dumper, "'" + theirs + "'");
        ASSERT_EQ(before.value("model", json::array()).size(), 3u) << before;

        auto doc = Document::open(theirs);
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
        std::vector<Entity*> inserts;
        for (Entity* e : doc->modelspace()) {
            EXPECT_NE(e->EntityType(), "ATTRIB");
            EXPECT_NE(e->EntityType(), "SEQEND");
            if (e->kind == EntityKind::Insert) inserts.push_back(e);
        }
        ASSERT_EQ(inserts.size(), 3u);
        ASSERT_EQ(inserts[1]->attributes().size(), 3u);
        EXPECT_EQ(inserts[1]->attributes()[0].attributetag(), "JOB");
        EXPECT_EQ(inserts[1]->attributes()[0].text, "1002 WALL");
        EXPECT_EQ(inserts[1]->attributes()[0].layer, "TITLE");

        // The title block's values are painted, the hidden one is not.
        std::vector<std::string> shown;
        for (const DisplayItem& item : displaylist(*doc, 0.1, nullptr))
            if (item.kind == DisplayItem::Kind::Text) shown.push_back(item.text);
        for (const char* text : {"1001 BRIDGE", "B. JONES", "NESTED"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "X0"), shown.end());

        // Saved untouched: their reader finds every attribute again, and a
        // second save gives the same file.
        const std::string ours = root.host(std::string("ours") + version + ".dxf");
        doc->save(ours);
        json after = run(root, dumper, "'" + ours + "'");
        EXPECT_EQ(after["errors"], 0) << after;
        EXPECT_EQ(after["fixes"], 0) << after;
        EXPECT_EQ(after["orphans"], 0);
        EXPECT_EQ(after["model"], before["model"]);
        EXPECT_EQ(after["sheet"], before["sheet"]);
        const std::string again = root.host("again.dxf");
        Document::open(ours)->save(again);
        EXPECT_EQ(filebytes(again), filebytes(ours));

        // Edited: the moved insert takes its attributes along, a copy has
        // its own, and a deleted one leaves none behind.
        inserts[0]->Move({0, 0, 0}, {10, 5, 0});
        Entity* copy = inserts[1]->Copy();
        copy->Move({0, 0, 0}, {0, -50, 0});
        inserts[2]->Delete();
        doc->save(ours);
        after = run(root, dumper, "'" + ours + "'");
        EXPECT_EQ(after["errors"], 0) << after;
        EXPECT_EQ(after["orphans"], 0);
        ASSERT_EQ(after["model"].size(), 3u) << after;
        json moved = before["model"][0];
        moved["at"] = json::array({10.0, 5.0});
        for (auto& a : moved["attribs"]) a[4] = json::array({a[4][0].get<double>() + 10, a[4][1].get<double>() + 5});
        EXPECT_EQ(after["model"][0], moved);
        EXPECT_EQ(after["model"][1], before["model"][1]);
        json copied = before["model"][1];
        copied["at"][1] = -50.0;
        for (auto& a : copied["attribs"]) a[4][1] = a[4][1].get<double>() - 50;
        EXPECT_EQ(after["model"][2], copied);
    }
}

TEST(DxfAttributes, AttributesAnOlderSaveLeftBehindTheirInsertAreTakenBack) {
    // An insert written without group 66, its attributes and sequence end
    // after it, as the engine once saved them.
    const std::string text =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTB\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n5\n30\n8\n0\n2\nTB\n10\n1\n20\n2\n"
        "0\nATTRIB\n5\n31\n8\n0\n10\n1\n20\n2\n40\n2.5\n1\nVALUE\n2\nTAG\n70\n0\n"
        "0\nSEQEND\n5\n32\n8\n0\n"
        "0\nLINE\n5\n33\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nENDSEC\n0\nEOF\n";
    auto doc = readdxf(text, "old.dxf");
    const auto ents = doc->modelspace();
    ASSERT_EQ(ents.size(), 2u);
    ASSERT_EQ(ents[0]->attributes().size(), 1u);
    EXPECT_EQ(ents[0]->attributes()[0].text, "VALUE");
    EXPECT_EQ(ents[1]->kind, EntityKind::Line);
    // An attribute with no tag is refused with its line.
    std::string untagged = text;
    untagged.erase(untagged.find("2\nTAG\n"), 6);
    try {
        readdxf(untagged, "untagged.dxf");
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("line 34: an attribute without a tag"), std::string::npos) << e.what();
    }
}
