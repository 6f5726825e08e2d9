#include "cad/bars/bardrawing.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/barlineshapefields.h"
#include "geometry/geometrystrings.h"

namespace cad {

Bardrawings& bardrawings() {
    static Bardrawings drawings;
    return drawings;
}

void barbendstring(const datafiles::Barline& line, std::string& geometry) {
    geometry.clear();
    // The drawing's own settings, for this call only: the bending data built
    // later still reads the user's.
    geometry::Geometryoptions options = geometry::currentgeometryoptions();
    options.opt377 = false;
    options.opt327 = true;
    options.opt328 = true;
    options.opt438 = false;
    options.opt439 = false;
    const bool imperial = app::state().core.lengthimperial;
    app::state().cad.dimlengthmode = imperial;

    bending::Dimvalues lengths{};
    bending::dimstoarray(line, lengths, true);
    geometry::Shapefields fields;
    std::string type;
    geometry::Picturelabels first, second;
    {
        // A straight bar is drawn along its tag length: line 328 on while
        // its fields are filled, as the user's again afterwards.
        bool& opt328 = app::state().settings.opt328;
        const bool user328 = opt328;
        opt328 = true;
        try {
            geometry::barlinetoshapefields(imperial, 1, std::string(), lengths, line, fields, type, first, second);
        } catch (...) {
            opt328 = user328;
            throw;
        }
        opt328 = user328;
    }
    fields.field(3) = line.szgr.raw();
    double straight = 0;
    const geometry::Dimtextform form = imperial ? geometry::Dimtextform::feetinches : geometry::Dimtextform::metric;
    geometry = geometry::bargeometrystring(fields, straight, 0, form, options);
    // Only a string that ends in the end mark and check field loses them: a
    // spiral's group form has neither, and its last group must stay.
    if (!geometry::bendtype3dtest(line.typ.raw(), options) && geometry.size() > 5 &&
        geometry[geometry.size() - 5] == '<')
        geometry.resize(geometry.size() - 5);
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
