// A drawing opened and saved with no edit holds every object and link it
// read, as python3-ezdxf reads both; and what a delete, a mirror, a turn,
// a scale or an insert does to a draw-order table, a leader's own
// dimension-style override, a dimension's measurement, a multi-line
// text's columns, an attribute definition's embedded text and a leader's
// annotation sizes, as ezdxf reads the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "support/commandoutput.h"
#include "support/partlibrary.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

const std::string here = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/";
const std::string script = here + "dxfplainsave.py";
constexpr double degree = std::numbers::pi / 180;

json python(const std::string& args) {
    const std::string text = testsupport::commandoutput("/usr/bin/python3 " + args + " 2>&1");
    try {
        return json::parse(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << text.substr(0, 4000);
        return json::object();
    }
}

// The fixtures dxfplainsave.py writes, and their handles by role.
json writefixtures(const testsupport::TempRoot& root) { return python("'" + script + "' write '" + root.host("") + "'"); }

json ask(const char* what, const std::string& file) { return python("'" + script + "' " + what + " '" + file + "'"); }

}  // namespace

// Every drawing the tests read: the part library whole, the tests' own
// drawings, the program's bend blocks and the drawings the tests write
// with ezdxf. Opened and saved unedited, each object ezdxf reads of the
// original is in the save under its handle, with the same groups
// (dxfroundtrip.py names what a save writes from the program's own
// tables, and why).
TEST(DxfPlainSave, EveryObjectOfEveryDrawingTheTestsReadIsSavedAsRead) {
    ASSERT_TRUE(std::filesystem::is_directory(testsupport::partlibrary))
        << testsupport::partlibrary << " is missing: scripts/install-deps.sh installs librecad-data";
    testsupport::TempRoot root;
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(testsupport::partlibrary))
        if (f.is_regular_file() && f.path().extension() == ".dxf") files.push_back(f.path().string());
    const std::string fixtures = std::string(FIXTURES_DIR) + "/dxf/";
    for (const char* f : {"good.dxf", "paperspace.dxf", "r12layouts.dxf", "hugecount.dxf", "longline.dxf",
                          "duphandle.dxf", "cut.dxf", "noeof.dxf"})
        files.push_back(fixtures + f);
    files.push_back(std::string(ZORVA_SOURCE_DIR) + "/tests/cad/fixtures/outlines.dxf");
    for (const auto& f : std::filesystem::directory_iterator(std::string(ZORVA_SOURCE_DIR) + "/blocks/bendsblx"))
        files.push_back(f.path().string());
    const std::string written = root.host("cases.dxf"), boxes = root.host("boxes.dxf"), older = root.host("older.dxf");
    testsupport::commandoutput("/usr/bin/python3 '" + here + "dxftransforms.py' write '" + written + "'");
    testsupport::commandoutput("/usr/bin/python3 '" + here + "dxfboxes.py' write '" + boxes + "' '" + older + "'");
    writefixtures(root);
    for (const std::string& f : {written, boxes, older})
        files.push_back(f);
    for (const char* f : {"order.dxf", "styles.dxf", "dims.dxf", "columns.dxf", "embedded.dxf"})
        files.push_back(root.host(f));
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 1500u);
    json pairs = json::array();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ASSERT_TRUE(std::filesystem::exists(files[i]));
        std::unique_ptr<Document> doc;
        try {
            doc = Document::open(files[i]);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        const std::string saved = root.host("save" + std::to_string(i) + ".dxf");
        doc->save(saved);
        pairs.push_back({files[i], saved, !doc->damage.empty()});
    }
    const std::string input = root.host("pairs.json");
    std::ofstream(input) << pairs.dump();
    const json result = python("'" + here + "dxfroundtrip.py' '" + input + "'");
    std::size_t shown = 0;
    for (const auto& fault : result.value("faults", json::array()))
        if (++shown <= 60) ADD_FAILURE() << fault.get<std::string>();
    EXPECT_EQ(shown, 0u) << "faults in all";
    EXPECT_GT(result.value("compared", 0), 100000);
}

