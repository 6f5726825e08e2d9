/*
 * Turns a bar's dimension values into texts placed around its bend picture. Both entry points
 * build the label tables, convert the labels to tag form in place, then drive one Placement object
 * that holds the picture's origin, scale and a character grid. Dimension texts go into the grid
 * first, the notes and caption then look for room among them, and caption and keywordnote search
 * the grid for the words to print. That order matters, because a later step reads what an earlier
 * one wrote. Most steps run inside skipfailure, so one that fails leaves the others to go on.
 */
#include "printing/pictures/bendlabels.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/weights/standardlengths.h"
#include "bending/dimensions/tagdimtext.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/pictures/labeltable.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

using platform::skipfailure;

// In twips, 1440 to the inch: a grid column is 144 wide and a grid row 160 high at scale 1.
constexpr double columntwips = 1440.0 / 10;
constexpr double rowtwips = 1440.0 / 9;
// The letter of dimension number n is character n + 1.
constexpr std::string_view dimensionletters = "RABCDEFGHKOJ";
constexpr int gridlines = 11;
constexpr std::size_t gridwidth = 30;

// A group field that is not two digits makes the group unreadable.
struct Unreadable {};

// Reads two characters as a number from 0 to 99, so "07" gives 7. A blank or a sign counts as
// unreadable and throws, which makes the caller drop that group and go on with the next. The group
// must hold at least at + 2 characters.
int twodigits(std::string_view group, std::size_t at) {
    const char a = group[at], b = group[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') throw Unreadable{};
    return (a - '0') * 10 + (b - '0');
}

// The grid the placed texts are written into, lines 0 to 10 of 30
// characters; a write outside it does nothing, one running past column 30
// is cut there.
class Labelgrid {
public:
    Labelgrid() { lines_.fill(std::string(gridwidth, ' ')); }

    // Blanks in the text overwrite too, so a later write hides whatever stood under it.
    void write(int line, int column, const std::string& text) {
        if (line < 0 || line >= gridlines || column < 1 || column > static_cast<int>(gridwidth)) return;
        std::string& l = lines_[static_cast<std::size_t>(line)];
        const std::size_t from = static_cast<std::size_t>(column - 1);
        for (std::size_t i = 0; i < text.size() && from + i < gridwidth; ++i) l[from + i] = text[i];
    }
    // Columns from..to (1-based) of the line are all blanks.
    bool blank(int line, int from, int to) const {
        // There is no range check here, unlike in write: line must be 0 to 10 and from must be at
        // least 1.
        const std::string& l = lines_[static_cast<std::size_t>(line)];
        return l.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1))
                   .find_first_not_of(' ') == std::string::npos;
    }
    const std::string& line(int n) const { return lines_[static_cast<std::size_t>(n)]; }

private:
    std::array<std::string, gridlines> lines_;
};

// One call's work: the caller's arrays, the picture's place and the grid.
class Placement {
public:
    Placement(geometry::Picturelabels& labels, Dotpicture& bands, int32_t left, int32_t top, double scale,
              bool print, bool layoutonly)
        : labels_(labels), bands_(bands), x_(left), y_(top), scale_(scale), print_(print), layoutonly_(layoutonly) {}

    const std::string& type() const { return type_; }
    void settype(std::string type) { type_ = std::move(type); }

    void dimensiontexts(const std::string& entry, int16_t eraserow);
    void erase(const std::string& row);
    void notes(bool drawn = false);
    int caption();
    void keywordnote();
    void spiraltexts(int typeline, bool besidecaption = false);
    void legend(std::string& letters, bool shifted);
    void generic(const std::string& text) { grid_.write(1, 1, text); }
    // The caption in the first free place of a picture's notes, else as on
    // the generic picture. A drawn shape keeps the top left free for it
    // whatever its type; only a dot picture's crowded top sends it lower.
    void freecaption(bool drawn = false);

private:
    void placegroup(std::string_view group);
    void printat(double x, double y, const std::string& text);
    // The tag text of a dimension letter; "" for any other character.
    std::string lettervalue(char letter) const {
        const std::size_t n = dimensionletters.find(letter);
        return n == std::string_view::npos ? std::string() : labels_[n];
    }

