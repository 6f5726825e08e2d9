// What the engine does not edit in a drawing another program wrote is kept
// and saved back as read: comments are passed over, paper-space layouts
// and their entities, images and other kinds it does not draw, objects it
// does not know, and every group of the entities it reads; a damaged
// header is read as far as it can be and said. Drawings here are written
// with python3-ezdxf and read back with it (audit() clean).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/ezdxfjson.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;
using testsupport::TempRoot;

namespace {

using testsupport::ezdxfjson;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// A drawing as other programs write it: a comment first, three paper
// layouts (one empty, one with entities of its own), an image, a hatch and
// a spline, a group, a line with an extension dictionary, linetype,
// lineweight, true colour and transparency, and centred multi-line texts.
const char* const foreign = R"PY(
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
line = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS", "linetype": "DASHED", "lineweight": 35,
                                                 "true_color": 0x123456})
line.transparency = 0.5
xrecord = line.new_extension_dict().add_xrecord("NOTES")
xrecord.reset([(1, "kept note")])
other = msp.add_line((0, 5), (10, 5))
doc.groups.new("PAIR").extend([line, other])
msp.add_mtext("Centre", dxfattribs={"insert": (5, 5), "char_height": 1, "attachment_point": 5, "width": 20,
                                    "line_spacing_style": 2, "line_spacing_factor": 1.5, "flow_direction": 3})
msp.add_mtext("Bottom right", dxfattribs={"insert": (50, 5), "char_height": 2, "attachment_point": 9})
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
image = doc.add_image_def(filename="photo.png", size_in_pixel=(64, 48))
msp.add_image(image, insert=(20, 0), size_in_units=(8, 6))
sheet = doc.layouts.get("Layout1")
sheet.add_line((0, 0), (100, 100))
sheet.add_text("SHEET TITLE", dxfattribs={"height": 2.5})
sheet.add_lwpolyline([(0, 0), (10, 0), (10, 10)])
doc.layouts.new("Detail").add_circle((5, 5), 3)
doc.layouts.new("Empty")
doc.saveas(sys.argv[1])
text = open(sys.argv[1], encoding="utf-8").read()
open(sys.argv[1], "w", encoding="utf-8").write("999\nwritten by another program\n" + text)
print(json.dumps("written"))
)PY";

// What the tests compare of a drawing.
const char* const summary = R"PY(
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
msp = doc.modelspace()
line = msp.query("LINE[layer=='WALLS']").first
out = {"errors": [str(x.message) for x in audit.errors], "fixes": [str(x.message) for x in audit.fixes],
       "layouts": {l.name: sorted(e.dxftype() for e in l) for l in doc.layouts},
       "objects": sorted(o.dxftype() for o in doc.objects if o.dxftype() != "DICTIONARY"),
       "line": [line.dxf.linetype, line.dxf.lineweight, line.dxf.true_color, round(line.transparency, 2),
                line.get_extension_dict()["NOTES"].tags[0].value if line.has_extension_dict else None],
       "group": sorted(e.dxftype() + e.dxf.layer for e in doc.groups.get("PAIR")),
       "image": [e.image_def.dxf.filename for e in msp.query("IMAGE")],
       "mtext": [[m.text, m.dxf.attachment_point, m.dxf.get("line_spacing_style"), m.dxf.get("line_spacing_factor"),
                  m.dxf.get("flow_direction")] for m in msp.query("MTEXT")],
       "sheet": [e.dxf.text for e in doc.layouts.get("Layout1").query("TEXT")]}
print(json.dumps(out))
)PY";

}  // namespace

