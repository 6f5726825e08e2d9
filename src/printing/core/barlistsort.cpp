#include "printing/core/barlistsort.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/marks.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/sortoptions.h"
#include "tools/ffields.h"

namespace printing {

namespace {

using datafiles::Barline;

bool isdigit09(char c) { return c >= '0' && c <= '9'; }

// Trimmed, left-justified and blank-filled (or cut) to the width.
std::string keytext(const std::string& value, std::size_t width) {
    std::string t = app::trimnulls(value);
    t.resize(width, ' ');
    return t;
}

// The bytes of a key text, first byte highest: numbers of texts of one
// width compare as the texts do.
uint64_t packtext(const std::string& text) {
    uint64_t v = 0;
    for (char c : text) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

// Appends keytext(value, width)'s bytes to a packed number without making
// the text.
uint64_t packfield(uint64_t v, std::string_view value, std::size_t width) {
    const std::string_view t = app::trimmedview(value);
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | (i < t.size() ? static_cast<unsigned char>(t[i]) : ' ');
    return v;
}

// The grouping order: mark ascending; then size, length, size group,
// function field and coating descending. Equal keys are in order.
template <class Key>
bool groupinginorder(const Key& f, const Key& s) {
    if (f.markkey != s.markkey) return f.markkey < s.markkey;
    if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    if (f.sortlength != s.sortlength) return f.sortlength > s.sortlength;
    return f.labfep >= s.labfep;
}

// The options the final order reads, taken once per sort.
struct FinalOptions {
    bool markedfirst, bysizelength, bentfirst, straightfirst, straightinsize, varygroups, bymark;
};

bool finalinorder(const Sortkey& f, const Sortkey& s, const FinalOptions& o) {
    if (o.markedfirst && f.blankmark != s.blankmark) return s.blankmark;
    if (o.bysizelength) {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
        return f.sortlength > s.sortlength;
    }
    if (o.bentfirst) {
        if (f.bentorder != s.bentorder) return f.bentorder > s.bentorder;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    } else if (o.straightfirst) {
        if (f.bentorder != s.bentorder) return s.bentorder > f.bentorder;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    } else {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
        if (f.bentorder != s.bentorder)
            return o.straightinsize ? s.bentorder > f.bentorder : f.bentorder > s.bentorder;
    }
    if (o.varygroups) {
        const int32_t fg = f.varygroup, sg = s.varygroup;
        if (fg == 0 && sg > 0) return true;
        if (fg != 0 && sg == 0) return false;
        if (fg != 0 && sg != 0) return f.lineindex <= s.lineindex;
    }
    if (o.bymark && (!f.blankmark || !s.blankmark)) return f.marksort <= s.marksort;
    return f.sortlength > s.sortlength;
}

// Shell's sort with gaps n/2 down to 1: each key sinks along its gap's
// chain while the key before it is out of order with it. Keys that tie
// keep the places this sequence gives them; the reports rely on that.
template <class Key, class InOrder>
void shellsort(Key* k, int64_t n, InOrder inorder) {
    for (int64_t gap = n / 2; gap > 0; gap /= 2) {
        for (int64_t i = 1 + gap; i <= n; ++i) {
            if (inorder(k[i - gap], k[i])) continue;
            const Key moving = k[i];
            int64_t j = i;
            do {
                k[j] = k[j - gap];
                j -= gap;
            } while (j - gap >= 1 && !inorder(k[j - gap], moving));
            k[j] = moving;
        }
    }
}

// The same sort over small numbers in place of the wide keys. Each order
// here ranks the keys (rank first), and keys of one rank are either all in
// order with each other or all out of order. So each key becomes twice its
// rank, plus one when its rank's ties are in order, above its place in 32
// bits: comparing two such numbers answers as comparing the keys would, so
// the same steps give the same permutation, with far cheaper moves. The
// ranks come from one comparison sort of the keys.
// The parts of a key the grouping order reads, for ranking.
struct Groupkey {
    uint64_t markkey, labfep;
    int32_t sizekey, sortlength;
};

// project(key) gives what the order reads (Compact), inorder compares it.
template <class Compact, class Project, class InOrder>
void shellsortbyrank(std::vector<Sortkey>& keys, Project project, InOrder inorder) {
    const std::size_t n = keys.size() - 1;
    struct Placed {
        Compact key;
        uint32_t at;
    };
    // Kept from sort to sort: a long list then faults no fresh memory in.
    static thread_local std::vector<Placed> byrank;
    static thread_local std::vector<uint64_t> coded;
    static thread_local std::vector<Sortkey> sorted;
    byrank.clear();
    byrank.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) byrank.push_back({project(keys[i]), static_cast<uint32_t>(i)});
    const auto before = [&inorder](const Compact& a, const Compact& b) { return inorder(a, b) && !inorder(b, a); };
    std::sort(byrank.begin(), byrank.end(), [&before](const Placed& a, const Placed& b) { return before(a.key, b.key); });
    sorted.resize(n + 1);
    sorted[0] = Sortkey{};
    coded.resize(n + 1);
    uint64_t rank = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && before(byrank[i - 1].key, byrank[i].key)) ++rank;
        const uint64_t tiesinorder = inorder(byrank[i].key, byrank[i].key) ? 1 : 0;
        coded[byrank[i].at] = ((2 * rank + tiesinorder) << 32) | byrank[i].at;
    }
    if (n > 0 && rank == n - 1) {
        // No two keys tie: every sort gives this one order, the Shell
        // sort's included.
        for (std::size_t i = 0; i < n; ++i) sorted[i + 1] = keys[byrank[i].at];
        keys.swap(sorted);
        return;
    }
    // Twice the rank plus the tie flag: a key is in order before another of
    // a higher rank, or of its own rank when that rank's ties are in order.
    shellsort(coded.data(), static_cast<int64_t>(n), [](uint64_t a, uint64_t b) {
        const uint64_t rb = b >> 32;
        return (a >> 32) < rb + (rb & 1);
    });
    for (std::size_t i = 1; i <= n; ++i) sorted[i] = keys[coded[i] & 0xffffffffu];
    keys.swap(sorted);
}

