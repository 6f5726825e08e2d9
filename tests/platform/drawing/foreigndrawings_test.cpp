// Drawings no one in this project wrote: a 2D CAD program's part and sheet
// library as Debian ships it (librecad-data, installed by
// scripts/install-deps.sh). A fixed sample across its folders, and every
// file that showed a fault (comments first, further and empty layouts, an
// image, a stray ENDSEC in the header, centred multi-line texts), each
// opens editable, takes an edit and is saved; python3-ezdxf reads the save
// back with every entity type's count in every layout, every layer, block,
// text and multi-line text with its attachment point, and audits it clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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

// The files that showed a fault, by what they hold.
const char* const faulty[] = {
    "library/misc/tux.dxf",                    // a stray ENDSEC in the header
    "library/misc/a3.dxf",                     // the same, and 74 centred multi-line texts
    "library/templates/empty.dxf",             // the same, nothing drawn
    "library/elektro/antenna/ant1.dxf",        // two paper-space layouts, both empty
    "library/plan/architect/Complete-Lib-V.dxf",  // an image, texts, inserts
    "library/sheets/A1_1_draw.dxf",            // a title sheet of multi-line texts
    "library/elektro/relay-iso/Relay.dxf",     // a comment first, multi-line texts
    "patterns/gost_concrete.dxf",              // hatches
    "library/plan/air_water/aw21.dxf",         // splines
};

// Those and the library's sample.
std::vector<std::string> sample() {
    return testsupport::partlibrarysample(faulty);
}

}  // namespace

TEST(ForeignDrawings, OpenEditableAndSaveWithNothingLost) {
    ASSERT_TRUE(std::filesystem::is_directory(library))
        << library << " is missing: scripts/install-deps.sh installs librecad-data";
    testsupport::TempRoot root;
    const std::vector<std::string> files = sample();
    ASSERT_GT(files.size(), 60u);
    std::string args;
    std::map<std::string, std::string> saves;  // original -> save
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const std::string original = library + "/" + files[i];
        std::unique_ptr<Document> doc;
        try {
            doc = Document::open(original);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
        const bool damaged = !doc->damage.empty();
        EXPECT_EQ(damaged, files[i].find("misc/") != std::string::npos ||
                               files[i].find("templates/") != std::string::npos ||
                               files[i].find("patterns/misc01") != std::string::npos)
            << doc->damage;
        // The edit: a line in model space, on a layer of its own.
        doc->addlayer("ADDED");
        doc->AddLine({0, 0, 0}, {1, 1, 0})->layer = "ADDED";
        const std::string saved = root.host("save" + std::to_string(i) + ".dxf");
        doc->save(saved);
        const std::string read = (damaged ? "recover:" : "") + original;
        saves[read] = saved;
        args += " '" + read + "' '" + saved + "'";
    }
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/platform/drawing/dxfsummary.py";
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "'" + args);
    json all;
    try {
        all = json::parse(text);
    } catch (const std::exception&) {
        FAIL() << text.substr(0, 2000);
    }
    for (const auto& [original, saved] : saves) {
        SCOPED_TRACE(original);
        json before = all.at(original), after = all.at(saved);
        ASSERT_FALSE(before.contains("unreadable")) << before;
        ASSERT_FALSE(after.contains("unreadable")) << after;
        EXPECT_EQ(after["errors"], json::array()) << after["errors"];
        EXPECT_EQ(after["fixes"], json::array()) << after["fixes"];
        // The edit, and nothing else.
        auto& model = before["layouts"]["Model"];
        model["LINE"] = model.value("LINE", 0) + 1;
        auto& layers = before["layers"];
        layers.push_back("ADDED");
        std::sort(layers.begin(), layers.end());
        EXPECT_EQ(after["layouts"], before["layouts"]);
        EXPECT_EQ(after["layers"], layers);
        EXPECT_EQ(after["blocks"], before["blocks"]);
        EXPECT_EQ(after["texts"], before["texts"]);
        EXPECT_EQ(after["mtexts"], before["mtexts"]);
    }
}
