// The ASA bar list export: the fixed forms of lengths, grades and labour
// codes; the translation of bend types and dimensions; the records of a
// bar list column by column (values written here by hand from the column
// tables); and whole runs with their questions: the file written whole
// into the ASA folder, read back by a column reader of its own, and the
// ways a run stops without a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/settings.h"
#include "exchange/asabarlist.h"
#include "exchange/asabendtypes.h"
#include "exchange/asafieldtexts.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Fixture for the record tests: each test starts from a known job, imperial units, the default
// material table, blank parameter lines and a temporary C drive. The tests then change the shared
// app state directly, so a helper that alters units or materials has to refresh what is derived
// from them.
class AsaExport : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.Jobnumber = "1001";
        core.currentjob.customer = "SAMPLE CONSTRUCTION CO";
        core.currentjob.Jobname = "SAMPLE WAREHOUSE";
        imperial(true);
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto& settings = app::state().settings;
        // The lines need their 100 blanks before the replace calls below, since
        // std::string::replace throws when its start, here 40, lies past the end of the string.
        // The drive letters go in before initsettings runs.
        settings.parmslines.assign(801, std::string(100, ' '));
        settings.parmslines[1].replace(40, 2, "C:");
        settings.parmslines[2].replace(40, 2, "C:");
        datafiles::initsettings();
    }
    // Switches the length unit by changing lenim alone; szish stays "I" in both cases, so sizes
    // such as "#5" still apply in the metric cases. setunitmodes has to follow the change so that
    // the modes match the two letters.
    void imperial(bool on) {
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        core.currentjob.lenim = on ? "I" : "M";
        app::setunitmodes();
    }
    // Columns from..from+n-1 of a record (1-based), blanks kept.
    static std::string cols(const std::string& record, std::size_t from, std::size_t n) {
        std::string padded = record + std::string(200, ' ');
        return padded.substr(from - 1, n);
    }
    // Discards the weight total that asarecords hands back through its last parameter; a test that
    // wants the total calls asarecords itself.
    std::vector<std::string> records(std::vector<Barline> lines, exchange::Asarun run = {}) {
        double total = 0;
        return exchange::asarecords(lines, run, total);
    }
    testsupport::TempRoot root{"C"};
};

// Imperial lengths are counted in quarter inches and written as feet, two digits of inches and a
// quarter digit. The first flag drops the quarter digit, and the second, used together with it,
// widens the text from five to six characters.
TEST_F(AsaExport, LengthTexts) {
    // 25 feet 7 inches is 307 inches, or 1228 quarters; the 2 extra quarters make 1230. That gives
    // 25, 07 and 2 in the full form.
    const int32_t quarters = (25 * 12 + 7) * 4 + 2;
    EXPECT_EQ(exchange::asalengthtext(quarters, false, false), "25072");
    EXPECT_EQ(exchange::asalengthtext(quarters, true, false), " 2507");
    EXPECT_EQ(exchange::asalengthtext(quarters, true, true), "  2507");
    // 168 quarters are 3 feet 6 inches with no quarters left, and the zero quarter digit is
    // written as a blank.
    EXPECT_EQ(exchange::asalengthtext(3 * 48 + 24, false, false), " 306 ");
    // A zero length gives an empty text in the short form but six blanks in the wide one, so the
    // wide field keeps its width.
    EXPECT_EQ(exchange::asalengthtext(0, false, false), "");
    EXPECT_EQ(exchange::asalengthtext(0, true, true), "      ");
    // The flag is read after the calls in both units, so a length call that left it set would fail
    // here.
    EXPECT_FALSE(app::state().core.modeestimating);
    imperial(false);
    // Metric lengths go out as the plain number; the first flag takes no digit away, and the
    // second still adds one blank in front.
    EXPECT_EQ(exchange::asalengthtext(1234, false, false), " 1234");
    EXPECT_EQ(exchange::asalengthtext(1234, true, false), " 1234");
    EXPECT_EQ(exchange::asalengthtext(1234, true, true), "  1234");
    EXPECT_FALSE(app::state().core.modeestimating);
}