// Whether the final order ranks these keys: it does unless vary groups
// count and a group number is below zero (a line of no group then neither
// leads nor follows it), or the marks count and a blank mark's sort key is
// not the one all blank marks share and no other mark has.
bool finalorderranks(const std::vector<Sortkey>& keys, const FinalOptions& o) {
    if (o.varygroups)
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i].varygroup < 0) return false;
    if (o.bymark) {
        const uint64_t blank = packtext(std::string(8, ' '));
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i].blankmark != (keys[i].marksort == blank)) return false;
    }
    return true;
}

// The second pass's mark key of an all-numeric list: the mark's value,
// filled with zeros to eight characters (7 and 007 both give 00000007).
std::string numericmarkkey(const std::string& mark) {
    std::string number = app::trimnulls(app::strnumber(app::val(app::uppercase(app::trimnulls(mark)))));
    if (number.size() < 8) number.insert(0, 8 - number.size(), '0');
    return number;
}

// A blank mark or a number without "D", "E" or "-" (those read as
// exponents or signs).
bool marksuitsnumeric(const std::string& mark) {
    const std::string m = app::uppercase(app::trimnulls(mark));
    if (m.find_first_of("DE-") != std::string::npos) return false;
    return m.empty() || app::isnumeric(app::Variant(m));
}

bool samebytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '\0' ? ' ' : a[i];
        const char y = b[i] == '\0' ? ' ' : b[i];
        if (x != y) return false;
    }
    return true;
}