// A hatch and a wipeout sent behind the text over them: a plain save
// keeps the table linked from model space, as read; after a delete it
// names only what exists; after a mirror that makes copies and deletes
// the originals, each copy stands where its original stood.
TEST(DxfPlainSave, DrawOrderIsKeptAndWholeAfterADeleteAndAMirror) {
    testsupport::TempRoot root;
    const json roles = writefixtures(root)["order"];
    const std::string file = root.host("order.dxf");
    const json read = ask("order", file);
    ASSERT_TRUE(read["linked"].get<bool>());
    auto expectorder = [&](const std::string& saved, const std::vector<std::string>& entities) {
        const json got = ask("order", saved);
        EXPECT_EQ(got["audit"], json::array());
        EXPECT_TRUE(got.value("linked", false));
        EXPECT_EQ(got["missing"], json::array());
        std::vector<std::string> named;
        for (const auto& pair : got["order"]) named.push_back(pair[0]);
        EXPECT_EQ(named, entities);
        return got;
    };
    std::vector<std::string> entities = roles["entities"];
    {
        auto doc = Document::open(file);
        doc->save(root.host("plain.dxf"));
        EXPECT_EQ(expectorder(root.host("plain.dxf"), entities)["order"], read["order"]);
    }
    {
        auto doc = Document::open(file);
        doc->HandleToObject(roles["line"].get<std::string>())->Delete();
        doc->save(root.host("deleted.dxf"));
        std::vector<std::string> left = entities;
        std::erase(left, roles["line"].get<std::string>());
        expectorder(root.host("deleted.dxf"), left);
    }
    {
        // Mirrored twice: the copy of a copy takes the place too.
        auto doc = Document::open(file);
        std::map<std::string, std::string> copies;
        for (Entity* e : doc->modelspace()) {
            Entity* once = e->Mirror({0, 10, 0}, {10, 10, 0});
            e->Delete();
            Entity* twice = once->Mirror({0, 20, 0}, {10, 20, 0});
            once->Delete();
            copies[e->handle()] = twice->handle();
        }
        doc->save(root.host("mirrored.dxf"));
        std::vector<std::string> mirrored;
        for (const std::string& h : entities) mirrored.push_back(copies.at(h));
        const json got = expectorder(root.host("mirrored.dxf"), mirrored);
        // The sort keys as read, each with its copy.
        for (std::size_t i = 0; i < got["order"].size() && i < read["order"].size(); ++i)
            EXPECT_EQ(got["order"][i][1], read["order"][i][1]);
    }
}

// A leader's own override list stays as read (its dimension scale alone
// among them); one with none gets none; a scaled one gets its arrow size
// in its list, twice its style's (not the drawing's DIMASZ). Linetypes of texts and of shapes keep
// them.
TEST(DxfPlainSave, LeaderOverridesAndComplexLinetypesAreKept) {
    testsupport::TempRoot root;
    const json roles = writefixtures(root)["styles"];
    const std::string file = root.host("styles.dxf");
    const json read = ask("look", file);
    auto doc = Document::open(file);
    doc->save(root.host("plain.dxf"));
    const json plain = ask("look", root.host("plain.dxf"));
    EXPECT_EQ(plain["audit"], json::array());
    for (const char* role : {"overridden", "plain", "sized"}) {
        const std::string h = roles[role];
        EXPECT_EQ(plain["leaders"][h]["xdata"], read["leaders"][h]["xdata"]) << role;
    }
    EXPECT_TRUE(plain["leaders"][roles["plain"].get<std::string>()]["xdata"].is_null());
    for (const char* name : {"GASLINE", "BATTING2"}) EXPECT_EQ(plain["linetypes"][name], read["linetypes"][name]) << name;
    const json gas = plain["linetypes"]["GASLINE"];
    EXPECT_NE(std::find(gas.begin(), gas.end(), json::array({9, "GAS"})), gas.end()) << gas.dump();

    for (const char* role : {"overridden", "sized"}) doc->HandleToObject(roles[role].get<std::string>())->ScaleEntity({0, 0, 0}, 2);
    doc->save(root.host("scaled.dxf"));
    const json scaled = ask("look", root.host("scaled.dxf"));
    const json overridden = scaled["leaders"][roles["overridden"].get<std::string>()]["override"];
    EXPECT_DOUBLE_EQ(overridden.value("dimscale", 0.0), 50);
    EXPECT_DOUBLE_EQ(overridden.value("dimasz", 0.0), 2 * 0.25);
    const json sized = scaled["leaders"][roles["sized"].get<std::string>()]["override"];
    EXPECT_DOUBLE_EQ(sized.value("dimscale", 0.0), 2);
    EXPECT_DOUBLE_EQ(sized.value("dimasz", 0.0), 1);
}