// A grade text fills four characters. The release grade, "  60" for an empty release, is passed in
// with each line, while the size suffix and the E or W mark decide what the line shows.
TEST_F(AsaExport, GradeTextsAndLaborCodes) {
    datafiles::Releaserecord release;
    const exchange::Asareleasegrade blank = exchange::asareleasegrade(release);
    EXPECT_EQ(blank.gradetext, "  60");
    // E goes in front of the grade and W behind it. Grade 420 shortens to 42 when it stands alone
    // but keeps three digits before a W.
    const struct {
        const char* size;
        const char* ep;
        const char* text;
    } lines[] = {{"#5-706", "", "A706"}, {"#5-706", "E", "E706"}, {"#5-706", "W", "706W"},
                 {"#5", "E", " E60"},    {"#5", "W", " 60W"},     {"#5-420", "", "  42"},
                 {"#5-420", "W", "420W"}};
    auto& table = app::state().core.materialtable;
    for (const auto& c : lines) {
        SCOPED_TRACE(std::string(c.size) + " " + c.ep);
        // A suffixed size is added the first time it turns up: "#5-706" occurs three times in the
        // table, and findsize already finds it on the second and third pass.
        if (std::string(c.size) != "#5" && app::findsize(c.size) <= 0) {
            // A rebar entry for the grade, named as the grade table names it.
            auto& entry = table[static_cast<std::size_t>(app::lastmaterialindex() + 1)];
            // Copying the "#5" entry gives the new one the rest of a rebar's data, so just the two
            // names need changing.
            entry = table[static_cast<std::size_t>(app::findsize("#5"))];
            entry.mat6 = c.size;
            // substr(3) skips the "#5-" in front, so "#5-706" becomes "#5 GR706".
            entry.mat12 = std::string("#5 GR") + (std::string(c.size).substr(3));
            // The recount makes the new entry count as used; without it lastmaterialindex would
            // point the next addition at the same slot.
            app::countmaterials();
        }
        Barline line = BarlineBuilder().qty(1).size(c.size).ep(c.ep);
        EXPECT_EQ(exchange::asalinegradetext(line, blank), c.text);
    }
    // The labour entry goes into the slot behind the rebar entries added above, and is likewise
    // counted before it is looked up.
    auto& labor = table[static_cast<std::size_t>(app::lastmaterialindex() + 1)];
    labor.category = "L";
    labor.mat6 = "L1";
    labor.mat12 = "TIE[LB3]";
    app::countmaterials();
    // The code is the text between the square brackets of mat12. Empty brackets and a name that is
    // not in the table both give an empty text.
    EXPECT_EQ(exchange::asalaborcode("L1"), "LB3");
    labor.mat12 = "TIE[]";
    EXPECT_EQ(exchange::asalaborcode("L1"), "");
    EXPECT_EQ(exchange::asalaborcode("NONE"), "");
}

