// Run-id record files: the 1952-byte record is read from its layout (names
// at 62, tables first index fastest), the file named by the run id in the
// data drive's osrunid folder; a blank run id or a missing file leaves the
// record and makes no folder; a short file is an error, not a half record.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "datafiles/settings/runidfile.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using namespace datafiles;

std::string fixture() {
    std::string bytes(Trackerpdfrecord::size, '\0');
    bytes.replace(14, 6, "PLANT1");
    bytes.replace(62, 12, "1234-001    ");
    bytes.replace(74, 12, "1234-002    ");
    // first table (2, 3) = -2 at ((3 - 1) * 20 + 1) * 2.
    bytes[302 + 82] = '\xFE';
    bytes[302 + 83] = '\xFF';
    bytes.replace(1902, 4, "DONE");
    return bytes;
}

class RunIdFile : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "F:";
    }
    testsupport::TempRoot root{"CF"};
};

TEST_F(RunIdFile, ReadsTheReleaseNamesOfTheRecord) {
    root.writefile("F/zorva97/data/osrunid/4711.INP", fixture());
    Trackerpdfrecord record;
    readrunidfile(" 4711 ", record);
    EXPECT_EQ(record.runidnames[1].text(), "1234-001");
    EXPECT_EQ(record.runidnames[2].text(), "1234-002");
    for (int k = 3; k <= 20; ++k) EXPECT_TRUE(record.runidnames[k].isblank()) << k;
    EXPECT_EQ(record.text1.text(), "PLANT1");
    EXPECT_EQ(record.table1[(3 - 1) * 20 + (2 - 1)], -2);
    EXPECT_EQ(record.text2.text(), "DONE");
}

TEST_F(RunIdFile, BlankOrMissingLeavesTheRecord) {
    Trackerpdfrecord record;
    record.runidnames[1] = "KEEP";
    readrunidfile("   ", record);
    EXPECT_FALSE(root.exists("F/zorva97/data/osrunid"));
    readrunidfile("9999", record);
    EXPECT_EQ(record.runidnames[1].text(), "KEEP");
    EXPECT_TRUE(root.exists("F/zorva97/data/osrunid"));
}

TEST_F(RunIdFile, ShortFileIsAnErrorAndLeavesTheRecord) {
    root.writefile("F/zorva97/data/osrunid/17.INP", fixture().substr(0, 100));
    Trackerpdfrecord record;
    record.runidnames[1] = "KEEP";
    EXPECT_THROW(readrunidfile("17", record), platform::Error);
    EXPECT_EQ(record.runidnames[1].text(), "KEEP");
}

}  // namespace
