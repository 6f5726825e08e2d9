#include "app/units/materiallookups.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

const Materialrecord& entry(int32_t index) { return state().core.materialtable[index]; }

bool inuse(int32_t index) { return index >= 1 && index <= lastmaterialindex(); }

// The entry may stand for the text in the job's size mode: only rebar
// entries carry a size mode, and one of another mode is skipped. Both
// fields are one byte: blank is a NUL or a space.
bool acceptable(const Materialrecord& m, bool require, const CoreState& c) {
    const char ish = m.ish.bytes[0];
    if (!require || ish == '\0' || ish == ' ' || m.category.bytes[0] != 'R') return true;
    const bool imperial = !c.sizesoftmetric && !c.sizehardmetric;
    return (ish == 'I' && imperial) || (ish == 'S' && c.sizesoftmetric) || (ish == 'H' && c.sizehardmetric);
}

// Position of the grade mark: the first "GR", else the first "G".
std::size_t grademark(const std::string& text, std::size_t& marklength) {
    std::size_t p = text.find("GR");
    marklength = 2;
    if (p == std::string::npos) {
        p = text.find('G');
        marklength = 1;
    }
    return p;
}

// The short name field reads as the text (trimmed as trimnulls trims). A
// name stored from its first byte, as names mostly are, is the text when
// only blanks and then NULs follow it; any other is trimmed and compared.
bool isname(const datafiles::FixedText<6>& field, std::string_view t) {
    const auto& b = field.bytes;
    const std::size_t k = t.size();
    if (b[0] == '\0' || b[0] == ' ' || t.back() == '\0' || t.back() == ' ') return trimmedinline(field.view()) == t;
    for (std::size_t j = 0; j < k; ++j)
        if (b[j] != t[j]) return false;
    std::size_t j = k;
    while (j < b.size() && b[j] == ' ') ++j;
    while (j < b.size() && b[j] == '\0') ++j;
    return j == b.size();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

thread_local int64_t compared = 0;

}  // namespace

int64_t materialentriescompared() { return compared; }

int32_t findmaterial(std::string_view text, bool require) {
    const std::string_view t = trimmedinline(text);
    // No name is longer than its field.
    if (t.empty() || t.size() > datafiles::FixedText<6>::width) return 0;
    const std::size_t tail = t.size() - 1;
    const char back = t.back();
    const CoreState& core = state().core;
    const Materialrecord* const table = core.materialtable.data();
    const int32_t last = std::min(core.materialcount, ubound(core.materialtable));
    for (int32_t i = 1; i <= last; ++i) {
        // The name compared in place: this runs for every bar line. Names
        // mostly share their first character ("#"), so the last is tried
        // first; a name with no leading padding has it at the text's length.
        const auto& bytes = table[i].mat6.bytes;
        if (bytes[tail] != back && bytes[0] != '\0' && bytes[0] != ' ') continue;
        if (isname(table[i].mat6, t) && acceptable(table[i], require, core)) {
            compared += i;
            return i;
        }
    }
    compared += std::max(last, 0);
    return 0;
}

int32_t findmaterialshort(std::string_view text, bool require) { return findmaterial(text, require); }

int32_t findsize(std::string_view text) { return findmaterial(text, true); }

bool isknownsize(const std::string& text) {
    return findsize(text) > 0 || findmateriallistname(text) > 0;
}

bool resolvesizeorkeycode(std::string& text, std::string& shortname) {
    shortname.clear();
    if (isblank(text)) {
        text.clear();
        return false;
    }
    if (findsize(text) > 0) return true;
    const int32_t last = lastmaterialindex();
    for (int32_t i = 1; i <= last; ++i) {
        if (sametext(entry(i).keycode.raw(), text)) {
            shortname = entry(i).mat6.text();
            return true;
        }
    }
    return findmateriallistname(text) > 0;
}

std::string normalizesizename(std::string& text) {
    if (state().settings.smoothbardiameters) {
        const auto& names = state().bending.smoothbarnames;
        for (int j = 2; j <= 12; ++j) {
            if (!isblank(names[j][1]) && sametext(names[j][1], text)) {
                text = names[j][2];
                break;
            }
        }
    }
    const int32_t i = findsize(text);
    return i > 0 ? entry(i).mat6.raw() : text;
}

std::string barsizename(int32_t size) {
    if (size < 1) return "";
    const int32_t last = lastmaterialindex();
    for (int32_t j = 1; j <= last; ++j) {
        const Materialrecord& m = entry(j);
        if (!sametext(m.category.raw(), "R")) continue;
        const std::string name = trimnulls(m.mat6.raw());
        if (name.empty() || barsizenumber(name) != size) continue;
        if (findsize(name) == j) return name;
    }
    return "";
}