    geometry::Picturelabels& labels_;
    Dotpicture& bands_;
    const double x_, y_, scale_;
    const bool print_, layoutonly_;
    std::string type_;
    Labelgrid grid_;
};

void Placement::printat(double x, double y, const std::string& text) {
    // The position is set even when the text is blank or printing is off, so the surface's current
    // point moves the same way in both cases. The three steps are guarded one by one, so a
    // position that cannot be set does not stop the text.
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setCurrentX(x); });
    skipfailure([&] { s.setCurrentY(y); });
    if (print_ && !app::isblank(text)) skipfailure([&] { s.Text(text); });
}

void Placement::dimensiontexts(const std::string& entry, int16_t eraserow) {
    if (type_ == "STR") return;
    const std::string row = app::rtrimnulls(entry);
    // The first three characters are the bend code, and groups of seven follow. A shorter
    // remainder at the end is ignored.
    for (std::size_t at = 3; at + 7 <= row.size(); at += 7) {
        try {
            // Each group has its own try, so one that fails costs its own text and no other.
            placegroup(std::string_view(row).substr(at, 7));
        } catch (const Unreadable&) {
        } catch (const std::exception&) {
        }
    }
    // Row 0 means nothing is to be erased. Erasing belongs to this method, so a picture without a
    // label entry, or of type STR, keeps all its bands.
    if (eraserow > 0) {
        const auto& rows = app::state().printing.eraserows;
        if (static_cast<std::size_t>(eraserow) < rows.size()) erase(rows[static_cast<std::size_t>(eraserow)]);
    }
}

void Placement::placegroup(std::string_view group) {
    // A group is dimension, row and column in two digits each, then a position letter. "020510D"
    // puts dimension 2 at row 5, column 10, with letter D.
    const int n = twodigits(group, 0), r = twodigits(group, 2), c = twodigits(group, 4);
    const char p = group[6];
    if (n > 11) return;
    std::string text = labels_[static_cast<std::size_t>(n)];

    auto dropzerofeet = [&] {
        for (const char* zero : {"-0", "-00", "- 0"}) text = app::replacetext(text, zero, "");
    };
    // For these types dimension 4 on row 10 is a count of turns, so a zero after the dash is
    // dropped before the word is added: "12-0" becomes "12 TURNS".
    if ((app::sametext(type_, "SP") || app::sametext(type_, "SPS") || app::sametext(type_, "T99")) && r == 10 &&
        n == 4) {
        dropzerofeet();
        text += " TURNS";
    }
    // The blank test keeps the words from standing alone when the bar has no dimension 6.
    if (app::sametext(type_, "SPS") && r == 3 && n == 6 && !app::isblank(text)) text += " HK RT";
    if (app::sametext(type_, "9FX") && r == 3 && n == 11) {
        dropzerofeet();
        text = " " + text;
    }
    // For these two types dimension 11 is hidden at a place whose companion dimension is missing.
    // On S4E the text at column 24 depends on dimension 7 and the one at column 7 on dimension 1;
    // T5B uses columns 22 and 8. Only the local text is blanked, so the label keeps its value for
    // its other place.
    if (n == 11 && (app::sametext(type_, "S4E") || app::sametext(type_, "T5B"))) {
        const bool s4e = app::sametext(type_, "S4E");
        if ((c == (s4e ? 24 : 22) && app::isblank(labels_[7])) || (c == (s4e ? 7 : 8) && app::isblank(labels_[1])))
            text = " ";
    }

    // The letters S, R, T, Q and U make the column the text's first; with other letters it is the
    // last, so the text ends there. A three-character text at column 10 starts at 10 with R, but
    // at 10 - 3 + 1 = 8 with D. A long text that would start left of the grid is moved to column
    // 1.
    const bool fromstart = std::string_view("SRTQU").find(p) != std::string_view::npos;
    int start = fromstart ? c : c - static_cast<int>(text.size()) + 1;
    if (start < 1) start = 1;
    // The letter also moves the print up or down by a third or two thirds of a row. The grid has
    // whole rows only, so the text is entered there at row r without the shift.
    double offset = 0;
    switch (p) {
        case 'R': case 'D': offset = -1.0 / 3; break;
        case 'Q': case 'C': offset = -2.0 / 3; break;
        case 'T': case 'F': offset = 1.0 / 3; break;
        case 'U': case 'G': offset = 2.0 / 3; break;
        default: break;
    }
    // Written before the layout-only return, because the search for a free caption place needs the
    // dimension texts in that mode too.
    grid_.write(r, start, text);
    if (layoutonly_) return;

    // Small pictures take small labels; full-size ones the bend-label font.
    if (scale_ <= 0.6) {
        printlabelfont();
        printfont(6, 0);
    } else if (scale_ <= 0.9) {
        printfont(8, 0);
    } else {
        printlabelfont();
    }
    // Column 2 falls on the picture's left edge, so a text starting in column 1 begins one column
    // to the left of it. At scale 1, row 5 with letter D and start 8 gives x + 864 and y + 746.7.
    printat(x_ + (start - 2) * columntwips * scale_, y_ + (r + offset) * rowtwips * scale_, text);
    // The small setting is for this text alone; the label font is made current again for whatever
    // prints next.
    if (scale_ <= 0.6) printlabelfont();
}

