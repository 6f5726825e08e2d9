// Damaged and hostile drawings: each is refused whole with the line it
// failed on (or, for a DWG, the kind of file it is), never a crash or half
// a drawing; a count in the file never sizes an allocation; content the
// engine cannot keep opens the drawing read-only so no save can drop it;
// a damaged structure, a duplicate handle and a file cut short are read as
// far as they go and said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "support/ezdxfjson.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

std::string fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/dxf/" + name; }

std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DxfCorpus, DamagedDrawingsAreRefusedWithTheirLine) {
    struct Case {
        const char* file;
        const char* reason;  // after "The drawing <file> cannot be read: "
    };
    const Case cases[] = {
        {"empty.dxf", "line 1: the file is empty"},
        {"random.dxf", "line 1: invalid group code"},
        {"badcode.dxf", "line 615: invalid group code"},
        {"five.dxf", "line 616: invalid number \"five\""},
        {"nan.dxf", "line 616: invalid number \"nan\""},
        {"faceindex.dxf", "line 1274: a face index past the vertices"},
        {"missingblock.dxf", "line 628: missing block NOSUCH"},
        {"selfinsert.dxf", "line 508: block PIN inserts itself"},
        {"nul.dxf", "line 616: a NUL byte in a value"},
        {"binary.dxf", "line 1: binary DXF is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Document::open(fixture(c.file));
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "The drawing " + fixture(c.file) + " cannot be read: " + c.reason);
        }
    }
    try {
        Document::open(fixture("drawing.dwg"));
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), fixture("drawing.dwg") + " is a DWG drawing; only DXF drawings can be read");
    }
    EXPECT_THROW(Document::open(fixture("none.dxf")), Error);
}

TEST(DxfCorpus, OddButReadableDrawings) {
    auto good = Document::open(fixture("good.dxf"));
    // A vertex count of two thousand million: the vertices present are read.
    auto huge = Document::open(fixture("hugecount.dxf"));
    ASSERT_EQ(huge->modelspace().size(), good->modelspace().size());
    EXPECT_EQ(huge->modelspace()[1]->vertices.size(), 3u);
    // A 100 KB extended-data text is kept as read.
    auto longline = Document::open(fixture("longline.dxf"));
    EXPECT_EQ(longline->modelspace()[0]->GetXData("DorozAZU")->groups.at(0).value.size(), 100000u);
    EXPECT_FALSE(good->readonly);
}

// Paper-space entities are kept: the drawing opens editable, and its save
// holds them as read.
TEST(DxfCorpus, PaperSpaceEntitiesAreKept) {
    testsupport::TempRoot root;
    auto doc = Document::open(fixture("paperspace.dxf"));
    EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
    ASSERT_FALSE(doc->kept.paperentities.empty());
    doc->save(root.host("copy.dxf"));
    auto back = Document::open(root.host("copy.dxf"));
    ASSERT_EQ(back->kept.paperentities.size(), doc->kept.paperentities.size());
    for (std::size_t i = 0; i < doc->kept.paperentities.size(); ++i) {
        EXPECT_EQ(back->kept.paperentities[i].code, doc->kept.paperentities[i].code);
        EXPECT_EQ(back->kept.paperentities[i].value, doc->kept.paperentities[i].value);
    }
}

// What truly cannot be kept (two objects with one handle) opens the
// drawing read-only, saying what it is; no save can drop it.
TEST(DxfCorpus, ContentThatCannotBeKeptOpensReadOnly) {
    testsupport::TempRoot root;
    std::string text = readall(fixture("good.dxf"));
    const std::size_t objects = text.find("OBJECTS\r\n");
    ASSERT_NE(objects, std::string::npos);
    const std::size_t end = text.find("  0\r\nENDSEC", objects);
    text.insert(end, "  0\r\nXRECORD\r\n  5\r\n" + handletext(Document::open(fixture("good.dxf"))->filehandles.root) +
                         "\r\n100\r\nAcDbXrecord\r\n  1\r\nclash\r\n");
    root.writefile("clash.dxf", text);
    auto doc = Document::open(root.host("clash.dxf"));
    EXPECT_TRUE(doc->readonly);
    EXPECT_EQ(doc->readonlyreason, "it holds objects whose handles clash, which this program cannot keep");
    EXPECT_THROW(doc->save(root.host("clash.dxf")), Error);
    EXPECT_EQ(root.readfile("clash.dxf"), text);
}

