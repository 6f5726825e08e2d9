#pragma once
// The tag-length tables (the sums, the arc and the crank rules) name their
// codes comma-separated ("S24,S25"); a padded rule compares the code
// blank-padded to three characters, as the type field holds it, and its
// entries padded likewise ("T4" never reaches "T44"); the others compare
// the trimmed code. Walking a table from its top for every line is slow, so
// each table is indexed once: the index answers the rule the walk finds
// first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bending/catalogue/codelists.h"

namespace bending {

// One rule's codes, in table order.
struct Tagrulecodes {
    std::string_view codes;  // comma-separated
    bool padded = false;
};

class Tagruleindex {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    explicit Tagruleindex(const std::vector<Tagrulecodes>& rules) {
        for (std::size_t at = 0; at < rules.size(); ++at) {
            const std::string_view codes = rules[at].codes;
            std::size_t start = 0;
            while (start <= codes.size()) {
                std::size_t end = codes.find(',', start);
                if (end == std::string_view::npos) end = codes.size();
                std::string entry(codes.substr(start, end - start));
                if (rules[at].padded && entry.size() < 3) entry.resize(3, ' ');
                if (!entry.empty()) {
                    First& first = entry.size() <= 7 ? packed[packcode(entry)] : longer[entry];
                    std::size_t& slot = rules[at].padded ? first.padded : first.trimmed;
                    if (slot == none) slot = at;  // an earlier rule keeps the code
                }
                start = end + 1;
            }
        }
    }

    // The position of the first rule naming the code (`trimmed` compared by
    // the plain rules, `padded` by the padded ones), `none` when no rule does.
    std::size_t find(const std::string& trimmed, const std::string& padded) const {
        return std::min(entry(trimmed).trimmed, entry(padded).padded);
    }
    // The same for a table without padded rules.
    std::size_t find(const std::string& trimmed) const { return entry(trimmed).trimmed; }

private:
    struct First {
        std::size_t trimmed = none;
        std::size_t padded = none;
    };

    // Codes of up to seven characters are keyed packed (packcode).
    First entry(const std::string& code) const {
        if (code.size() <= 7) {
            const First* found = packed.find(packcode(code));
            return found ? *found : First{};
        }
        const auto it = longer.find(code);
        return it == longer.end() ? First{} : it->second;
    }

    Packedmap<First> packed;
    std::unordered_map<std::string, First> longer;
};

}  // namespace bending
