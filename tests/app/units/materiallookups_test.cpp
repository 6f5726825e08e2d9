// Material lookups: the short-name search that honours the job's size mode
// (lowest acceptable index, letter case kept, only rebar filtered), key
// codes, smooth-bar names, material types and line tests, mesh square feet,
// the size, long-name and grade texts with the materials-list fallback, and
// the accessory entry "ACC": inserted after the last accessory or the last
// entry in use, never at index 0, never over an entry in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::Materialrecord;
using app::state;

const char* const materialfile = "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT";

Materialrecord material(const std::string& name, const std::string& category = "R",
                        const std::string& ish = "", const std::string& longname = "") {
    Materialrecord m;
    m.category = category;
    m.ish = ish;
    m.mat6 = name;
    m.mat12 = longname;
    m.mathashcode = app::materialhashcode(name);
    return m;
}

datafiles::Barline line(const std::string& szgr) {
    datafiles::Barline l;
    l.szgr = szgr;
    return l;
}

class Lookups : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        bending::buildsmoothbarnames();
        app::redim(state().core.materialtable, 1500);
        mode('I');
    }
    static void mode(char size) {
        state().core.currentjob.szish = std::string(1, size);
        app::setunitmodes();
    }
    // Puts the materials at entries 1, 2, ... and counts them.
    static void table(std::initializer_list<Materialrecord> materials) {
        int i = 0;
        for (const Materialrecord& m : materials) state().core.materialtable[++i] = m;
        app::countmaterials();
    }
    static Materialrecord& at(int i) { return state().core.materialtable[i]; }
    testsupport::TempRoot root;
};

TEST_F(Lookups, FindSizeHonoursTheSizeMode) {
    table({material("#5", "R", "S"), material("#5", "R", "I"), material("#5GR60", "R", "I"),
           material("C5", "M"), material("ACC", "A", "I")});
    EXPECT_EQ(app::findsize("#5"), 2);
    EXPECT_EQ(app::findsize("#5 "), 2);
    EXPECT_EQ(app::findsize(" #5"), 2);
    EXPECT_EQ(app::findsize("c5"), 0);
    EXPECT_EQ(app::findsize("C5"), 4);
    EXPECT_EQ(app::findsize(""), 0);
    EXPECT_EQ(app::findsize("   "), 0);
    EXPECT_EQ(app::findsize("#5GR6"), 0);
    mode('S');
    EXPECT_EQ(app::findsize("#5"), 1);
    EXPECT_EQ(app::findsize("ACC"), 5);  // only rebar is filtered
    mode('H');
    EXPECT_EQ(app::findsize("#5"), 0);
    EXPECT_EQ(app::findmaterial("#5", false), 1);
    EXPECT_EQ(app::findmaterialshort("#5", false), 1);
}

TEST_F(Lookups, FindSizeReadsPaddedNames) {
    // Names as stored in their fields: NULs and blanks around them are no
    // part of the name.
    const std::string_view stored[] = {std::string_view("\0\0#6  ", 6), std::string_view(" #7\0\0\0", 6), "#8GR60",
                                       "  #9  ", std::string_view("#10\0\0\0", 6)};
    int i = 0;
    for (std::string_view bytes : stored) {
        Materialrecord m = material("");
        std::copy(bytes.begin(), bytes.end(), m.mat6.bytes.begin());
        at(++i) = m;
    }
    app::countmaterials();
    const struct {
        const char* text;
        int32_t index;
    } cases[] = {{"#6", 1}, {"#7", 2},  {" #8GR60 ", 3}, {"#8GR600", 0}, {"#9", 4},
                 {"#10", 5}, {"#1", 0}, {"6", 0},         {"#", 0},       {"#8GR6", 0}};
    for (const auto& c : cases) EXPECT_EQ(app::findsize(c.text), c.index) << c.text;
}