// Blanks the parts of the dot picture that belong to dimensions the bar does not have. A group has
// 11 characters: dimension, first band, first column, last band and last column in two digits
// each, and a last character that is not read. The caller's bands are changed in place, so this
// must come before they are printed.
void Placement::erase(const std::string& erow) {
    const std::string row = app::rtrimnulls(erow);
    // A group is taken only when 11 characters are left, so at never passes the row's size and the
    // unsigned subtraction cannot wrap.
    for (std::size_t at = 0; row.size() - at > 10; at += 11) {
        try {
            const std::string_view group = std::string_view(row).substr(at, 11);
            const int a = twodigits(group, 0), b = twodigits(group, 2), c = twodigits(group, 4);
            const int d = twodigits(group, 6), e = twodigits(group, 8);
            // A dimension that has a text keeps its lines in the picture.
            if (a > 11 || !app::isblank(labels_[static_cast<std::size_t>(a)])) continue;
            if (b < 1 || d > bandcount) continue;
            // Grid columns become dot columns at six to one, except that column 1 starts at the
            // very first dot. With c = 5 and e = 12, dots 30 to 72 are cleared, or fewer if the
            // band ends sooner.
            const std::size_t from = c == 1 ? 1 : static_cast<std::size_t>(6 * c);
            const std::size_t to = std::min<std::size_t>(static_cast<std::size_t>(6 * e), bandwidth);
            for (int band = b; band <= d; ++band) {
                Textline160& line = bands_[static_cast<std::size_t>(band)];
                for (std::size_t pos = from; pos <= to && pos <= line.size(); ++pos) line[pos - 1] = '\0';
            }
        } catch (const Unreadable&) {
        }
    }
}

// Where a special code's description goes in the grid.
struct Noteplace {
    std::string_view code;
    int line, column;
};
constexpr Noteplace descriptionplaces[] = {
    {"MT", 1, 10}, {"DTS", 4, 23}, {"TR1", 2, 21}, {"TR2", 2, 21}, {"DTF", 2, 21}, {"RT", 7, 1},
    {"LKY", 10, 7}, {"LKZ", 10, 7}, {"RLX", 7, 1}, {"RLY", 7, 18},
};

// Writes the notes and the caption into the grid without printing them; caption and keywordnote
// print them afterwards. With detbendpictures on, nothing is written, neither notes nor caption.
void Placement::notes(bool drawn) {
    if (app::state().printing.detbendpictures) return;
    // Types with STR in their name get no description and no caption.
    if (type_.find("STR") == std::string::npos) {
        if (bending::isspecialcode(type_)) {
            Noteplace place{type_, 3, 10};
            for (const Noteplace& p : descriptionplaces)
                if (p.code == type_) place = p;
            grid_.write(place.line, place.column, couplerdescription(type_));
        }
        if (!app::state().settings.opt302) freecaption(drawn);
    }
    if (type_ == "DA" || type_ == "AA" || type_ == "UA") grid_.write(1, 15, "STANDARD");
    if (type_ == "DP" || type_ == "AP" || type_ == "UP") grid_.write(1, 15, "POSITION");
    if (type_ == "GP") grid_.write(2, 2, "POSITION");
    if (type_ == "26C") grid_.write(10, 10, "HOOKS OUT OF PLANE");
    if (type_ == "9FX") grid_.write(3, 15, " ARCS TOTAL");
}

