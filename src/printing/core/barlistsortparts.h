#pragma once
// What the passes of the bar-list sort share: key texts packed into
// numbers, the size ranks and the key maker of the key pass, and the
// merged lines that merging gives to the writing out. Only the sort's own
// files include it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "app/state/state.h"
#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/marks.h"
#include "functioncodes/engine/functionlines.h"
#include "printing/core/barlistsort.h"
#include "tools/fields/ffields.h"

namespace printing::sortparts {

using datafiles::Barline;

inline bool isdigit09(char c) { return c >= '0' && c <= '9'; }

// Trimmed, left-justified and blank-filled (or cut) to the width.
inline std::string keytext(const std::string& value, std::size_t width) {
    std::string t = app::trimnulls(value);
    t.resize(width, ' ');
    return t;
}

// The bytes of a key text, first byte highest: numbers of texts of one
// width compare as the texts do.
inline uint64_t packtext(const std::string& text) {
    uint64_t v = 0;
    for (char c : text) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

// Appends keytext(value, width)'s bytes to a packed number without making
// the text.
inline uint64_t packfield(uint64_t v, std::string_view value, std::size_t width) {
    const std::string_view t = app::trimmedinline(value);
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | (i < t.size() ? static_cast<unsigned char>(t[i]) : ' ');
    return v;
}

// A field of plain text: no nulls, and no blanks before its text unless it
// is all blanks. Trimmed and filled to a width, such a field keeps its
// bytes, blanks added after (or cut).
template <std::size_t N>
inline bool plainfield(const std::array<char, N>& bytes) {
    bool nonull = true, allblank = true;
    for (char c : bytes) {
        nonull &= c != '\0';
        allblank &= c == ' ';
    }
    return nonull && (bytes[0] != ' ' || allblank);
}

// packfield of a field, read as it lies where it is plain.
template <std::size_t N>
inline uint64_t packfixed(uint64_t v, const datafiles::FixedText<N>& field, std::size_t width) {
    if (!plainfield(field.bytes)) return packfield(v, field.view(), width);
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | (i < N ? static_cast<unsigned char>(field.bytes[i]) : ' ');
    return v;
}

// app::isblank, answered here for a field of blanks or one with text.
inline bool blankfield(std::string_view field) {
    bool blanks = true, padding = true;
    for (char c : field) {
        blanks &= c == ' ';
        padding &= c == ' ' || c == '\0';
    }
    if (blanks) return true;
    return padding && app::isblank(field);
}

// A size's rank apart from the line's position, which an "ACC" size or one
// only in the materials list takes off.
struct Sizerank {
    int32_t rank = 0;
    bool byposition = false;
    bool known = false;  // in the material table or the materials list
    // What the line tests ask of the size: a rebar entry (any case), an
    // accessory and a mesh entry; accname: the size is "ACC", which makes
    // any line but a function line an accessory line.
    bool rebar = false, accessory = false, mesh = false, accname = false;
};

Sizerank sizerank(const std::string& size);


inline int32_t rankat(const Sizerank& r, int32_t position) { return r.byposition ? r.rank - position : r.rank; }

// The size ranks of one sort by the size field as stored: a list holds few
// sizes, and each is looked up in the tables once.
class Sizeranks {
public:
    Sizerank of(const datafiles::FixedText<12>& size) {
        // Lines of one size tend to follow each other: the last size found
        // is tried first. The bytes are compared as two numbers.
        uint64_t head;
        uint32_t tail;
        std::memcpy(&head, size.bytes.data(), 8);
        std::memcpy(&tail, size.bytes.data() + 8, 4);
        if (last_ < known_.size() && known_[last_].head == head && known_[last_].tail == tail) return known_[last_].rank;
        for (std::size_t k = 0; k < known_.size(); ++k)
            if (known_[k].head == head && known_[k].tail == tail) {
                last_ = k;
                return known_[k].rank;
            }
        Sizerank r = sizerank(size.raw());
        r.rebar = app::isrebarsizename(size.text());
        r.accessory = bending::isaccessorysize(size.text());
        r.mesh = app::ismeshsize(size.raw());
        // As isaccsizeline reads the size: trimmed twice, any case.
        r.accname = app::samecaseless(app::trimmedview(app::trimmedview(size.view())), "ACC");
        if (known_.size() < 64) known_.push_back({head, tail, r});
        return r;
    }

private:
    struct Known {
        uint64_t head;
        uint32_t tail;
        Sizerank rank;
    };
    std::vector<Known> known_;
    std::size_t last_ = 0;
};


// The second pass's mark key of an all-numeric list: the mark's value,
// filled with zeros to eight characters (7 and 007 both give 00000007).
std::string numericmarkkey(const std::string& mark);
// A blank mark or a number without "D", "E" or "-" (those read as
// exponents or signs).
bool marksuitsnumeric(const std::string& mark);

// Makes the keys of one pass line by line, with the options as they stand
// when it is made.
class Keymaker {
public:
    Keymaker(int pass, bool allnumeric) : pass_(pass), allnumeric_(allnumeric) {
        const app::SettingsState& o = app::state().settings;
        dot_ = o.sortopt05;
        cad_ = app::state().core.cadedition;
        bycut_ = o.sortopt12;
        accessoryorder_ = o.sortopt01 != o.sortopt13 ? -2 : 2;
        blanklfe_ = packtext(keytext("", 2) + keytext("", 4) + keytext("", 2));
    }
    // What of a line's key its position and the accessory order decide:
    // the size ranks by position, the line is an accessory or mesh line.
    static constexpr uint8_t byposition = 1, accessoryormesh = 2;

    // The key of line l at position i; size, when given, is what sizes
    // gives for its size; traits, when given, takes what again needs.
    Sortkey operator()(const Barline& l, std::size_t i, const Sizerank* size = nullptr, uint8_t* traits = nullptr) {
        Sortkey k;
        k.lineindex = static_cast<int32_t>(i);
        k.varygroup = l.varygroup;
        if (traits) *traits = 0;
        // Only the DOT and all-numeric marks are made as texts; the rest
        // is read from the line's fields where they lie.
        std::string made;
        std::string_view mark;
        if (dot_) {
            made = dotmarkkey(l.mark);
            mark = made;
            k.labfep = blanklfe_;
        } else {
            k.sortlength = linesortlength(l, bycut_);
            const Sizerank r = size ? *size : sizes_.of(l.szgr);
            k.sizekey = rankat(r, static_cast<int32_t>(i));
            k.bentorder = blankfield(l.typ.view()) ? 0 : 1;  // linehasbend
            // isaccessorymaterial and ismeshline with the size's part known
            // (a mesh line is one of a mesh size or of the code MESH).
            const bool other = r.accessory || (r.accname && !functioncodes::isfunctionline(l)) || r.mesh ||
                               l.code.view() == "MESH";
            if (other) k.bentorder = accessoryorder_;
            if (traits) *traits = static_cast<uint8_t>((r.byposition ? byposition : 0) | (other ? accessoryormesh : 0));
            const uint64_t lab = packfixed(0, l.lab, 2);
            // Outside the CAD edition the F field is the fab code as stored.
            k.labfep = packfixed(cad_ ? packfield(lab, std::string_view(), 4) : packfixed(lab, l.fab, 4), l.ep, 2);
            mark = l.mark.view();
            if (pass_ == 2 && allnumeric_ && !l.mark.isblank()) {
                made = numericmarkkey(l.mark.raw());
                mark = made;
            }
        }
        // keytext(mark, 8), in place.
        std::array<char, 8> key;
        const std::string_view t = app::trimmedinline(mark);
        for (std::size_t c = 0; c < key.size(); ++c) key[c] = c < t.size() ? t[c] : ' ';
        const std::string_view markkey(key.data(), key.size());
        k.markkey = 0;
        bool dash = false, null = false;
        for (char c : key) {
            k.markkey = (k.markkey << 8) | static_cast<unsigned char>(c);
            dash |= c == '-';
            null |= c == '\0';
        }
        k.blankmark = blankfield(markkey);
        // marksortkey changes only a mark with a dash; else it is the key
        // trimmed and filled again, which leaves a key without nulls as
        // it is.
        if (dash) k.marksort = packtext(bending::marksortkey(std::string(markkey)));
        else k.marksort = null ? packfield(0, markkey, 8) : k.markkey;
        return k;
    }

    // The key this maker gives a line at position i, from the key made for
    // it at position from by a maker of the first pass (with the traits it
    // gave): the same but for the position, what the position ranks and the
    // accessory order, which the presets may have changed. Not for the
    // second pass of all-numeric marks, whose mark keys differ.
    Sortkey again(Sortkey k, std::size_t from, std::size_t i, uint8_t traits) const {
        k.lineindex = static_cast<int32_t>(i);
        if (traits & byposition) k.sizekey += static_cast<int32_t>(from) - static_cast<int32_t>(i);
        if (traits & accessoryormesh) k.bentorder = accessoryorder_;
        return k;
    }

private:
    int pass_;
    bool allnumeric_, dot_ = false, cad_ = false, bycut_ = false;
    int16_t accessoryorder_ = 2;
    uint64_t blanklfe_ = 0;
    Sizeranks sizes_;
};

// Asks the processor for a line some steps before it is read: lines taken
// in key order are scattered over a long list, and each read would
// otherwise wait on memory.
constexpr std::size_t readahead = 8;
inline void prefetchline(const Barline& line, std::size_t bytes = sizeof(Barline)) {
    const char* p = reinterpret_cast<const char*>(&line);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
    __builtin_prefetch(p + bytes - 1);
}
// The fields merging compares and the keys read lie at the start of a line.
constexpr std::size_t comparedbytes = offsetof(Barline, varygroup) + sizeof(Barline::varygroup);

// Largest quantity one accumulated line may hold.
constexpr int64_t maxmergedqty = 99999;

// Whether line b merges into line a, whose vary group is now agroup.
bool mergeable(const Barline& a, int32_t agroup, const Barline& b);
// A's data is the fuller: it carries the merged line.
bool carriesdata(const Barline& a, const Barline& b);

// One line of the accumulated list: the line that carries its data and
// what merging gave it. Lines are numbered by their keys' places.
struct Mergedline {
    static constexpr uint32_t nocomment = 0xffffffffu;
    uint32_t from = 0;         // the line carried
    uint32_t commentfrom = 0;  // the line whose comment it keeps, or nocomment
    int32_t qty = 0;
    int32_t varygroup = 0;
};

// Merges runs of identical lines in key order into out; line(i) is the
// line at i and quantity(i) the quantity the sort gives it; pushed(merged,
// at, key) sees each merged line as it is finished, with the key of the
// line it carries. Lines are only read here:
// each merged line is written out once, by the caller, at its final place.
template <class LineAt, class Quantity, class Pushed>
void accumulate(const std::vector<Sortkey>& keys, const LineAt& line, const Quantity& quantity,
                std::vector<Mergedline>& out, const Pushed& pushed) {
    const std::size_t n = keys.empty() ? 0 : keys.size() - 1;
    const auto at = [&keys](std::size_t j) { return static_cast<uint32_t>(keys[j].lineindex); };
    const auto lay = [&](uint32_t i) { out.push_back({i, i, quantity(i), line(i).varygroup}); };
    out.assign(1, Mergedline{});
    out.reserve(n + 1);
    if (n == 0) return;
    bool commentsdiffer = false;
    std::size_t carriedkey = 1;  // the key of the line a carries
    lay(at(1));
    for (std::size_t j = 1; j <= n; ++j) {
        if (j + readahead <= n) prefetchline(line(at(j + readahead)), comparedbytes);
        Mergedline& a = out.back();
        if (j < n) {
            const uint32_t next = at(j + 1);
            const Barline& carried = line(a.from);
            const Barline& b = line(next);
            const int64_t sum = static_cast<int64_t>(a.qty) + quantity(next);
            // A merged count must still fit the five places of a quantity.
            if (mergeable(carried, a.varygroup, b) && sum <= maxmergedqty && sum >= -maxmergedqty) {
                int32_t group = b.varygroup;
                if (a.varygroup != 0 && b.varygroup != 0) a.varygroup = group = std::max(a.varygroup, b.varygroup);
                const auto& acomment = line(a.commentfrom).comment;
                const bool ablank = blankfield(acomment.view()), bblank = blankfield(b.comment.view());
                if (!ablank && !bblank && !app::sametext(acomment, b.comment)) commentsdiffer = true;
                const uint32_t comment = bblank && !ablank ? a.commentfrom : next;
                if (ablank && !bblank) a.commentfrom = next;
                a.qty = static_cast<int32_t>(sum);
                // The fuller line carries on; else the next one does.
                if (!carriesdata(carried, b)) {
                    carriedkey = j + 1;
                    a.from = next;
                    a.varygroup = group;
                    a.commentfrom = comment;
                }
                continue;
            }
        }
        if (commentsdiffer) {
            a.commentfrom = Mergedline::nocomment;
            commentsdiffer = false;
        }
        pushed(a, out.size() - 1, keys[carriedkey]);
        if (j < n) {
            carriedkey = j + 1;
            lay(at(j + 1));
        }
    }
}

using Comment = decltype(Barline::comment);

// Gives the carried line, already in place, what merging gave it: its
// comment is comment (none for nocomment); withpieces when the sort counts
// pieces (each line then once, in place of its REQ and TIMES).
void finishmerged(const Mergedline& m, bool withpieces, const Comment* comment, Barline& into);

// Writes a merged line out: the carried line with what merging gave it.
template <class LineAt>
void writemerged(const Mergedline& m, const LineAt& line, bool withpieces, Barline& into) {
    into = line(m.from);
    finishmerged(m, withpieces, m.commentfrom == Mergedline::nocomment ? nullptr : &line(m.commentfrom).comment, into);
}


// Lines of one size and bent state keep the lines of one vary group
// together, in the order of each group's first line.
std::vector<Barline> regroupvary(const std::vector<Barline>& lines);

// Moves lines[from[i]] to lines[i] for i from 1 to m, each line once and in
// place; no two places take the same line, and a line no place takes is
// dropped. The moves follow chains from the places whose own line no
// place takes, then the cycles left, for each of which one line waits
// aside. A long list is read in an order the processor cannot guess, so
// the moves are planned first and each line is asked for ahead.
class Inplacemoves {
public:
    void operator()(std::vector<Barline>& lines, const std::vector<uint32_t>& from, std::size_t m) {
        taken_.assign(lines.size(), 0);
        for (std::size_t i = 1; i <= m; ++i) taken_[from[i]] = static_cast<uint32_t>(i);
        done_.assign(m + 1, 0);
        plan_.clear();
        for (std::size_t start = 1; start <= m; ++start) {
            if (taken_[start] != 0 || done_[start]) continue;
            for (std::size_t at = start;;) {
                const uint32_t source = from[at];
                plan_.push_back({static_cast<uint32_t>(at), source, Move::plain});
                done_[at] = 1;
                if (source > m || done_[source]) break;
                at = source;
            }
        }
        for (std::size_t start = 1; start <= m; ++start) {
            if (done_[start]) continue;
            done_[start] = 1;
            if (from[start] == start) continue;
            plan_.push_back({static_cast<uint32_t>(start), from[start], Move::aside});
            for (std::size_t at = from[start]; at != start; at = from[at]) {
                done_[at] = 1;
                plan_.push_back(from[at] == start ? Move{static_cast<uint32_t>(at), 0, Move::back}
                                                  : Move{static_cast<uint32_t>(at), from[at], Move::plain});
            }
        }
        Barline waiting;
        for (std::size_t t = 0; t < plan_.size(); ++t) {
            if (t + readahead < plan_.size() && plan_[t + readahead].kind != Move::back)
                prefetchline(lines[plan_[t + readahead].source]);
            const Move& move = plan_[t];
            if (move.kind == Move::aside) waiting = lines[move.to];
            lines[move.to] = move.kind == Move::back ? waiting : lines[move.source];
        }
    }

private:
    struct Move {
        enum Kind : uint8_t { plain, aside, back };
        uint32_t to, source;
        Kind kind;
    };
    std::vector<uint32_t> taken_;
    std::vector<uint8_t> done_;
    std::vector<Move> plan_;
};

}  // namespace printing::sortparts