TEST_F(Lookups, KeyCodesAndKnownSizes) {
    table({material("#4"), material("#5GR60"), material("WIRE", "A")});
    at(2).keycode = "K5";
    at(3).keycode = "W";
    std::string text = "k5", shortname = "stale";
    EXPECT_TRUE(app::resolvesizeorkeycode(text, shortname));
    EXPECT_EQ(shortname, "#5GR60");
    text = "#4";
    EXPECT_TRUE(app::resolvesizeorkeycode(text, shortname));
    EXPECT_EQ(shortname, "");
    text = "  ";
    EXPECT_FALSE(app::resolvesizeorkeycode(text, shortname));
    EXPECT_EQ(text, "");
    text = "ZZ";
    EXPECT_FALSE(app::resolvesizeorkeycode(text, shortname));

    // The materials list answers only while settings line 163 names a file.
    state().core.sizetable = {{}, {"", "ZZ", "Tie wire"}};
    state().core.sizetableloaded = true;  // as built from the list file
    EXPECT_FALSE(app::isknownsize("zz"));
    state().settings.opt163 = "C:\\LIST.CSV";
    EXPECT_TRUE(app::isknownsize("zz"));
    EXPECT_TRUE(app::resolvesizeorkeycode(text, shortname));
    EXPECT_TRUE(app::isknownsize("#4"));
}

TEST_F(Lookups, NormalizedSizeNames) {
    table({material("5/8\"", "R"), material("#5")});
    std::string text = "5s";
    EXPECT_EQ(app::normalizesizename(text), "5s");  // diameters off
    EXPECT_EQ(text, "5s");
    state().settings.smoothbardiameters = true;
    EXPECT_EQ(app::normalizesizename(text), "5/8\"  ");  // as stored
    EXPECT_EQ(text, "5/8\"");
    text = "#5";
    EXPECT_EQ(app::normalizesizename(text), "#5    ");
    text = "#7";
    EXPECT_EQ(app::normalizesizename(text), "#7");
}

TEST_F(Lookups, TypesAndLineTests) {
    table({material("#4", "R", "I"), material("W2.9", "M"), material("CHR", "A"),
           material("TH", "L"), material("X", "Z"), material("#6", "R", "S"), material("#7", "r")});
    EXPECT_EQ(app::materialtype(0), 0);
    EXPECT_EQ(app::materialtype(1), 1);
    EXPECT_EQ(app::materialtype(2), 2);
    EXPECT_EQ(app::materialtype(3), 3);
    EXPECT_EQ(app::materialtype(4), 4);
    EXPECT_EQ(app::materialtype(5), 0);
    EXPECT_EQ(app::materialtype(6), 1);
    EXPECT_EQ(app::materialtype(7), 0);  // category letter case is kept here
    EXPECT_EQ(app::materialtype(9), 0);  // past materialcount
    EXPECT_EQ(app::materialtype(-1), 0);

    EXPECT_TRUE(app::isrebarsize("#4"));
    EXPECT_FALSE(app::isrebarsize("CHR"));
    EXPECT_FALSE(app::isrebarsize("#6"));  // a soft-metric entry in an imperial job

    EXPECT_TRUE(app::linematerialindex(line("#6")));  // any size mode
    EXPECT_TRUE(app::linematerialindex(line("#7")));  // category letter case ignored
    EXPECT_TRUE(app::linematerialindex(line(" #4 ")));
    EXPECT_FALSE(app::linematerialindex(line("#4gr")));
    EXPECT_FALSE(app::linematerialindex(line("CHR")));

    datafiles::Barline tagged = line("#4");
    tagged.fab = " t";
    EXPECT_TRUE(app::islinetagged(tagged));
    EXPECT_FALSE(app::islinetagged(line("#4")));

    datafiles::Barline mesh = line("X");
    mesh.code = "MESH";
    EXPECT_TRUE(app::ismeshline(mesh));
    EXPECT_TRUE(app::ismeshline(line("W2.9")));
    EXPECT_FALSE(app::ismeshline(line("#4")));
}

TEST_F(Lookups, MeshSquareFeet) {
    table({material("S66", "M"), material("R66", "M"), material("#4")});
    state().settings.opt011 = 750;
    state().settings.opt012 = 100;
    EXPECT_DOUBLE_EQ(app::meshweight(1, 3), 300);  // sheet, default square feet
    EXPECT_DOUBLE_EQ(app::meshweight(2, 2), 1500);  // roll, default square feet
    at(2).sqftper = 500;
    EXPECT_DOUBLE_EQ(app::meshweight(2, 2), 1000);
    EXPECT_DOUBLE_EQ(app::meshweight(3, 2), 0);
    EXPECT_DOUBLE_EQ(app::meshsheetsqft(0), 100);
    EXPECT_DOUBLE_EQ(app::meshrollsqft(2), 500);

    EXPECT_DOUBLE_EQ(app::roundupwhole(2), 2);
    EXPECT_DOUBLE_EQ(app::roundupwhole(2.1), 3);
    EXPECT_DOUBLE_EQ(app::roundupwhole(2.00000001), 2);
}

