/*
 * Draws nothing itself: it looks geometry strings up by bar type and logs the requested views,
 * deletions and callouts in one shared Bardrawings object, each list in the order of the calls.
 */
#include "cad/bardrawing.h"

#include "app/text.h"

namespace cad {

Bardrawings& bardrawings() {
    static Bardrawings drawings;
    return drawings;
}

void barbendstring(const datafiles::Barline& line, std::string& geometry) {
    const auto& known = bardrawings().geometry;
    // The key is uppercased and its nulls are trimmed, so entries must be stored under uppercase
    // types to be found.
    const auto it = known.find(app::uppercase(app::trimnulls(line.typ.text())));
    geometry = it == known.end() ? std::string() : it->second;
}

void drawbarview(const std::string& geometry, const datafiles::Barline& line, double x1, double y1, double x2,
                 double y2) {
    bardrawings().bars.push_back({geometry, line.callno, x1, y1, x2, y2});
}

void deletecalloutsfromdrawingforlines(int32_t first, int32_t last, bool /*textcalloutonly*/,
                                       bool /*alsotextparameters*/, bool /*donotdeletemainstructure*/,
                                       bool /*donoteraseleader*/) {
    bardrawings().deleted.emplace_back(first, last);
}

void drawcalloutforlines(int32_t first, int32_t last) { bardrawings().callouts.emplace_back(first, last); }

}  // namespace cad
