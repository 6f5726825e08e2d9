// Links between the objects of a drawing another program wrote (an
// associative hatch's boundary, a leader's annotation, the reactors that
// name them back, an image's objects) after entities are deleted and
// copied here: no save names a handle it does not hold, and a copy has
// links of its own or none. An older version's drawing with paper-space
// layouts saves with each layout's record and object naming each other.
// Every save reopens editable here and reads in python3-ezdxf, strict,
// with a clean audit; dxfhandles.py reads back every handle a save refers
// to, which ezdxf's audit does not check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/ezdxfjson.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;
using testsupport::TempRoot;

namespace {

using testsupport::ezdxfjson;

// dxfhandles.py on the files: by file, the handles referred to and not
// held, and ezdxf's strict reading and audit.
json handlecheck(const std::vector<std::string>& files) {
    std::string args;
    for (const auto& f : files) args += " '" + f + "'";
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxfhandles.py";
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "'" + args + " 2>&1");
    try {
        return json::parse(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << text.substr(0, 2000);
        return json::object();
    }
}

// Each save: every handle held, strict and clean in ezdxf, editable here.
void expectsound(const std::vector<std::string>& saves) {
    const json all = handlecheck(saves);
    for (const auto& f : saves) {
        SCOPED_TRACE(f);
        const json& r = all.value(f, json::object());
        EXPECT_EQ(r.value("missing", json::array({"no answer"})), json::array());
        EXPECT_FALSE(r.contains("unreadable")) << r;
        EXPECT_EQ(r.value("errors", json::array({"no answer"})), json::array());
        EXPECT_EQ(r.value("fixes", json::array({"no answer"})), json::array());
        try {
            auto back = Document::open(f);
            EXPECT_FALSE(back->readonly) << back->readonlyreason;
            EXPECT_EQ(back->damage, "");
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// An associative hatch on its boundary, a leader and its annotation, each
// naming the other back, and an image with its definition.
const char* const linked = R"PY(
doc = ezdxf.new("R2000")
msp = doc.modelspace()
boundary = msp.add_lwpolyline([(0, 0), (4, 0), (4, 4), (0, 4)], close=True)
hatch = msp.add_hatch(color=2)
path = hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
hatch.associate(path, [boundary])
note = msp.add_mtext("NOTE", dxfattribs={"insert": (10, 10), "char_height": 1})
leader = msp.add_leader([(5, 5), (10, 10)])
leader.dxf.annotation_handle = note.dxf.handle
leader.dxf.annotation_type = 0
note.set_reactors([leader.dxf.handle])
image = doc.add_image_def(filename="photo.png", size_in_pixel=(64, 48))
msp.add_image(image, insert=(20, 0), size_in_units=(8, 6))
doc.saveas(sys.argv[1])
print(json.dumps("written"))
)PY";

// The links of each save as ezdxf reads them.
const char* const links = R"PY(
out = {}
for name in sys.argv[1:]:
    msp = ezdxf.readfile(name).modelspace()
    out[name] = {
        "hatches": sorted([h.dxf.associative, sum(len(p.source_boundary_objects) for p in h.paths)]
                          for h in msp.query("HATCH")),
        "leaders": sorted([l.dxf.get("annotation_type", 3), l.dxf.get("annotation_handle", "")]
                          for l in msp.query("LEADER")),
        "reactors": sorted(len(e.get_reactors()) for e in msp.query("LWPOLYLINE MTEXT")),
    }
print(json.dumps(out))
)PY";

}  // namespace

TEST(DxfLinks, LinksToWhatIsDeletedOrCopiedAreNotSaved) {
    TempRoot root;
    const std::string file = root.host("linked.dxf");
    ASSERT_EQ(ezdxfjson(root, linked, "'" + file + "'"), "written");
    auto first = Document::open(file);
    std::string note;
    for (Entity* e : first->modelspace())
        if (e->kind == EntityKind::MText) note = e->handle();
    ASSERT_FALSE(note.empty());
    struct Case {
        const char* name;
        std::vector<std::string> deleted, copied;  // entity types
        json hatches, leaders, reactors;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {{1, 1}}, {{0, note}}, {1, 1}},
        {"the boundary deleted", {"LWPOLYLINE"}, {}, {{0, 0}}, {{0, note}}, {1}},
        {"the hatch deleted", {"HATCH"}, {}, json::array(), {{0, note}}, {0, 1}},
        {"the annotation deleted, the leader copied", {"MTEXT"}, {"LEADER"}, {{1, 1}}, {{3, ""}, {3, ""}}, {1}},
        {"the leader deleted", {"LEADER"}, {}, {{1, 1}}, json::array(), {0, 1}},
        {"the leader, hatch, boundary and image copied", {}, {"LEADER", "HATCH", "LWPOLYLINE", "IMAGE"},
         {{0, 0}, {1, 1}}, {{0, note}, {3, ""}}, {0, 1, 1}},
    };
    std::vector<std::string> saves;
    std::string args;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto doc = Document::open(file);
        for (Entity* e : doc->modelspace()) {
            const std::string type = e->EntityType();
            if (std::count(c.copied.begin(), c.copied.end(), type)) e->Copy();
            if (std::count(c.deleted.begin(), c.deleted.end(), type)) e->Delete();
        }
        saves.push_back(root.host("case" + std::to_string(i) + ".dxf"));
        doc->save(saves.back());
        args += " '" + saves.back() + "'";
    }
    const json read = ezdxfjson(root, links, args);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const json& r = read.value(saves[i], json::object());
        EXPECT_EQ(r.value("hatches", json()), cases[i].hatches);
        EXPECT_EQ(r.value("leaders", json()), cases[i].leaders);
        EXPECT_EQ(r.value("reactors", json()), cases[i].reactors);
    }
    expectsound(saves);

    // Random deletes and copies, the same on every run.
    std::mt19937 pick(203);
    std::vector<std::string> shuffled;
    for (int round = 0; round < 12; ++round) {
        auto doc = Document::open(round % 2 ? saves[static_cast<std::size_t>(round) % saves.size()] : file);
        for (int step = 0; step < 4; ++step) {
            const auto all = doc->modelspace();
            Entity* e = all[pick() % all.size()];
            if (pick() % 2) e->Copy();
            else if (all.size() > 1) e->Delete();
        }
        shuffled.push_back(root.host("random" + std::to_string(round) + ".dxf"));
        doc->save(shuffled.back());
    }
    expectsound(shuffled);
}

