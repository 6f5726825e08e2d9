/*
 * Converts bar size numbers to diameters and moves between typed size texts and the material
 * table's names. The diameter functions are plain arithmetic on the two unit flags, while the name
 * functions rely on the shared material table.
 */
#include "functioncodes/inputs/structuresizes.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"

namespace functioncodes {

namespace {

// Null for an index outside the table or an entry whose category is not "R". The pointer looks
// into the shared table, so it must not be kept across a change to that table.
const app::Materialrecord* rebarentry(int32_t index) {
    const auto& table = app::state().core.materialtable;
    if (index < 1 || index > app::lastmaterialindex() || index >= static_cast<int32_t>(table.size())) return nullptr;
    const app::Materialrecord& m = table[static_cast<std::size_t>(index)];
    return app::sametext(m.category.raw(), "R") ? &m : nullptr;
}

}  // namespace

double bardiameterunits(int32_t size, bool lengthsimperial, bool sizesimperial) {
    const double n = size;
    // Size 8 gives 8 / 8 * 4 = 4 quarter inches, and a 20 mm bar 20 * 0.03937 * 4 = 3.1496.
    if (lengthsimperial) return sizesimperial ? n / 8 * 4 : n * 0.03937 * 4;
    return sizesimperial ? n / 8 * 25.4 : n;
}

double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial) {
    const double units = bardiameterunits(size, lengthsimperial, sizesimperial);
    return lengthsimperial ? units / 4 : units;
}

std::string structuresizename(int32_t size) { return app::barsizename(size); }

bool structuresizenumber(const std::string& text, int32_t& size) {
    size = 0;
    int32_t number = 0;
    if (!app::readbarsize(text, number)) return false;
    if (number == 0) return true;
    // The plain bar of the size, under any of its names: the same long name.
    std::string t = app::uppercase(app::trimnulls(text));
    int32_t index = app::findsize(app::normalizesizename(t));
    if (index == 0) {
        std::string keyed = t, shortname;
        if (app::resolvesizeorkeycode(keyed, shortname) && !shortname.empty()) index = app::findsize(shortname);
    }
    if (const app::Materialrecord* m = rebarentry(index)) {
        // Comparing long names lets every alias of the plain bar through but refuses the same size
        // in another grade; size is still 0 on that refusal.
        const app::Materialrecord* own = rebarentry(app::findsize(app::barsizename(number)));
        if (!own || !app::sametext(own->mat12.raw(), m->mat12.raw())) return false;
    }
    size = number;
    return true;
}

void namestructuresize(std::string& szgr) { szgr = app::namedbarsize(szgr); }

}  // namespace functioncodes
