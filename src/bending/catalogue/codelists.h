#pragma once
// Bend-type tables name their codes as one text of blank-separated codes
// ("T51 T63"), so that a row reads as the table it was written from.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace bending {

// Calls f with each code of the list, in order; f returns true to stop.
template <class F>
bool eachcode(std::string_view codes, F f) {
    std::size_t at = 0;
    while (at < codes.size()) {
        const std::size_t start = codes.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = codes.find(' ', start);
        if (end == std::string_view::npos) end = codes.size();
        if (f(codes.substr(start, end - start))) return true;
        at = end;
    }
    return false;
}

// True when `code` is one of the blank-separated codes; exact comparison,
// and an empty code is never named.
inline bool namedin(std::string_view codes, std::string_view code) {
    return eachcode(codes, [code](std::string_view name) { return name == code; });
}

// A code of up to seven characters as one integer, its length included so
// that "A" and "\0A" differ: a key compared and hashed at once.
inline uint64_t packcode(std::string_view code) {
    uint64_t v = 0;
    for (char c : code) v = (v << 8) | static_cast<unsigned char>(c);
    return (v << 4) | code.size();
}

// packcode of a code of one to seven capitals and digits, packed as it is
// checked; 0 for any other code.
inline uint64_t packplaincode(std::string_view code) {
    if (code.empty() || code.size() > 7) return 0;
    uint64_t v = 0;
    for (char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return 0;
        v = (v << 8) | static_cast<unsigned char>(c);
    }
    return (v << 4) | code.size();
}

// A table keyed by packed codes, for the indexes of the constant bend
// tables that every bar line asks: open addressing in a power-of-two table,
// so that a lookup is a multiply, a shift and a compare or two, with no
// division and no chain to follow. (V is not bool: vector<bool> has no V&.)
template <class V>
class Packedmap {
public:
    Packedmap() : keys(8, 0), values(8) {}

    // The value of the key, inserted as V() when the key is new.
    V& operator[](uint64_t key) {
        // 0 marks a free place; the empty code's key has a place of its own.
        if (key == 0) {
            haszero = true;
            return zerovalue;
        }
        std::size_t at = home(key);
        while (keys[at] != 0 && keys[at] != key) at = (at + 1) & mask();
        if (keys[at] == 0) {
            if (2 * (count + 1) > keys.size()) {
                grow();
                return (*this)[key];
            }
            keys[at] = key;
            ++count;
        }
        return values[at];
    }
    // Keeps the value a key already has, as unordered_map::emplace does.
    void emplace(uint64_t key, const V& value) {
        if (!find(key)) (*this)[key] = value;
    }
    const V* find(uint64_t key) const {
        if (key == 0) return haszero ? &zerovalue : nullptr;
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            if (keys[at] == key) return &values[at];
            if (keys[at] == 0) return nullptr;
        }
    }

private:
    std::size_t mask() const { return keys.size() - 1; }
    std::size_t home(uint64_t key) const {
        // Fibonacci hashing: the top bits of the product, as many as the table needs.
        const auto shift = static_cast<unsigned>(64 - std::countr_zero(keys.size()));
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask();
    }
    void grow() {
        std::vector<uint64_t> oldkeys(keys.size() * 2, 0);
        std::vector<V> oldvalues(keys.size() * 2);
        oldkeys.swap(keys);
        oldvalues.swap(values);
        count = 0;
        for (std::size_t i = 0; i < oldkeys.size(); ++i)
            if (oldkeys[i] != 0) (*this)[oldkeys[i]] = std::move(oldvalues[i]);
    }

    std::vector<uint64_t> keys;
    std::vector<V> values;
    std::size_t count = 0;
    bool haszero = false;
    V zerovalue{};
};

// A constant list of codes asked again and again ("is this type one of
// them?"): built once from the list text, and answered without scanning it.
// Codes of up to seven characters are packed into integers; a longer one
// is looked for in the list text.
class Codeset {
public:
    explicit Codeset(std::string_view codes, char separator = ' ') : list(codes), sep(separator) {
        std::size_t at = 0;
        while (at <= codes.size()) {
            std::size_t end = codes.find(separator, at);
            if (end == std::string_view::npos) end = codes.size();
            const std::string_view name = codes.substr(at, end - at);
            if (!name.empty()) {
                if (name.size() <= 7)
                    packed[packcode(name)] = 1;
                else
                    haslong = true;
            }
            at = end + 1;
        }
    }

    bool contains(std::string_view code) const {
        if (code.empty()) return false;
        if (code.size() > 7) return haslong && scan(code);
        return containspacked(packcode(code));
    }
    // The same for a code already packed (packcode).
    bool containspacked(uint64_t key) const { return packed.find(key) != nullptr; }

private:
    bool scan(std::string_view code) const {
        std::size_t at = 0;
        while (at <= list.size()) {
            std::size_t end = list.find(sep, at);
            if (end == std::string_view::npos) end = list.size();
            if (list.substr(at, end - at) == code) return true;
            at = end + 1;
        }
        return false;
    }

    std::string_view list;
    char sep;
    Packedmap<char> packed;
    bool haslong = false;
};

// An index of constant rows by the codes they name (the rows' `codes`
// member); a code named by several rows finds the first. The rows must
// outlive the index (they are the program's constant tables). Short codes
// are keyed packed, so a lookup hashes no text.
template <class Row>
class Codeindex {
public:
    template <class Rows>
    void add(const Rows& rows) {
        for (const Row& row : rows)
            eachcode(row.codes, [&](std::string_view name) {
                if (name.size() <= 7)
                    packed.emplace(packcode(name), &row);
                else
                    longer.emplace(name, &row);
                return false;
            });
    }
    // One code for a row that names more codes than it is taken for.
    void add(std::string_view code, const Row* row) {
        if (code.size() <= 7)
            packed.emplace(packcode(code), row);
        else
            longer.emplace(code, row);
    }
    // The first row naming the code, or null.
    const Row* find(std::string_view code) const {
        if (code.size() <= 7) {
            const Row* const* found = packed.find(packcode(code));
            return found ? *found : nullptr;
        }
        const auto found = longer.find(code);
        return found == longer.end() ? nullptr : found->second;
    }

private:
    Packedmap<const Row*> packed;
    std::unordered_map<std::string_view, const Row*> longer;
};

template <class Rows>
auto indexbycode(const Rows& rows) {
    Codeindex<std::remove_cvref_t<decltype(*std::begin(rows))>> index;
    index.add(rows);
    return index;
}

}  // namespace bending
