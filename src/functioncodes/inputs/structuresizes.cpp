#include "functioncodes/inputs/structuresizes.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"

namespace functioncodes {

namespace {

const app::Materialrecord* rebarentry(int32_t index) {
    const auto& table = app::state().core.materialtable;
    if (index < 1 || index > app::lastmaterialindex() || index >= static_cast<int32_t>(table.size())) return nullptr;
    const app::Materialrecord& m = table[static_cast<std::size_t>(index)];
    return app::sametext(m.category.raw(), "R") ? &m : nullptr;
}

// A whole number of digits only ("8", not "8.5" or "#8").
bool baresizenumber(const std::string& text, int32_t& size) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    size = app::clng(app::val(text));
    return true;
}

}  // namespace

double bardiameterunits(int32_t size, bool lengthsimperial, bool sizesimperial) {
    const double n = size;
    if (lengthsimperial) return sizesimperial ? n / 8 * 4 : n * 0.03937 * 4;
    return sizesimperial ? n / 8 * 25.4 : n;
}

double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial) {
    const double units = bardiameterunits(size, lengthsimperial, sizesimperial);
    return lengthsimperial ? units / 4 : units;
}

std::string structuresizename(int32_t size) {
    if (size < 1) return "";
    const int32_t last = app::lastmaterialindex();
    for (int32_t j = 1; j <= last; ++j) {
        const app::Materialrecord* m = rebarentry(j);
        if (!m) continue;
        const std::string name = app::trimnulls(m->mat6.raw());
        if (name.empty() || app::barsizenumber(name) != size) continue;
        if (app::findsize(name) == j) return name;
    }
    return "";
}

bool structuresizenumber(const std::string& text, int32_t& size) {
    size = 0;
    std::string t = app::uppercase(app::trimnulls(text));
    if (t.empty() || t == "0") return true;
    int32_t bare = 0;
    if (baresizenumber(t, bare) && structuresizename(bare).empty()) return false;

    std::string name = app::normalizesizename(t);
    int32_t index = app::findsize(name);
    if (index == 0) {
        std::string keyed = name, shortname;
        if (app::resolvesizeorkeycode(keyed, shortname) && !shortname.empty()) index = app::findsize(shortname);
    }
    const app::Materialrecord* m = rebarentry(index);
    if (!m) {
        if (!baresizenumber(t, bare)) return false;
        size = bare;
        return true;
    }
    const int32_t number = app::barsizenumber(m->mat6.raw());
    const std::string plain = structuresizename(number);
    if (number < 1 || plain.empty()) return false;
    // The plain bar of the size, under any of its names: the same long name.
    const app::Materialrecord* own = rebarentry(app::findsize(plain));
    if (!own || !app::sametext(own->mat12.raw(), m->mat12.raw())) return false;
    size = number;
    return true;
}

void namestructuresize(std::string& szgr) {
    int32_t size = 0;
    if (!baresizenumber(app::trimnulls(szgr), size)) return;
    const std::string name = structuresizename(size);
    if (!name.empty()) szgr = name;
}

}  // namespace functioncodes
