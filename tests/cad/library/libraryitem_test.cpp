// The library item's handle arithmetic and names: handles read as
// hexadecimal numbers (anything else is no handle), written upper case
// without leading zeros, paired old to new; the library mark's parts; the
// side files named from the drawing's path.
#include "cad/library/libraryitem.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(LibraryItem, HandlesReadAsHexadecimalNumbers) {
    const struct {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"2F4", 0x2F4},       {"2f4", 0x2F4},  {"  002F4 ", 0x2F4}, {"0", 0u},
        {"FFFFFFFF", 0xFFFFFFFFu}, {"", std::nullopt}, {"   ", std::nullopt}, {"G1", std::nullopt},
        {"2F 4", std::nullopt}, {"-1", std::nullopt}, {"100000000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cad::handlenumber(c.text), c.value);
    }
    EXPECT_EQ(cad::handletext(0), "0");
    EXPECT_EQ(cad::handletext(0x2F4), "2F4");
    EXPECT_EQ(cad::handletext(0xFFFFFFFFu), "FFFFFFFF");
}

TEST(LibraryItem, PairsMapOldHandlesToNewOnes) {
    cad::Handlepairs pairs;
    pairs.add(0x2F4, 0x1A0);
    pairs.add(0x2F5, 0xB);
    pairs.add(0x2F4, 0xC);  // a later pair of the same old handle is never reached
    EXPECT_EQ(pairs.map("2F4"), "1A0");
    EXPECT_EQ(pairs.map("002f5   "), "B");
    EXPECT_EQ(pairs.map("2F6"), "2F6");
    EXPECT_EQ(pairs.map("XYZ"), "XYZ");
    EXPECT_EQ(pairs.map(""), "");
}

TEST(LibraryItem, MarkParts) {
    std::string handle, title;
    ASSERT_TRUE(cad::readlibrarymark("HANDLE = 2F4 - LIB = FOOTING", handle, title));
    EXPECT_EQ(handle, "2F4");
    EXPECT_EQ(title, "FOOTING");
    ASSERT_TRUE(cad::readlibrarymark("HANDLE =  - LIB = X", handle, title));
    EXPECT_EQ(handle, "");
    for (const char* notamark : {"12", "HANDLE = 2F4", "LIB = X", ""}) EXPECT_FALSE(cad::readlibrarymark(notamark, handle, title)) << notamark;
}

TEST(LibraryItem, SideFilesBesideTheDrawing) {
    EXPECT_EQ(cad::libraryitemfile("C:\\LIB\\MYLIB.DXF", ".DET"), "C:\\LIB\\MYLIB.DET");
    EXPECT_EQ(cad::libraryitemfile("C:\\LIB\\MYLIB.dxf", ".DEC"), "C:\\LIB\\MYLIB.DEC");
    EXPECT_EQ(cad::libraryitemfile("MYLIB.DXF", ""), "MYLIB");
    EXPECT_EQ(cad::libraryitemfile("C:\\LIB.DXF\\MYLIB", ".DEE"), "C:\\LIB.DXF\\MYLIB.DEE");
}

}  // namespace
