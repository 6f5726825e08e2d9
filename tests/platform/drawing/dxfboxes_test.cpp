// Every model-space entity of drawings other programs wrote lies where
// python3-ezdxf finds it: its box as the program reads it is ezdxf's box
// of the same entity (dxfboxes.py says how near, and why), and so is its
// box after every entity is moved, against ezdxf's box of the save, which
// is ezdxf's box of the original moved by as much.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/partlibrary.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

const std::string& library = testsupport::partlibrary;
const Point3 vector{1234.5, -678.25, 0};

// Each model-space entity's handle, kind and box in drawing order (null
// where it has none, a side null where it reaches to infinity).
json boxes(const Document& doc) {
    json out = json::array();
    for (const Entity* e : doc.modelspace()) {
        json box = nullptr;
        try {
            const Box3 b = e->boundingbox();
            box = json::array();
            for (double v : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z})
                box.push_back(std::isfinite(v) ? json(v) : json(nullptr));
        } catch (const Error&) {
        }
        out.push_back({{"handle", e->handle()}, {"type", e->EntityType()}, {"box", box}});
    }
    return out;
}

// Reads each file, boxes it, moves everything, boxes it again and saves
// it; then dxfboxes.py compares. Gives its faults, each said.
void expectezdxfboxes(testsupport::TempRoot& root, const std::vector<std::string>& files) {
    json given{{"vector", {vector.x, vector.y, vector.z}}, {"files", json::array()}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        std::unique_ptr<Document> doc;
        try {
            doc = Document::open(files[i]);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        json f{{"read", (doc->damage.empty() ? "" : "recover:") + files[i]}, {"read boxes", boxes(*doc)}};
        for (Entity* e : doc->modelspace()) e->Move({0, 0, 0}, vector);
        f["moved boxes"] = boxes(*doc);
        f["saved"] = root.host("moved" + std::to_string(i) + ".dxf");
        doc->save(f["saved"]);
        given["files"].push_back(std::move(f));
    }
    const std::string input = root.host("boxes.json");
    std::ofstream(input) << given.dump();
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxfboxes.py";
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + input + "' 2>&1");
    json result;
    try {
        result = json::parse(text);
    } catch (const std::exception&) {
        FAIL() << text.substr(0, 4000);
    }
    for (const auto& fault : result["faults"]) ADD_FAILURE() << fault.get<std::string>();
    // What ezdxf could not take part in: said, not failed.
    std::cout << "compared: " << result["compared"].dump() << "; ezdxf cannot box "
              << result["ezdxf cannot box"].size() << ", finds only in the save "
              << result["not in ezdxf's original"].size() << "\n";
}

// Every kind of entity the library holds, and the files that showed a
// fault: hatches, splines, an image, texts and inserts.
const char* const kinds[] = {
    "library/plan/architect/Complete-Lib-V.dxf",  // an image, texts, inserts
    "library/plan/air_water/aw21.dxf",            // splines
    "library/kinetics/kin116.dxf",                // splines
    "library/elektro/battery/tp1.dxf",            // a hatch
    "library/elektro/relay/tn_3ph.dxf",           // hatches
    "library/elektro/opto/ve14.dxf",              // an insert
    "library/algoritm/alg16.dxf",                 // ellipses
    "library/algoritm/alg19.dxf",                 // polylines
    "library/elektro/electro-vacuum-iso/Valve-ECF80.dxf",  // multi-line texts
    "library/elektro/antenna/ant1.dxf",           // points
    "patterns/gost_concrete.dxf",                 // hatches
};

// Those and the library's sample (the whole library, some 1300 files,
// agrees as well but takes most of a minute).
std::vector<std::string> sample() {
    std::vector<std::string> chosen = testsupport::partlibrarysample(kinds);
    for (std::string& f : chosen) f = library + "/" + f;
    return chosen;
}

}  // namespace

// Drawings of the kinds and placings the library lacks (dxfboxes.py writes
// them: turned, scaled, nested and mirrored inserts, an associative hatch,
// a leader with its annotation, entities in a tilted plane, an older
// drawing's solids and dimension, ...), an older drawing with layouts, one
// with a duplicate handle and one cut short.
TEST(DxfBoxes, EdgeCasesLieWhereEzdxfFindsThem) {
    testsupport::TempRoot root;
    const std::string written = root.host("cases.dxf"), older = root.host("older.dxf");
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxfboxes.py";
    const std::string said =
        testsupport::commandoutput("/usr/bin/python3 '" + script + "' write '" + written + "' '" + older + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(written) && std::filesystem::exists(older)) << said;
    const std::string fixtures = std::string(FIXTURES_DIR) + "/dxf/";
    expectezdxfboxes(root,
                     {written, older, fixtures + "r12layouts.dxf", fixtures + "duphandle.dxf", fixtures + "cut.dxf"});
}

TEST(DxfBoxes, LibraryDrawingsEntitiesLieWhereEzdxfFindsThem) {
    ASSERT_TRUE(std::filesystem::is_directory(library))
        << library << " is missing: scripts/install-deps.sh installs librecad-data";
    testsupport::TempRoot root;
    expectezdxfboxes(root, sample());
}
