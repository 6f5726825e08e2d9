#pragma once
// Text and number helpers of the DXF reader.
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/files/textcodec.h"

namespace platform {
class Document;
}

namespace platform::dxfdetail {

// Reads a drawing from an open file, a window at a time; filebytes (its
// size, when known) sizes the tables. Errors as readdxf's.
std::unique_ptr<Document> readdxffile(int fd, std::size_t filebytes, const std::string& name);

inline constexpr double pi = std::numbers::pi;

inline std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// UTF-8 texts of newer drawings: Windows-1252 where it has the character,
// else \U+nnnn as CAD programs write it.
inline std::string from_utf8(std::string_view s) {
    std::string out;
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = u[i] < 0x80 ? 1 : (u[i] >> 5) == 6 ? 2 : (u[i] >> 4) == 14 ? 3 : (u[i] >> 3) == 30 ? 4 : 1;
        if (i + n > s.size()) n = 1;
        std::string_view ch = s.substr(i, n);
        if (n == 1) {
            out += ch;
        } else if (!isvalidutf8(ch)) {
            out += '?';
        } else {
            std::string c = cp1252fromutf8(ch);
            if (c != "?") {
                out += c;
            } else {
                char32_t cp = n == 2 ? ((u[i] & 0x1Fu) << 6) | (u[i + 1] & 0x3Fu)
                              : n == 3 ? ((u[i] & 0x0Fu) << 12) | ((u[i + 1] & 0x3Fu) << 6) | (u[i + 2] & 0x3Fu)
                                       : ((u[i] & 0x07u) << 18) | ((u[i + 1] & 0x3Fu) << 12) |
                                             ((u[i + 2] & 0x3Fu) << 6) | (u[i + 3] & 0x3Fu);
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
                out += buf;
            }
        }
        i += n;
    }
    return out;
}

inline std::string uncaret(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '^' && i + 1 < s.size()) {
            char c = s[i + 1];
            if (c == ' ') out += '^';
            else if (c >= '@' && c <= '_') out += static_cast<char>(c - 64);
            else {
                out += s[i];
                continue;
            }
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Degrees to radians, the inverse of the writer's radians * 180 / pi
// wherever one exists, so that an angle read and written again gives the
// same text.
inline double radiansof(double degrees) {
    const double r = degrees * pi / 180;
    if (r * 180 / pi == degrees) return r;
    double below = r, above = r;
    for (int i = 0; i < 4; ++i) {
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
        if (above * 180 / pi == degrees) return above;
        if (below * 180 / pi == degrees) return below;
    }
    return r;
}

}  // namespace platform::dxfdetail