// The bend type can change on export, and dimension letters move to numbered positions. Each case
// gives the letters going in, the type expected back and the positions worth checking.
TEST_F(AsaExport, BendTranslation) {
    struct Case {
        const char* type;
        std::vector<std::pair<char, int32_t>> dims;
        const char* asa;
        std::vector<std::pair<int, int32_t>> expected;  // ASA position and value
        bool metric = false;
        bool untranslated = false;
    };
    // Type 20 without a C becomes 17, with D in position 4. For 17, F fills position 6 and R steps
    // in when F is absent. On SP, D is 120 quarters, two and a half feet, and arrives as 2, while
    // metric keeps 120. On T3 with a zero G, K moves to position 7 unless the case is
    // untranslated, when it stays in position 10.
    const Case cases[] = {
        {"20", {{'A', 10}, {'B', 20}, {'D', 30}}, "17", {{1, 10}, {2, 20}, {3, 0}, {4, 30}}},
        {"20", {{'A', 10}, {'B', 20}, {'C', 5}, {'D', 30}}, "20", {{3, 5}}},
        {"19", {{'A', 10}, {'F', 7}, {'J', 9}}, "19", {{10, 7}, {6, 0}, {9, 0}}},
        {"SP", {{'A', 11}, {'B', 22}, {'C', 33}, {'D', 120}}, "X", {{8, 11}, {11, 22}, {6, 33}, {9, 2}, {1, 0}}},
        {"SP", {{'D', 120}}, "X", {{9, 120}}, true},
        {"T3", {{'G', 0}, {'K', 40}, {'O', 10}}, "T3", {{7, 40}, {10, 0}, {3, 31}}},
        {"T3", {{'G', 0}, {'K', 40}, {'O', 10}}, "T3", {{7, 0}, {10, 40}, {3, 0}}, false, true},
        {"17", {{'A', 10}, {'F', 3}, {'R', 5}}, "17", {{1, 10}, {6, 3}}},
        {"17", {{'A', 10}, {'R', 5}}, "17", {{6, 5}}},
        {"36", {{'A', 4}, {'B', 5}, {'C', 6}}, "30", {{7, 4}, {1, 0}, {2, 6}, {3, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.metric ? " metric" : "") + (c.untranslated ? " .S" : ""));
        // The units are set for each case, as the cases share one fixture and a metric one would
        // otherwise carry over into the next.
        imperial(!c.metric);
        BarlineBuilder b;
        b.qty(1).size("#5").type(c.type);
        for (const auto& [letter, value] : c.dims) b.dim(letter, value);
        Barline line = b;
        // The array starts at zero for every case, so no value from an earlier bend can satisfy a
        // check.
        exchange::Asadimensions dims{};
        EXPECT_EQ(exchange::asatranslatebend(line, dims, c.untranslated, false), c.asa);
        // Positions not listed in a case go unchecked; a listed zero states that the dimension
        // must have been moved or dropped.
        for (const auto& [position, value] : c.expected) EXPECT_EQ(dims[static_cast<std::size_t>(position)], value)
            << "position " << position;
    }
    // A type 37 goes out as a type 9 with its R in position 6.
    imperial(true);
    Barline line = BarlineBuilder().qty(1).size("#5").type("37").dim('A', 48).dim('R', 12).dim('O', 30).dim('H', 10);
    exchange::Asadimensions dims{};
    EXPECT_EQ(exchange::asatranslatebend(line, dims, false, false), "9");
    // The translation writes the new type back into the line as well as returning it, so callers
    // must pass a line they can let change.
    EXPECT_EQ(line.typ.text(), "9");
    EXPECT_EQ(dims[6], 12);
}

// Follows one bent and one straight line through the whole set of records. Each size() check
// equals the last column of the record's final field, for instance 98 + 6 - 1 = 103, which shows
// that no trailing blanks are written.
TEST_F(AsaExport, RecordsColumnByColumn) {
    exchange::Asarun run;
    run.jobnumber = "1001";
    run.releasenumber = "1";
    run.controlcode = "AB";
    app::state().core.currentrelease.Materialusage = "FOUNDATIONS";
    app::state().core.currentrelease.dwgno = "S-101";
    // The dimensions 48, 144 and 48 quarters are 1, 3 and 1 feet. The tag length of 240 is 5 feet,
    // while the cut length of 236 is 4 feet 11 inches, so the two cannot be confused in the
    // output.
    const Barline bent = BarlineBuilder().qty(4).size("#5").mark("B1").type("17").dim('A', 48).dim('B', 144)
                             .dim('C', 48).taglen(240).cutlen(236);
    const Barline straight = BarlineBuilder().qty(10).size("#8").taglen(480);
    // The list starts with a blank entry that produces no record; the other lists in these tests
    // are built the same way.
    const auto r = records({Barline{}, bent, straight}, run);
    ASSERT_EQ(r.size(), 8u);  // 1A, 2R, 8, 3A, 3B, 6R, 6R, 8 WEIGHT without comments
    const std::string& a = r[0];
    EXPECT_EQ(cols(a, 1, 2), "1A");
    EXPECT_EQ(cols(a, 4, 4), "1001");
    // Columns 14 to 33 hold the first 20 characters of the customer name, ending with the blank
    // after CONSTRUCTION. The job name begins in column 35, so a longer customer name must not run
    // on into it.
    EXPECT_EQ(cols(a, 14, 20), "SAMPLE CONSTRUCTION ");
    EXPECT_EQ(cols(a, 35, 16), "SAMPLE WAREHOUSE");
    EXPECT_EQ(cols(a, 78, 4), "NIII");
    EXPECT_EQ(cols(a, 82, 4), "  60");
    EXPECT_EQ(cols(a, 87, 4), "  60");
    EXPECT_EQ(cols(a, 98, 6), "1996BB");
    EXPECT_EQ(a.size(), 103u);

    const std::string& b = r[1];
    EXPECT_EQ(cols(b, 1, 2), "2R");
    EXPECT_EQ(cols(b, 3, 2), " 5");
    EXPECT_EQ(cols(b, 5, 3), " 17");
    EXPECT_EQ(cols(b, 12, 2), "B1");
    EXPECT_EQ(cols(b, 18, 15), " 100  300  100 ");
    EXPECT_EQ(cols(b, 79, 2), " 2");
    // 500 is 5 feet 00 inches, taken from the tag length and written without a quarter digit.
    EXPECT_EQ(cols(b, 81, 6), "   500");
    EXPECT_EQ(b.size(), 86u);
    EXPECT_EQ(r[2], "8");

    const std::string& c = r[3];
    EXPECT_EQ(cols(c, 1, 2), "3A");
    EXPECT_EQ(cols(c, 14, 1), "1");
    EXPECT_EQ(cols(c, 20, 4), "AB  ");
    EXPECT_EQ(cols(c, 24, 11), "FOUNDATIONS");
    EXPECT_EQ(cols(c, 55, 5), "S-101");
    EXPECT_EQ(c.size(), 59u);
    const std::string& d = r[4];
    EXPECT_EQ(cols(d, 1, 2), "3B");
    EXPECT_EQ(cols(d, 21, 10), "  60    60");
    EXPECT_EQ(cols(d, 39, 5), "40000");
    EXPECT_EQ(d.size(), 43u);

    // A bent line's bar record carries no size and no length.
    const std::string& e = r[5];
    EXPECT_EQ(cols(e, 1, 8), "6R     4");
    EXPECT_EQ(cols(e, 9, 13), std::string(13, ' '));
    EXPECT_EQ(cols(e, 22, 2), "B1");
    EXPECT_EQ(cols(e, 49, 4), "  60");
    EXPECT_EQ(e.size(), 52u);
    const std::string& s = r[6];
    EXPECT_EQ(cols(s, 4, 5), "   10");
    EXPECT_EQ(cols(s, 13, 2), " 8");
    // 480 quarters are 10 feet 00 inches, again without the quarter digit. Unlike the bent line,
    // the straight one carries its size and length here.
    EXPECT_EQ(cols(s, 16, 5), " 1000");
    EXPECT_EQ(cols(s, 49, 4), "  60");
    EXPECT_EQ(s.size(), 52u);
}

// Checks which records a list produces, whatever their contents.
TEST_F(AsaExport, RecordSelection) {
    const Barline b1 = BarlineBuilder().qty(1).size("#5").mark("B1").type("2").dim('A', 48).taglen(48);
    const Barline s1 = BarlineBuilder().qty(1).size("#5").mark("S1").taglen(48);
    const Barline s1bent = BarlineBuilder().qty(1).size("#5").mark("S1").type("2").dim('A', 48).taglen(48);
    const Barline none = BarlineBuilder().qty(0).size("#8").taglen(480);
    const auto kinds = [&](std::vector<Barline> lines) {
        std::string out;
        // Cuts each record to two characters and adds a blank. The plain "8" thus shows as "8 "
        // and the weight record as "8  ", which is why the expected texts end in two blanks.
        for (const std::string& r : records(std::move(lines))) out += r.substr(0, 2) + " ";
        return out;
    };
    // Four bar lines give four 6R records but a single 2R: the repeated B1 adds none, nor does the
    // bent line whose mark S1 a straight line has already used.
    EXPECT_EQ(kinds({Barline{}, b1, b1, s1, s1bent}), "1A 2R 8 3A 3B 6R 6R 6R 6R 8  ");
    double total = 0;
    std::vector<Barline> alone{Barline{}, BarlineBuilder().qty(10).size("#8").taglen(480)};
    const auto r = exchange::asarecords(alone, {}, total);
    // With no bent line there is no 2R, so the plain 8 follows the 1A directly.
    EXPECT_EQ(r[1], "8");
    // 10 pieces of 10 feet make 100 feet, and a #8 bar weighs 2.67 pounds per foot, hence 267.
    EXPECT_EQ(r.back(), "8 WEIGHT: 267");
    // A line of no pieces gives no bar record; its weight (none) counts.
    EXPECT_EQ(kinds({Barline{}, none}), "1A 8 3A 3B 8  ");
}

// Fixture for whole runs: the bar list is written to disk first, the answers are queued next, and
// then the export reads the list back from path.
class AsaRun : public AsaExport {
protected:
    void SetUp() override {
        AsaExport::SetUp();
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
        path = datafiles::barlistpath("1001-1");
        app::state().core.currentrelease.Releasenumber = "1001-1";
    }
    void write(const std::vector<Barline>& lines) {
        datafiles::writebarlist(path, lines, true, app::state().core.currentjob, app::state().core.currentrelease);
    }
    // Queues the answers in the order the export asks: any comments, a blank that ends them, then
    // the reference. It has to be called before run().
    void questions(const std::vector<std::string>& comments = {}) {
        for (const auto& comment : comments) ui.expectinputboxtitled("File Creation", comment);
        ui.expectinputboxtitled("File Creation", "");
        ui.expectinputboxtitled("File Creation", "REF");
    }
    bool run(const std::string& name = "LAB.XXX") {
        return exchange::createasabarlist(path, name, "1001", "1", "AB", app::state().core.currentjob,
                                          app::state().core.currentrelease);
    }
    // A test may point this at another file after SetUp, as the case of the absent bar list does.
    std::string path;
};

// Reads a file back by its own table of record types and widths: every
// line CRLF-ended, within its type's width, in the file's order, and no
// byte Windows-1252 leaves undefined.
std::vector<std::string> readasafile(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "record without CRLF";
        // The loop has to stop here: npos + 2 wraps round to 1, and reading would start again near
        // the front without end. EXPECT_NE alone does not leave the function.
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    // The record types in file order, run together; a type's offset in this text is its rank. 1A
    // is at 0, 3A at 7 and 6R at 12, so a later record may repeat a rank but not fall below it.
    const std::string order = "1A2R2P83A3B06R6P6M8W";
    std::size_t last = 0;
    for (const std::string& r : out) {
        // The weight record and the plain 8 both start with 8 but belong at different places, so
        // the weight record gets a name of its own, 8W.
        std::string type = r.rfind("8 WEIGHT:", 0) == 0 ? "8W" : r == "8" ? "8" : r.substr(0, 2);
        if (type.size() == 2 && type[0] == '0') type = "0";
        const std::size_t width = type == "3A" ? 71 : type == "3B" ? 61 : type == "0" ? 80 : 160;
        EXPECT_LE(r.size(), width) << r;
        EXPECT_TRUE(r.empty() || r.back() != ' ') << r;
        // The bytes are taken as unsigned char because a signed char would make values from 0x80
        // up negative, and they would fail the first comparison.
        for (unsigned char c : r) EXPECT_TRUE(c >= 0x20 && c != 0x81 && c != 0x8d && c != 0x8f && c != 0x90 && c != 0x9d);
        const std::size_t at = type == "8" ? order.find("83A") : order.find(type);
        EXPECT_NE(at, std::string::npos) << r;
        EXPECT_GE(at, last) << "out of order: " << r;
        last = at;
    }
    return out;
}

TEST_F(AsaRun, WritesTheFileWholeIntoTheAsaFolderAndOffersTheNote) {
    write({Barline{}, BarlineBuilder().qty(10).size("#8").mark("S1").taglen(480),
           BarlineBuilder().qty(2).size("#5").mark("B1").type("2").dim('A', 48).dim('G', 12).taglen(60)});
    questions({"DOMESTIC"});
    ui.expectmsgbox("LAB.XXX: Store this name in the next available Release screen Note field?", "File Creation",
                    platform::vbNo);
    // Set to a known value so that the check after the run can tell that the export has left it as
    // it was.
    app::state().settings.zerofeetdash = false;
    ASSERT_TRUE(run());
    EXPECT_FALSE(app::state().settings.zerofeetdash);
    const auto records = readasafile(root.readfile("C/asafiles/LAB.XXX"));
    // 1A, 2R, 8, 3A, 3B, the comment as a 0 record, two 6R and the weight.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[5], "0  DOMESTIC");
    EXPECT_EQ(cols(records[4], 4, 3), "REF");
    // The bar fields read back: quantity, size, mark and length.
    EXPECT_EQ(app::trimnulls(cols(records[6], 4, 5)), "10");
    EXPECT_EQ(app::trimnulls(cols(records[6], 13, 2)), "8");
    EXPECT_EQ(app::trimnulls(cols(records[6], 22, 6)), "S1");
    EXPECT_EQ(app::trimnulls(cols(records[6], 16, 5)), "1000");
    // The tag length of 60 quarters is 15 inches, or 1 foot 03.
    EXPECT_EQ(cols(records[1], 81, 6), "   103");
}

TEST_F(AsaRun, StopsWithoutAFile) {
    // Accessory lines refused.
    write({Barline{}, BarlineBuilder().qty(1).size("ACC"), BarlineBuilder().qty(1).size("ACC"),
           BarlineBuilder().qty(1).size("#5").taglen(48)});
    // The comment and reference questions come before the accessories warning, so they are
    // answered even though this run is then refused.
    questions();
    ui.expectmsgbox("Warning: There are 2 Accessories Line(s). They will not be converted.\r\n\r\n"
                    "Continue file creation?",
                    "File Creation", platform::vbNo);
    EXPECT_FALSE(run());
    EXPECT_FALSE(root.exists("C/asafiles/LAB.XXX"));

    // A folder that cannot be made: said, false, no file.
    write({Barline{}, BarlineBuilder().qty(1).size("#5").taglen(48)});
    // A plain file takes the place of the first folder in the path, so the folder below it cannot
    // be created.
    root.writefile("C/blocked", "a file where the folder should be");
    app::state().settings.opt386 = "C:\\blocked\\asa";
    questions();
    ui.expectmsgboxtitled("File Creation", platform::vbOK);
    EXPECT_FALSE(run());
    EXPECT_NE(ui.shown().back().text.find("C:\\blocked\\asa\\LAB.XXX"), std::string::npos);

    // A bar list file that is not there.
    app::state().settings.opt386 = "";
    // The questions are still asked for a bar list that does not exist; the failure is reported
    // afterwards.
    path = "C:\\ZORVA97\\DATA\\BARLISTS\\NONE.DET";
    questions();
    ui.expectmsgboxtitled("File Creation", platform::vbOK);
    EXPECT_FALSE(run());
    EXPECT_FALSE(root.exists("C/asafiles/LAB.XXX"));
}

// The .S ending is taken off the file name, and the remaining extension, ABC, selects the
// subfolder of that name, which exists before the run.
TEST_F(AsaRun, NameEndingInDotSAndLocationFolder) {
    write({Barline{}, BarlineBuilder().qty(1).size("#5").mark("T").type("T3A").dim('A', 48).taglen(48)});
    root.makefolder("C/asafiles/ABC");
    questions();
    ui.expectmsgboxtitled("File Creation", platform::vbNo);
    ASSERT_TRUE(run("L01.ABC.S"));
    EXPECT_TRUE(root.exists("C/asafiles/ABC/L01.ABC"));
}

}  // namespace
