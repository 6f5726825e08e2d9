#pragma once
// Drawings of a great many entities, as DXF text: what fills the drawing
// window's memory fastest for a file's size.
#include <cstdio>
#include <string>

namespace testsupport {

// Circles about one centre as another program writes them: each with its
// handle and its centre's height, some 45 bytes a circle.
inline std::string handledcircles(int count) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    char handle[16];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
        s += std::string("0\nCIRCLE\n5\n") + handle + "\n8\n0\n10\n0\n20\n0\n30\n0\n40\n" + std::to_string(i) + "\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Short lines in rows of a thousand, tersely written: the most the window
// keeps for a file's size.
inline std::string shortlines(int count) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(i % 1000), y = std::to_string(i / 1000);
        s += "0\nLINE\n8\n0\n10\n" + x + "\n20\n" + y + "\n11\n" + x + ".5\n21\n" + y + "\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace testsupport