TEST_F(Lookups, SizeAndGradeParts) {
    struct Case {
        const char* text;
        const char* size;
        const char* grade;
    } cases[] = {
        {"#5GR60", "#5", "60"},     {"#5 G75", "#5", "75"},       {"GR60", "GR60", "60"},
        {"#5 G 60", "#5", " 60"},   {"A615 GR60", "A615", "60"},  {"A706", "A706", "706"},
        {"A615 GR40", "A615", "40"}, {"A615 75", "A615 75", "75"}, {"#5GR75", "#5", "75"},
        {"#5", "#5", ""},           {"615", "615", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::sizepartofsizegrade(c.text), c.size) << c.text;
        EXPECT_EQ(app::gradename(c.text), c.grade) << c.text;
    }
    EXPECT_EQ(app::sizegradetext("#5", "60"), "#5 Gr60");
    EXPECT_EQ(app::sizegradetext("#5GR60", "60"), "#5GR60");
    EXPECT_EQ(app::sizegradetext("#5", " "), "#5");
}

TEST_F(Lookups, DescriptionTexts) {
    table({material("#5GR60", "R", "", "#5 GR75"), material("#4"), material("1/2\""),
           material("ACC", "A")});
    std::string t1 = "x", t2 = "x", t3 = "x";
    app::sizedescriptiontexts(1, "", t1, t2, t3);
    EXPECT_EQ(t1, "#5");
    EXPECT_EQ(t2, "#5 GR75");
    EXPECT_EQ(t3, "75");
    app::sizedescriptiontexts(1, " 60 ", t1, t2, t3);
    EXPECT_EQ(t3, "60");
    app::sizedescriptiontexts(2, "", t1, t2, t3);
    EXPECT_EQ(t1, "#4");
    EXPECT_EQ(t2, "#4");
    EXPECT_EQ(t3, "");
    app::sizedescriptiontexts(3, "", t1, t2, t3);  // smooth bar: no grade
    EXPECT_EQ(t2, "1/2\"");
    EXPECT_EQ(t3, "");
    app::sizedescriptiontexts(4, "60", t1, t2, t3);
    EXPECT_EQ(t1, "ACC");
    EXPECT_EQ(t3, "");
    t1 = "kept";
    app::sizedescriptiontexts(99, "", t1, t2, t3);
    EXPECT_EQ(t1, "kept");

    app::sizedescriptions("#5GR60", "", t1, t2, t3);
    EXPECT_EQ(t2, "#5 GR75");
    EXPECT_EQ(app::sizedescription2("#5GR60"), "#5 GR75");
    state().settings.opt163 = "C:\\LIST.CSV";
    state().core.sizetable = {{}, {"", "#7GR60", "No. 7 bar"}};
    state().core.sizetableloaded = true;  // as built from the list file
    app::sizedescriptions("#7gr60", "", t1, t2, t3);
    EXPECT_EQ(t1, "#7GR60");
    EXPECT_EQ(t2, "No. 7 bar");
    EXPECT_EQ(t3, "");
    EXPECT_EQ(app::sizedescription2("#7GR60"), "No. 7 bar");
    EXPECT_EQ(app::sizedescription2("#9"), "");
    app::sizedescriptions("#9", "", t1, t2, t3);
    EXPECT_EQ(t1 + t2 + t3, "");
}

TEST_F(Lookups, AccessoryAlreadyThereChangesNothing) {
    table({material("#4"), material("ACC", "A")});
    app::accessorymaterials();
    EXPECT_FALSE(root.exists(materialfile));
    EXPECT_EQ(state().core.materialcount, 3);
}

