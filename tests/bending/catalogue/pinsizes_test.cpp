// Pin sizes: the two files read at start-up (free-format lists, class by
// class, size by size), the lookups with their neighbour search, defaults
// and built-in 90-degree deductions, the size allowances, hostile files
// that must read without crashing, and the default file of a fresh
// installation, checked against the ACI 318 multiples of the nominal bar
// diameters and read back by the start-up reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "bending/catalogue/pinsizes.h"
#include "datafiles/settings/settings.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

constexpr const char* pinfile = "C/ZORVA97/DATA/BENDING/PINSIZES.TXT";
constexpr const char* pin90file = "C/ZORVA97/DATA/BENDING/PINSIZ90.TXT";

class PinSizes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
    }
    // Reads the pin files as start-up does.
    static void load() { bending::pinsizesfile(); }
    static double pin(int16_t size, int16_t cls) { return bending::pindiameter(size, cls).value_or(-1); }
    static int16_t entry(int size, int cls) { return app::state().bending.pindiameters[size][cls]; }

    testsupport::TempRoot root{"C"};
};

// Twelve fields (one per standard size), the given value at one size.
std::string group(const std::vector<int>& values) {
    std::string line;
    for (int v : values) line += (line.empty() ? "" : ",") + std::to_string(v);
    return line + "\r\n";
}

TEST_F(PinSizes, MissingFilesGiveDefaultsAndBuiltInDeductions) {
    load();
    for (int16_t size : {1, 2, 6, 12, 13, 18}) {
        EXPECT_EQ(pin(size, 1), 3.0) << size;
        EXPECT_EQ(pin(size, 2), 3.0) << size;
    }
    EXPECT_FALSE(bending::pindiameter(0, 1).has_value());
    EXPECT_FALSE(bending::pindiameter(19, 1).has_value());

    struct Case { int16_t size, cls; float expected; };
    for (const Case& c : std::vector<Case>{{2, 1, 1.5f}, {2, 2, 0.7f}, {5, 1, 1.8f}, {6, 2, 2.1f},
                                           {11, 1, 4.8f}, {12, 1, 4.8f}, {12, 2, 2.8f}, {14, 1, 6.7f},
                                           {18, 1, 8.9f}, {13, 1, 0.0f}, {1, 1, 0.0f}, {6, 3, 0.0f}})
        EXPECT_EQ(bending::bend90deduction(c.size, c.cls), static_cast<double>(c.expected)) << c.size << "/" << c.cls;

    app::state().datafiles.altsizeset = true;
    EXPECT_EQ(pin(7, 1), 50.0);
    EXPECT_EQ(bending::bend90deduction(6, 1), 0.0);
}

TEST_F(PinSizes, FilesFillClassesInOrderAndLookupsFallBack) {
    // Class 1 only; size 9 (eighth field) left 0 between sizes 8 and 10.
    root.writefile(pinfile, group({6, 9, 12, 15, 18, 21, 24, 0, 40, 46, 68, -4}));
    root.writefile(pin90file, "1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,0,2.1,2.2\r\n0.5\r\n");
    load();
    EXPECT_EQ(entry(2, 1), 6);
    EXPECT_EQ(entry(14, 1), 68);
    EXPECT_EQ(entry(12, 1), 0);  // not a file size
    EXPECT_EQ(pin(6, 1), 4.5);
    EXPECT_EQ(pin(9, 1), 6.0);    // smaller sizes searched first: size 8's 24
    EXPECT_EQ(pin(12, 1), 11.5);  // size 11's 46
    EXPECT_EQ(pin(18, 1), 3.0);   // negative entry: the default
    EXPECT_EQ(pin(6, 2), 3.0);    // class 2 not in the file

    EXPECT_EQ(bending::bend90deduction(6, 1), static_cast<double>(1.5f));
    EXPECT_EQ(bending::bend90deduction(12, 1), 4.8f);  // size 11's entry is 0: built-in 4.8
    EXPECT_EQ(bending::bend90deduction(2, 2), static_cast<double>(0.5f));
    EXPECT_EQ(bending::bend90deduction(3, 2), static_cast<double>(0.9f));  // not reached: built-in
}

TEST_F(PinSizes, AlternateSetReadsEighteenSizesInMillimetres) {
    app::state().datafiles.altsizeset = true;
    std::string text;
    for (int k = 1; k <= 18; ++k) text += std::to_string(100 + k) + (k % 6 == 0 ? "\r\n" : ",");
    text += "7\r\n";
    root.writefile(pinfile, text);
    root.writefile(pin90file, "0,2.5\r\n");
    load();
    EXPECT_EQ(pin(1, 1), 101.0);
    EXPECT_EQ(pin(13, 1), 113.0);
    EXPECT_EQ(pin(18, 1), 118.0);
    EXPECT_EQ(pin(5, 2), 7.0);  // first class-2 entry, searched upwards from size 5
    EXPECT_EQ(bending::bend90deduction(1, 1), 0.0);
    EXPECT_EQ(bending::bend90deduction(2, 1), 2.5);
}

