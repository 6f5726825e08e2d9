#pragma once
// One call of the function-code engine: the working state that every
// expansion of that call shares, and the expansions and their local line
// routines as members working on it.
//
// An expansion fills the run request (runqty, runlength, runtext) and the
// stock and lap of its run, calls the shared routines, and appends its
// lines through the adders of generatedlines.h with gencount as the count.
// Each statement that may fail runs as a step: a run-time error skips that
// statement, leaving its value or line unset, and the expansion goes on.
// Once gencount reaches its limit the next append ends the expansion.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/inputs/beaminputs.h"
#include "functioncodes/members/gradebeams.h"
#include "platform/files/error.h"

namespace functioncodes {

struct Drprparameters;
struct Colmparameters;
struct Colbarrecord;
struct Panelrun;

class Fcnengine {
public:
    Fcnengine(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, bool lengthsimperial);
    Fcnengine(const Fcnengine&) = delete;
    Fcnengine& operator=(const Fcnengine&) = delete;

    // Entry, the expansion of the code, and the finishing of every line.
    void run(double& weight);

    int16_t fcnindex = 0;      // the code's place in the function-code list
    int16_t gencount = 0;      // lines generated so far, the last one's index
    double unitsperinch = 0;   // 4 for quarter inches, 25 for millimetres
    double fcnqty = 0;         // the function line's quantity at entry
    bool drilledpierflag = false;  // DRPR: T99 lines keep their lengths, lines take the sign and multipliers
    // The run request of the run-line adder.
    int32_t runqty = 0;
    int32_t runlength = 0;
    std::string runtext;
    // The stock and lap of the current run, and its last split.
    int32_t stocklength = 0;
    int32_t laplength = 0;
    int32_t fullbarcount = 0;
    int32_t remaindercount = 0;
    int32_t remainderlength = 0;
    double runfeet = 0;
    int32_t hookoverflow = 0;

    // The forms of the run-line adder, set and cleared by the expansions.
    bool panelmode = false;  // set only by addpanelrunline
    bool cornerbarmode = false;
    int32_t cornerleg1 = 0;
    int32_t cornerleg2 = 0;
    bool peakbarmode = false;
    int32_t panelwidth = 0;
    int32_t panelclearance = 0;
    int32_t peakoffset = 0;  // from the panel's left edge
    int32_t peakheight = 0;
    int32_t clearwidth = 0;  // panel width less twice the clearance
    bool templatemode = false;
    std::vector<datafiles::Barline> templatelines;
    int32_t templateindex = 0;
    bool diagbarmode = false;
    int32_t diagbarsetting = 0;
    bool commentlinemode = false;
    bool polygonedgemode = false;
    bool octagonflag = false;
    int32_t polygonside = 0;
    int32_t polygonleg = 0;
    int32_t polygonoffset = 0;
    int16_t runhook = 0;  // non-zero selects the hooked forms
    std::string runhookmark;
    bool hook48amode = false;
    bool hook34mode = false;
    bool dowelmode = false;  // first hook only
    bool bothendshook = false;
    bool verticaledgemode = false;
    int32_t verticaledgehooks = 0;    // 0 to 2
    int32_t horizontaledgehooks = 0;  // 2 bottom, 4 bottom and top
    int32_t panelbarkind = 0;         // 8 and 16 have edge-hook rules
    int32_t edgebarlayers = 0;        // quantity of each hook piece
    int32_t minbarlength = 0;

    // Appends the run request as one line shaped by the forms that are set;
    // in panel mode split into stock bars with laps and hook pieces.
    // Nothing for a runqty of 0 or less.
    void addrunline();
    // addrunline in panel mode, for a run not shorter than minbarlength.
    void addpanelrunline();

    // The ring codes: the arc radius, lap and single-hoop flag of the next
    // arc line.
    int32_t arcradius = 0;
    int32_t arclap = 0;
    bool singlehoop = false;
    // The spiral codes; a drilled pier sets its tie values for its T99 lines.
    double spiraldiameter = 0;
    int32_t spiralturns = 0;
    double spiralpitch = 0;
    int32_t spiralstock = 0;
    double spiralheight = 0;
    int32_t spirallength = 0;
    double spiralallowance = 0;  // twice the clearance, off the typed diameter
    double piertiediameter = 0;
    double piertiepitch = 0;
    int32_t piertieturns = 0;

    // One hoop or arc line of runqty bars of runlength; nothing for a
    // runqty of 0 or less.
    void arcbarlineappend();
    // CTIS: the hoop at line index becomes T3A with its hook extensions.
    void t3adims(int16_t index, const datafiles::Barline& line, std::vector<datafiles::Barline>& generated,
                 int16_t lineindex);
    // The spiral in whole-turn stock pieces, or whole (settings line 165).
    void spiralstocksplit();
    void spirallineappend();
    void circulartielineappend();