TEST_F(Lookups, AccessoryGoesAfterTheLastAccessory) {
    table({material("#4"), material("#5"), material("CHR1", "A"), material("CHR2", "A"),
           material("M1", "M"), material("M2", "M")});
    app::accessorymaterials();
    EXPECT_EQ(root.readfile(materialfile).size(), 225000u);
    EXPECT_EQ(at(4).mat6.text(), "CHR2");
    EXPECT_EQ(at(5).mat6.text(), "ACC");
    EXPECT_EQ(at(5).category.raw(), "A");
    EXPECT_EQ(at(5).mathashcode, app::materialhashcode("ACC"));
    EXPECT_EQ(at(5).mat12.raw(), std::string(12, ' '));
    EXPECT_EQ(at(6).mat6.text(), "M1");
    EXPECT_EQ(at(7).mat6.text(), "M2");
    EXPECT_EQ(state().core.materialcount, 8);
    EXPECT_EQ(app::findsize("ACC"), 5);
}

TEST_F(Lookups, AccessoryGoesAfterTheLastEntryInUse) {
    table({material("#4"), material("#5")});
    app::accessorymaterials();
    EXPECT_EQ(at(3).mat6.text(), "ACC");
    EXPECT_EQ(state().core.materialcount, 4);
}

TEST_F(Lookups, AccessoryInAnEmptyTableIsEntryOne) {
    app::accessorymaterials();
    EXPECT_EQ(at(1).mat6.text(), "ACC");
    EXPECT_EQ(state().core.materialcount, 2);
    Materialrecord first;
    ASSERT_TRUE(first.decode(root.readfile(materialfile)));
    EXPECT_EQ(first.mat6.text(), "ACC");
}

