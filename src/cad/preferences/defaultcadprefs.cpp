// The default CAD preferences file: the table of lines and its writer.
#include "cad/preferences/defaultcadprefs.h"

#include "app/startup/files.h"
#include "cad/preferences/cadprefs.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"

namespace cad {

namespace {

// The length leaves out the CR LF that defaultcadprefsbytes adds; with 40 characters of prompt, 60
// are left for the value.
constexpr std::size_t linewidth = 100;
constexpr std::size_t promptwidth = 40;
// A row's line number must lie between 1 and this, because defaultcadprefsbytes uses it directly
// as an index.
constexpr int linecount = 400;

}  // namespace

// Built once, on the first call, and shared by reference until the program ends. The writer goes
// by each row's line number, not by its place in the table, so a row out of order would still land
// on its own line, but the header promises line order. When adding a row keep the prompt within 40
// characters and the value within 60; anything longer is cut off without notice.
const std::vector<DefaultCadPrefLine>& defaultcadpreflines() {
    // Lines 1, 9, 18, 21, 23, 25, 33 to 35 and 140 on mean nothing to the
    // program and stay blank.
    static const std::vector<DefaultCadPrefLine> table = {
        {2, "CAD status messages (Y/N)", "N"},
        {3, "Zoom factor after a callout (0-10)", "2"},
        {4, "CAD drawing folder", "C:\\ZORVA97\\DATA\\CADDWGS\\"},
        {5, "Fraction characters in callouts (Y/N)", "Y"},
        {6, "Character code for 1/4", "188"},
        {7, "Character code for 1/2", "189"},
        {8, "Character code for 3/4", "190"},
        {10, "MK before callout marks (Y/N)", "Y"},
        {11, "Callout REQ option (Y/N)", "N"},
        {12, "REQ column shown (Y/N)", "N"},
        {13, "Callout quantity form (0-4)", "0"},
        {14, "Takeoff run count, first kind", "1"},
        {15, "Takeoff run count, second kind", "1"},
        {16, "Takeoff length, inches", "0"},
        {17, "Takeoff length, millimetres", "0"},
        {19, "Text style (blank = as drawn)", ""},
        {20, "Text style font file", ""},
        {22, "Bend picture scale factor", "4"},
        {24, "CAD program (Y=AutoCAD, else IntelliCAD)", "Y"},
        {26, "Callout placement count (1-6)", "1"},
        {27, "No zoom to callouts (Y/N)", "N"},
        {28, "RANG lines for callout format 8", "10"},
        {29, "Callout text height", "12"},
        {30, "Blank after MK in callouts (Y/N)", "N"},
        {31, "Bend chart scale", "12"},
        {32, "Bend chart spacing divisor", "2"},
        {36, "Drawings in job subfolders (Y/N)", "N"},
        {37, "Grid rows, popup layout (2-10)", "5"},
        {38, "No marks beside run callouts (Y/N)", "N"},
        {39, "Text width factor (0.1-3)", "1"},
        {40, "Takeoff count of VARY lines", "999999"},
        {41, "Leader on format 6 callouts (Y/N)", "Y"},
        {42, "Adjust format 6 callouts (Y/N)", "Y"},
        {43, "Run mark text height (0 = drawing)", "0"},
        {44, "Automarks continue numbers (Y/N)", "N"},
        {45, "Comments in capitals (Y/N)", "N"},
        {46, "Callout placement option (Y/N)", "N"},
        {47, "Formats 2, 5 in alternate style (Y/N)", "N"},
        {48, "Run mark text size factor (0-1)", "1"},
        {49, "Structure scale factor", "1"},
        {50, "AutoCAD version suffix", ""},
        {51, "Dash after callout lead (Y/N)", "N"},
        {52, "Polylines drawn with width (Y/N)", "Y"},
        {53, "Alternate text style", ""},
        {54, "Alternate font file", ""},
        {55, "MK before marks (Y/N)", "N"},
        {56, "Empty comment on generated lines (Y/N)", "N"},
        {57, "Callout blank removal (Y/N)", "N"},
        {58, "Generated 2 and 8 as 17 and 20 (Y/N)", "N"},
        {59, "Times sign ` in callouts (Y/N)", "N"},
        {60, "IntelliCAD arrow size DimAsz (Y/N)", "N"},
        {61, "Stock splits: hooked-bar rule (Y/N)", "N"},
        {62, "Callout spacing option (Y/N)", "N"},
        {63, "Format 6 insertion shift factor", "0"},
        {64, "Callout size and grade (Y/N)", "N"},
        {65, "REQ before TIMES in callout file (Y/N)", "N"},
        {66, "Soft-metric size marks (Y/N)", "N"},
        {67, "Scroll one line at the end (Y/N)", "N"},
        {68, "Reverse callout order: codes", ""},
        {69, "Reverse callout order: more codes", ""},
        {70, "Reverse callout order: more codes", ""},
        {71, "Single-bar label text (Y/N)", "Y"},
        {72, "Single-bar label size factor", "0.5"},
        {73, "RANG run callout option (Y/N)", "N"},
        {74, "Weight refresh interval, minutes", "0"},
        {75, "MK without blank in labels (Y/N)", "N"},
        {76, "Marks of drawn run bars (Y/N)", "Y"},
        {77, "Single-bar label x part (Y/N)", "Y"},
        {78, "No 17/20 rewrite if A or G 0 (Y/N)", "N"},
        {79, "Outline colour number", "0"},
        {80, "Callout colour number", "0"},
        {81, "Rebar colour number", "0"},
        {82, "Save drawing with bar list (Y/N)", "Y"},
        {83, "Single-bar label quantity (Y/N)", "N"},
        {84, "Run callout mark option (Y/N)", "N"},
        {85, "No drawing regeneration (Y/N)", "N"},
        {86, "Function-code takeoff option (Y/N)", "N"},
        {87, "Panel takeoff EF texts (Y/N)", "N"},
        {88, "Format 6 offset factor", "0"},
        {89, "Epoxy callout colour number", "0"},
        {90, "Coated callout colour number", "0"},
        {91, "Format 8 callout text", ""},
        {92, "Ask for read-only mode (Y/N)", "N"},
        {93, "Single-bar drawing option (Y/N)", "N"},
        {94, "REL field in place of F (Y/N)", "N"},
        {95, "LINE# column in callout file (Y/N)", "N"},
        {96, "Footing length before text (Y/N)", "N"},
        {97, "Bend schedule warning (Y/N)", "N"},
        {98, "Warn before bend type change (Y/N)", "N"},
        {99, "CAD window widening", "0"},
        {100, "Panel takeoff percentage", "0"},
        {101, "Single-bar 3D layout (Y/N)", "N"},
        {102, "Full-width main screen (Y + margin)", "Y"},
        {103, "Panel takeoff option (Y/N)", "N"},
        {104, "Grid rows, main layout (25-50)", "25"},
        {105, "Panel takeoff percentage 2", "0"},
        {106, "Beam takeoff option (Y/N)", "N"},
        {107, "Single-bar label: detail label (Y/N)", "N"},
        {108, "Single-bar label: times (Y/N)", "N"},
        {109, "Callout choices option (Y/N)", "N"},
        {110, "RANG callouts stock lengths (Y/N)", "N"},
        {111, "Line-number colour (R,G,B or name)", ""},
        {112, "Callout placement option 2 (Y/N)", "N"},
        {113, "Quantity form 4 option (Y/N)", "N"},
        {114, "Footing takeoff option (Y/N)", "N"},
        {115, "Callout file option (Y/N)", "N"},
        {116, "RANG line entry option (Y/N)", "Y"},
        {117, "Marks beside run callouts (Y/N)", "Y"},
        {118, "Spacing @ in run callouts (Y/N)", "N"},
        {119, "Run mark form letter (N = none)", "N"},
        {120, "Run circle and dimension marks (Y/N)", "N"},
        {121, "Takeoff text height option (Y/N)", "Y"},
        {122, "Count in callout marks (Y/N)", "N"},
        {123, "Outline layer", ""},
        {124, "Callout layer", ""},
        {125, "Rebar layer", ""},
        {126, "Lap schedule (Y=draw, N=skip, ask)", ""},
        {127, "Callout file option 2 (Y/N)", "N"},
        {128, "Format 6 callout flag start (Y/N)", "N"},
        {129, "AutoCAD dimension option (Y/N)", "N"},
        {130, "Weight check on leaving (Y/N)", "Y"},
        {131, "Comment box colour (R,G,B or name)", ""},
        {132, "+ in bend dimension grid (Y/N)", "N"},
        {133, "Outline text option (Y/N)", "Y"},
        {134, "Bend dimension grid (Y/N)", "N"},
        {135, "Callout width adjustment, %", "0"},
        {136, "Single-bar drawing option 2 (Y/N)", "Y"},
        {137, "Lap text in run callouts (Y/N)", "N"},
        {138, "Callout length text form (Y/N)", "N"},
        {139, "Lock the job while it is open (Y/N)", "N"},
    };
    return table;
}

std::string defaultcadprefsbytes() {
    // One element more than there are lines, so that a line number is its own index; element 0 is
    // never written out. Filling every element with 100 blanks first gives the lines without a row
    // their full width as well.
    std::vector<std::string> lines(linecount + 1, std::string(linewidth, ' '));
    for (const DefaultCadPrefLine& row : defaultcadpreflines()) {
        std::string line = row.prompt;
        line.resize(promptwidth, ' ');
        line += row.value;
        line.resize(linewidth, ' ');
        // Replaces the blank line outright, so if two rows carried the same number the later one
        // would win.
        lines[static_cast<std::size_t>(row.line)] = line;
    }
    std::string bytes;
    // 400 lines of 102 bytes, CR LF included, make 40,800 bytes, which is exactly the final size,
    // so the string does not have to grow while the lines are added.
    bytes.reserve(linecount * (linewidth + 2));
    for (int n = 1; n <= linecount; ++n) bytes += lines[static_cast<std::size_t>(n)] + "\r\n";
    return bytes;
}

// The preferences file decides everything here: the template is looked at only after a new
// preferences file has been written. If writing the template then fails, the caller gets the error
// although the preferences file is already in place.
bool writedefaultcadprefs() {
    const std::string path = cadprefsfile();
    // Leaving here passes over the template too, so a site that already has its preferences file
    // gets no template from this function.
    if (app::installedfileexists(path)) return false;
    // The folder is taken from the path itself, so it is the right one wherever cadprefsfile
    // points, and it is made before the write that needs it.
    app::makefolder(platform::splitlastname(path).folder);
    platform::writewholefile(path, defaultcadprefsbytes());
    // The template carries the same lines, so each later load finds its
    // prompts there.
    const std::string templ = cadprefstemplate();
    // Tested separately from the preferences file: a template that is already there is kept, even
    // when its lines differ from the table, and the new preferences file is then merged with that
    // older template on loading.
    if (!app::installedfileexists(templ)) platform::writewholefile(templ, defaultcadprefsbytes());
    // Speaks of the preferences file alone; it is true as well when the template was already
    // there.
    return true;
}

}  // namespace cad
