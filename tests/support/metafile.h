#pragma once
// A small Windows metafile written byte by byte (placeable header, a red
// pen, a rectangle and a diagonal), for the picture boxes and printouts
// to load without a picture file of the program's own.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace testsupport {

inline std::string smallmetafile() {
    std::string out;
    auto word = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto dword = [&](uint32_t v) {
        word(static_cast<int>(v & 0xFFFF));
        word(static_cast<int>(v >> 16));
    };
    // Placeable header: key, handle, bounds 0,0-1000,370, 1440 units an inch.
    const int placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 370, 1440, 0, 0};
    int checksum = 0;
    for (int w : placeable) {
        word(w);
        checksum ^= w;
    }
    word(checksum);
    // Records: size in words, function, parameters.
    std::string records;
    auto record = [&](int function, std::initializer_list<int> params) {
        std::string saved;
        saved.swap(out);
        dword(static_cast<uint32_t>(3 + params.size()));
        word(function);
        for (int p : params) word(p);
        records += out;
        out.swap(saved);
    };
    record(0x020B, {0, 0});                         // window origin
    record(0x020C, {370, 1000});                    // window extent
    record(0x02FA, {0, 20, 0, 0x00FF, 0});          // a solid red pen 20 wide
    record(0x012D, {0});                            // select it
    record(0x041B, {360, 990, 10, 10});             // rectangle
    record(0x0214, {10, 10});                       // move to
    record(0x0213, {360, 990});                     // line to
    record(0x0000, {});                             // end
    // Standard header: type, header size, version, size in words, objects,
    // largest record, unused.
    word(1);
    word(9);
    word(0x0300);
    dword(static_cast<uint32_t>(9 + records.size() / 2));
    word(1);
    dword(8);
    word(0);
    out += records;
    return out;
}

}  // namespace testsupport