// Each dimension measures 20 (units or degrees) as read; turned 30
// degrees, mirrored about a slanted line and inserted at scale 2 turned
// 30 degrees (measuring 40 there), it measures the same in the drawing's
// axes (ezdxf's get_measurement) and in its own plane, and is seen from
// above.
TEST(DxfPlainSave, EveryDimensionMeasuresTheSameTurnedMirroredAndInserted) {
    testsupport::TempRoot root;
    const json roles = writefixtures(root)["dims"];
    const std::string file = root.host("dims.dxf");
    struct Case {
        const char* name;
        double linear;  // what a length measures after it
    };
    const Case cases[] = {{"read", 20}, {"rotate", 20}, {"mirror", 20}, {"insert", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Document::open(file);
        std::map<std::string, std::string> handles;
        const std::string name = c.name;
        for (Entity* e : doc->modelspace()) {
            if (name == "rotate") e->Rotate({10, 20, 0}, 30 * degree);
            if (name == "mirror") {
                doc->SetVariable("MIRRTEXT", 0);
                handles[e->handle()] = e->Mirror({5, -3, 0}, {25, 40, 0})->handle();
                e->Delete();
            } else {
                handles[e->handle()] = e->handle();
            }
        }
        if (name == "insert") {
            handles.clear();
            const std::vector<Entity*> before = doc->modelspace();
            const std::vector<Entity*> added = doc->Import(file, {300, 150, 0}, 2);
            ASSERT_EQ(added.size(), before.size());
            for (std::size_t i = 0; i < added.size(); ++i) {
                added[i]->Rotate({300, 150, 0}, 30 * degree);
                handles[before[i]->handle()] = added[i]->handle();
            }
        }
        const std::string saved = root.host(name + ".dxf");
        doc->save(saved);
        const json got = ask("measure", saved);
        EXPECT_EQ(got["audit"], json::array());
        for (const auto& [role, handle] : roles.items()) {
            SCOPED_TRACE(role);
            const json dim = got["dimensions"][handles[handle.get<std::string>()]];
            ASSERT_TRUE(dim.is_object()) << got.dump();
            const bool angle = role.starts_with("angular");
            const double expected = angle ? 20 : c.linear;
            EXPECT_NEAR(dim["world"].get<double>(), expected, 1e-6);
            EXPECT_NEAR(dim["own"].get<double>(), expected, 1e-6);
            EXPECT_EQ(dim["extrusion"], json::array({0, 0, 1}));
        }
    }
}

// Scaled by 2 (about a point off the origin), turned 30 degrees and
// mirrored: a 2013 multi-line text's columns (width, gutter, heights) as
// ezdxf's own transform makes them; an attribute definition's embedded
// multi-line text placed, turned and sized with it, and a leader's
// annotation height and width scaled with it, as the geometry says
// (ezdxf's own transform leaves those).
TEST(DxfPlainSave, ColumnsEmbeddedTextAndLeaderAnnotationTransformWithTheirEntity) {
    testsupport::TempRoot root;
    const json roles = writefixtures(root);
    const json columns = ask("look", root.host("columns.dxf")), embedded = ask("look", root.host("embedded.dxf"));
    const std::string text = roles["columns"]["columns"], leader = roles["columns"]["leader"];
    const std::string attdef = roles["embedded"]["attdef"];
    const Point3 base{10, 20, 0};
    struct Case {
        const char* name;
        double scale, turn;  // turn in degrees
    };
    for (const Case c : {Case{"scale", 2, 0}, Case{"rotate", 1, 30}, Case{"both", 0.5, -45}}) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"columns.dxf", "embedded.dxf"}) {
            auto doc = Document::open(root.host(f));
            for (Entity* e : doc->modelspace()) {
                if (c.scale != 1) e->ScaleEntity(base, c.scale);
                if (c.turn != 0) e->Rotate(base, c.turn * degree);
            }
            doc->save(root.host(std::string(c.name) + f));
        }
        const json got = ask("look", root.host(std::string(c.name) + "columns.dxf"));
        EXPECT_EQ(got["audit"], json::array());
        const json& col = got["columns"][text];
        const json& was = columns["columns"][text];
        ASSERT_TRUE(col.is_object()) << got.dump();
        EXPECT_NEAR(col["width"].get<double>(), was["width"].get<double>() * c.scale, 1e-9);
        EXPECT_NEAR(col["gutter"].get<double>(), was["gutter"].get<double>() * c.scale, 1e-9);
        ASSERT_EQ(col["heights"].size(), was["heights"].size());
        for (std::size_t i = 0; i < col["heights"].size(); ++i)
            EXPECT_NEAR(col["heights"][i].get<double>(), was["heights"][i].get<double>() * c.scale, 1e-9);
        const json& l = got["leaders"][leader];
        EXPECT_NEAR(l["text_height"].get<double>(), columns["leaders"][leader]["text_height"].get<double>() * c.scale, 1e-9);
        EXPECT_NEAR(l["text_width"].get<double>(), columns["leaders"][leader]["text_width"].get<double>() * c.scale, 1e-9);

        const json e = ask("look", root.host(std::string(c.name) + "embedded.dxf"));
        EXPECT_EQ(e["audit"], json::array());
        const json& m = e["embedded"][attdef];
        const json& before = embedded["embedded"][attdef];
        ASSERT_TRUE(m.is_object()) << e.dump();
        // Where the attribute definition itself went, the text went.
        EXPECT_EQ(m["text"], before["text"]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m["insert"][k].get<double>(), m["attdef_insert"][k].get<double>(), 1e-9);
        const double r = c.turn * degree;
        const double x = before["insert"][0].get<double>() - base.x, y = before["insert"][1].get<double>() - base.y;
        EXPECT_NEAR(m["insert"][0].get<double>(), base.x + c.scale * (x * std::cos(r) - y * std::sin(r)), 1e-9);
        EXPECT_NEAR(m["insert"][1].get<double>(), base.y + c.scale * (x * std::sin(r) + y * std::cos(r)), 1e-9);
        EXPECT_NEAR(m["char_height"].get<double>(), before["char_height"].get<double>() * c.scale, 1e-9);
        EXPECT_NEAR(m["width"].get<double>(), before["width"].get<double>() * c.scale, 1e-9);
        EXPECT_NEAR(m["direction"][0].get<double>(), std::cos(r), 1e-9);
        EXPECT_NEAR(m["direction"][1].get<double>(), std::sin(r), 1e-9);
    }
}

