// The row or rows of one printed line of the detailing list: which lines
// get none, the caret triangles, and the rows that are not bar rows (a note
// alone, a function, accessory or blank line, a comment with its joined
// continuations, a picture of the misc folder on the 8.5x14 sheet). A bar
// line goes on to its field texts and the row output.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/linetotals.h"
#include "datafiles/records/records.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/forms/controls.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"

namespace printing {

namespace {

// A legal-sheet comment holding this marker goes to picturerow. Both places that look for it
// uppercase the comment first, so the marker must itself stay in capitals to match.
constexpr const char* picturemarker = "@@ABCWXYZ@@";

// The minimum of three characters means a bare "__" is no join, so cutting the two underscores off
// always leaves some text.
bool endsinjoin(const std::string& text) { return text.size() >= 3 && text.ends_with("__"); }

// Reads from the highest byte down, so the bytes 34 12 (hex) give 0x1234. There is no bounds
// check: the caller must know that at + bytes lies inside the string.
uint32_t little(const std::string& s, std::size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(s[at + i]);
    return value;
}

// The size a picture file gives itself, in twips: a placeable metafile's
// frame, a bitmap's pixels at its resolution (96 to the inch when it names
// none). Anything else is taken as one inch square.
void pictureownsize(const std::string& contents, double& width, double& height) {
    width = height = 1440;
    const auto* u = reinterpret_cast<const unsigned char*>(contents.data());
    // The metafile header is 22 bytes long, so this size test covers all the reads below. Its
    // frame is in signed 16-bit units, with the units per inch at offset 14.
    if (contents.size() >= 22 && u[0] == 0xD7 && u[1] == 0xCD && u[2] == 0xC6 && u[3] == 0x9A) {
        const auto left = static_cast<int16_t>(little(contents, 6, 2)), top = static_cast<int16_t>(little(contents, 8, 2));
        const auto right = static_cast<int16_t>(little(contents, 10, 2)),
                   bottom = static_cast<int16_t>(little(contents, 12, 2));
        const double inch = little(contents, 14, 2);
        // A zero scale would divide by zero and an empty frame has no size, so both keep the
        // one-inch default. A frame 2880 units wide at 1440 to the inch gives 2880 twips, two
        // inches.
        if (inch > 0 && right != left && bottom != top) {
            width = std::abs(right - left) / inch * 1440;
            height = std::abs(bottom - top) / inch * 1440;
        }
    } else if (contents.size() >= 46 && contents.compare(0, 2, "BM") == 0) {
        // Read as signed because a bitmap stored top-down has a negative height; the absolute
        // value is taken below.
        const auto pixelswide = static_cast<int32_t>(little(contents, 18, 4));
        const auto pixelshigh = static_cast<int32_t>(little(contents, 22, 4));
        const double xpermetre = little(contents, 38, 4), ypermetre = little(contents, 42, 4);
        // The file gives pixels per metre and 0.0254 turns them into pixels per inch: 3780 gives
        // about 96. At 96, 300 pixels become 4500 twips.
        const double xdpi = xpermetre > 0 ? xpermetre * 0.0254 : 96, ydpi = ypermetre > 0 ? ypermetre * 0.0254 : 96;
        if (pixelswide != 0 && pixelshigh != 0) {
            width = std::abs(pixelswide) / xdpi * 1440;
            height = std::abs(pixelshigh) / ydpi * 1440;
        }
    }
}

}  // namespace

// Only the counter moves. The vertical position follows when printbarlinerow works out rowat for
// its next line.
void Detailinglistprintout::nextrow() { ++app::state().printing.dlrowcount; }

// Picks the one kind of row this line gets, and the order of the tests matters. Bent-first and
// bending details leave first, then the label and varying straight lists; only the other layouts
// reach the caret marks and the text rows. What is left at the end is a bar line.
void Detailinglistprintout::printbarlinerow() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    noteonrow = noteheld = false;
    heldnote.clear();
    // A row is two units high and a unit is an eighth of an inch, as picturerow shows. With dlrow
    // 30 and three rows counted, rowat is 38.
    rowat = static_cast<int32_t>(app::roundhalfeven(p.dlrow + 2 + 2.0 * p.dlrowcount));

    if (p.dlbentfirst) {
        if (line.comment.raw().find("XR") != std::string::npos) return;
        // Each pass takes only the lines whose bend state equals bentpass.
        if (bentpass != bending::linehasbend(line)) return;
        // This also drops the straight bars that bentfirstcells has merged into an earlier row,
        // since it sets their quantity to 0.
        if (line.qty < 1 || line.taglen < 1) return;
    }
    if (v.opt575 && functioncodes::isfunctionline(line) && !functioncodes::iscommentline(line)) {
        ++skippedlines;
        return;
    }