// Fields alike as stored are the same text; else they are compared as
// texts (trimmed, any case).
template <std::size_t N>
bool samefield(const datafiles::FixedText<N>& a, const datafiles::FixedText<N>& b) {
    return a.bytes == b.bytes || app::sametext(a, b);
}

bool mergeable(const Barline& a, const Barline& b) {
    const app::SettingsState& o = app::state().settings;
    if ((a.varygroup != 0 || b.varygroup != 0) && o.sortopt08 && a.varygroup != b.varygroup) return false;
    if (app::sametext(a.szgr, "ACC")) return false;
    if (!samefield(a.szgr, b.szgr)) return false;
    if (!app::state().core.cadedition && !app::sametext(tools::getffield(a), tools::getffield(b))) return false;
    if (!samefield(a.lab, b.lab) || !samefield(a.ep, b.ep)) return false;
    const int32_t la = linesortlength(a), lb = linesortlength(b);
    if (la != lb && la != 0 && lb != 0) return false;
    if (la != lb && a.mark.isblank() && b.mark.isblank()) return false;
    if (!samefield(a.mark, b.mark)) return false;
    for (std::size_t i = 1; i <= 12; ++i)
        if (a.dim[i] != b.dim[i]) return false;
    if (!a.mark.isblank() && samebytes(a.mark.raw(), b.mark.raw())) return true;
    return bending::linehasbend(a) == bending::linehasbend(b) && samefield(a.typ, b.typ);
}

// A's data is the fuller: it carries the merged line.
bool carriesdata(const Barline& a, const Barline& b) {
    const bool bycut = app::state().settings.sortopt12;
    return (linesortlength(a) > 0 && linesortlength(b) == 0) || (!bycut && a.cutlen > 0 && b.cutlen == 0) ||
           (!a.typ.isblank() && b.typ.isblank()) || (a.dim[1] > 0 && b.dim[1] == 0) ||
           (a.dim[2] > 0 && b.dim[2] == 0);
}

// Largest quantity one accumulated line may hold.
constexpr int64_t maxmergedqty = 99999;

using platform::Hourglass;

// Lines of one size and bent state keep the lines of one vary group
// together, in the order of each group's first line.
std::vector<Barline> regroupvary(const std::vector<Barline>& lines) {
    const std::size_t m = lines.size() - 1;
    std::vector<Barline> out(1);
    out.reserve(lines.size());
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t i = 1; i <= m; ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        out.push_back(lines[i]);
        const bool bent = bending::linehasbend(lines[i]);
        for (std::size_t k = i + 1; k <= m; ++k) {
            if (taken[k]) continue;
            if (!app::sametext(lines[k].szgr, lines[i].szgr) || bending::linehasbend(lines[k]) != bent) break;
            if (lines[k].varygroup == lines[i].varygroup) {
                taken[k] = true;
                out.push_back(lines[k]);
            }
        }
    }
    return out;
}

}  // namespace

int32_t linesortlength(const Barline& line) {
    if (app::state().settings.sortopt12 && line.cutlen > 0) return line.cutlen;
    return line.taglen;
}

namespace {

// A size's rank apart from the line's position, which an "ACC" size or one
// only in the materials list takes off.
struct Sizerank {
    int32_t rank = 0;
    bool byposition = false;
    bool known = false;  // in the material table or the materials list
    // What the line tests ask of the size: a rebar entry (any case), an
    // accessory and a mesh entry.
    bool rebar = false, accessory = false, mesh = false;
};

Sizerank sizerank(const std::string& size) {
    const int32_t idx = app::findsize(size);
    const int32_t listed = app::findmateriallistname(size);
    if (idx == 0 && listed == 0) return {};
    const int32_t type = app::materialtype(idx);
    Sizerank r{0, false, true};
    if (app::sametext(size, "ACC") || idx == 0)
        r = {idx, true, true};
    else
        r.rank = idx + (5 - type) * 1000;
    if (app::state().settings.sortopt13 && (type == 2 || type == 3)) r = {idx, false, true};
    return r;
}

int32_t rankat(const Sizerank& r, int32_t position) { return r.byposition ? r.rank - position : r.rank; }

// The size ranks of one sort by the size field as stored: a list holds few
// sizes, and each is looked up in the tables once.
class Sizeranks {
public:
    Sizerank of(const datafiles::FixedText<12>& size) {
        for (const auto& [bytes, rank] : known_)
            if (bytes == size.bytes) return rank;
        Sizerank r = sizerank(size.raw());
        r.rebar = app::isrebarsizename(size.text());
        r.accessory = bending::isaccessorysize(size.text());
        r.mesh = app::ismeshsize(size.raw());
        if (known_.size() < 64) known_.emplace_back(size.bytes, r);
        return r;
    }

private:
    std::vector<std::pair<std::array<char, 12>, Sizerank>> known_;
};

}  // namespace

