// Damaged and hostile drawings: each is refused whole with the line it
// failed on (or, for a DWG, the kind of file it is), never a crash or half
// a drawing; a count in the file never sizes an allocation; content the
// engine cannot keep opens the drawing read-only so no save can drop it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/drawing/drawing.h"
#include "support/temproot.h"

using namespace platform;

namespace {

std::string fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/dxf/" + name; }

}  // namespace

TEST(DxfCorpus, DamagedDrawingsAreRefusedWithTheirLine) {
    struct Case {
        const char* file;
        const char* reason;  // after "The drawing <file> cannot be read: "
    };
    const Case cases[] = {
        {"empty.dxf", "line 1: the file is empty"},
        {"random.dxf", "line 1: invalid group code"},
        {"cut.dxf", "line 633: a group code without a value"},
        {"noeof.dxf", "line 1916: the file ends without EOF"},
        {"badcode.dxf", "line 615: invalid group code"},
        {"five.dxf", "line 616: invalid number \"five\""},
        {"nan.dxf", "line 616: invalid number \"nan\""},
        {"faceindex.dxf", "line 1274: a face index past the vertices"},
        {"duphandle.dxf", "line 600: duplicate handle 27"},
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

TEST(DxfCorpus, ContentThatCannotBeKeptOpensReadOnly) {
    testsupport::TempRoot root;
    auto doc = Document::open(fixture("paperspace.dxf"));
    EXPECT_TRUE(doc->readonly);
    EXPECT_EQ(doc->readonlyreason, "it holds paper-space entities, which this program cannot keep");
    std::string copy = root.host("copy.dxf");
    std::filesystem::copy_file(fixture("paperspace.dxf"), copy);
    EXPECT_THROW(doc->save(copy), Error);
    EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(fixture("paperspace.dxf")));
}
