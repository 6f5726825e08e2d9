/*
 * Converts text between the Windows-1252 code page and UTF-8, and folds case and splits or joins
 * lines byte by byte. Both conversions pass through Unicode code points: codepoint and appendutf8
 * lead out of the code page, decodeone and bytefor lead back. They share the table kHigh, indexed
 * one way and searched the other, so one change to it serves both. Malformed UTF-8 gives '?' or
 * false, not an exception.
 */
#include "platform/files/textcodec.h"

#include <cstdint>

namespace platform {

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined and map to
// themselves.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a code point, or -1 when the code page has none.
int bytefor(char32_t cp) {
    // 0x80 to 0x9F must go through the table: U+0081 is found there, U+0080 is not and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Three bytes at most, enough for what codepoint gives; a code point above 0xFFFF must not come
// here. 0x20AC becomes E2 82 AC.
void appendutf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i]; returns its length, or 0 when
// the sequence is malformed (overlong, surrogate, truncated, out of range).
size_t decodeone(std::string_view text, size_t i, char32_t& cp) {
    auto b0 = static_cast<unsigned char>(text[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // min is the smallest code point that needs this length. C0 AF decodes to 0x2F, below
        // 0x80, and is refused at the end as overlong.
        len = 2, min = 0x80, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to text[i + len - 1].
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

char32_t codepoint(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

std::string utf8from1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendutf8(out, codepoint(static_cast<unsigned char>(c)));
    return out;
}

std::string cp1252fromutf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t len = decodeone(text, i, cp);
        if (len == 0) {
            out += '?';
            // Only one byte is skipped, so a good character right after a broken one survives: E2
            // 41 gives "?A".
            ++i;
            continue;
        }
        int b = bytefor(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += len;
    }
    return out;
}

bool isvalidutf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t len = decodeone(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

char upper1252(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // 0xF7 is the division sign; 32 less would make it the multiplication sign.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);  // s caron
        case 0x9C: return static_cast<char>(0x8C);  // oe
        case 0x9E: return static_cast<char>(0x8E);  // z caron
        case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
        default: return c;
    }
}

bool samefold1252(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different lengths cannot match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper1252(a[i]) != upper1252(b[i])) return false;
    return true;
}

std::vector<std::string> splitlines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF ends one line, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // A line end at the very end adds no empty line: "a\r\n" gives one line, empty text none.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// The last line gets its CR LF too; splitlines gives the same lines back if none holds a CR or LF.
std::string joinlines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace platform