int32_t sizesortkey(const std::string& size, int32_t position) { return rankat(sizerank(size), position); }

std::string beforefirstdigit(const std::string& text) {
    const std::string t = app::trimnulls(text);
    const auto at = std::find_if(t.begin(), t.end(), isdigit09);
    return std::string(t.begin(), at);
}

std::string padafterdash(std::string& text) {
    text = app::trimnulls(text);
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash + 1 >= text.size()) return text;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dash) + 1, text.end(), isdigit09)) return text;
    const std::size_t zeros = text.size() < 8 ? 8 - text.size() : 0;
    return text.substr(0, dash + 1) + std::string(zeros, '0') + text.substr(dash + 1);
}

std::string dotmarkkey(const std::string& mark) {
    const std::string prefix = beforefirstdigit(mark);
    std::string dashed = "Z-" + functioncodes::fromfirstdigit(mark);
    const std::string t = app::replacetext(padafterdash(dashed), "Z-", "");
    const std::size_t keep = prefix.size() < 8 ? 8 - prefix.size() : 0;
    return prefix + (t.size() > keep ? t.substr(t.size() - keep) : t);
}

namespace {

// Makes the keys of one pass line by line, with the options as they stand
// when it is made.
class Keymaker {
public:
    Keymaker(int pass, bool allnumeric) : pass_(pass), allnumeric_(allnumeric) {
        const app::SettingsState& o = app::state().settings;
        dot_ = o.sortopt05;
        cad_ = app::state().core.cadedition;
        accessoryorder_ = o.sortopt01 != o.sortopt13 ? -2 : 2;
        blanklfe_ = packtext(keytext("", 2) + keytext("", 4) + keytext("", 2));
    }
    // The key of line l at position i; size, when given, is what sizes
    // gives for its size.
    Sortkey operator()(const Barline& l, std::size_t i, const Sizerank* size = nullptr) {
        Sortkey k;
        k.lineindex = static_cast<int32_t>(i);
        k.varygroup = l.varygroup;
        std::string mark;
        if (dot_) {
            mark = dotmarkkey(l.mark);
            k.labfep = blanklfe_;
        } else {
            k.sortlength = linesortlength(l);
            const Sizerank r = size ? *size : sizes_.of(l.szgr);
            k.sizekey = rankat(r, static_cast<int32_t>(i));
            k.bentorder = bending::linehasbend(l) ? 1 : 0;
            if (bending::isaccessorymaterial(l, r.accessory) || app::ismeshline(l, r.mesh)) k.bentorder = accessoryorder_;
            const uint64_t lab = packfield(0, l.lab.view(), 2);
            k.labfep = packfield(packfield(lab, cad_ ? std::string() : tools::getffield(l), 4), l.ep.view(), 2);
            mark = l.mark.raw();
            if (pass_ == 2 && allnumeric_ && !l.mark.isblank()) mark = numericmarkkey(mark);
        }
        const std::string markkey = keytext(mark, 8);
        k.markkey = packtext(markkey);
        k.blankmark = app::isblank(markkey);
        k.marksort = packtext(bending::marksortkey(markkey));
        return k;
    }

private:
    int pass_;
    bool allnumeric_, dot_ = false, cad_ = false;
    int16_t accessoryorder_ = 2;
    uint64_t blanklfe_ = 0;
    Sizeranks sizes_;
};

// Keys of lines 1..n, line(i) giving the line at i.
template <class LineAt>
std::vector<Sortkey> keysof(std::size_t n, const LineAt& line, int pass, bool allnumeric) {
    Keymaker make(pass, allnumeric);
    std::vector<Sortkey> keys(n + 1);
    for (std::size_t i = 1; i <= n; ++i) keys[i] = make(line(i), i);
    return keys;
}

// Asks the processor for a line some steps before it is read: lines taken
// in key order are scattered over a long list, and each read would
// otherwise wait on memory.
constexpr std::size_t readahead = 8;
void prefetchline(const Barline& line) {
    const char* p = reinterpret_cast<const char*>(&line);
    for (std::size_t at = 0; at < sizeof(Barline); at += 64) __builtin_prefetch(p + at);
}

// Merges runs of identical lines in key order into out; line(i) is the
// line at i, adjust(i, into) makes its copy what the sort takes and
// quantity(i) is that copy's quantity; pushed(line, at) sees each merged
// line as it is finished. The line carried on is the last one of out; a
// line merged into it is read where it is, and copied only when it takes
// over as the carried line.
template <class LineAt, class Adjust, class Quantity, class Pushed>
void accumulate(const std::vector<Sortkey>& keys, const LineAt& line, const Adjust& adjust, const Quantity& quantity,
                std::vector<Barline>& out, const Pushed& pushed) {
    const std::size_t n = keys.empty() ? 0 : keys.size() - 1;
    const auto at = [&keys](std::size_t j) { return static_cast<std::size_t>(keys[j].lineindex); };
    const auto lay = [&](std::size_t i) {
        out.push_back(line(i));
        adjust(i, out.back());
    };
    out.assign(1, Barline{});
    out.reserve(n + 1);
    if (n == 0) return;
    bool commentsdiffer = false;
    lay(at(1));
    for (std::size_t j = 1; j <= n; ++j) {
        if (j + readahead <= n) prefetchline(line(at(j + readahead)));
        Barline& a = out.back();
        if (j < n) {
            const std::size_t next = at(j + 1);
            const Barline& b = line(next);
            const int64_t sum = static_cast<int64_t>(a.qty) + quantity(next);
            // A merged count must still fit the five places of a quantity.
            if (mergeable(a, b) && sum <= maxmergedqty && sum >= -maxmergedqty) {
                int32_t group = b.varygroup;
                if (a.varygroup != 0 && b.varygroup != 0) a.varygroup = group = std::max(a.varygroup, b.varygroup);
                const bool ablank = a.comment.isblank(), bblank = b.comment.isblank();
                if (!ablank && !bblank && !app::sametext(a.comment, b.comment)) commentsdiffer = true;
                const auto comment = bblank && !ablank ? a.comment : b.comment;
                if (ablank && !bblank) a.comment = b.comment;
                // The fuller line carries on; else the next one does.
                if (carriesdata(a, b)) {
                    a.qty = static_cast<int32_t>(sum);
                } else {
                    a = b;
                    adjust(next, a);
                    a.qty = static_cast<int32_t>(sum);
                    a.varygroup = group;
                    a.comment = comment;
                }
                continue;
            }
        }
        if (commentsdiffer) {
            a.comment = "";
            commentsdiffer = false;
        }
        a.markexists = "";
        pushed(a, out.size() - 1);
        if (j < n) lay(at(j + 1));
    }
}

}  // namespace