TEST(DxfKept, CommentsArePassedOverAndAFailureNamesTheGroupNotTaken) {
    TempRoot root;
    const std::string line = "  0\nLINE\n  5\n20\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n";
    struct Case {
        const char* name;
        std::string file;
        std::string failure;  // empty: read, one line at (1, 2)
    };
    const Case cases[] = {
        {"first", "999\nwritten by a writer\n  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nEOF\n", ""},
        {"inside an entity and between sections",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n999\na note\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n"
         "  0\nENDSEC\n999\nend\n  0\nEOF\n",
         ""},
        {"a polyline without its end",
         "999\nwriter\n  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 70\n0\n  0\nVERTEX\n  8\n0\n 10\n1\n 20\n2\n"
         "999\nnote\n" + line + "  0\nENDSEC\n  0\nEOF\n",
         "line 23: SEQEND expected, not group 0 \"LINE\""},
        {"a section without its end",
         "999\nwriter\n  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nEOF\n",
         "line 21: ENDSEC expected, not group 0 \"EOF\""},
        {"a section without a name", "999\nwriter\n  0\nSECTION\n  8\nENTITIES\n  0\nEOF\n",
         "line 5: section name expected, not group 8 \"ENTITIES\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.writefile("c.dxf", c.file);
        try {
            auto doc = Document::open(root.host("c.dxf"));
            ASSERT_TRUE(c.failure.empty()) << "read";
            ASSERT_EQ(doc->modelspace().size(), 1u);
            EXPECT_EQ(doc->modelspace()[0]->p1.x, 1);
            EXPECT_EQ(doc->modelspace()[0]->p2.y, 4);
            EXPECT_TRUE(doc->damage.empty()) << doc->damage;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "The drawing " + root.host("c.dxf") + " cannot be read: " + c.failure);
        }
    }
}

// Everything the engine does not edit comes back as read after an edit
// and a save; what the edit changed changes, and what belonged to an
// erased entity goes with it.
TEST(DxfKept, WhatTheEngineDoesNotEditIsSavedAsRead) {
    TempRoot root;
    const std::string file = root.host("foreign.dxf");
    ASSERT_EQ(ezdxfjson(root, foreign, quoted(file)), "written");
    json before = ezdxfjson(root, summary, quoted(file));
    auto doc = Document::open(file);
    EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
    // Edits: a line added, the centred text moved, the group's second line erased.
    doc->AddLine({0, 0, 0}, {2, 2, 0});
    for (Entity* e : doc->modelspace()) {
        if (e->kind == EntityKind::MText && e->text == "Centre") e->Move({0, 0, 0}, {1, 1, 0});
        if (e->kind == EntityKind::Line && e->p1.y == 5) e->Delete();
    }
    const std::string saved = root.host("saved.dxf");
    doc->save(saved);
    json after = ezdxfjson(root, summary, quoted(saved));
    EXPECT_EQ(after["errors"], json::array());
    EXPECT_EQ(after["fixes"], json::array());
    EXPECT_EQ(after["layouts"]["Layout1"], before["layouts"]["Layout1"]);
    EXPECT_EQ(after["layouts"]["Detail"], before["layouts"]["Detail"]);
    EXPECT_EQ(after["layouts"]["Empty"], json::array());
    EXPECT_EQ(after["layouts"]["Model"], json({"HATCH", "IMAGE", "LINE", "LINE", "MTEXT", "MTEXT", "SPLINE"}));
    EXPECT_EQ(after["objects"], before["objects"]);
    EXPECT_EQ(after["line"], before["line"]);
    EXPECT_EQ(after["line"][4], "kept note");
    EXPECT_EQ(after["group"], json({"LINEWALLS"}));
    EXPECT_EQ(after["image"], json({"photo.png"}));
    EXPECT_EQ(after["mtext"], before["mtext"]);
    EXPECT_EQ(after["sheet"], json({"SHEET TITLE"}));

    // A second reading and save gives the same file.
    auto again = Document::open(saved);
    EXPECT_FALSE(again->readonly);
    again->save(root.host("again.dxf"));
    EXPECT_EQ(root.readfile("again.dxf"), root.readfile("saved.dxf"));
}