// Nine blank columns are asked for because "TYPE " and a three-character type take eight, which
// leaves one as a gap. If all four places are taken, no caption is written and caption later
// returns 11.
void Placement::freecaption(bool drawn) {
    const std::string text = "TYPE " + type_;
    const bool crowdedtop = !drawn && (type_ == "6E" || type_ == "T18" || type_ == "46" || type_ == "43");
    if (!crowdedtop && grid_.blank(1, 1, 9)) grid_.write(1, 1, text);
    else if (grid_.blank(10, 1, 9)) grid_.write(10, 1, text);
    else if (grid_.blank(8, 1, 9)) grid_.write(8, 1, text);
    else if (grid_.blank(10, 20, 28)) grid_.write(10, 20, text);
}

// The line holding "TYPE" (11 when none), its caption printed.
int Placement::caption() {
    for (int line = 0; line < gridlines; ++line) {
        const std::size_t at = grid_.line(line).find("TYPE");
        if (at == std::string::npos) continue;
        // In layout mode the line is still reported, but the surface is left alone.
        if (layoutonly_) return line;
        const std::string text = grid_.line(line).substr(at, 8);
        const int row = line == 0 ? 1 : line;
        // The found index counts from 0, so 1 makes it a grid column and 2 is the grid's offset
        // from the left edge.
        const int column = static_cast<int>(at) + 1 - 2;
        double y = y_ + row * rowtwips * scale_;
        if (print_) {
            if (scale_ <= 0.6) {
                // On small pictures the caption moves 144 twips outward, up from the top rows and
                // down from the lower ones, and row 1 moves up 108 more. These shifts are not
                // scaled: at scale 0.5 row 1 prints at y + 80 - 144 - 108, which is 172 above the
                // picture's top.
                printfont(7.2f, 0);
                y += row < 5 ? -144 : 144;
            } else {
                printlabelfont();
            }
            if (row == 1) y -= 108;
        }
        printat(x_ + column * columntwips * scale_, y, text);
        return line;
    }
    return gridlines;
}

void Placement::keywordnote() {
    static constexpr std::string_view keywords[] = {"TERMINATOR", "TERM",      "POSITION",           "STANDARD",
                                                     "NATIONAL",   "THREADED",  "HOOKS OUT OF PLANE", "SA FEMALE",
                                                     " ARCS TOTAL"};
    // Searches from the top line down and stops at the first keyword, so one note is printed at
    // most. Up to 25 characters from the keyword on are taken, which brings in the rest of the
    // description, as in TERMINATOR TO LK9.
    for (int line = 1; line < gridlines; ++line) {
        for (std::string_view keyword : keywords) {
            const std::size_t at = grid_.line(line).find(keyword);
            if (at == std::string::npos) continue;
            if (layoutonly_) return;
            const std::string text = app::trimnulls(grid_.line(line).substr(at, 25));
            printat(x_ + (static_cast<double>(at) + 1 - 2) * columntwips * scale_, y_ + line * rowtwips * scale_,
                    text);
            return;
        }
    }
}

void Placement::spiraltexts(int typeline, bool besidecaption) {
    // The number the tag text begins with, up to its first dash.
    auto value = [&](std::size_t n) {
        std::string text = labels_[n];
        // "12-0" is cut to "12" before it is read as a number. A dash in first place is kept, so
        // such a text is not cut to nothing.
        const std::size_t dash = text.find('-');
        if (dash != std::string::npos && dash > 0) text.resize(dash);
        return app::strnumber(app::val(text));
    };
    const std::string lines[] = {
        "X TRN BOT=" + value(1) + "   " + " TURNS TOP=" + value(6),
        "TURNS BOT=" + value(2) + "   " + "X TRN TOP=" + value(8),
        "TURNS MID=" + app::ltrimnulls(value(4)),
    };
    if (layoutonly_) return;
    const bool further = app::state().settings.opt377;
    for (int j = 1; j <= 3; ++j) {
        double x = x_ + (further ? 22 : 12) * columntwips * scale_;
        // The lines are 144 twips apart at any scale and hang from the caption's row. Normally
        // they stand 360, 216 and 72 twips above it; with opt377 they start 72 above it and end
        // 216 below, ten columns further right.
        double y = y_ + (j - (further ? 1.5 : 3.5)) * 144 + typeline * rowtwips * scale_;
        if (besidecaption) {
            // Over a drawn shape, whose caption stands at the top, the lines
            // go down from the caption's height, right of it, a line apart.
            x = x_ + 12 * columntwips * scale_;
            // With the constants of the header the three lines fall 20, 180 and 340 twips below
            // the top, whatever the scale.
            y = y_ + spiralnotestop + (j - 1) * spiralnotepitch;
        }
        if (print_) printfont(7, 0);
        printat(x, y, lines[j - 1]);
    }
}