TEST_F(Lookups, AccessoryNeverOverwritesAnEntryInUse) {
    const std::string prompt =
        "There is no free line in the Materials File for the accessory item ACC.\r\n\r\n"
        "Materials are kept in lines 1 thru 1498: free a line and start again.";
    struct Case {
        const char* what;
        int accessory;  // index of the last accessory, 0 none
        int used;       // a further entry in use
    } cases[] = {
        {"shift would push out entry 1499", 10, 1499},
        {"after an accessory at 1498", 1498, 1499},
        {"after an accessory at 1499", 1499, 1500},
        {"no accessory, entry 1500 in use", 0, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::redim(state().core.materialtable, 1500);
        at(1) = material("#4");
        if (c.accessory) at(c.accessory) = material("CHR", "A");
        at(c.used) = material("LAST", "M");
        app::countmaterials();
        const auto before = state().core.materialtable;
        ui.expectmsgbox(prompt, "Materials File Full", platform::vbOK);
        app::accessorymaterials();
        ui.verify();
        EXPECT_TRUE(state().core.materialtable == before);
        EXPECT_FALSE(root.exists(materialfile));
    }
}

TEST_F(Lookups, AccessoryShiftKeepsTheLastEntry) {
    for (int i = 1; i <= 1498; ++i) at(i) = material("M" + std::to_string(i), "M");
    at(5) = material("CHR", "A");
    at(1500) = material("END", "M");
    at(1498).clear();  // room for the shift
    app::countmaterials();
    app::accessorymaterials();
    EXPECT_EQ(at(6).mat6.text(), "ACC");
    EXPECT_EQ(at(7).mat6.text(), "M6");
    EXPECT_EQ(at(1498).mat6.text(), "M1497");
    EXPECT_TRUE(at(1499).mat6.isblank());
    EXPECT_EQ(at(1500).mat6.text(), "END");
}

TEST_F(Lookups, AccessoryInAReadOnlyRunStaysInMemory) {
    state().core.readonlysession = true;
    table({material("#4")});
    app::accessorymaterials();
    EXPECT_EQ(app::findsize("ACC"), 2);
    EXPECT_FALSE(root.exists(materialfile));
}

// Every form a bar size is typed or stored in reads as its size number in
// the job's size mode; a size the table does not hold is refused, not 0.
TEST_F(Lookups, BarSizeInEveryFormOfTheJobsMode) {
    table({material("#4", "R", "I", "#4 GR60"), material("#5", "R", "I", "#5 GR60"),
           material("#5GR75", "R", "I", "#5 GR75"), material("5-60", "R", "I", "#5 GR60"),
           material("16", "R", "S", "16 GR420"), material("15", "R", "H", "15M GR400W"),
           material("ACC", "A")});
    at(2).keycode = "K5";
    at(2).mathashcode = app::materialhashcode("#5");
    struct Case {
        char mode;
        const char* text;
        bool known;
        int32_t size;
    };
    const Case cases[] = {
        {'I', "#5", true, 5},      {'I', "5", true, 5},        {'I', " #4 ", true, 4},  {'I', "#5GR75", true, 5},
        {'I', "#5gr75", true, 5},  {'I', "5-60", true, 5},     {'I', "k5", true, 5},    {'I', "", true, 0},
        {'I', "0", true, 0},       {'I', "#6", false, 0},      {'I', "6", false, 0},    {'I', "16", false, 0},
        {'I', "ACC", false, 0},    {'I', "#5X", false, 0},     {'I', "5m", false, 0},   {'S', "16", true, 16},
        {'S', "16mm", true, 16},   {'S', "#16", true, 16},     {'S', "#5", false, 0},   {'S', "5", false, 0},
        {'S', "15", false, 0},     {'H', "15", true, 15},      {'H', "15m", true, 15},  {'H', "15M", true, 15},
        {'H', "#15", true, 15},    {'H', "16", false, 0},      {'H', "15mm", false, 0},
    };
    for (const Case& c : cases) {
        mode(c.mode);
        SCOPED_TRACE(std::string(1, c.mode) + " [" + c.text + "]");
        int32_t size = -1;
        EXPECT_EQ(app::readbarsize(c.text, size), c.known);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(app::barsizeof(c.text), c.size);
    }
    mode('I');
    EXPECT_EQ(app::barsizename(5), "#5");
    EXPECT_EQ(app::barsizename(6), "");
    EXPECT_EQ(app::sizeasimperial(std::string("#5")), 5);
    mode('S');
    EXPECT_EQ(app::barsizename(16), "16");
    EXPECT_EQ(app::sizeasimperial(std::string("16mm")), 5);
}

// A size worked out as a number takes the form typed lines carry: the
// function line's own text for the same size, else the table's name.
TEST_F(Lookups, GeneratedSizesNamedAsTypedOnes) {
    table({material("#5", "R", "I"), material("#6", "R", "I"), material("#5GR75", "R", "I")});
    struct Case {
        const char *size, *fcnsize, *want;
    };
    for (const Case& c : {Case{"5", "#5", "#5"}, Case{" 5", "5", "#5"}, Case{"5", "#5GR75", "#5GR75"},
                          Case{"6", "#5GR75", "#6"}, Case{"5", "", "#5"}, Case{"7", "#5", "7"},
                          Case{"#6", "#5", "#6"}, Case{"", "#5", ""}, Case{"5", "#5X", "#5"}}) {
        EXPECT_EQ(app::generatedbarsize(c.size, c.fcnsize), c.want) << c.size << " of " << c.fcnsize;
    }
    // A metric size is named by its number: the number the program wrote
    // (" 16") comes out as the column writes it, whatever the line's form.
    table({material("16", "R", "S"), material("19", "R", "S"), material("15", "R", "H")});
    for (const auto& [m, c] : {std::pair{'S', Case{" 16", "16", "16"}}, std::pair{'S', Case{" 16", " 16 ", "16"}},
                               std::pair{'S', Case{"19", "16", "19"}}, std::pair{'S', Case{" 7", "16", "7"}},
                               std::pair{'H', Case{" 15", "15", "15"}}}) {
        mode(m);
        EXPECT_EQ(app::generatedbarsize(c.size, c.fcnsize), c.want) << m << " [" << c.size << "] of " << c.fcnsize;
    }
}

// The lookup as a plain scan of the entries in use: the first whose trimmed
// name is the trimmed text and whose size mode the job accepts.
int32_t scanned(const std::string& text, bool require) {
    const std::string t = app::trimnulls(text);
    if (t.empty() || t.size() > 6) return 0;
    const auto& c = state().core;
    for (int32_t i = 1; i <= app::lastmaterialindex(); ++i) {
        const Materialrecord& m = c.materialtable[i];
        if (app::trimnulls(m.mat6.raw()) != t) continue;
        if (!require || m.ish.isblank() || m.category.raw() != "R") return i;
        const std::string ish = m.ish.raw();
        if ((ish == "I" && !c.sizesoftmetric && !c.sizehardmetric) || (ish == "S" && c.sizesoftmetric) ||
            (ish == "H" && c.sizehardmetric))
            return i;
    }
    return 0;
}

Materialrecord stored(std::string_view bytes, const char* category, std::string_view ish) {
    Materialrecord m = material("", category);
    m.ish = ish;
    std::fill(m.mat6.bytes.begin(), m.mat6.bytes.end(), '\0');
    std::copy(bytes.begin(), bytes.end(), m.mat6.bytes.begin());
    return m;
}

TEST_F(Lookups, FindSizeAgreesWithAPlainScan) {
    using namespace std::string_view_literals;
    // Names padded every way the file and the screens leave them, the same
    // name once per size mode and twice in one, names told apart by letter
    // case, a NUL between blanks, and entries that are not rebar.
    const Materialrecord entries[] = {
        stored("#5    ", "R", "S"),     stored("#5\0\0\0\0"sv, "R", "I"), stored("  #5  ", "R", "I"),
        stored("#5", "R", "H"),         stored("\0\0#6\0\0"sv, "R", "I"),  stored(" \0#7  "sv, "R", "I"),
        stored("#7\0 \0\0"sv, "R", "I"), stored("#7 \0  "sv, "R", "I"),    stored("#8  \0\0"sv, "R", ""),
        stored("r6", "M", "I"),         stored("R6", "M", "I"),           stored("ACC", "A", "I"),
        stored("5", "R", "I"),          stored("5", "r", "S"),            stored("#10GR6", "R", "I"),
        stored("#10", "R", "X"),        stored("#10", "R", " "),          stored("\0#9"sv, "R", "I"),
        stored("#9", "R", "\0"sv),
    };
    int32_t i = 0;
    for (const Materialrecord& m : entries) at(++i) = m;
    app::countmaterials();
    std::vector<std::string> texts = {"", " ", std::string(3, '\0'), "#", "#5", " #5 ", "#6", "#7", "#8",
                                      "#9", "#10", "#10GR6", "#10GR60", "r6", "R6", "ACC", "acc", "5", "5 ",
                                      "#1", "#55", std::string(" \0#7", 4), std::string("#7\0", 3),
                                      std::string("\0#9", 3), "1234567"};
    for (const Materialrecord& m : entries) texts.push_back(m.mat6.raw());
    for (char size : {'I', 'S', 'H'}) {
        mode(size);
        for (const std::string& t : texts) {
            EXPECT_EQ(app::findsize(t), scanned(t, true)) << size << " [" << t << "]";
            EXPECT_EQ(app::findmaterial(t, false), scanned(t, false)) << size << " [" << t << "]";
        }
    }
}

// Writers change the table in place, replace it or add to it, not all of
// them counting it again: every lookup reads the table as it is.
TEST_F(Lookups, FindSizeReadsTheTableAsItIsNow) {
    table({material("#4", "R", "I"), material("#5", "R", "I"), material("#6", "R", "I")});
    EXPECT_EQ(app::findsize("#5"), 2);
    // Renamed in place.
    at(2).mat6 = "#9";
    EXPECT_EQ(app::findsize("#5"), 0);
    EXPECT_EQ(app::findsize("#9"), 2);
    // A duplicate ahead of it wins; one of another size mode does not.
    at(1).mat6 = "#9";
    at(1).ish = "S";
    EXPECT_EQ(app::findsize("#9"), 2);
    at(1).ish = "I";
    EXPECT_EQ(app::findsize("#9"), 1);
    EXPECT_EQ(app::findmaterial("#9", false), 1);
    // Replaced whole, the count left as it was.
    std::vector<Materialrecord> other(1501);
    other[1] = material("#6", "R", "I");
    other[3] = material("#5", "R", "I");
    state().core.materialtable = other;
    EXPECT_EQ(app::findsize("#6"), 1);
    EXPECT_EQ(app::findsize("#5"), 3);
    EXPECT_EQ(app::findsize("#9"), 0);
    // The entry just past the count is out of use until the table is counted.
    at(5) = material("#11", "R", "I");
    EXPECT_EQ(app::findsize("#11"), 0);
    app::countmaterials();
    EXPECT_EQ(app::findsize("#11"), 5);
    // A shorter table than the count says.
    app::redimpreserve(state().core.materialtable, 4);
    EXPECT_EQ(app::findsize("#11"), 0);
    EXPECT_EQ(app::findsize("#5"), 3);
}

}  // namespace
