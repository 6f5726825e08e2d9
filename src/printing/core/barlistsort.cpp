#include "printing/core/barlistsort.h"

#include <algorithm>
#include <cmath>
#include <exception>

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

// Texts compare by character code, case and padding included.
int comparetext(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Outcome of one criterion: decided in order, decided out of order, or
// passed on to the next.
enum class Verdict { inorder, outoforder, equal };

template <class T>
Verdict descending(const T& f, const T& s) {
    if (f > s) return Verdict::inorder;
    if (f < s) return Verdict::outoforder;
    return Verdict::equal;
}

Verdict descendingtext(const std::string& f, const std::string& s) {
    const int c = comparetext(f, s);
    return c > 0 ? Verdict::inorder : c < 0 ? Verdict::outoforder : Verdict::equal;
}

Verdict ascendingtext(const std::string& f, const std::string& s) {
    const int c = comparetext(f, s);
    return c < 0 ? Verdict::inorder : c > 0 ? Verdict::outoforder : Verdict::equal;
}

bool groupinginorder(const Sortkey& f, const Sortkey& s) {
    const bool cad = app::state().core.cadedition;
    for (Verdict v : {ascendingtext(f.markkey, s.markkey), descending(f.sizekey, s.sizekey),
                      descending(f.sortlength, s.sortlength), descendingtext(f.labkey, s.labkey),
                      cad ? Verdict::equal : descendingtext(f.fkey, s.fkey), descendingtext(f.epkey, s.epkey)})
        if (v != Verdict::equal) return v == Verdict::inorder;
    return true;
}

bool finalinorder(const Sortkey& f, const Sortkey& s, const std::vector<Barline>& lines) {
    const app::SettingsState& o = app::state().settings;
    auto blankmark = [](const Sortkey& k) { return app::isblank(k.markkey); };
    if (o.sortopt06) {
        if (!blankmark(f) && blankmark(s)) return true;
        if (blankmark(f) && !blankmark(s)) return false;
    }
    Verdict v = Verdict::equal;
    if (o.sortopt07) {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        v = descending(f.sizekey, s.sizekey);
        if (v != Verdict::equal) return v == Verdict::inorder;
        return f.sortlength > s.sortlength;
    }
    if (o.sortopt01) {
        if ((v = descending(f.bentorder, s.bentorder)) != Verdict::equal) return v == Verdict::inorder;
        if ((v = descending(f.sizekey, s.sizekey)) != Verdict::equal) return v == Verdict::inorder;
    } else if (o.sortopt02) {
        if ((v = descending(s.bentorder, f.bentorder)) != Verdict::equal) return v == Verdict::inorder;
        if ((v = descending(f.sizekey, s.sizekey)) != Verdict::equal) return v == Verdict::inorder;
    } else {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        if ((v = descending(f.sizekey, s.sizekey)) != Verdict::equal) return v == Verdict::inorder;
        v = o.sortopt03 ? descending(s.bentorder, f.bentorder) : descending(f.bentorder, s.bentorder);
        if (v != Verdict::equal) return v == Verdict::inorder;
    }
    if (o.sortopt08) {
        const int32_t fg = lines[static_cast<std::size_t>(f.lineindex)].varygroup;
        const int32_t sg = lines[static_cast<std::size_t>(s.lineindex)].varygroup;
        if (fg == 0 && sg > 0) return true;
        if (fg != 0 && sg == 0) return false;
        if (fg != 0 && sg != 0) return f.lineindex <= s.lineindex;
    }
    if (o.sortopt04 && (!blankmark(f) || !blankmark(s))) return comparetext(f.marksort, s.marksort) <= 0;
    return f.sortlength > s.sortlength;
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

bool mergeable(const Barline& a, const Barline& b) {
    const app::SettingsState& o = app::state().settings;
    if ((a.varygroup != 0 || b.varygroup != 0) && o.sortopt08 && a.varygroup != b.varygroup) return false;
    if (app::sametext(a.szgr, "ACC")) return false;
    if (!app::sametext(a.szgr, b.szgr)) return false;
    if (!app::state().core.cadedition && !app::sametext(tools::getffield(a), tools::getffield(b))) return false;
    if (!app::sametext(a.lab, b.lab) || !app::sametext(a.ep, b.ep)) return false;
    const int32_t la = linesortlength(a), lb = linesortlength(b);
    if (la != lb && la != 0 && lb != 0) return false;
    if (la != lb && a.mark.isblank() && b.mark.isblank()) return false;
    if (!app::sametext(a.mark, b.mark)) return false;
    for (std::size_t i = 1; i <= 12; ++i)
        if (a.dim[i] != b.dim[i]) return false;
    if (!a.mark.isblank() && samebytes(a.mark.raw(), b.mark.raw())) return true;
    return bending::linehasbend(a) == bending::linehasbend(b) && app::sametext(a.typ, b.typ);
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

// Sets the mouse pointer to the hourglass and puts it back on every way out.
class Hourglass {
public:
    Hourglass() { platform::ui().setcursor(platform::Cursor::Hourglass); }
    ~Hourglass() { platform::ui().setcursor(platform::Cursor::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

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

int32_t sizesortkey(const std::string& size, int32_t position) {
    const int32_t idx = app::findsize(size);
    const int32_t listed = app::findmateriallistname(size);
    if (idx == 0 && listed == 0) return 0;
    const int32_t type = app::materialtype(idx);
    int32_t key = 0;
    if (app::sametext(size, "ACC") || idx == 0)
        key = idx - position;
    else
        key = idx + (5 - type) * 1000;
    if (app::state().settings.sortopt13 && (type == 2 || type == 3)) key = idx;
    return key;
}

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

std::vector<Sortkey> buildsortkeys(const std::vector<Barline>& lines, int pass, bool allnumeric) {
    const app::SettingsState& o = app::state().settings;
    const bool dot = o.sortopt05;
    const bool cad = app::state().core.cadedition;
    const std::size_t n = lines.empty() ? 0 : lines.size() - 1;
    std::vector<Sortkey> keys(n + 1);
    for (std::size_t i = 1; i <= n; ++i) {
        const Barline& line = lines[i];
        Sortkey& k = keys[i];
        k.lineindex = static_cast<int32_t>(i);
        std::string mark;
        if (dot) {
            mark = dotmarkkey(line.mark);
        } else {
            k.sortlength = linesortlength(line);
            k.sizekey = sizesortkey(line.szgr, static_cast<int32_t>(i));
            k.bentorder = bending::linehasbend(line) ? 1 : 0;
            if (bending::isaccessorymaterial(line) || app::ismeshline(line))
                k.bentorder = o.sortopt01 != o.sortopt13 ? -2 : 2;
            k.labkey = keytext(line.lab, 2);
            k.epkey = keytext(line.ep, 2);
            k.fkey = keytext(cad ? std::string() : tools::getffield(line), 4);
            mark = line.mark.raw();
            if (pass == 2 && allnumeric && !line.mark.isblank()) mark = numericmarkkey(mark);
        }
        k.markkey = keytext(mark, 8);
        if (k.labkey.empty()) k.labkey = keytext("", 2);
        if (k.fkey.empty()) k.fkey = keytext("", 4);
        if (k.epkey.empty()) k.epkey = keytext("", 2);
        k.marksort = bending::marksortkey(k.markkey);
    }
    return keys;
}

void shellsortkeys(std::vector<Sortkey>& keys, int pass, const std::vector<Barline>& lines) {
    const bool grouping = pass == 1 || app::state().settings.sortopt05;
    const int64_t n = keys.empty() ? 0 : static_cast<int64_t>(keys.size()) - 1;
    auto inorder = [&](const Sortkey& f, const Sortkey& s) {
        return grouping ? groupinginorder(f, s) : finalinorder(f, s, lines);
    };
    for (int64_t gap = n / 2; gap > 0; gap /= 2) {
        for (int64_t k = 1; k <= n - gap; ++k) {
            for (int64_t j = k; j >= 1; j -= gap) {
                auto& f = keys[static_cast<std::size_t>(j)];
                auto& s = keys[static_cast<std::size_t>(j + gap)];
                if (inorder(f, s)) break;
                std::swap(f, s);
            }
        }
    }
}

std::vector<Barline> accumulatelines(const std::vector<Barline>& lines, const std::vector<Sortkey>& keys) {
    const std::size_t n = keys.empty() ? 0 : keys.size() - 1;
    std::vector<Barline> run(n + 1);
    for (std::size_t j = 1; j <= n; ++j) run[j] = lines[static_cast<std::size_t>(keys[j].lineindex)];
    std::vector<Barline> out(1);
    out.reserve(n + 1);
    bool commentsdiffer = false;
    for (std::size_t j = 1; j <= n; ++j) {
        Barline& a = run[j];
        if (j < n) {
            Barline& b = run[j + 1];
            const int64_t sum = static_cast<int64_t>(a.qty) + b.qty;
            // A merged count must still fit the five places of a quantity.
            if (mergeable(a, b) && sum <= maxmergedqty && sum >= -maxmergedqty) {
                b.qty = static_cast<int32_t>(sum);
                if (a.varygroup != 0 && b.varygroup != 0) a.varygroup = b.varygroup = std::max(a.varygroup, b.varygroup);
                const bool ablank = a.comment.isblank(), bblank = b.comment.isblank();
                if (!ablank && !bblank && !app::sametext(a.comment, b.comment)) commentsdiffer = true;
                if (bblank && !ablank) b.comment = a.comment;
                if (ablank && !bblank) a.comment = b.comment;
                if (carriesdata(a, b)) {
                    a.qty = b.qty;
                    std::swap(a, b);
                }
                continue;
            }
        }
        if (commentsdiffer) {
            a.comment = "";
            commentsdiffer = false;
        }
        a.markexists = "";
        out.push_back(a);
    }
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
    std::vector<Barline> work(1);
    std::vector<std::size_t> givenat(1);  // each kept line's place in the caller's array
    for (std::size_t i = 1; i <= given; ++i) {
        const Barline& line = lines[i];
        if (allnumeric && !marksuitsnumeric(line.mark)) allnumeric = false;
        if (!o.opt302 && !line.szgr.isblank() && app::findsize(line.szgr) == 0 &&
            app::findmateriallistname(line.szgr) == 0) {
            platform::msgbox("Must Cancel Sorting; Please Add Item To Your Materials File", platform::vbOKOnly,
                             "Material Not On File: " + line.szgr.text());
            return;
        }
        if (bending::ismaterialline(line)) {
            work.push_back(line);
            givenat.push_back(i);
        }
    }
    if (work.size() == 1) {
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
        if (mode != 97) {
            for (std::size_t i = 1; i < work.size(); ++i) {
                Barline& line = work[i];
                const double pieces = app::roundhalfeven(bending::linepiececount(line));
                if (!(std::fabs(pieces) <= 2147483647.0))
                    throw platform::Error(platform::errOverflow,
                                          "Line " + std::to_string(givenat[i]) + " (mark " + line.mark.text() +
                                              ") has more pieces than a quantity can hold.");
                line.qty = static_cast<int32_t>(pieces);
                line.req = 1;
                line.times = 1;
            }
        }
        std::vector<Sortkey> keys = buildsortkeys(work, 1, allnumeric);
        shellsortkeys(keys, 1, work);
        std::vector<Barline> merged = accumulatelines(work, keys);
        keys = buildsortkeys(merged, 2, allnumeric);
        shellsortkeys(keys, 2, merged);
        std::vector<Barline> sorted(1);
        sorted.reserve(merged.size());
        for (std::size_t i = 1; i < keys.size(); ++i) sorted.push_back(merged[static_cast<std::size_t>(keys[i].lineindex)]);
        if (o.sortopt08 && !o.sortopt07) sorted = regroupvary(sorted);
        if (o.sortopt11) {
            std::stable_partition(sorted.begin() + 1, sorted.end(), [](const Barline& l) { return !l.ep.isblank(); });
        }
        lines = std::move(sorted);
    } catch (const platform::Error& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    } catch (const std::exception& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    }
}

}  // namespace printing