    // The tie routines: the caller sets these before each tie line.
    double tiesidel = 0;  // inside length, the first side
    double tiesidew = 0;  // inside width, the second side
    double tiehook = 0;
    bool seismicflag = false;  // T1 ties rather than T2
    std::string tiebendtype;   // when not blank, the tie's bend type
    bool secondtypeflag = false;  // cap lines: the second bend type, stirrup dimensions
    std::string secondbendtype;
    std::string tiemark;       // when not blank, the tie's mark
    double tiegvalue = 0;      // when above 0, dimension G
    // describedtielines: the zone word and the spacing, or -1 and -2 for
    // the left and right supports (the pier cap with drilledpierflag).
    std::string tiezoneword;
    int32_t tiespacingcode = 0;
    // Tie counts by zone, 1 to 7 (the drilled pier and the stiffener).
    std::array<int32_t, 8> zonecounts{};

    // One tie line of runqty ties, and its note line when its description
    // would hide its extra dimensions; nothing for a runqty of 0 or less.
    void tielineappend();
    // The diamond tie of BDT and BDTS, inside the cover of input 6.
    void diamondtielineappend();
    // Sets the hooks and the description of a group of ties, then appends it.
    void describedtielines();

    // columntielines: the kind and spacing of the group of column ties,
    // the straight verticals and the zone spacing over the lap above.
    int32_t columnrowkind = 0;
    double columnrowspacing = 0;
    bool columnstraight = false;
    int32_t columnzonespacing = 0;
    // One line of a group of column ties, with its hooks and description.
    void columntielines();
    // A stiffener's tie caps: the second bend type's line.
    void stiffenertielines();

    // BEAM: the span being expanded (z of n), its values and prefix, and
    // the lines made so far by layer.
    int32_t beamspanno = 0;
    int32_t beamspans = 0;
    Beamspan beamvalues;
    std::string beamprefix;
    Beamlayertable beamlayers;
    // The top bar of an end span, to the middle of its clear span.
    void beamtopouterline();
    // The top lap bar over the span's right support.
    void beamtoplapline();
    void beamtopbarline();
    void beambottombarline();
    // A top or bottom bar hooked at the beam's end, marked with its layer.
    void beammarkedbarline(bool bottom);
    void beamtoplapbarline();
    void beambottomlapbarline();
    void beamcentrebarline();
    // The caps of the span's ties, of the cap bend type.
    void beamcaplines();

    // PANL: the panel's bars with the standard hook of their size, marked
    // with their kind's suffix.
    void panelhookedbarline();
    void panelvertedgehookline();
    void panel48abarline();
    void panel34barline();
    // An opening's extra bar the full panel, hooked at both ends, with the
    // mark its caller set.
    void panelfullextraline();
    // The lap bars that join a peaked panel's top edge bars.
    void paneltopedgelaps();
    // The top edge bars of a peaked panel, after its bottom edge.
    void panelpeaktopedge();

private:
    datafiles::Barline& fcnline;
    std::vector<datafiles::Barline>& lines;
    const bool lengthsimperial;

    // One statement of an expansion; true when it completed.
    template <class Statement>
    static bool step(Statement&& statement) {
        return platform::skipfailure(std::forward<Statement>(statement));
    }

    void expand();
    void expandmlen();
    void expandcmuv();
    // OCTA and HEXA.
    void expandpolygonmat();
    void expandfcon();
    void expandfpad();
    void expandline();
    void expandgrid();
    void expandvary();
    void expanddnut();
    void expandelli();
    void expandcirc();
    void expandradi();
    void expandsprl();
    void expandcircularties();
    void expandrectangularties();
    void expandcolv();
    void expanddrpr();
    void expandcolm();
    // The column's ties, grouped, after its bars.
    void columnties(const Colmparameters& p, const std::vector<Colbarrecord>& records);
    void expandstif();
    void expandbeam();
    void beamtopbars();
    void beambottombars();
    void beamcentrebars();
    void beamties();
    // A style-3 layer laid end to end in stock bars, quantity times bars.
    void beamstocklayer(int16_t layer, int32_t size, int32_t length, int32_t lap, int32_t hook, int32_t bars);
    // The line just added, if one was, goes into the layer table.
    void beamrecord(int layer, int16_t before);
    void expandpanl();
    // One run of the panel's bar table as its lines.
    void panelrow(const Panelrun& run, int32_t openings, bool fullhorizontal, bool fullvertical, bool& peakdone);
    // addpanelrunline with the standard hook and, unless empty, the mark
    // of the size and suffix.
    void panelhookedrun(const std::string& suffix);
    // A pier's spiral over its tie zones, as circular-tie lines.
    void piertiespiral(const Drprparameters& p, int32_t sets, int32_t fromtop);
    // The stock split of the panel line at index and its hook pieces.
    void splitpanelrun(int16_t index);
    void finish(double& weight);
    double sumgeneratedweights() const;
    // Puts the prefix LINE or FCON built before the first line's description.
    void addlengthprefix(const std::string& prefix);
};

}  // namespace functioncodes
