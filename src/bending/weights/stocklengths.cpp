/*
 * Tells whether a straight bar's tag length is a listed stock length and hands back the count
 * stored beside it. isstocklengthbar gets its pairs through stocklengthtable, which normally goes
 * on to lookuptable, where the file's date decides if the cached pairs in the application state
 * still hold. While a Stocklengthtablehold lives, the pointer found first is used again for the
 * same name with no look at the disk. Holds nest by a shared depth count, and the last one to end
 * clears what was remembered.
 */
#include "bending/weights/stocklengths.h"

#include <cstdlib>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "datafiles/jobfiles/bundling.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace bending {

namespace {

// A hold in force, and the table it found for a name.
struct Held {
    int depth = 0;
    // Kept apart from the pointer so that a missing table, a null result, is remembered too and
    // not looked for again on each line.
    bool found = false;
    std::string name;
    const datafiles::Stocklengthpairs* table = nullptr;
};
Held& held() {
    static Held h;
    return h;
}

const datafiles::Stocklengthpairs* lookuptable(const std::string& tablename);

// The stock-length pairs of the table, read again when it is another one
// or its file has changed; null when no table file is there.
const datafiles::Stocklengthpairs* stocklengthtable(const std::string& tablename) {
    Held& h = held();
    if (h.depth == 0) return lookuptable(tablename);
    if (h.found && h.name == tablename) return h.table;
    h.table = lookuptable(tablename);
    h.name = tablename;
    h.found = true;
    return h.table;
}

const datafiles::Stocklengthpairs* lookuptable(const std::string& tablename) {
    const std::string folder = datafiles::bundlingfolder();
    const std::string name = app::trimnulls(tablename);
    const std::string file = !name.empty() && app::fileexists(folder + name) ? name : "default";
    double date = 0;
    try {
        date = platform::filedatetime(folder + file);
    } catch (const platform::Error&) {
        return nullptr;
    }
    auto& cache = app::state().bending.stocklengthcache;
    if (!cache.loaded || !app::sametext(cache.name, file) || cache.filedate != date) {
        datafiles::Bundlingpairs bundles;
        // Cleared before the load: if loadbundling throws, half-filled pairs are not taken as
        // current at the next call.
        cache.loaded = false;
        datafiles::loadbundling(file, bundles, cache.pairs);
        cache.name = file;
        cache.filedate = date;
        cache.loaded = true;
    }
    return &cache.pairs;
}

bool roundmetriclength(int32_t millimetres) {
    for (int32_t l : {6000, 9000, 12000, 15000, 18000, 18100})
        if (millimetres == l) return true;
    return false;
}

}  // namespace

Stocklengthtablehold::Stocklengthtablehold() { ++held().depth; }

Stocklengthtablehold::~Stocklengthtablehold() {
    if (--held().depth == 0) held() = Held{};
}

int32_t isstocklengthbar(const std::string& tablename, const datafiles::Barline& line) {
    const datafiles::Stocklengthpairs* table = stocklengthtable(tablename);
    if (!table) return 0;
    if (!app::linematerialindex(line) || linehasbend(line)) return 0;
    const auto& core = app::state().core;
    int32_t size = app::barsizenumber(line.szgr.raw());
    // The table is indexed by imperial size, so a metric size number is converted before the range
    // test that guards the index.
    if (!core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
    if (size < 1 || size > 30) return 0;
    const bool metric = core.lengthmetric;
    const int32_t quarters = metric ? app::mmtoquarters(line.taglen) : line.taglen;
    // Round metric lengths lie further from the imperial ones: 12000 mm is about 1890 quarter
    // inches, 30 short of a listed 1920 (40 feet), which a tolerance of 8 would miss.
    const int32_t tolerance = metric && roundmetriclength(line.taglen) ? 50 : 8;
    const auto& pairs = (*table)[static_cast<std::size_t>(size)];
    // Row 2 holds the stock lengths and row 1 their counts. The first match wins, even when a
    // later pair is nearer.
    for (std::size_t k = 1; k <= 5; ++k) {
        const int32_t stock = pairs[2][k];
        const bool match = metric ? std::abs(int64_t{quarters} - stock) < tolerance : quarters == stock;
        if (match) return pairs[1][k];
    }
    return 0;
}

}  // namespace bending