// The drawings of a CAD program's part library (librecad-data, as the
// foreign drawings' test reads them): those whose entities name others
// back (reactors), and every 40th of the rest, each after random deletes
// and copies.
TEST(DxfLinks, LibraryDrawingsAfterRandomDeletesAndCopies) {
    const std::string library = "/usr/share/librecad";
    ASSERT_TRUE(std::filesystem::is_directory(library))
        << library << " is missing: scripts/install-deps.sh installs librecad-data";
    std::vector<std::string> all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(library))
        if (f.is_regular_file() && f.path().extension() == ".dxf") all.push_back(f.path().string());
    std::sort(all.begin(), all.end());
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::ifstream in(all[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (i % 40 == 0 || text.find("ACAD_REACTORS") != std::string::npos) chosen.push_back(all[i]);
    }
    ASSERT_GT(chosen.size(), 60u);
    TempRoot root;
    std::mt19937 pick(1335);
    std::vector<std::string> saves;
    for (const auto& f : chosen) {
        SCOPED_TRACE(f);
        std::unique_ptr<Document> doc;
        try {
            doc = Document::open(f);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        for (int step = 0; step < 6; ++step) {
            const auto entities = doc->modelspace();
            if (entities.empty()) break;
            Entity* e = entities[pick() % entities.size()];
            if (pick() % 2) e->Copy();
            else e->Delete();
        }
        saves.push_back(root.host("save" + std::to_string(saves.size()) + ".dxf"));
        doc->save(saves.back());
    }
    expectsound(saves);
}

// An R12 drawing as a library writes one (r12layouts.dxf): no handles on
// its tables, blocks or entities, block records naming layouts of a newer
// version by handles of their own, a second paper-space block, and the
// objects of a newer version with fixed handles. As read, without its
// objects (the layouts named by the records alone), and with handles on
// its points that the program's own first records once took as well.
TEST(DxfLinks, AnOlderDrawingsLayoutsSaveAsEveryReaderTakesThem) {
    TempRoot root;
    std::ifstream in(std::string(FIXTURES_DIR) + "/dxf/r12layouts.dxf", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t objects = text.find("  0\nSECTION\n  2\nOBJECTS\n");
    ASSERT_NE(objects, std::string::npos);
    std::string handled = text;
    for (const char* h : {"20", "21", "22"})
        handled.replace(handled.find("POINT\n  8\n"), 10, "POINT\n  5\n" + std::string(h) + "\n  8\n");
    ASSERT_EQ(handled.find("POINT\n  8\n"), std::string::npos);
    const std::pair<const char*, std::string> cases[] = {
        {"as read", text},
        {"without its objects", text.substr(0, objects) + "  0\nEOF\n"},
        {"with handles on its points", handled},
    };
    std::vector<std::string> saves;
    std::string args;
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const std::string file = root.host(std::string(name) + ".dxf");
        root.writefile(std::string(name) + ".dxf", contents);
        auto doc = Document::open(file);
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
        EXPECT_EQ(doc->damage, "");
        EXPECT_EQ(doc->modelspace().size(), 5u);
        saves.push_back(root.host(std::string(name) + " saved.dxf"));
        doc->save(saves.back());
        // Read and saved again: the same file.
        auto again = Document::open(saves.back());
        again->save(root.host("again.dxf"));
        EXPECT_EQ(root.readfile("again.dxf"), root.readfile(std::string(name) + " saved.dxf"));
        args += " '" + saves.back() + "'";
    }
    expectsound(saves);
    const json layouts = ezdxfjson(root, R"PY(
out = {}
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    out[name] = {n: sorted(e.dxftype() for e in doc.layouts.get(n)) for n in doc.layouts.names()}
print(json.dumps(out))
)PY", args);
    const json expected = {{"Model", {"INSERT", "LINE", "POINT", "POINT", "POINT"}},
                           {"Layout1", {"TEXT"}},
                           {"Layout2", {"LINE"}}};
    for (const auto& f : saves) EXPECT_EQ(layouts.value(f, json()), expected) << f;
}

// An image inserted from another drawing keeps its definition: into one
// made here (no dictionary of images, no classes), into another program's
// drawing that has an image of the same name, and into itself. Each save
// is sound, and each image names a definition of its file.
TEST(DxfLinks, AnInsertedImageKeepsItsDefinition) {
    TempRoot root;
    const std::string file = root.host("linked.dxf"), other = root.host("other.dxf");
    ASSERT_EQ(ezdxfjson(root, linked, "'" + file + "'"), "written");
    ASSERT_EQ(ezdxfjson(root, R"PY(
doc = ezdxf.new("R2010")
image = doc.add_image_def(filename="elsewhere/photo.png", size_in_pixel=(32, 32))
doc.modelspace().add_image(image, insert=(0, 50), size_in_units=(4, 4))
doc.saveas(sys.argv[1])
print(json.dumps("written"))
)PY", "'" + other + "'"), "written");
    std::vector<std::string> saves;
    std::string args;
    auto intoeach = [&](std::unique_ptr<Document> doc, const char* name) {
        doc->Import(file, {100, 0, 0}, 2);
        saves.push_back(root.host(std::string(name) + ".dxf"));
        doc->save(saves.back());
        args += " '" + saves.back() + "'";
    };
    intoeach(std::make_unique<Document>(), "made");
    intoeach(Document::open(other), "other");
    intoeach(Document::open(file), "itself");
    expectsound(saves);
    const json read = ezdxfjson(root, R"PY(
out = {}
for name in sys.argv[1:]:
    msp = ezdxf.readfile(name).modelspace()
    out[name] = sorted(i.image_def.dxf.filename if i.image_def else "" for i in msp.query("IMAGE"))
print(json.dumps(out))
)PY", args);
    EXPECT_EQ(read.value(saves[0], json()), json::array({"photo.png"}));
    EXPECT_EQ(read.value(saves[1], json()), json::array({"elsewhere/photo.png", "photo.png"}));
    EXPECT_EQ(read.value(saves[2], json()), json::array({"photo.png", "photo.png"}));
}