// Every group of an entity the engine reads comes back as read: a
// multi-line text's attachment point, drawing direction, line spacing and
// background, a text's slant and mirroring, thicknesses, elevation,
// linetype scale, lineweight and true colour. A style the file left to
// its default is written as that default.
TEST(DxfKept, EveryGroupOfAnEntityIsSavedAsRead) {
    TempRoot root;
    const std::string file = root.host("groups.dxf"), saved = root.host("saved.dxf");
    ASSERT_EQ(ezdxfjson(root, R"PY(
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
for n in range(1, 10):
    m = msp.add_mtext("Attached %d" % n, dxfattribs={"insert": (n * 10, 0), "char_height": 1.5, "attachment_point": n,
                                                     "width": 12, "line_spacing_style": 2, "line_spacing_factor": 1.25,
                                                     "flow_direction": 5 if n % 2 else 1})
    if n == 5:
        m.set_bg_color(3, scale=1.5)
msp.add_text("Leaning", dxfattribs={"height": 2, "oblique": 15, "text_generation_flag": 2, "thickness": 1})
msp.add_line((0, 0), (5, 5), dxfattribs={"thickness": 3, "linetype": "DASHED", "lineweight": 50, "ltscale": 2})
msp.add_circle((1, 1), 2, dxfattribs={"thickness": 4, "true_color": 0x00FF00})
msp.add_lwpolyline([(0, 0), (3, 0), (3, 3)], dxfattribs={"elevation": 2.5, "thickness": 1.5})
msp.add_point((4, 4), dxfattribs={"angle": 30, "thickness": 2})
doc.saveas(sys.argv[1])
print(json.dumps("written"))
)PY",
                    quoted(file)),
              "written");
    Document::open(file)->save(saved);
    const char* const dump = R"PY(
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
out = []
for e in doc.modelspace():
    d = {k: (list(v) if isinstance(v, tuple) or hasattr(v, "xyz") else v)
         for k, v in e.dxf.all_existing_dxf_attribs().items() if k not in ("handle", "owner")}
    d.setdefault("style", "Standard") if e.dxftype() in ("TEXT", "MTEXT") else None
    out.append([e.dxftype(), d])
print(json.dumps({"audit": [str(x.message) for x in audit.errors + audit.fixes], "entities": out}))
)PY";
    const json before = ezdxfjson(root, dump, quoted(file)), after = ezdxfjson(root, dump, quoted(saved));
    EXPECT_EQ(after["audit"], json::array());
    ASSERT_EQ(after["entities"].size(), 14u);
    EXPECT_EQ(after["entities"], before["entities"]);
    EXPECT_EQ(after["entities"][4][1]["attachment_point"], 5);
    EXPECT_EQ(after["entities"][4][1]["bg_fill"], 1);
}

// A group the writer writes anyway (a leader's style, hook and text size
// at their defaults, a multi-line text's top-left attachment) is not kept
// when read: a large drawing this program wrote holds no kept part per
// leader. A value another program set is kept and saved back in its place.
TEST(DxfKept, GroupsWrittenAnywayAreNotKept) {
    TempRoot root;
    const std::string own = root.host("own.dxf"), again = root.host("again.dxf");
    {
        Document d;
        d.AddLeader({{0, 0, 0}, {3, 3, 0}, {6, 3, 0}}, 0.18);
        d.AddMText("Two\\Plines", {10, 10, 0}, 2.5, 20);
        d.save(own);
    }
    auto read = Document::open(own);
    const auto entities = read->modelspace();
    ASSERT_EQ(entities.size(), 2u);
    for (const Entity* e : entities) EXPECT_TRUE(e->raw().empty()) << e->EntityType();
    read->save(again);
    const auto bytes = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(again), bytes(own));

    const std::string foreign = root.host("leader.dxf"), saved = root.host("saved.dxf");
    ASSERT_EQ(ezdxfjson(root, R"PY(
doc = ezdxf.new("R2010", setup=True)
doc.modelspace().add_leader([(0, 0), (2, 2), (4, 2)], dimstyle="Standard",
                            dxfattribs={"annotation_type": 1, "text_height": 2.5, "text_width": 7})
doc.saveas(sys.argv[1])
print(json.dumps("written"))
)PY",
                    quoted(foreign)),
              "written");
    auto other = Document::open(foreign);
    ASSERT_EQ(other->modelspace().size(), 1u);
    EXPECT_FALSE(std::as_const(*other->modelspace()[0]).raw().empty());
    other->save(saved);
    const json back = ezdxfjson(root, R"PY(
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
l = doc.modelspace()[0]
print(json.dumps({"audit": len(audit.errors), "kept": [l.dxf.dimstyle, l.dxf.annotation_type, l.dxf.text_height,
                                                        l.dxf.text_width]}))
)PY",
                            quoted(saved));
    EXPECT_EQ(back["audit"], 0);
    EXPECT_EQ(back["kept"], json::parse(R"(["Standard", 1, 2.5, 7.0])"));
}
