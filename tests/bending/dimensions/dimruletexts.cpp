/*
 * Builds the list of type texts that the chain tests loop over. Codes from the bend catalogue, the
 * plain numbers and the sequence rules merge in a sorted set, a fixed list of names joins them,
 * and each code is then spelled out in its variants. The order is the same on every run, which the
 * pinned tables rely on, as they hold one row a text.
 */
#include "bending/dimensions/dimruletexts.h"

#include <cctype>
#include <set>
#include <span>
#include <sstream>
#include <string_view>

#include "bending/catalogue/bendtypes.h"
#include "bending/sequences/sequencerules.h"

namespace dimruletesting {

std::set<std::string> ruletablecodes() {
    std::set<std::string> codes;
    for (std::string_view code : bending::listedbendcodes()) codes.emplace(code);
    for (int n = 1; n <= 99; ++n) codes.insert(std::to_string(n));
    for (std::span<const bending::SequenceRule> group : bending::sequencerulegroups()) {
        for (const bending::SequenceRule& rule : group) {
            // One rule's codes are a single text parted by blanks, so the stream yields them one
            // by one.
            std::istringstream in{std::string(rule.codes)};
            for (std::string code; in >> code;) codes.insert(code);
        }
    }
    return codes;
}

std::vector<std::string> chaintypetexts() {
    std::set<std::string> codes = ruletablecodes();
    // The codes the dimension rules name, in case a list above lacks one.
    std::istringstream named{std::string(
        "10C 12A 12C 13B 14X 22A 25B 26B 33A 33B 35A 35B 36B 3E 46B 46C 48A 48B 48C 4A 4C 5A 5B 6A 6B 6C 6D "
        "6E 6F 72A 74 74A 74B 74C 74D 74E 7A 7B 7C 7D 9A 9C 9D 9F 9FX CX H12 H13 H14 H15 H16 P RL RLX RLY RR RT "
        "S12 S16 S20 S21 S22 S23 S24 S25 S26 S27 S28 S29 S2B S2C S2D S30 S31 S32 S33 S34 S3B S5B S5C S9A S9B "
        "S9D S9E S9F S9G S9H S9J S9K S9L S9M S9N S9P S9Q S9S S9T S9U SP SPR SPS T1 T11 T12 T13 T14 T18 T1A T2 "
        "T21 T25 T26 T29 T35 T36 T37 T38 T39 T3C T3D T3E T3F T3J T3K T3L T3M T3N T3P T4 T40 T41 T43 T44 T45 "
        "T46 T47 T48 T4A T50 T51 T52 T53 T54 T56 T57 T58 T59 T60 T61 T62 T63 T64 T66 T67 T7 T7A T7B T7C T7D "
        "T7E T7F T7G T8 T87 T88 T89 T90 T91 T92 T93 T99 T9B TR1 TR2 3A 3B 3C 3D 3F S4A S4B S4C 37A 37B 37C")};
    for (std::string code; named >> code;) codes.insert(code);
    std::vector<std::string> texts;
    for (const std::string& code : codes) {
        texts.push_back(code);
        std::string lower = code;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A code without letters gives two texts, not three: "12" and " 12  ", but "3A", "3a" and
        // " 3A  ".
        if (lower != code) texts.push_back(lower);
        texts.push_back(" " + code + "  ");
    }
    // These go into the vector unmerged, so "12C" and "5B", named above, occur twice.
    for (const char* odd : {"", " ", "12C", "5B", "12c", "5b", "T7 A", "3A3A3A3A3A", "XYZ", "-3", "T", "9FXX"})
        texts.emplace_back(odd);
    // The explicit length keeps the null character, at which a plain literal would end.
    texts.push_back(std::string("3A\0", 3));
    texts.push_back(std::string("\0 7a", 4));
    return texts;
}

}  // namespace dimruletesting
