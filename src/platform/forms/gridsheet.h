#pragma once
// The grid's sheet: the cell texts and the properties set on cells, rows,
// columns and the sheet, shared by the files of the grid control.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/forms/ui.h"

namespace platform {

namespace gridsupport {

// A property as set on a cell, a row, a column or the sheet; seq orders
// the writes (0: never set), so the latest one that covers a cell wins.
template <class T>
struct Attr {
    T value{};
    uint64_t seq = 0;
};

struct Style {
    Attr<Color> back, fore, lockback, lockfore;
    Attr<bool> lock, bold;
    Attr<int> celltype, align, maxlen, decimals;
    Attr<std::string> combolist;
};

inline uint64_t key(int col, int row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(col);
}
inline int keyrow(uint64_t k) { return static_cast<int>(k >> 32); }
inline int keycol(uint64_t k) { return static_cast<int>(k & 0xFFFFFFFFu); }

constexpr int defaultmaxlen = 60;
constexpr int defaultdecimals = 2;
constexpr double defaultwidth = 8;
constexpr double defaultheaderwidth = 4;
constexpr int framebreadth = twipsperpixel;  // one pixel each side
constexpr int scrollbarbreadth = 16 * twipsperpixel;
constexpr int minrowheight = 285;            // a line of the original's rows
constexpr int cellmargins = 6 * twipsperpixel;  // three pixels each side of a cell's text

// "A" .. "Z", "AA" ...
inline std::string columnletters(int col) {
    std::string s;
    while (col > 0) {
        --col;
        s.insert(s.begin(), static_cast<char>('A' + col % 26));
        col /= 26;
    }
    return s;
}

inline std::vector<std::string> splittabs(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t tab = list.find('\t', start);
        if (tab == std::string::npos) tab = list.size();
        out.push_back(list.substr(start, tab - start));
        start = tab + 1;
    }
    return out;
}

// The shown text of a float cell: its number with the given decimals.
inline std::string floattext(const std::string& text, int decimals) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(' ');
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 14), v);
    std::string s = buf;
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0.00"
    return s;
}

}  // namespace gridsupport

using namespace gridsupport;

struct Grid::Sheet {
    int maxrows = 500;
    int maxcols = 500;
    uint64_t seq = 0;
    Style sheet;
    std::map<int, Style> rows, cols;
    std::unordered_map<uint64_t, Style> cells;
    std::unordered_map<uint64_t, std::string> texts;
    std::unordered_map<uint64_t, std::array<Grid::Side, 4>> borders;  // left, right, top, bottom
    std::map<int, std::string> colheaders, rowheaders;
    double width = defaultwidth;
    double headerwidth = defaultheaderwidth;
    std::map<int, double> widths;
    std::set<int> hidden;

    template <class T>
    const Attr<T>* latest(Attr<T> Style::*m, int col, int row) const {
        const Attr<T>* best = &(sheet.*m);
        auto take = [&](const Attr<T>& a) {
            if (a.seq > best->seq) best = &a;
        };
        if (col >= 1)
            if (auto it = cols.find(col); it != cols.end()) take(it->second.*m);
        if (row >= 1)
            if (auto it = rows.find(row); it != rows.end()) take(it->second.*m);
        if (col >= 1 && row >= 1)
            if (auto it = cells.find(key(col, row)); it != cells.end()) take(it->second.*m);
        return best;
    }
    template <class T>
    T get(Attr<T> Style::*m, int col, int row, const T& fallback) const {
        const Attr<T>* a = latest(m, col, row);
        return a->seq ? a->value : fallback;
    }
    bool isset(Attr<Color> Style::*m, int col, int row) const { return latest(m, col, row)->seq != 0; }

    // Writes a property over a range: the sheet, whole columns, whole
    // rows or single cells.
    template <class T>
    void set(const Grid::Range& r, Attr<T> Style::*m, const T& value) {
        Attr<T> a{value, ++seq};
        if (r.allcols && r.allrows) {
            sheet.*m = a;
        } else if (r.allrows) {
            for (int c = std::max(1, r.c1); c <= std::min(r.c2, maxcols); ++c) cols[c].*m = a;
        } else if (r.allcols) {
            for (int row = std::max(1, r.r1); row <= std::min(r.r2, maxrows); ++row) rows[row].*m = a;
        } else {
            for (int row = std::max(1, r.r1); row <= std::min(r.r2, maxrows); ++row)
                for (int c = std::max(1, r.c1); c <= std::min(r.c2, maxcols); ++c) cells[key(c, row)].*m = a;
        }
    }

    // Drops what lies beyond the sheet's rows and columns.
    template <class Map>
    void trim(Map& map) {
        for (auto it = map.begin(); it != map.end();) {
            int r = keyrow(it->first), c = keycol(it->first);
            if (r > maxrows || c > maxcols)
                it = map.erase(it);
            else
                ++it;
        }
    }
};

constexpr unsigned bit(Aspect a) { return 1u << static_cast<unsigned>(a); }

}  // namespace platform