namespace {

// The table entry a size text names, as the Sz/Gr column looks it up.
int32_t sizeentryof(std::string text) {
    const std::string name = normalizesizename(text);
    int32_t index = findsize(name);
    if (index == 0) {
        std::string keyed = name, shortname;
        if (resolvesizeorkeycode(keyed, shortname) && !shortname.empty()) index = findsize(shortname);
    }
    return index;
}

// The digits of a size number written with the mark of the job's series:
// "#5", "16mm" (soft metric), "15m" (hard metric), or the digits alone; ""
// for any other text.
std::string markedsizedigits(std::string t) {
    const CoreState& c = state().core;
    if (!t.empty() && t.front() == '#') {
        t.erase(0, 1);
    } else if (c.sizesoftmetric && t.size() > 2 && t.ends_with("MM")) {
        t.resize(t.size() - 2);
    } else if (c.sizehardmetric && t.size() > 1 && t.back() == 'M') {
        t.pop_back();
    }
    if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return "";
    return t;
}

}  // namespace

bool readbarsize(const std::string& text, int32_t& size) {
    size = 0;
    const std::string trimmed = trimnulls(text);
    const std::string upper = uppercase(trimmed);
    if (upper.empty() || upper == "0") return true;
    int32_t index = sizeentryof(trimmed);
    if (index == 0 && upper != trimmed) index = sizeentryof(upper);
    if (index > 0) {
        if (!sametext(entry(index).category.raw(), "R")) return false;
        const int32_t n = barsizenumber(entry(index).mat6.raw());
        if (n < 1) return false;
        size = n;
        return true;
    }
    const std::string digits = markedsizedigits(upper);
    if (digits.empty()) return false;
    const int32_t n = static_cast<int32_t>(val(digits));
    if (barsizename(n).empty()) return false;
    size = n;
    return true;
}

int32_t barsizeof(const std::string& text) {
    int32_t size = 0;
    return readbarsize(text, size) ? size : 0;
}

std::string namedbarsize(const std::string& szgr) {
    const std::string t = trimnulls(szgr);
    if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return szgr;
    const std::string name = barsizename(static_cast<int32_t>(val(t)));
    return name.empty() ? szgr : name;
}

std::string generatedbarsize(const std::string& szgr, const std::string& fcnsize) {
    const std::string t = trimnulls(szgr);
    if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return szgr;
    const int32_t n = static_cast<int32_t>(val(t));
    const std::string own = trimnulls(fcnsize);
    if (n > 0 && !own.empty() && own.find_first_not_of("0123456789") != std::string::npos &&
        barsizenumber(own) == n && findsize(own) > 0)
        return own;
    // A size of its own number is written without the blanks a number
    // written by the program carries (" 16"), as the Sz/Gr column writes it.
    return namedbarsize(t);
}

std::string unknownsizemessage(const std::string& text, const std::string& caption) {
    const CoreState& c = state().core;
    const char* examples = c.sizehardmetric ? "15 or 15m" : c.sizesoftmetric ? "16 or 16mm" : "#5 or 5";
    return uppercase(trimnulls(text)) + " is not a bar size of the material table.\r\n\r\n" + caption +
           " takes a bar size as the Sz/Gr column takes it (such as " + examples + ")";
}

bool isrebarsize(const std::string& text) {
    const int32_t i = findsize(text);
    return i > 0 && uppercase(entry(i).category.text()) == "R";
}

int16_t materialtype(int32_t index) {
    if (!inuse(index)) return 0;
    const std::string_view c = trimmedinline(entry(index).category.view());
    if (c == "R") return 1;
    if (c == "M") return 2;
    if (c == "A") return 3;
    if (c == "L") return 4;
    return 0;
}

namespace {

// Whether a rebar entry is named so, trimmed, without case or exactly.
// Compared in place: this runs for every line of a bar list's totals and
// of a takeoff's write-out.
bool isrebarname(std::string_view s, bool caseless) {
    const std::string_view t = trimmedinline(s);
    const int32_t last = lastmaterialindex();
    for (int32_t i = 1; i <= last; ++i) {
        const Materialrecord& m = entry(i);
        if (!samecaseless(trimmedinline(m.category.view()), "R")) continue;
        const std::string_view name = trimmedinline(m.mat6.view());
        if (caseless ? samecaseless(name, t) : name == t) {
            compared += i;
            return true;
        }
    }
    compared += std::max(last, 0);
    return false;
}

}  // namespace

bool linematerialindex(const datafiles::Barline& line) { return isrebarname(line.szgr.view(), false); }

bool hasrebarsize(const datafiles::Barline& line) { return isrebarname(line.szgr.view(), true); }

bool isrebarsizename(const std::string& s) { return isrebarname(s, true); }

bool islinetagged(const datafiles::Barline& line) { return samecaseless(trimmedinline(line.fab.view()), "T"); }

bool ismeshline(const datafiles::Barline& line) { return ismeshline(line, ismeshsize(line.szgr.raw())); }

bool ismeshsize(const std::string& size) { return materialtype(findsize(size)) == 2; }

bool ismeshline(const datafiles::Barline& line, bool meshsize) { return line.code.raw() == "MESH" || meshsize; }

double meshrollsqft(int32_t index) {
    if (inuse(index) && entry(index).sqftper >= 1) return entry(index).sqftper;
    return state().settings.opt011;
}