void Placement::legend(std::string& letters, bool shifted) {
    // The caller's string itself is trimmed and upper-cased, in layout mode as well.
    letters = app::uppercase(app::trimnulls(letters));
    if (layoutonly_) return;
    const bool twocolumns = letters.size() > 6;
    for (std::size_t k = 1; k <= letters.size(); ++k) {
        const char letter = letters[k - 1];
        // Six letters fill the first column; the seventh starts a second one at the first letter's
        // height. For k = 1 and for k = 7 the factor is 2, so both stand at y + 480 - 36 = y +
        // 444. The offsets ignore the scale.
        double x = k <= 6 ? x_ - 144 : x_ + 1008;
        double y = (k <= 6 ? y_ + (k + 1.0) * 240 : y_ + (k - 5.0) * 240) - 36;
        // The shifted form moves the columns to x + 1440 and x + 3024, and both up by 172.8.
        if (shifted) {
            y -= 172.8;
            x += k <= 6 ? 1584 : 2016;
        }
        const std::string value = app::trimnulls(lettervalue(letter));
        // A letter that names no dimension is still listed, with nothing after its equals sign.
        printat(x, y, std::string(1, letter) + (twocolumns ? "=" : "= ") + value);
    }
}

}  // namespace

std::string couplerdescription(const std::string& code) {
    static constexpr std::pair<std::string_view, std::string_view> descriptions[] = {
        {"TR1", "THREADED"},
        {"TR2", "THREADED"},
        {"DTS", "TERM EE"},
        {"DTT", "TERMINATOR BOTH ENDS"},
        {"MT", "TERMINATOR BOTH ENDS"},
        {"DT", "TERMINATOR"},
        {"DTB", "TERMINATOR"},
        {"DTH", "TERMINATOR"},
        {"RT", "TERMINATOR"},
        {"GT", "TERMINATOR"},
        {"DTF", "TERMINATOR"},
        {"DA", "STANDARD COUPLER"},
        {"UA", "STANDARD COUPLER"},
        {"AA", "STANDARD COUPLER"},
        {"UP", "POSITION COUPLER"},
        {"AP", "POSITION COUPLER"},
        {"DP", "POSITION COUPLER"},
        {"DPB", "POSITION COUPLER"},
        {"GP", "POSITION COUPLER"},
        {"NC", "NATIONAL COARSE THREAD"},
        {"NCB", "NATIONAL COARSE THREAD"},
        {"NLT", "NATIONAL COARSE 1 END ONLY"},
        {"LKY", "TERMINATOR TO LK"},
        {"LKZ", "TERMINATOR TO LK9"},
        {"RLX", "SA FEMALE"},
        {"RLY", "SA FEMALE"},
    };
    // The whole trimmed code has to match, so DT does not pick up DTS or DTB.
    const std::string key = app::uppercase(app::trimnulls(code));
    for (const auto& [codes, description] : descriptions)
        if (codes == key) return std::string(description);
    return "";
}

