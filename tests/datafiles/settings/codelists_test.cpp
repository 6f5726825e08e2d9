// SAC-code lists and grid column layout files: which SAC-code file a job
// reads, quoted comma-separated lines read as blank-separated words, blank
// and quote-only lines skipped, the list never empty; the layout file's
// first line, its columns filled field by field, the estimate-compare
// column supplied only when the file ends while column 39 is read, and the
// caller's rows kept where the file does not reach.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/settings/columnlayouts.h"
#include "datafiles/jobfiles/saccodes.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using datafiles::Columnlayout;

// Feeds small hand-made files to two readers that fill lists owned by the caller, and checks what
// each does to the values already there. The SAC-code reader replaces the list completely, while
// the layout reader overwrites only the fields the file reaches. Both count from 1, leaving entry
// 0 unused. The fixtures therefore start with recognisable filler, so a leftover or an untouched
// field shows up in the result.
const char* const estimate = "C/ZORVA97/DATA/ESTIMATE/";

class CodeLists : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
    }
    testsupport::TempRoot root;
    // Filler that must be gone after a load; if codes were appended instead of replaced, the exact
    // comparisons would fail.
    std::vector<std::string> codes{"x", "y", "z"};
};

TEST_F(CodeLists, SacCodeLinesReadAsWords) {
    root.writefile(std::string(estimate) + "SACCODES.TXT",
                   "  \"FT\",\"1001 Footings\"  \r\n"
                   "\r\n"
                   "\"\"\r\n"
                   "\",\"\r\n"
                   "w100 walls\n"
                   "  \"A\" ,\"B\"");
    datafiles::loadsaccodes(0, "", codes);
    // A quote-comma-quote run turns into one blank, giving FT 1001 FOOTINGS, while other quotes
    // turn into blanks and the ends are trimmed. In the last line a blank stands before the comma,
    // so the run doesn't match and the comma survives: A, two blanks, comma, blank, B. Letters
    // come back in upper case.
    EXPECT_EQ(codes, (std::vector<std::string>{"", "FT 1001 FOOTINGS", "W100 WALLS", "A  , B"}));
}

TEST_F(CodeLists, TheListIsNeverEmpty) {
    datafiles::loadsaccodes(0, "", codes);  // no file
    // Entry 0 plus one empty code, so a caller may read entry 1 without checking the size first.
    EXPECT_EQ(codes, (std::vector<std::string>{"", ""}));
    root.writefile(std::string(estimate) + "SACCODES.TXT", "\r\n  \r\n\"\"\"\r\n");
    codes = {"x", "y", "z"};
    datafiles::loadsaccodes(0, "", codes);
    EXPECT_EQ(codes, (std::vector<std::string>{"", ""}));
}

TEST_F(CodeLists, WhichSacCodeFileIsRead) {
    root.writefile(std::string(estimate) + "SACCODES.TXT", "DEFAULT");
    root.writefile(std::string(estimate) + "SACCODES.C3", "COMPANY3");
    root.writefile(std::string(estimate) + "SACCODES-J1.txt", "JOB1");
    struct Case {
        int16_t company;
        std::string name;
        std::string code;
    } cases[] = {
        {0, " J1 ", "JOB1"},
        {0, "J2", "DEFAULT"},
        {3, "J1", "COMPANY3"},
        {4, "J1", "DEFAULT"},  // the name is not looked at with a company
        {0, "", "DEFAULT"},
    };
    // Company 0 looks for a file named after the trimmed job name, so " J1 " finds
    // SACCODES-J1.txt. Another company number looks for its own extension, such as .C3 for 3.
    // Whichever is absent falls back to SACCODES.TXT, as J2 and company 4 show.
    for (const Case& c : cases) {
        datafiles::loadsaccodes(c.company, c.name, codes);
        ASSERT_EQ(codes.size(), 2u) << c.company << c.name;
        EXPECT_EQ(codes[1], c.code) << c.company << c.name;
    }
}

// A layout file of the given number of complete columns; column c's field
// f holds "c.f".
std::string layoutfile(int columns, int extrafields = 0) {
    // One heading line, then seven lines per column: 38 columns and 3 extra fields make 1 + 266 +
    // 3 = 270 lines, ending inside column 39.
    std::vector<std::string> lines{"Custom"};
    for (int c = 1; c <= columns; ++c)
        for (int f = 1; f <= 7; ++f) lines.push_back(std::to_string(c) + "." + std::to_string(f));
    for (int f = 1; f <= extrafields; ++f) lines.push_back("x" + std::to_string(f));
    return platform::joinlines(lines);
}