std::vector<Sortkey> buildsortkeys(const std::vector<Barline>& lines, int pass, bool allnumeric) {
    const std::size_t n = lines.empty() ? 0 : lines.size() - 1;
    return keysof(n, [&lines](std::size_t i) -> const Barline& { return lines[i]; }, pass, allnumeric);
}

void shellsortkeys(std::vector<Sortkey>& keys, int pass, bool byrank) {
    if (keys.size() < 3 || keys.size() > 0x7fffffffu) byrank = false;
    const int64_t n = keys.empty() ? 0 : static_cast<int64_t>(keys.size()) - 1;
    const app::SettingsState& o = app::state().settings;
    if (pass == 1 || o.sortopt05) {
        if (byrank) {
            shellsortbyrank<Groupkey>(
                keys, [](const Sortkey& k) { return Groupkey{k.markkey, k.labfep, k.sizekey, k.sortlength}; },
                [](const Groupkey& a, const Groupkey& b) { return groupinginorder(a, b); });
        } else {
            shellsort(keys.data(), n, [](const Sortkey& a, const Sortkey& b) { return groupinginorder(a, b); });
        }
        return;
    }
    const FinalOptions f{o.sortopt06, o.sortopt07, o.sortopt01, o.sortopt02, o.sortopt03, o.sortopt08, o.sortopt04};
    const auto inorder = [&f](const Sortkey& a, const Sortkey& b) { return finalinorder(a, b, f); };
    if (byrank && finalorderranks(keys, f)) shellsortbyrank<Sortkey>(keys, [](const Sortkey& k) { return k; }, inorder);
    else shellsort(keys.data(), n, inorder);
}