namespace {

// Must run before tagform, so that the test for a blank dimension 0 sees the caller's text. The
// tables are kept between calls, but the 3 and S4 families have them built again each time, since
// the build depends on that test; for other types the erase row is chosen anew.
void buildtables(const geometry::Picturelabels& labels) {
    skipfailure([&] {
        if (!app::state().printing.labelrowsbuilt || bending::is3family(labels[12]) ||
            bending::isS4family(labels[12]))
            buildlabeltables(app::isblank(labels[0]));
        else
            chooseeraserow35();
    });
}

// The labels are overwritten, so a second call would convert text already converted. One that
// fails does not hold up the rest.
void tagform(geometry::Picturelabels& labels, const std::string& bendtype) {
    for (std::size_t n = 0; n <= 11; ++n)
        skipfailure([&] { labels[n] = bending::tagdimensiontext(labels[n], bendtype); });
}

// The texts of a picture of the type itself: its dimension texts, notes,
// caption, keyword note and spiral texts.
void placeown(Placement& place, const std::string& entry, int16_t eraserow) {
    const std::string& type = place.type();
    if (!entry.empty()) skipfailure([&] { place.dimensiontexts(entry, eraserow); });
    skipfailure([&] { place.notes(); });
    // 11 is what caption returns when it finds nothing, so a failure there counts as no caption.
    int typeline = 11;
    skipfailure([&] { typeline = place.caption(); });
    if (bending::isspecialcode(type) || app::sametext(type, "26C") || app::sametext(type, "9FX"))
        skipfailure([&] { place.keywordnote(); });
    if (app::sametext(type, "SPR")) skipfailure([&] { place.spiraltexts(typeline); });
}

}  // namespace

void placebendlabels(geometry::Picturelabels& labels, bool ownpicture, Dotpicture& bands, int32_t left, int32_t top,
                     int16_t customflag, const datafiles::Shapemasterrecord& entry, std::string& letters,
                     double scale, int16_t printflag, int16_t layoutonly) {
    const app::SettingsState& settings = app::state().settings;
    buildtables(labels);
    const std::string bendtype = app::trimnulls(labels[12]);
    tagform(labels, bendtype);

    Placement place(labels, bands, left, top, scale, printflag != 0, layoutonly != 0);
    place.settype(bendtype);
    const std::string& type = place.type();

    if (ownpicture) {
        const int16_t row = findlabelrow(type);
        // Without a row for the type the entry is empty, and the picture gets its notes and
        // caption but no dimension texts.
        placeown(place, row > 0 ? app::state().printing.labelrows[row] : std::string(), row);
        return;
    }
    if (customflag) {
        // Shape codes come before letters: the legend is drawn only when the record has no codes.
        const std::string codes = bending::shapemastercodetext(entry);
        if (!app::isblank(codes)) skipfailure([&] { place.dimensiontexts(codes, 0); });
        else skipfailure([&] { place.legend(letters, false); });
    } else if (settings.opt559 && !layoutonly) {
        // Builds the legend from the dimensions the bar has, so texts in 1, 2 and 4 give "ABD".
        // The letters are appended to what the caller passed in.
        for (std::size_t n = 0; n <= 11; ++n)
            if (!app::isblank(labels[n])) letters += dimensionletters[n];
        skipfailure([&] { place.legend(letters, true); });
    }
    place.generic("TYPE " + type);
    skipfailure([&] { place.caption(); });
}

void placeshapelabels(geometry::Picturelabels& labels, const std::string& entry, int32_t left, int32_t top,
                      double scale, int16_t printflag) {
    buildtables(labels);
    const std::string bendtype = app::trimnulls(labels[12]);
    tagform(labels, bendtype);
    // Placement needs bands to refer to; with erase row 0 these are not touched.
    Dotpicture none = emptydotpicture();
    Placement place(labels, none, left, top, scale, printflag != 0, false);
    place.settype(bendtype);
    skipfailure([&] { place.dimensiontexts(entry, 0); });
    skipfailure([&] { place.notes(true); });
    // A shape keeps its caption with the dimensions overlaid too, in a
    // place its dimension texts leave free.
    if (app::state().printing.detbendpictures && !app::state().settings.opt302)
        skipfailure([&] { place.freecaption(true); });
    int typeline = 11;
    skipfailure([&] { typeline = place.caption(); });
    const std::string& type = place.type();
    if (bending::isspecialcode(type) || app::sametext(type, "26C") || app::sametext(type, "9FX"))
        skipfailure([&] { place.keywordnote(); });
    // Beside the caption the heights come from the picture's top, so typeline has no effect on
    // them.
    if (app::sametext(type, "SPR")) skipfailure([&] { place.spiraltexts(typeline, true); });
}

}  // namespace printing
