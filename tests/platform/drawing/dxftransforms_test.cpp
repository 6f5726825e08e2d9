// Every model-space entity, of every kind the program reads, lies after
// the program's move, turn by 30 degrees, mirror, scale by 2 and insert
// (at scale 2, then turned by 30 degrees) where python3-ezdxf's own
// transform of the same entity puts it: the program's save, read back
// strictly with a clean audit, against ezdxf's transform of the original,
// entity by entity by handle (dxftransforms.py says how near, and why);
// and the program's own box of each entity it keeps as read, against the
// same, as near as the box tests hold it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/partlibrary.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxftransforms.py";
constexpr double degree = std::numbers::pi / 180;

struct Transform {
    const char* name;
    json steps;  // as dxftransforms.py applies them
};

const Point3 insertat{300, 150, 0};

const Transform transforms[] = {
    {"move", json::array({json::array({"move", 1234.5, -678.25, 9})})},
    {"rotate", json::array({json::array({"rotate", 10, 20, 30})})},
    {"mirror", json::array({json::array({"mirror", 5, -3, 25, 40})})},
    {"scale", json::array({json::array({"scale", 10, 20, 0, 2})})},
    {"insert", json::array({json::array({"scale", 0, 0, 0, 2}), json::array({"rotate", 0, 0, 30}),
                            json::array({"move", insertat.x, insertat.y, insertat.z})})},
};

// The program's own boxes of the entities it keeps as read and of the
// inserts (whose blocks may hold them), by the
// original's handle (null where it has none, a side null where it reaches
// to infinity).
json keptboxes(const Document& doc, const json& handles) {
    json out = json::object();
    for (const auto& [old, now] : handles.items()) {
        const Entity* e = doc.HandleToObject(now.get<std::string>());
        if (!e || (e->kind != EntityKind::Unknown && e->kind != EntityKind::Insert)) continue;
        json box = nullptr;
        try {
            const Box3 b = e->boundingbox();
            box = json::array();
            for (double v : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z})
                box.push_back(std::isfinite(v) ? json(v) : json(nullptr));
            if (b.min.x > b.max.x) box = nullptr;
        } catch (const Error&) {
        }
        out[old] = box;
    }
    return out;
}

// The program's transform of the drawing's entities, saved; the handles
// of the entities it made of the originals (a mirror and an insert make
// new ones).
json transformed(const std::string& file, const Transform& t, const std::string& saved, json& boxes) {
    auto doc = Document::open(file);
    json handles = json::object();
    const std::string name = t.name;
    const std::vector<Entity*> all = doc->modelspace();
    if (name == "insert") {
        // Into the drawing itself, so that its unnamed blocks meet their
        // namesakes.
        const std::vector<Entity*> added = doc->Import(file, insertat, 2);
        EXPECT_EQ(added.size(), all.size());
        for (std::size_t i = 0; i < added.size() && i < all.size(); ++i) {
            added[i]->Rotate(insertat, 30 * degree);
            handles[all[i]->handle()] = added[i]->handle();
        }
    } else if (name == "mirror") {
        doc->SetVariable("MIRRTEXT", 1);
        for (Entity* e : all) {
            handles[e->handle()] = e->Mirror({5, -3, 0}, {25, 40, 0})->handle();
            e->Delete();
        }
    } else {
        for (Entity* e : all) {
            if (name == "move") e->Move({0, 0, 0}, {1234.5, -678.25, 9});
            else if (name == "rotate") e->Rotate({10, 20, 0}, 30 * degree);
            else e->ScaleEntity({10, 20, 0}, 2);
            handles[e->handle()] = e->handle();
        }
    }
    doc->save(saved);
    boxes = keptboxes(*doc, handles);
    return handles;
}

// Each file under each transform; then dxftransforms.py compares. Gives
// its faults, each said, and what was compared.
json expectezdxftransforms(testsupport::TempRoot& root, const std::vector<std::string>& files) {
    json given{{"files", json::array()}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        json f{{"read", files[i]}, {"transforms", json::array()}};
        for (const Transform& t : transforms) {
            const std::string saved = root.host(std::string(t.name) + std::to_string(i) + ".dxf");
            try {
                json boxes;
                json handles = transformed(files[i], t, saved, boxes);
                f["transforms"].push_back({{"name", t.name},
                                           {"steps", t.steps},
                                           {"saved", saved},
                                           {"handles", std::move(handles)},
                                           {"boxes", std::move(boxes)}});
            } catch (const Error& e) {
                ADD_FAILURE() << t.name << ": " << e.what();
            }
        }
        given["files"].push_back(std::move(f));
    }
    const std::string input = root.host("transforms.json");
    std::ofstream(input) << given.dump();
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + input + "' 2>&1");
    json result;
    try {
        result = json::parse(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << text.substr(0, 4000);
        return {};
    }
    for (const auto& fault : result["faults"]) ADD_FAILURE() << fault.get<std::string>();
    std::cout << "compared: " << result["compared"].dump() << "\n";
    return result["compared"];
}

}  // namespace

