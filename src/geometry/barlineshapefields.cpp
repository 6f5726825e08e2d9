/*
 * Settles the bend type of a bar line first, then writes it and the twelve marked dimension texts
 * into the shape fields. The picture labels are copied from those fields, not from the line, so
 * the fields must be filled before the copy. The caller's lengths can change on the way, as a
 * straight bar's tag length is written into them.
 */
#include "geometry/barlineshapefields.h"

#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "tools/fields/fbcrmarker.h"

namespace geometry {

namespace {

std::string dimensiontext(int32_t length, bool imperial) {
    // The alternate size set matters to metric texts only.
    if (imperial) return app::lengthtoshapetext(length);
    if (app::state().datafiles.altsizeset) return app::trimnulls(app::mmtometrestext(length));
    return app::trimnulls(app::lengthtotext(length));
}

}  // namespace

void barlinetoshapefields(bool imperial, int16_t target, const std::string& extra, bending::Dimvalues& lengths,
                          const datafiles::Barline& line, Shapefields& fields, std::string& typetext,
                          Picturelabels& first, Picturelabels& second) {
    std::string type = "STR";
    if (app::linematerialindex(line)) {
        if (bending::linehasbend(line)) {
            type = line.typ.raw();
        } else if (app::state().settings.opt328) {
            // A straight bar shows its tag length as dimension A.
            lengths[1] = line.taglen;
        }
    }
    // Three blanks in front let the cut take three characters even from a shorter or empty type.
    type = "   " + type;
    typetext = type.substr(type.size() - 3);
    fields.field(Shapefields::typefield) = typetext;

    for (int i = 1; i <= 12; ++i) {
        std::string text = dimensiontext(lengths[static_cast<std::size_t>(i)], imperial);
        tools::appendfbcrmarker(text, i, line.fbcrcode, false);
        fields.field(i + Shapefields::typefield) = std::move(text);
    }

    if (target == 1) {
        copydimfields(fields, extra, first);
        second = Picturelabels{};
    } else {
        copydimfields(fields, extra, second);
    }
}

void copydimfields(const Shapefields& fields, const std::string& extra, Picturelabels& labels) {
    // The reset leaves text 14 empty; it comes before extra is read, so extra must not refer to a
    // text of these labels.
    labels = Picturelabels{};
    labels[13] = extra;
    labels[12] = app::trimnulls(fields.field(Shapefields::typefield));
    for (int i = 1; i <= 11; ++i) labels[static_cast<std::size_t>(i)] = fields.field(i + Shapefields::typefield);
    // R is last among the fields but first among the labels.
    labels[0] = fields.field(Shapefields::lastdimensionfield);
}

}  // namespace geometry