// The README's list of the kinds a move, turn, scale or mirror leaves in
// place, and of those it moves without drawing them, against what the
// program does: each kind said on the side of the sentence it falls on.
TEST(DxfPlainSave, TheReadmeSaysWhatStaysInPlace) {
    std::ifstream in(std::string(ZORVA_SOURCE_DIR) + "/README.md");
    std::string readme((std::istreambuf_iterator<char>(in)), {});
    std::replace(readme.begin(), readme.end(), '\n', ' ');
    const std::size_t from = readme.find("Of those, "), to = readme.find("A polygon mesh", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string sentence = readme.substr(from, to - from);
    const std::size_t split = sentence.find(';');
    ASSERT_NE(split, std::string::npos);
    const std::string moved = sentence.substr(0, split), stays = sentence.substr(split);
    struct Kind {
        const char* type;
        const char* said;  // as the README names it
        bool staysput;
    };
    const Kind kinds[] = {
        {"MESH", "meshes", false},         {"MLINE", "multilines", false},      {"MPOLYGON", "MPOLYGONs", false},
        {"TOLERANCE", "tolerances", false}, {"SHAPE", "shapes", false},         {"HELIX", "helixes", false},
        {"IMAGE", "images", false},         {"WIPEOUT", "wipeouts", false},     {"3DSOLID", "3D solids", true},
        {"REGION", "regions", true},        {"EXTRUDEDSURFACE", "surfaces", true}, {"LOFTEDSURFACE", "surfaces", true},
        {"REVOLVEDSURFACE", "surfaces", true}, {"SWEPTSURFACE", "surfaces", true}, {"PLANESURFACE", "surfaces", true},
        {"NURBSURFACE", "surfaces", true},  {"BODY", "bodies", true},           {"ACAD_TABLE", "tables", true},
        {"PDFUNDERLAY", "underlays", true}, {"DWFUNDERLAY", "underlays", true}, {"DGNUNDERLAY", "underlays", true},
        {"OLE2FRAME", "OLE objects", true}, {"ACAD_PROXY_ENTITY", "proxy entities", true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        Entity e;
        e.raw().emplace_back(0, k.type);
        EXPECT_EQ(staysinplace(e), k.staysput);
        EXPECT_NE((k.staysput ? stays : moved).find(k.said), std::string::npos) << sentence;
    }
}