// A drawing of every kind the program keeps as read (dimensions, one
// placed by its clones' point, hatches of every edge and a pattern, a
// polygon of a hatch's kind, splines, solids, a trace, a 3D face, a mesh,
// a wipeout, endless lines, multileaders of text and of a block, a
// multiline), attribute definitions, a multi-line text
// whose direction is a vector, one with columns, and the modelled kinds placed as other
// programs place them (in a tilted plane, seen from behind, mirrored
// inserts with attributes, an insert of a block of kept kinds scaled and
// turned, a leader with its annotation).
TEST(DxfTransforms, EveryKindLiesWhereEzdxfsOwnTransformPutsIt) {
    testsupport::TempRoot root;
    const std::string written = root.host("cases.dxf");
    const std::string said = testsupport::commandoutput("/usr/bin/python3 '" + script + "' write '" + written + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(written)) << said;
    const json compared = expectezdxftransforms(root, {written});
    // Each kind was compared under each transform.
    for (const Transform& t : transforms)
        for (const char* kind : {"DIMENSION", "HATCH", "MPOLYGON", "SPLINE", "SOLID", "TRACE", "3DFACE", "MULTILEADER", "MESH",
                                 "WIPEOUT", "MLINE", "XLINE", "RAY", "MTEXT", "TEXT", "INSERT", "LEADER", "ARC",
                                 "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "LINE", "POINT", "ATTDEF", "SHAPE"})
            EXPECT_TRUE(compared.contains(t.name) && compared[t.name].contains(kind)) << t.name << " " << kind;
}

// Drawings other programs wrote: the part library's sample and its files
// of every kind, the drawings the box tests write (an older drawing's
// solids, face, trace and dimension without subclass markers among them)
// and the reader's older drawings.
TEST(DxfTransforms, OtherProgramsDrawingsLieWhereEzdxfsOwnTransformPutsThem) {
    ASSERT_TRUE(std::filesystem::is_directory(testsupport::partlibrary))
        << testsupport::partlibrary << " is missing: scripts/install-deps.sh installs librecad-data";
    testsupport::TempRoot root;
    const char* const kinds[] = {
        "library/plan/architect/Complete-Lib-V.dxf", "library/plan/air_water/aw21.dxf",
        "library/kinetics/kin116.dxf",               "library/elektro/battery/tp1.dxf",
        "library/elektro/relay/tn_3ph.dxf",          "library/elektro/opto/ve14.dxf",
        "library/algoritm/alg16.dxf",                "library/algoritm/alg19.dxf",
        "library/elektro/electro-vacuum-iso/Valve-ECF80.dxf", "library/elektro/antenna/ant1.dxf",
        "patterns/gost_concrete.dxf",
    };
    std::vector<std::string> files;
    for (const std::string& f : testsupport::partlibrarysample(kinds)) files.push_back(testsupport::partlibrary + "/" + f);
    const std::string boxes = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxfboxes.py";
    const std::string written = root.host("boxcases.dxf"), older = root.host("older.dxf");
    const std::string said = testsupport::commandoutput("/usr/bin/python3 '" + boxes + "' write '" + written + "' '" +
                                                        older + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(written) && std::filesystem::exists(older)) << said;
    files.push_back(written);
    files.push_back(older);
    const std::string fixtures = std::string(FIXTURES_DIR) + "/dxf/";
    for (const char* f : {"good.dxf", "paperspace.dxf", "r12layouts.dxf"}) files.push_back(fixtures + f);
    expectezdxftransforms(root, files);
}

// A damaged drawing's dimension whose block holds a dimension naming that
// same block turns, its picture with it, and the turn ends.
TEST(DxfTransforms, ADimensionWhoseBlockNamesItselfTurnsAndEnds) {
    Document doc;
    BlockRecord& picture = doc.addblock("*D1");
    auto dimension = [] {
        auto e = std::make_unique<Entity>();
        for (auto [code, value] : std::initializer_list<std::pair<int, const char*>>{
                 {0, "DIMENSION"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"}, {2, "*D1"},
                 {10, "10"}, {20, "0"}, {30, "0"}, {11, "5"}, {21, "1"}, {31, "0"}, {70, "0"}})
            e->raw().emplace_back(code, value);
        return e;
    };
    auto line = std::make_unique<Entity>();
    line->kind = EntityKind::Line;
    line->p2 = {10, 0, 0};
    doc.addtoblock(picture, std::move(line));
    doc.addtoblock(picture, dimension());
    Entity* placed = doc.adopt(dimension());
    placed->Rotate({0, 0, 0}, std::numbers::pi / 2);
    // The picture's line turned with the dimension, in a block of its own
    // or in place.
    const std::string named = [&] {
        for (const Group& g : placed->raw())
            if (g.code == 2) return std::string(g.value);
        return std::string();
    }();
    const BlockRecord* shown = doc.block(named);
    ASSERT_NE(shown, nullptr);
    const Entity& turned = *shown->entities.front();
    EXPECT_NEAR(turned.p2.x, 0, 1e-12);
    EXPECT_NEAR(turned.p2.y, 10, 1e-12);
}
