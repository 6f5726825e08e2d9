#pragma once
// Reading a geometry string's 11-character leg records back in the tests:
// their letters, flags, angles and length digits.
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace geometrytest {

using Dims = std::vector<std::pair<std::string, int32_t>>;
using Texts = std::vector<std::string>;

// The legs, flags and angles of a geometry string's records.
struct Bends {
    std::string legs;
    std::string flags;
    Texts angles;
    bool operator==(const Bends&) const = default;
};

inline void PrintTo(const Bends& b, std::ostream* os) {
    *os << b.legs << " flags " << b.flags << " angles";
    for (const std::string& a : b.angles) *os << ' ' << a;
}

inline Bends recordsof(const std::string& records) {
    Bends b;
    for (std::size_t at = 0; at + 11 <= records.size() && records[at] != '<'; at += 11) {
        b.legs += records[at];
        b.flags += records.substr(at + 9, 1);
        b.angles.push_back(records.substr(at + 6, 3));
    }
    return b;
}

// The same without the last record's closing angle and flag.
inline Bends bendsof(const std::string& records) {
    Bends b = recordsof(records);
    if (!b.angles.empty()) {
        b.flags.pop_back();
        b.angles.pop_back();
    }
    return b;
}

// The length digits of the nth record of a letter, "none" without one.
inline std::string legdigits(const std::string& records, char letter, int nth = 1) {
    for (std::size_t at = 0; at + 11 <= records.size() && records[at] != '<'; at += 11)
        if (records[at] == letter && --nth == 0) return records.substr(at + 1, 5);
    return "none";
}

}  // namespace geometrytest