// A damaged structure (a stray ENDSEC in the header, a header without its
// end, groups outside any section) is read as far as it goes: every entity
// is there, and what was passed over is said.
TEST(DxfCorpus, DamagedStructureIsReadAndSaid) {
    testsupport::TempRoot root;
    const std::string good = readall(fixture("good.dxf"));
    const std::size_t entities = Document::open(fixture("good.dxf"))->modelspace().size();
    const std::size_t afterversion = good.find("AC1015\r\n") + 8;
    const std::size_t headerend = good.find("  0\r\nENDSEC\r\n");
    const std::size_t tables = good.find("  0\r\nSECTION\r\n  2\r\nTABLES");
    struct Case {
        const char* name;
        std::string text;
        const char* damage;
    };
    const Case cases[] = {
        {"stray ENDSEC", good.substr(0, afterversion) + "  0\r\nENDSEC\r\n" + good.substr(afterversion),
         "line 9: an ENDSEC inside the HEADER section"},
        {"no ENDSEC", good.substr(0, headerend) + good.substr(headerend + 14),
         "line 53: the HEADER section has no ENDSEC"},
        {"outside", good.substr(0, tables) + "  9\r\n$STRAY\r\n 70\r\n1\r\n" + good.substr(tables),
         "line 61: 2 groups outside any section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.writefile("damaged.dxf", c.text);
        auto doc = Document::open(root.host("damaged.dxf"));
        EXPECT_EQ(doc->damage, c.damage);
        EXPECT_FALSE(doc->readonly);
        EXPECT_EQ(doc->modelspace().size(), entities);
        EXPECT_EQ(doc->GetVariable("LUNITS"), Document::open(fixture("good.dxf"))->GetVariable("LUNITS"));
    }
}

// A file cut short or without its EOF is read up to where it ends (what
// it ends in passed over), and an object whose handle another has already
// gets one of its own; what was passed over is said (the first three
// duplicates by line), and the save holds no damage.
TEST(DxfCorpus, CutFilesAndDuplicateHandlesAreReadAndSaid) {
    testsupport::TempRoot root;
    std::string same = readall(fixture("good.dxf"));
    for (const char* h : {"28", "2D", "2E", "2F", "30", "31"}) {
        const std::size_t at = same.find("  5\r\n" + std::string(h) + "\r\n330\r\n42\r\n");
        ASSERT_NE(at, std::string::npos) << h;
        same.replace(at + 5, std::strlen(h), "27");
    }
    root.writefile("same.dxf", same);
    struct Case {
        std::string file;
        const char* damage;
        std::size_t entities;
    };
    const Case cases[] = {
        {fixture("cut.dxf"), "line 633: the file ends without EOF; the INSERT it ends in is passed over", 2},
        {fixture("noeof.dxf"), "line 1916: the file ends without EOF", 7},
        {fixture("duphandle.dxf"), "line 600: duplicate handle 27, given a new one", 7},
        {root.host("same.dxf"),
         "line 600: duplicate handle 27, given a new one; line 628: duplicate handle 27, given a new one; line 648: "
         "duplicate handle 27, given a new one; 3 more duplicate handles, given new ones",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = readall(c.file);
        auto doc = Document::open(c.file);
        EXPECT_EQ(doc->damage, c.damage);
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
        ASSERT_EQ(doc->modelspace().size(), c.entities);
        std::vector<std::string> handles;
        for (const Entity* e : doc->modelspace()) handles.push_back(e->handle());
        for (const auto& l : doc->layers()) handles.push_back(handletext(l.handle));
        std::sort(handles.begin(), handles.end());
        EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
        EXPECT_EQ(readall(c.file), before);
        doc->save(root.host("saved.dxf"));
        auto back = Document::open(root.host("saved.dxf"));
        EXPECT_EQ(back->damage, "");
        EXPECT_FALSE(back->readonly) << back->readonlyreason;
        EXPECT_EQ(back->modelspace().size(), c.entities);
    }
}

// A drawing is read a part of its file at a time: an object larger than
// the part, line ends of either kind, and damage far into a large file
// (reported at its own line) read as in a small one.
TEST(DxfCorpus, LargeFilesReadAsSmallOnes) {
    testsupport::TempRoot root;
    Document d;
    std::vector<Vertex> ring;
    for (int i = 0; i < 80000; ++i) ring.push_back({i * 0.5, (i % 7) * 1.25, 0, i % 3 ? 0 : 0.25, 0, 0});
    d.AddLightWeightPolyline(ring, true);
    for (int i = 0; i < 30000; ++i) d.AddLine({i * 1.0, 0, 0}, {i * 1.0, 5, 0});
    const std::string saved = root.host("large.dxf");
    d.save(saved);
    const std::string crlf = root.readfile("large.dxf");
    std::string text;  // the same with line feeds alone
    std::remove_copy(crlf.begin(), crlf.end(), std::back_inserter(text), '\r');
    ASSERT_LT(text.size(), crlf.size());

    const auto lineof = [](const std::string& s, std::size_t at) {
        return 1 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    };
    const std::size_t last = text.rfind("\nLINE\n") + 1;
    ASSERT_GT(last, 0u);
    struct Case {
        const char* name;
        std::string contents;
        std::string reason;  // empty: read
        std::string damage = "";  // what reading it passed over
    };
    const std::string cut = text.substr(0, text.rfind("\n  0\n", text.size() - 5000) + 1);
    std::string five = text;
    const std::size_t at = five.find("\n 10\n", last) + 5;
    ASSERT_GT(at, last);
    five.replace(at, five.find('\n', at) - at, "five");
    std::string twice = text;
    const std::size_t secondlast = text.rfind("\nLINE\n", last - 2) + 1;
    for (std::size_t from : {last, secondlast}) {
        const std::size_t h = twice.find("\n  5\n", from) + 5;
        ASSERT_GT(h, from);
        twice.replace(h, twice.find('\n', h) - h, "ABCDEF012345");
    }
    const Case cases[] = {
        {"lf.dxf", text, ""},
        {"crlf.dxf", crlf, ""},
        {"cut.dxf", cut, "", "the file ends without EOF; the LINE it ends in is passed over"},
        {"five.dxf", five, "line " + std::to_string(lineof(five, at)) + ": invalid number \"five\""},
        {"twice.dxf", twice, "",
         "line " + std::to_string(lineof(twice, twice.rfind("\nLINE\n") + 1)) +
             ": duplicate handle ABCDEF012345, given a new one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root.writefile(c.name, c.contents);
        try {
            auto back = Document::open(root.host(c.name));
            ASSERT_TRUE(c.reason.empty()) << "read";
            EXPECT_NE(back->damage.find(c.damage), std::string::npos) << back->damage;
            EXPECT_EQ(back->damage.empty(), c.damage.empty()) << back->damage;
            const auto all = back->modelspace();
            if (c.name == std::string("cut.dxf")) {
                // Up to where it ends, each line whole.
                ASSERT_GT(all.size(), 29000u);
                ASSERT_LT(all.size(), 30001u);
                EXPECT_EQ(all.back()->p2.y, 5);
                EXPECT_EQ(all.back()->handle(), d.modelspace()[all.size() - 1]->handle());
                continue;
            }
            ASSERT_EQ(all.size(), 30001u);
            ASSERT_EQ(all[0]->vertices.size(), ring.size());
            for (std::size_t i = 0; i < ring.size(); i += 997) {
                EXPECT_EQ(all[0]->vertices[i].x, ring[i].x);
                EXPECT_EQ(all[0]->vertices[i].y, ring[i].y);
                EXPECT_EQ(all[0]->vertices[i].bulge, ring[i].bulge);
            }
            EXPECT_EQ(all.back()->p1.x, 29999);
            if (c.damage.empty()) EXPECT_EQ(all.back()->handle(), d.modelspace().back()->handle());
            else EXPECT_NE(all.back()->handle(), all[all.size() - 2]->handle());
        } catch (const Error& e) {
            const std::string message = e.what();
            ASSERT_FALSE(c.reason.empty()) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// Extended data of an application the file does not register, as other
// programs write it: a drawing whose hatch's data names one missing from
// its table, and an ENTITIES section alone whose multileader's does. Each
// is read with the data kept and the application registered, said once
// for each application; the save reads in python3-ezdxf strictly, its
// audit clean, with the data there.
TEST(DxfCorpus, DataOfApplicationsTheFileDoesNotRegisterIsKeptAndSaid) {
    testsupport::TempRoot root;
    const char* const writer = R"PY(
import re
doc = ezdxf.new("R2010")
doc.appids.new("GradientColor1ACI")
msp = doc.modelspace()
for x in (0, 20):
    h = msp.add_hatch(color=3)
    h.paths.add_polyline_path([(x, 0), (x + 10, 0), (x + 10, 5)], is_closed=True)
    h.set_xdata("GradientColor1ACI", [(1070, 5)])
ml = msp.add_multileader_mtext("Standard")
ml.set_content("NOTE", char_height=2.5)
ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(0, 20), ezdxf.math.Vec2(10, 25)])
ml.build(insert=ezdxf.math.Vec2(15, 25))
ml.multileader.set_xdata("OTHERCAD", [(1000, "kept")])
doc.appids.new("OTHERCAD")
doc.saveas(sys.argv[1])
text = open(sys.argv[1], encoding="cp1252").read()
# The table without the hatches' application.
unregistered = re.sub(r"  0\nAPPID\n  5\n[0-9A-F]+\n(?:(?!  0\n).*\n)*?  2\nGradientColor1ACI\n(?:(?!  0\n).*\n)*", "", text)
open(sys.argv[2], "w", encoding="cp1252").write(unregistered)
start = text.index("  2\nENTITIES\n")
end = text.index("  0\nENDSEC\n", start)
open(sys.argv[3], "w", encoding="cp1252").write("  0\nSECTION\n" + text[start:end] + "  0\nENDSEC\n  0\nEOF\n")
print(json.dumps({"removed": "GradientColor1ACI" not in unregistered.split("ENTITIES")[0]}))
)PY";
    const std::string whole = root.host("whole.dxf"), hatches = root.host("hatches.dxf"),
                      alone = root.host("alone.dxf");
    const json made = testsupport::ezdxfjson(root, writer, "'" + whole + "' '" + hatches + "' '" + alone + "'");
    ASSERT_EQ(made.value("removed", false), true) << made;
    struct Case {
        std::string file;
        std::vector<std::string> apps;  // said, in the order met
    };
    const Case cases[] = {{hatches, {"GradientColor1ACI"}}, {alone, {"GradientColor1ACI", "OTHERCAD"}}};
    std::string saves;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<Document> doc;
        try {
            doc = Document::open(c.file);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        for (const std::string& app : c.apps) {
            const std::string said = ", an application the file does not register, which is registered";
            const std::size_t at = doc->damage.find(app + said);
            EXPECT_NE(at, std::string::npos) << doc->damage;
            EXPECT_EQ(doc->damage.find(app + said, at + 1), std::string::npos) << doc->damage;
            EXPECT_NE(doc->appid(app), nullptr);
        }
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
        int kept = 0;
        for (Entity* e : doc->modelspace()) kept += e->GetXData("GradientColor1ACI") != nullptr;
        EXPECT_EQ(kept, 2);
        const std::string saved = c.file + ".saved.dxf";
        doc->modelspace().front()->Move({0, 0, 0}, {1, 1, 0});
        doc->save(saved);
        saves += " '" + saved + "'";
    }
    const char* const reader = R"PY(
out = []
for f in sys.argv[1:]:
    doc = ezdxf.readfile(f)
    a = doc.audit()
    out.append({"errors": [str(e.message) for e in a.errors], "apps": sorted(x.dxf.name for x in doc.appids),
                "data": sorted(app for e in doc.modelspace() for app in (e.xdata.data if e.xdata else {}))})
print(json.dumps(out))
)PY";
    const json read = testsupport::ezdxfjson(root, reader, saves);
    ASSERT_EQ(read.size(), 2u) << read;
    for (const json& r : read) {
        EXPECT_EQ(r["errors"], json::array());
        for (const char* app : {"GradientColor1ACI"}) {
            EXPECT_NE(std::find(r["apps"].begin(), r["apps"].end(), app), r["apps"].end()) << r;
            EXPECT_EQ(std::count(r["data"].begin(), r["data"].end(), app), 2) << r;
        }
    }
}