    if (cutsheet() && v.opt360) {
        rowfields.assign(19, "");
        rowfields[18] = std::to_string(line.line);
    } else if (tabloid() || legal()) {
        // These two sheets have fields beyond 18, with the note in column 19. Field 18 holds the
        // position in printlines here, but the line's own number on the cut sheet above.
        rowfields.assign(21, "");
        rowfields[18] = std::to_string(lineindex);
    } else {
        rowfields.assign(18, "");
    }

    if (p.dlbentfirst || bendingdetails()) {
        barlinefieldtexts();
        if (p.dlbentfirst)
            bentfirstcells();
        else
            rowoutput();
        return;
    }
    if (labellist() || varystraight()) {
        if (functioncodes::iscommentline(line)) {
            commentrow();
        } else {
            barlinefieldtexts();
            rowoutput();
        }
        return;
    }

    // Counted before stripcaretmarks runs, because the number of triangles could not be found once
    // the marks are gone.
    caretcount = app::countoccurrences(line.commentexpanded.raw(), "^") + app::countoccurrences(line.comment.raw(), "^");
    if (functioncodes::stripcaretmarks(line)) dltriangles(rowat, static_cast<int16_t>(caretcount));

    // Must come before line.comment is emptied below, since noteonlyrow reads the note from the
    // line itself.
    if (bending::islineblankexceptnote(line)) {
        noteonlyrow();
        return;
    }
    if (functioncodes::iscommentline(line)) {
        commentrow();
        return;
    }

    // From here the note lives in rownote and the line in printlines is changed in place, so later
    // code must not look for the note in line.comment.
    rownote = app::rtrimnulls(line.comment.raw());
    line.comment = "";
    int16_t left = 0;
    // Takes its text by value: detlistline needs a string it can refer to, which a returned
    // summary is not, and rownote, often the argument, is cleared inside.
    auto textrow = [&](std::string text) {
        dlrowboxclosed(rowat, 0, p.dlrightcolumn);
        dlprintxy(text, 2, rowat, left);
        detlistline(text, 1, true);
        rownote.clear();
        nextrow();
    };
    if (!functioncodes::isblankornone(line.code.raw())) {
        textrow(rownote);
        return;
    }
    if (bending::isaccsizeline(line)) {
        textrow(bending::accessoryweightsummary(line, !p.dlconvertunits, true, false));
        return;
    }
    if (bending::islineblank(line)) {
        line.comment = rownote;
        textrow(rownote);
        line.comment = "";
        return;
    }
    if (!rownote.empty()) {
        // For these lines the note moves to heldnote and leaves the row; otherwise it stays in
        // rownote and noteonrow is set. At most one of the two flags is true.
        if (bending::anyoffourset(line) && !tabloid() && !legal()) {
            noteheld = true;
            heldnote = rownote;
            rownote.clear();
        } else {
            noteonrow = true;
        }
    }
    barlinefieldtexts();
    rowoutput();
}

// On the two large sheets the note goes in the note column and rowoutput finishes the row.
// Elsewhere the note is placed here, copied to text field 13, which starts at column 90, and the
// row is counted.
void Detailinglistprintout::noteonlyrow() {
    app::PrintingState& p = app::state().printing;
    datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    dlrowboxclosed(rowat, 0, p.dlrightcolumn);
    rownote = app::rtrimnulls(line.comment.raw());
    int16_t left = 0, right = -1;
    if (tabloid() || legal()) {
        setrowcolumns();
        dlprintxy(rownote, rowfieldcol[19], rowat, left);
        rownote.clear();
        rowoutput();
        return;
    }
    const double rightedge = p.dlrightcolumn - p.dllabelindent - p.dlleftoffset;
    // Dividing twips by 144 gives columns of a tenth of an inch. With the right edge at 75 and the
    // note column at 60, a note of 2000 twips (13.9 columns) fits; a wider one is set against the
    // right edge instead.
    if (printsurface().TextWidth(rownote) / 144 < p.dlrightcolumn - notecolumn)
        dlprintxy(rownote, notecolumn, rowat, left);
    else
        dlprintxy(rownote, rightedge - 1, rowat, right);
    detlistline(rownote, 13, true);
    rownote.clear();
    nextrow();
}

