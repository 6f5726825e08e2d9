// What a save writes, the next open reads, and a drawing takes memory in
// proportion to its file: a save that would pass the reader's limit is
// refused before anything is written, a file whose reading would take more
// than memoryperbyte times its size is refused with a message, and the
// drawings that used to take far more (a multi-line text of paragraph
// breaks, a great many tiny entities) are measured against that bound.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "support/temproot.h"

using namespace platform;

namespace {

void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A foreign drawing of nothing but lines, each written as tersely as a
// reader takes it.
std::string terselines(int count) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        s += "0\nLINE\n8\n0\n10\n" + std::to_string(i % 97) + "\n20\n" + std::to_string(i % 89) + "\n11\n1\n21\n2\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A great many entities of a kind the engine keeps as read, each a few bytes.
std::string tinyunknowns(int count) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) s += "0\nZTINY\n8\n0\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// One multi-line text of nothing but paragraph breaks, in pieces of 250
// characters as CAD programs write long texts.
std::string paragraphbreaks(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\\P";
    text += "A";
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n";
    std::size_t at = 0;
    while (text.size() - at > 250) {
        s += "3\n" + text.substr(at, 250) + "\n";
        at += 250;
    }
    return s + "1\n" + text.substr(at) + "\n0\nENDSEC\n0\nEOF\n";
}

// Signed, so that a heap smaller than before reads as less, not as a wrap.
std::int64_t heapinuse() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

struct Limits {
    explicit Limits(const DrawingLimits& l) { setdrawinglimits(l); }
    ~Limits() { setdrawinglimits({}); }
};

std::vector<std::string> folder(const std::string& file) {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        names.push_back(f.path().filename().string());
    return names;
}

}  // namespace

// The foreign drawing is read, but saved it would be more than the reader
// takes: the save is refused with the size and the way on, the file left as
// it was and nothing else written beside it. Under the limit the save is
// written and opens again.
TEST(DxfBounds, ASaveTheReaderWouldRefuseIsNotWritten) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/TERSE.DXF");
    const std::string terse = terselines(20000);
    write(file, terse);
    const auto written = [&] {
        auto d = Document::open(file);
        return d->dxftext().size();
    }();
    std::printf("%zu terse lines: %zu bytes read, %zu written (%.1f times)\n", std::size_t{20000}, terse.size(), written,
                static_cast<double>(written) / static_cast<double>(terse.size()));
    ASSERT_GT(written, terse.size());
    {
        Limits l({static_cast<std::int64_t>(written) - 1, memoryperbyte, memorybase});
        auto d = Document::open(file);
        try {
            d->save();
            FAIL() << "a save past what the reader takes was written";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("The drawing " + file + " is not saved: it would be "), std::string::npos) << what;
            EXPECT_NE(what.find(", more than the " + megabytes(static_cast<std::int64_t>(written) - 1) +
                                " this program opens."),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find("the file is left as it was"), std::string::npos) << what;
        }
        // An export of all of it the same.
        SelectionSet& all = d->AddSelectionSet("ALL");
        all.Select(SelectionSet::All);
        try {
            d->Export(root.host("C/PART.DXF"), "DXF", all);
            FAIL() << "an export past what the reader takes was written";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("is not saved: it would be "), std::string::npos) << e.what();
        }
        EXPECT_TRUE(root.readfile("C/TERSE.DXF") == terse) << "the file was changed";
        EXPECT_EQ(folder(file), std::vector<std::string>{"TERSE.DXF"});
    }
    {
        Limits l({static_cast<std::int64_t>(written), memoryperbyte, memorybase});
        auto d = Document::open(file);
        d->save();
        EXPECT_EQ(root.readfile("C/TERSE.DXF").size(), written);
        EXPECT_EQ(Document::open(file)->entitycount(), std::size_t{20000});
    }
}

// A drawing whose reading takes more than the bound is refused, the bound
// and the way on said; the same file opens under the program's own bound.
TEST(DxfBounds, ADrawingPastTheMemoryBoundIsRefused) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/TINY.DXF");
    write(file, tinyunknowns(40000));
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    {
        Limits l({maxdrawingbytes, 2, 0});
        try {
            Document::open(file);
            FAIL() << "a drawing past the memory bound was read";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.number(), errOutOfMemory);
            EXPECT_NE(what.find("The drawing " + file + " cannot be read: it takes more than "), std::string::npos)
                << what;
            EXPECT_NE(what.find(" of memory, more than the " + megabytes(2 * size) +
                                " this program gives a drawing of " + megabytes(size) +
                                " (2 times its size and 0.0 MB more). Open it in the program that made it"),
                      std::string::npos)
                << what;
        }
    }
    EXPECT_EQ(Document::open(file)->entitycount(), std::size_t{40000});
}

// The drawings that took many times their size: measured with the bound
// alone (no allowance beyond memoryperbyte times the file), each read and
// laid out within it or refused with the message, never past it.
TEST(DxfBounds, MemoryStaysWithinTheBoundOfTheFilesSize) {
    testsupport::TempRoot root;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"one multi-line text of paragraph breaks", paragraphbreaks(400000)},
        {"tiny entities of a kind kept as read", tinyunknowns(60000)},
        {"tersely written lines", terselines(60000)},
    };
    Limits l({maxdrawingbytes, memoryperbyte, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root.host("C/BOUND.DXF");
        write(file, c.text);
        const auto size = static_cast<double>(c.text.size());
        const std::int64_t before = heapinuse();
        try {
            auto d = Document::open(file);
            // What the window builds for each: its lines laid out and its extents.
            std::vector<std::vector<MTextLine>> laid;
            Point3 lower, upper;
            for (Entity* e : d->modelspace()) {
                if (e->kind != EntityKind::MText) continue;
                laid.push_back(mtextlayout(*e, "txt"));
                e->GetBoundingBox(lower, upper);
            }
            const double ratio = static_cast<double>(heapinuse() - before) / size;
            std::printf("%s: %.1f MB of file, %.1f times its size in memory\n", c.name, size / 1048576, ratio);
            EXPECT_LE(ratio, static_cast<double>(memoryperbyte));
            if (!laid.empty()) {
                // The text's extent still runs from its first line to its last.
                const double pitch = 5.0 / 3;
                EXPECT_NEAR(upper.y - lower.y, 400000 * pitch + 1, 0.01);
                EXPECT_LE(laid.front().size(), std::size_t{3});
            }
        } catch (const Error& e) {
            std::printf("%s: %.1f MB of file, refused: %s\n", c.name, size / 1048576, e.what());
            EXPECT_NE(std::string(e.what()).find("this program gives a drawing of"), std::string::npos) << e.what();
        }
    }
}