std::vector<Barline> accumulatelines(const std::vector<Barline>& lines, const std::vector<Sortkey>& keys) {
    std::vector<Barline> out;
    accumulate(
        keys, [&lines](std::size_t i) -> const Barline& { return lines[i]; }, [](std::size_t, Barline&) {},
        [&lines](std::size_t i) { return lines[i].qty; }, out, [](const Barline&, std::size_t) {});
    return out;
}

void sortbarlist(std::vector<Barline>& lines, int16_t& mode) {
    app::SettingsState& o = app::state().settings;
    if (mode == 1 || mode < 89 || mode > 99) {
        frmSortoptions screen;
        screen.Show(platform::vbModal);
    }
    if (o.sortopt09 || o.sortopt10) return;
    if (o.sortopt05) {
        o.sortopt04 = true;
        o.sortopt08 = false;
        o.sortopt06 = false;
        o.sortopt12 = false;
    }
    Hourglass hourglass;
    const std::size_t given = lines.empty() ? 0 : lines.size() - 1;
    bool allnumeric = true;
    // The sort's arrays are kept from sort to sort, so that a long list
    // does not fault fresh memory in each time.
    static thread_local struct {
        std::vector<std::size_t> givenat;
        std::vector<Sortkey> keys, finalkeys;
        std::vector<int32_t> pieces;
        std::vector<Barline> merged;
    } kept;
    // The material lines, read where they are: the caller's array is only
    // replaced by a finished sort.
    std::vector<std::size_t>& givenat = kept.givenat;  // each kept line's place in the caller's array
    givenat.assign(1, 0);
    Sizeranks sizes;
    givenat.reserve(given + 1);
    // Each line is read once, while it is at hand: the first pass's key
    // (which reads no option the presets below change) and the quantity
    // the sort gives it, none when it keeps them. A failure there is told
    // as the sort's own, after every line has passed the material check.
    Keymaker firstkey(1, false);
    std::vector<Sortkey>& keys = kept.keys;
    keys.assign(1, Sortkey{});
    keys.reserve(given + 1);
    std::vector<int32_t>& pieces = kept.pieces;
    pieces.clear();
    if (mode != 97) {
        pieces.assign(1, 0);
        pieces.reserve(given + 1);
    }
    std::exception_ptr failed;
    for (std::size_t i = 1; i <= given; ++i) {
        const Barline& line = lines[i];
        if (allnumeric && !marksuitsnumeric(line.mark)) allnumeric = false;
        const Sizerank size = sizes.of(line.szgr);
        if (!o.opt302 && !line.szgr.isblank() && !size.known) {
            platform::msgbox("Must Cancel Sorting; Please Add Item To Your Materials File", platform::vbOKOnly,
                             "Material Not On File: " + line.szgr.text());
            return;
        }
        if (!bending::ismaterialline(line, size.rebar)) continue;
        givenat.push_back(i);
        if (failed) continue;
        try {
            keys.push_back(firstkey(line, givenat.size() - 1, &size));
            if (mode == 97) continue;
            const double count = app::roundhalfeven(bending::linepiececount(line));
            if (!(std::fabs(count) <= 2147483647.0))
                throw platform::Error(platform::errOverflow, "Line " + std::to_string(i) + " (mark " + line.mark.text() +
                                                                 ") has more pieces than a quantity can hold.");
            pieces.push_back(static_cast<int32_t>(count));
        } catch (...) {
            failed = std::current_exception();
        }
    }
    const std::size_t materiallines = givenat.size() - 1;
    if (materiallines == 0) {
        lines.assign(2, Barline{});
        return;
    }
    switch (mode) {
        case 96:
            o.sortopt01 = o.sortopt02 = o.sortopt03 = o.sortopt04 = false;
            o.sortopt07 = true;
            o.sortopt11 = false;
            break;
        case 97:
        case 99:
            o.sortopt01 = true;
            o.sortopt02 = o.sortopt03 = false;
            o.sortopt04 = true;
            o.sortopt07 = o.sortopt11 = false;
            break;
        default: break;
    }
    try {
        if (failed) std::rethrow_exception(failed);
        auto lineat = [&](std::size_t i) -> const Barline& { return lines[givenat[i]]; };
        auto adjust = [&](std::size_t i, Barline& into) {
            if (!pieces.empty()) {
                into.qty = pieces[i];
                into.req = 1;
                into.times = 1;
            }
        };
        shellsortkeys(keys, 1);
        std::vector<Barline>& merged = kept.merged;
        // The second pass's keys are made as each merged line is laid down.
        Keymaker secondkey(2, allnumeric);
        std::vector<Sortkey>& finalkeys = kept.finalkeys;
        finalkeys.assign(1, Sortkey{});
        finalkeys.reserve(materiallines + 1);
        auto quantity = [&](std::size_t i) { return pieces.empty() ? lineat(i).qty : pieces[i]; };
        accumulate(keys, lineat, adjust, quantity, merged,
                   [&](const Barline& line, std::size_t at) { finalkeys.push_back(secondkey(line, at)); });
        keys.swap(finalkeys);
        shellsortkeys(keys, 2);
        if (o.sortopt08 && !o.sortopt07) {
            std::vector<Barline> sorted(1);
            sorted.reserve(merged.size());
            for (std::size_t i = 1; i < keys.size(); ++i) sorted.push_back(merged[static_cast<std::size_t>(keys[i].lineindex)]);
            sorted = regroupvary(sorted);
            lines.swap(sorted);
        } else {
            // Nothing is left to fail: the lines go into the caller's array.
            lines.resize(merged.size());
            for (std::size_t i = 1; i < keys.size(); ++i) {
                if (i + readahead < keys.size()) prefetchline(merged[static_cast<std::size_t>(keys[i + readahead].lineindex)]);
                lines[i] = merged[static_cast<std::size_t>(keys[i].lineindex)];
            }
            lines[0] = Barline{};
        }
        if (o.sortopt11) {
            std::stable_partition(lines.begin() + 1, lines.end(), [](const Barline& l) { return !l.ep.isblank(); });
        }
    } catch (const platform::Error& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    } catch (const std::exception& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    }
}

}  // namespace printing
