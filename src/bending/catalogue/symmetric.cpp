/*
 * Fills one dimension of a bar line from its twin, as a constant table of types and letter pairs
 * directs. The type text is trimmed and capitalised, type 25 first settles its H and K, and then
 * the first row naming the type decides the answer. Only the line passed in is changed.
 */
#include "bending/catalogue/symmetric.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"

namespace bending {

namespace {

constexpr Symmetricrow rows[] = {
    {"17 20", "DB"},
    {"3 4 4B", "CE EC"},
    {"S1 S2 S2A S3 S3B S4 S5 S6 S7 S7A S7B S8 S9 S10 T37", "DB BD"},
    {"T1 T1A T1B T2 T6", "DB BD CE EC"},
    {"25 26*", "BF FB CE EC"},
};

bool namedin(std::string_view codes, std::string_view code) {
    std::size_t start = 0;
    while (start < codes.size()) {
        std::size_t end = codes.find(' ', start);
        if (end == std::string_view::npos) end = codes.size();
        const std::string_view name = codes.substr(start, end - start);
        // A starred name matches by prefix: "26*" takes 26 and 26A alike.
        if (name.ends_with('*') ? code.starts_with(name.substr(0, name.size() - 1)) : name == code)
            return true;
        start = end + 1;
    }
    return false;
}

bool fits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool copysymmetricdim(int32_t slot, datafiles::Barline& line) {
    constexpr int H = 10, K = 11;
    const std::string type = app::uppercase(app::trimnulls(line.typ.raw()));
    auto& dim = line.dim;
    if (type == "25") {
        // A value too large to double or halve is left as it is.
        if (slot == H && dim[H] == 0 && fits(int64_t{dim[K]} * 2)) dim[H] = dim[K] * 2;
        if (slot == K && dim[K] == 0) dim[K] = static_cast<int32_t>(app::roundhalfeven(dim[H] / 2.0));
    }
    for (const Symmetricrow& row : rows) {
        if (!namedin(row.codes, type)) continue;
        // Pairs start three characters apart: in "DB BD", i = 0 fills D from B and i = 3 fills B
        // from D.
        for (std::size_t i = 0; i + 1 < row.pairs.size(); i += 3) {
            const int32_t filled = dimletterindex(std::string(1, row.pairs[i]));
            if (filled != slot) continue;
            dim[slot] = dim[dimletterindex(std::string(1, row.pairs[i + 1]))];
            return true;
        }
        // A named type without a pair for this slot, such as 25 with H, reports no copy.
        return false;
    }
    return false;
}

std::span<const Symmetricrow> symmetricrows() { return rows; }

}  // namespace bending