class ColumnLayouts : public CodeLists {
protected:
    // The caller's table: every field "caller".
    std::vector<Columnlayout> callertable(int rows) {
        // One row more than asked for, because columns are numbered from 1.
        std::vector<Columnlayout> t(rows + 1);
        for (auto& row : t)
            for (auto& field : row) field = "caller";
        return t;
    }
    // The same file in two spellings: the program's drive path, and its place under the temporary
    // root where the test writes it.
    const char* const path = "C:\\ZORVA97\\SYSTEM\\misc\\rmjob.dat";
    const char* const host = "C/ZORVA97/SYSTEM/misc/rmjob.dat";
    std::string first = "old";
};

TEST_F(ColumnLayouts, CompleteFileFillsEveryColumn) {
    root.writefile(host, layoutfile(39));
    auto table = callertable(39);
    datafiles::estcompareoptions(path, table, first);
    EXPECT_EQ(first, "Custom");
    EXPECT_EQ(table[1][1], "1.1");
    EXPECT_EQ(table[39][7], "39.7");
}

TEST_F(ColumnLayouts, TheEstimateCompareColumnOnlyWhenTheFileEndsInColumn39) {
    const Columnlayout estcompare = [] {
        Columnlayout c;
        const char* v[] = {"EstCompar", "39", "8", "ON", "39", "8", "ON"};
        for (int f = 1; f <= 7; ++f) c[f] = v[f - 1];
        return c;
    }();
    struct Case {
        int columns;
        int extra;
        // With 38 full columns the file ends at column 39, whether before its first field or after
        // three. With 37 it ends in column 38, even when six of its seven fields are present, and
        // column 39 stays the caller's.
        bool estcompare;  // column 39 supplied
    } cases[] = {{38, 0, true}, {38, 3, true}, {37, 0, false}, {37, 6, false}};
    for (const Case& c : cases) {
        root.writefile(host, layoutfile(c.columns, c.extra));
        auto table = callertable(39);
        datafiles::estcompareoptions(path, table, first);
        EXPECT_EQ(table[c.columns][7], std::to_string(c.columns) + ".7") << c.columns << c.extra;
        if (c.estcompare) {
            // The whole row is compared, so with three extra fields the values x1 to x3 must have
            // been replaced too, not just the missing fields filled in.
            EXPECT_EQ(table[39], estcompare) << c.columns << c.extra;
        } else {
            EXPECT_EQ(table[39][1], "caller") << c.columns << c.extra;
            EXPECT_EQ(table[38][7], "caller") << c.columns << c.extra;
        }
    }
    // The releases grid has no column 39.
    root.writefile(host, layoutfile(20));
    // This table stops at row 32, so supplying column 39 here would write past its end; the file
    // runs out at column 21, which must stay untouched.
    auto table = callertable(32);
    datafiles::estcompareoptions(path, table, first);
    EXPECT_EQ(table[21][1], "caller");
}

TEST_F(ColumnLayouts, MissingEmptyAndLfOnlyFiles) {
    auto table = callertable(39);
    datafiles::estcompareoptions(path, table, first);
    EXPECT_EQ(first, "");
    EXPECT_EQ(table[1][1], "caller");

    root.writefile(host, "");
    // Set again because the call for the missing file has already emptied it; otherwise the next
    // check would prove nothing.
    first = "old";
    datafiles::estcompareoptions(path, table, first);
    EXPECT_EQ(first, "");
    EXPECT_EQ(table[1][1], "caller");

    root.writefile(host, "Standard\nA\nB");
    datafiles::estcompareoptions(path, table, first);
    EXPECT_EQ(first, "Standard");
    // B has no line end after it but still counts as a field; reading stops there and field 3
    // keeps the caller's value.
    EXPECT_EQ(table[1][2], "B");
    EXPECT_EQ(table[1][3], "caller");
}

TEST_F(ColumnLayouts, LayoutPathsFollowTheMode) {
    EXPECT_EQ(datafiles::jobcolumnlayoutpath(), "C:\\ZORVA97\\SYSTEM\\misc\\rmjob.dat");
    EXPECT_EQ(datafiles::releasecolumnlayoutpath(), "C:\\ZORVA97\\SYSTEM\\misc\\rmrel.dat");
    // Only this flag changes between the two job path calls, so the path must be worked out on
    // each call, not remembered from the first.
    state().core.modeestimating = true;
    EXPECT_EQ(datafiles::jobcolumnlayoutpath(), "C:\\ZORVA97\\SYSTEM\\misc\\rmejob.dat");
}

}  // namespace