void Detailinglistprintout::commentrow() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    const datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    if (legal() && app::uppercase(app::trimnulls(line.commentexpanded.raw())).find(picturemarker) != std::string::npos) {
        picturerow();
        return;
    }
    dlrowboxclosed(rowat, 0, p.dlrightcolumn);
    std::string text = app::rtrimnulls(line.commentexpanded.raw());
    int16_t left = 0;
    if (!tabloid() && !legal()) {
        dlprintxy(text, 2, rowat, left);
        detlistline(text, 1, true);
        nextrow();
        return;
    }
    // This can move lineindex on, but line still refers to the first comment.
    text = joinedcomment(line.commentexpanded.raw());
    setrowcolumns();
    // Must follow setrowcolumns to replace its column: a setting of 2 puts the comment at column
    // 28.
    if (legal()) rowfieldcol[19] = v.opt315 * 10 + 8;
    dlprintxy(text, rowfieldcol[19], rowat, left);
    rowoutput();
}

// Joins following comment lines while each piece ends in "__": "A__", "B__", "C" give "A B C". It
// has side effects: lineindex ends on the last line taken and joinedlines grows by each line
// added.
std::string Detailinglistprintout::joinedcomment(const std::string& comment) {
    const std::string trimmed = app::trimnulls(comment);
    // A comment that fills its field to the 48th character is whole.
    const bool fieldfull = comment.size() >= 48 && comment[47] == '_';
    joinedpieces = 0;
    if (!endsinjoin(trimmed) || fieldfull) return app::rtrimnulls(comment);
    std::string text = trimmed.substr(0, trimmed.size() - 2);
    joinedpieces = 1;
    const int32_t most = tabloid() ? 4 : 3;
    while (lineindex + 1 <= app::ubound(printlines) &&
           functioncodes::iscommentline(printlines[static_cast<std::size_t>(lineindex) + 1])) {
        std::string next = app::trimnulls(printlines[static_cast<std::size_t>(lineindex) + 1].commentexpanded.raw());
        ++lineindex;
        ++joinedlines;
        if (!endsinjoin(next)) {
            text += " " + next;
            break;
        }
        text += " " + next.substr(0, next.size() - 2);
        // Only pieces that end in the join mark count. On the 8.5x14 sheet the third such piece
        // ends the text, and a fourth line is left for a row of its own.
        if (++joinedpieces >= most) break;
    }
    return text;
}

void Detailinglistprintout::picturerow() {
    app::PrintingState& p = app::state().printing;
    const datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    dlrowbox(rowat, 0, p.dlrightcolumn, -1);
    std::string text = app::uppercase(app::trimnulls(line.commentexpanded.raw()));
    text = app::trimnulls(app::replacetext(text, picturemarker, ""));
    std::size_t extension = text.find(".WMF");
    if (extension == std::string::npos) extension = text.find(".BMP");
    // Without a known extension only the first three characters are taken as the name, and no size
    // or offset is read.
    const std::string name = extension != std::string::npos ? text.substr(0, extension + 4) : text.substr(0, 3);
    double leftoffset = 0, first = 0, second = 0;
    if (extension != std::string::npos && extension + 5 < text.size()) {
        const std::string rest = text.substr(extension + 4);
        const std::size_t at = rest.find('@');
        if (at != std::string::npos && at + 1 < rest.size()) leftoffset = app::val(rest.substr(at + 1));
        const std::string packed = app::replacetext(rest, " ", "");
        const std::size_t x = packed.find('X');
        if (x != std::string::npos && x >= 1 && x + 1 < packed.size()) {
            // The height comes first: "LOGO.BMP 2X3" is 2 high and 3 wide, in inches.
            second = app::val(packed.substr(x + 1));
            first = app::val(packed.substr(0, x));
        }
    }
    // One size above 15 switches all three values, the offset included: 100X50 becomes about 3.94
    // by 1.97 inches.
    if (first > 15 || second > 15) {
        // Millimetres.
        leftoffset *= 0.03937;
        first *= 0.03937;
        second *= 0.03937;
    }
    if (!app::isblank(name)) {
        // A file that is missing, unreadable or no picture draws nothing.
        platform::skipfailure([&] {
            const std::string contents = platform::readwholefile(app::state().settings.miscfolder + name);
            if (!platform::ispicturedata(contents)) return;
            const double x = leftoffset * 1440, y = rowat / 8.0 * 1440;
            double width = second * 1440, height = first * 1440;
            // Both sizes must be given; if either is missing, the file's own size replaces both.
            if (first <= 0 || second <= 0) pictureownsize(contents, width, height);
            printsurface().DrawPictureData(contents, x, y, x + width, y + height);
        });
    }
    rownote.clear();
    // The row is used up even when no picture was drawn.
    nextrow();
}

}  // namespace printing
