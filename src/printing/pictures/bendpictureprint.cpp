/*
 * Prints one bend picture together with its labels. printbendpicture saves the surface's font,
 * brush and pen settings, sends the type to the custom path if it is in the shape master and to
 * the dot path if not, then puts the settings back. The dot path takes the type's picture file,
 * else a shape drawn by the program, else the empty box; the custom path draws a picture file when
 * it finds one. Both leave the texts to the label routines.
 */
#include "printing/pictures/bendpictureprint.h"

#include <array>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendpictures.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/tagdimtext.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendlabels.h"
#include "printing/pictures/bendshapes.h"
#include "printing/pictures/dotpictures.h"
#include "printing/core/fvsp.h"

namespace printing {

namespace {

using platform::skipfailure;

void printdotpath(geometry::Picturelabels& labels, const std::string& type, int32_t left, int32_t top, double scale,
                  int16_t printflag) {
    const std::string own = bending::bendpcspicturefile(type) + "T" + type + ".PCS";
    const std::string fallback = app::state().settings.programdrive + "\\ZORVA97\\SYSTEM\\pix\\TBOX.PCS";
    Dotpicture bands = emptydotpicture();
    const bool found = app::fileexists(own);
    // Without a picture file of its own a type the program can draw shows
    // its shape rather than the empty box.
    const Bendshape* shape = found ? nullptr : bendshape(type);
    if (shape) {
        // The shape is the type's own picture: its values stand beside its
        // letters, where the shape's layout makes room for them.
        std::array<std::string, 12> values;
        bool anyvalue = false;
        for (std::size_t n = 0; n < values.size(); ++n) {
            // The converted values are kept apart from the labels, because placeshapelabels
            // converts the labels itself and must get them unconverted.
            skipfailure([&] { values[n] = bending::tagdimensiontext(labels[n], type); });
            anyvalue = anyvalue || !app::isblank(values[n]);
        }
        // The label entry reads its groups from the fourth character on, so the code has to be
        // exactly three wide: "6E" becomes " 6E".
        const std::string code = type.size() < 3 ? std::string(3 - type.size(), ' ') + type : type.substr(0, 3);
        if (printflag && anyvalue) {
            std::string entry;
            // A spiral's turn counts stand at the top, beside the caption.
            const double keepclear = app::sametext(type, "SPR") ? spiralnotesbottom : 0;
            // The shape is drawn before its labels here, because drawing returns the groups that
            // say where the dimension texts go. If it fails, entry stays empty and just the notes
            // and caption follow.
            skipfailure([&] { entry = printbendshape(*shape, left, top, scale, &values, keepclear, "TYPE " + type); });
            placeshapelabels(labels, code + entry, left, top, scale, printflag);
        } else {
            // With no values to place, or with printflag off, the bare code serves as entry.
            // printflag holds back the texts; the shape is drawn in either case.
            placeshapelabels(labels, code, left, top, scale, printflag);
            skipfailure([&] { printbendshape(*shape, left, top, scale); });
        }
    } else {
        readpicturefile(found ? own : fallback, bands);
        std::string noletters;
        // Comes before the bands are printed, since for a type's own picture this call erases the
        // parts of missing dimensions from them.
        placebendlabels(labels, found, bands, left, top, 0, datafiles::Shapemasterrecord{}, noletters, scale,
                        printflag, 0);
    }
    // Empty bands for a shape: the position and font end as after any picture.
    printdotpicture(bands, left, top, scale);
}

void printcustompath(geometry::Picturelabels& labels, const std::string& type, datafiles::Shapemasterrecord& entry,
                     int32_t left, int32_t top, double scale, int16_t printflag) {
    const std::string misc = app::state().settings.miscfolder;
    // Three folders are tried in turn and the first picture found is used.
    std::string picture = bending::findbendpicture(misc + "bendswmx\\" + type);
    if (picture.empty()) picture = bending::findbendpicture(misc + "bendswmf\\" + type);
    if (picture.empty()) picture = bending::findbendpicture(misc + "bendswmf\\new\\" + type);

    if (!picture.empty()) {
        // Above a quarter scale a custom picture keeps its full size, wider
        // for the types whose places or letters need the room.
        double x = left + 0.3 * 1440, y = top + 0.2 * 1440, width = 2.4 * 1440, height = 1.0 * 1440;
        // At a quarter scale or less the picture shrinks with the scale and is set in by a
        // hundredth of an inch.
        const bool small = scale <= 0.25;
        if (small) {
            x = left + 0.01 * 1440, y = top + 0.01 * 1440, width = 1.6 * 1440 * scale, height = 0.9 * 1440 * scale;
        } else if (app::isblank(bending::shapemastercodetext(entry))) {
            // Six letters are what the legend fits in one column. With more, its second column
            // starts at left + 1008, so the picture moves from 0.7 to 1.4 inches, which is left +
            // 2016, and gets narrower.
            const bool fewletters = app::trimnulls(entry.dimletters.raw()).size() <= 6;
            x = left + (fewletters ? 0.7 : 1.4) * 1440;
            width = (fewletters ? 2.2 : 1.6) * 1440;
            height = 0.9 * 1440;
        }
        skipfailure([&] { printsurface().DrawPicture(picture, x, y, x + width, y + height); });
        // A small custom picture stands without texts. A type with no picture file goes on to its
        // labels at any scale.
        if (small) return;
    }
    Dotpicture bands = emptydotpicture();
    std::string letters = entry.dimletters.raw();
    placebendlabels(labels, false, bands, left, top, -1, entry, letters, scale, printflag, 0);
    // The legend may have trimmed and upper-cased the letters, and that form is stored back in the
    // shape master record held in the program's state.
    entry.dimletters = letters;
}

}  // namespace

void printbendpicture(geometry::Picturelabels& labels, int32_t left, int32_t top, double scale, int16_t printflag) {
    labels[12] = app::trimnulls(labels[12]);
    const std::string type = labels[12];

    platform::Printer& s = printsurface();
    bool bold = false, italic = false;
    uint32_t boxcolor = 0;
    double penwidth = 0;
    // Each read is guarded and its success kept, so a setting that could not be read is not
    // overwritten with a default afterwards.
    const bool readbold = skipfailure([&] { bold = s.FontBold(); });
    const bool readitalic = skipfailure([&] { italic = s.FontItalic(); });
    const bool readbox = skipfailure([&] { boxcolor = s.BrushColor(); });
    const bool readpen = skipfailure([&] { penwidth = s.PenWidth(); });

    // The custom lookup and its files use the upper-case type, while the dot path gets the type as
    // given.
    const std::string upper = app::uppercase(type);
    const int32_t custom = bending::findbendcode(upper);
    auto& shapemaster = app::state().datafiles.shapemaster;
    // A failure in either path ends here, so the settings below are restored after it too.
    skipfailure([&] {
        // A code counts as custom from index 1 up to the end of the shape master; anything else
        // takes the dot path.
        if (custom > 0 && static_cast<std::size_t>(custom) < shapemaster.size())
            printcustompath(labels, upper, shapemaster[static_cast<std::size_t>(custom)], left, top, scale,
                            printflag);
        else
            printdotpath(labels, type, left, top, scale, printflag);
    });

    if (readbold) skipfailure([&] { s.setFontBold(bold); });
    if (readitalic) skipfailure([&] { s.setFontItalic(italic); });
    if (readbox) skipfailure([&] { s.setBrushColor(boxcolor); });
    if (readpen) skipfailure([&] { s.setPenWidth(penwidth); });
}

}  // namespace printing