double meshsheetsqft(int32_t index) {
    if (inuse(index) && entry(index).sqftper >= 1) return entry(index).sqftper;
    return state().settings.opt012;
}

double meshweight(int32_t index, double count) {
    if (materialtype(index) != 2) return 0;
    const bool roll = leftchars(uppercase(entry(index).mat6.text()), 1) == "R";
    return (roll ? meshrollsqft(index) : meshsheetsqft(index)) * count;
}

double roundupwhole(double value) { return vbint(value + 0.9999999); }

std::string sizepartofsizegrade(const std::string& text) {
    std::size_t marklength;
    const std::size_t p = grademark(text, marklength);
    if (p != std::string::npos && p >= 1) return trimnulls(text.substr(0, p));
    return trimnulls(text);
}

std::string gradename(const std::string& text) {
    if (contains(text, "706") || contains(text, "615")) {
        if (contains(text, "60") || contains(text, "706")) return contains(text, "706") ? "706" : "60";
        if (contains(text, "40")) return "40";
        if (contains(text, "75")) return "75";
        return "";
    }
    std::size_t marklength;
    const std::size_t p = grademark(text, marklength);
    if (p == std::string::npos) return "";
    return text.substr(p + marklength);
}

void sizedescriptiontexts(int32_t index, const std::string& grade, std::string& t1,
                          std::string& t2, std::string& t3) {
    if (!inuse(index)) return;
    const Materialrecord& m = entry(index);
    const std::string name = m.mat6.raw();
    if (isrebarsize(name)) {
        t1 = sizepartofsizegrade(name);
        t2 = m.mat12.isblank() ? t1 : m.mat12.raw();
        if (!isblank(grade))
            t3 = grade;
        else
            t3 = ismetricsize(name) ? std::string() : gradename(t2);
    } else {
        t1 = name;
        t2 = m.mat12.isblank() ? t1 : m.mat12.raw();
        t3.clear();
    }
    t1 = trimnulls(t1);
    t2 = trimnulls(t2);
    t3 = trimnulls(t3);
}

void sizedescriptions(const std::string& szgr, const std::string& grade, std::string& t1,
                      std::string& t2, std::string& t3) {
    t1.clear();
    t2.clear();
    t3.clear();
    const int32_t i = findsize(szgr);
    if (i > 0) {
        sizedescriptiontexts(i, grade, t1, t2, t3);
        return;
    }
    const int16_t r = findmateriallistname(szgr);
    if (r > 0) {
        const auto& row = state().core.sizetable[r];
        t1 = row.size() > 1 ? row[1] : std::string();
        t2 = row.size() > 2 ? row[2] : std::string();
    }
}

std::string sizedescription2(const std::string& szgr) {
    const int32_t i = findsize(szgr);
    if (i > 0) {
        std::string t1, t2, t3;
        sizedescriptiontexts(i, "", t1, t2, t3);
        return t2;
    }
    const int16_t r = findmateriallistname(szgr);
    if (r > 0) {
        const auto& row = state().core.sizetable[r];
        return row.size() > 2 ? row[2] : std::string();
    }
    return "";
}

std::string sizegradetext(const std::string& size, const std::string& grade) {
    if (isblank(grade) || size.find(grade) != std::string::npos) return size;
    return size + " Gr" + grade;
}

void accessorymaterials() {
    if (findsize("ACC") > 0) return;
    CoreState& core = state().core;
    auto& table = core.materialtable;
    const int32_t last = ubound(table);
    // The last accessory, entry 1500 aside: ACC goes right after it.
    int32_t found = 0;
    for (int32_t i = std::min(materialentries - 1, last); i >= 1; --i) {
        if (table[i].category.raw() == "A") {
            found = i;
            break;
        }
    }
    int32_t index;
    bool room;
    if (found > 0) {
        // The entries after it move down one line up to 1499; the entry
        // pushed out must be free.
        index = found + 1;
        const int32_t pushedout = std::max(index, materialentries - 1);
        room = pushedout <= last && table[pushedout].mat6.isblank();
        if (room) {
            for (int32_t k = materialentries - 2; k >= index; --k) table[k + 1] = table[k];
        }
    } else {
        countmaterials();
        index = std::max<int32_t>(1, core.materialcount);
        room = index <= last;
    }
    if (!room) {
        platform::msgbox(
            "There is no free line in the Materials File for the accessory item ACC.\r\n\r\n"
            "Materials are kept in lines 1 thru 1498: free a line and start again.",
            platform::vbOKOnly + platform::vbExclamation, "Materials File Full");
        return;
    }
    Materialrecord acc = blankmaterial();
    acc.category = "A";
    acc.mat6 = "ACC";
    acc.mathashcode = materialhashcode("ACC");
    table[index] = acc;
    countmaterials();
    // Read back what was written; a table that could not be written (a
    // read-only run) keeps the entry for this run.
    if (writematerialfile()) loadmaterialfile();
}

}  // namespace app