// Every hostile file reads without failing; what it fills is checked.
TEST_F(PinSizes, HostileFilesReadWithoutFailing) {
    struct Case {
        const char* name;
        std::string bytes;
        int16_t size, cls, expected;  // pindiameters entry
    };
    const std::vector<Case> cases = {
        {"empty", "", 2, 1, 0},
        {"short", "6,9", 3, 1, 9},
        {"short, rest empty", "6,9", 4, 1, 0},
        {"LF only", "6\n9\n12\n", 4, 1, 12},
        {"CR only", "6\r9\r12\r", 4, 1, 12},
        {"blanks separate", "  6   9\t12 ", 4, 1, 12},
        {"trailing commas", "6,\r\n9,\r\n12,\r\n", 4, 1, 12},
        {"empty field is 0", "6,,12", 3, 1, 0},
        {"empty field keeps places", "6,,12", 4, 1, 12},
        {"blank lines", "\r\n\r\n6\r\n\r\n9\r\n", 3, 1, 9},
        {"not a number", "6,abc,12", 3, 1, 0},
        {"leading number", "6,9x,12", 3, 1, 9},
        {"quoted", "6,\"9\",12", 3, 1, 9},
        {"fraction rounds", "6,8.5,12", 3, 1, 8},
        {"too large", "6,99999,12", 3, 1, 0},
        {"unterminated quote", "6,\"9", 3, 1, 9},
        {"control bytes", std::string("6,\0\x1a\xff,12", 9), 4, 1, 12},
    };
    for (const Case& c : cases) {
        root.writefile(pinfile, c.bytes);
        root.writefile(pin90file, c.bytes);
        load();
        EXPECT_EQ(entry(c.size, c.cls), c.expected) << c.name;
        EXPECT_TRUE(std::isfinite(bending::bend90deduction(c.size, c.cls))) << c.name;
    }
}

TEST_F(PinSizes, FolderInPlaceOfTheFileReadsAsMissing) {
    root.makefolder(pinfile);
    // Told once, naming it; the folder is left as it is.
    ui.expectmsgbox("The pin sizes file C:\\ZORVA97\\DATA\\BENDING\\PINSIZES.TXT could not be read.\r\n\r\n"
                    "Path/File access error: Cannot read C:\\ZORVA97\\DATA\\BENDING\\PINSIZES.TXT (it is not a "
                    "regular file)\r\n\r\nThe program goes on with what it has; the file was left as it was.",
                    "File Not Read", platform::vbOK);
    load();
    load();
    EXPECT_EQ(pin(6, 1), 3.0);
}

TEST_F(PinSizes, SizeAllowances) {
    struct Case { double size; bool doubled; double expected; };
    for (const Case& c : std::vector<Case>{{5, true, -3.46}, {5, false, -1.73}, {3, false, 0.0}, {4, false, -1.18},
                                           {10, false, -3.07}, {11, false, -2.99}, {12, false, 0.0},
                                           {4.6, false, -1.73}, {-4, false, 0.0}, {1e300, true, 0.0}})
        EXPECT_DOUBLE_EQ(bending::sizeallowance(c.size, c.doubled), c.expected) << c.size;
}

// ACI 318 minimum inside bend diameters as multiples of the nominal bar
// diameter (ASTM A615): standard hooks 6 db #3-#8, 8 db #9-#11, 10 db
// #14 and #18; stirrups and ties 4 db #3-#5, 6 db #6-#8. The file holds
// quarter inches, never below the minimum.
TEST_F(PinSizes, DefaultFileHoldsTheAciBendDiameters) {
    struct Aci { int size; double diameter; int hook; int tie; };
    const std::vector<Aci> aci = {{3, 0.375, 6, 4}, {4, 0.500, 6, 4}, {5, 0.625, 6, 4},  {6, 0.750, 6, 6},
                                  {7, 0.875, 6, 6}, {8, 1.000, 6, 6}, {9, 1.128, 8, 0},  {10, 1.270, 8, 0},
                                  {11, 1.410, 8, 0}, {14, 1.693, 10, 0}, {18, 2.257, 10, 0}};
    const std::vector<int> order = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};

    ASSERT_TRUE(bending::writedefaultpinsizes());
    const std::string bytes = root.readfile(pinfile);
    const std::vector<std::string> lines = platform::splitlines(bytes);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);  // CRLF line ends
    auto field = [&](int line, int size) {
        std::size_t index = 0;
        while (order[index] != size) ++index;
        std::string text = lines[static_cast<std::size_t>(line)];
        for (std::size_t k = 0; k < index; ++k) text = text.substr(text.find(',') + 1);
        return std::stoi(text.substr(0, text.find(',')));
    };
    for (const Aci& bar : aci) {
        const double hook = bar.hook * bar.diameter * 4;
        EXPECT_GE(field(0, bar.size), hook - 1e-9) << bar.size;
        EXPECT_LT(field(0, bar.size), hook + 1) << bar.size;
        if (bar.tie == 0) continue;
        const double tie = bar.tie * bar.diameter * 4;
        EXPECT_GE(field(1, bar.size), tie - 1e-9) << bar.size;
        EXPECT_LT(field(1, bar.size), tie + 1) << bar.size;
    }

    // The reader reads its own default back: a #6 standard hook is 18
    // quarter inches (4.5 in).
    load();
    EXPECT_EQ(entry(6, 1), 18);
    EXPECT_EQ(pin(6, 1), 4.5);
    EXPECT_EQ(pin(4, 2), 2.0);
    for (const Aci& bar : aci) EXPECT_EQ(entry(bar.size, 1), field(0, bar.size)) << bar.size;

    // Never over a file that is there.
    root.writefile(pinfile, "1,2,3\r\n");
    EXPECT_FALSE(bending::writedefaultpinsizes());
    EXPECT_EQ(root.readfile(pinfile), "1,2,3\r\n");
}

TEST_F(PinSizes, FreshInstallationLaysDownThePinSizesStartUpReads) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    app::resetstate();
    app::state().core.cadedition = true;
    datafiles::readparms();
    load();
    EXPECT_EQ(pin(6, 1), 4.5);
    EXPECT_EQ(root.readfile(pinfile), bending::defaultpinsizesbytes());
}

}  // namespace
