// The one-time feature notices shown at start-up, once per computer, and
// notice 1's offer of job drawing folders with the copy of the drawings
// already in the drawing folder into them.
#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/records/names.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

// Notice 1 is a dialogue of its own and has no row in the table, which holds 2 to 16. A new notice
// needs both a higher count here and a row with its number; with the count alone its marker would
// be written and nothing shown.
constexpr int noticecount = 16;
// Notice 6 keeps its marker in the misc folder.
constexpr int miscnotice = 6;

// One piece of a message with the line breaks that follow it. One break goes on to the next line,
// two leave a blank line between and three leave two blank lines.
struct Noticeline {
    const char* text;
    int breaks;
};

// The number ties a text to its marker file, and featurenotices finds the text by it, so the order
// of the rows does not matter.
struct Notice {
    int number;
    std::vector<Noticeline> lines;
};

// Built on the first call and kept for the run. A number that has been used should not be given to
// a new text: a computer that already holds mx5 would never show anything new under 5.
const std::vector<Notice>& notices() {
    static const std::vector<Notice> table = {
        {2,
         {{"New DorozAZU Feature: You can draw any (standard or non-standard) bent bar,", 2},
          {"Shapemaster bent bar, or straight bar.", 2},
          {"Single Right click on the bend type (even though it is empty for a straight bar).", 2},
          {"You will be asked to click an insertion point and, for alignment, a second point.", 2},
          {"Then, the bar will be drawn to scale for you.", 2}}},
        {3,
         {{"New DorozAZU Feature: For the RANG function, the bar runs normally start on the left, then go towards the right.", 2},
          {"After that, the bar runs are calculated starting at the bottom, then go towards the top.", 3},
          {"Now, there is a new input on the toolbar named 'R-L/T-B', just to the left of 'ACT Y/N'.", 2},
          {"If you enter 1 or 3 in this new input field, then the vertical runs will start on the Right and go towards the Left.", 2},
          {"If you enter 2 or 3 in this new input field, then the horizontals will start at the Top and go towards the Bottom.", 2}}},
        {4,
         {{"New DorozAZU Feature: For the RANG function, you can set any of the 5 clearances to be negative.", 2},
          {"These RANG fields are: clearance, clearance left, clearance right, clearance bottom, clearance top.", 2},
          {"Enclose a negative clearance in square brackets: examples are [0-2], [0-3], etc.", 2}}},
        {5,
         {{"New DorozAZU Feature: You can set Colors of your choice for: Concrete outlines, Rebar, and Text.", 2},
          {"You can set these on DorozAZU Preferences, lines 79, 80, and 81.", 2},
          {"To help you select color numbers, in your CAD screen click on: Settings - Colors - Select Color", 2}}},
        {6,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New ZORVA 97 and DorozAZU Feature: FPad Spread Footing (footing pad) function code.", 4},
          {"You enter footing dimensions, along with the sizes for top and bottom bars,", 2},
          {"and either the quantity of top & bottom bars or the spacing.", 2},
          {"All bars (top & bottom bars, and Standees) are computed for you.", 3},
          {"In DorozAZU, the Footing Pad is also drawn for you.", 3}}},
        {7,
         {{"New DorozAZU Feature: Now for the RANG and PANL functions, the quantity of bars", 2},
          {"can be shown on the label which is displayed over the bar, when each bar is drawn for you.", 3},
          {"To implement this feature, make sure you have the DorozAZU (not ZORVA 97) Preferences", 2},
          {"on lines 14 and 15 set to 1", 2},
          {"Also, set the preference on line 84 to Y", 2}}},
        {8,
         {{"New DorozAZU Feature: You can draw any (standard or non-standard) bent bar,", 2},
          {"Shapemaster bent bar, or straight bar.", 2},
          {"Double Left click on the bend type (even though it is empty for a straight bar).", 2},
          {"You will be asked to click an insertion point and, for alignment, a second point.", 2},
          {"Then, the bar will be drawn to scale for you.", 2},
          {"The bar line must be a valid rebar line, and must not be derived from a function code.", 3},
          {"Please Note: How this is different from right-clicking on the type to draw a bar is that this", 2},
          {"drawn bar with text will serve as the new cad CALLOUT for this bar line.", 2}}},
        {9,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 2},
          {"New DorozAZU Feature: Available with this upgrade, there is an optional expanded Selective Takeoff column.", 2},
          {"You can choose this feature by setting line 94 of the DorozAZU Preferences (not ZORVA 97 preference) to: Y", 3},
          {"If you use this feature, you will see a column named REL in place of the old column named F.", 2},
          {"For Selective Takeoff, this allows you to use 4 characters (instead of 2) to show which barlist Release a line was sent to.", 3},
          {"Right after you change this particular setup on line 94, you must immediately exit DorozAZU completely, then restart DorozAZU. ", 2}}},
        {10,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 2},
          {"New DorozAZU Feature: The STRETCH command button now applies to a 'drawn bar callout'.", 3},
          {"A 'drawn bar callout' is a bar that was drawn to scale by double Left clicking on the bend type (even though it is empty for a straight bar).", 3},
          {"To stretch a 'drawn bar callout', first click on the Stretch button at the bottom of the dark-blue DorozAZU screen.", 2},
          {"Next, in the drawing, you will single click on the particular bar leg with you want to increase (or decrease).", 2},
          {"Finally, you click a base point and displacement point, and automatically the appropriate dimension will be increased (or decreased) in length.", 3}}},
        {11,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: You can now expand the DorozAZU dark blue entry screen lines to BETWEEN 30 AND 50 LINES.", 2},
          {"You set this feature on line 104 of the DorozAZU Preferences; for example, enter: 40", 3},
          {"Another new DorozAZU Feature: You can now expand the DorozAZU dark blue entry screen to be FULL WIDTH.", 2},
          {"This is done by setting line 102 of the DorozAZU Preferences to: Y", 3}}},
        {12,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: You will now be able to enter one or more jobs and/or one or more releases,", 2},
          {"by clicking on a button to access the Radazudiv and Releases screens directly from within DorozAZU.", 3},
          {"For the new releases you add, as you exit the Releases screen,", 2},
          {"you will be given the option to create the Detailing (.det) file, ", 2},
          {"which is required prior to working on a new release in DorozAZU Detailing.", 2}}},
        {13,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: Now you are able to have pre-set layers to contain drawing objects (entities) which DorozAZU generates.", 3},
          {"You can have separate drawing layers for: Concrete Outlines, Text callouts, and Rebar.", 2},
          {"You choose these layer names and enter them on the DorozAZU preferences on lines 123, 124, and 125.", 2},
          {"Example layer names follow (you can choose your own names): REBAR-OUTLINES  REBAR-TEXT  REBAR-BAR", 2},
          {"If a named layer does not pre-exist in a particular drawing, then that layer name will automatically be added to the drawing for you. ", 2}}},
        {14,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: Whenever you click to draw a Bend Schedule, you also can have a Lap Schedule drawn next to it.", 3},
          {"Please see the DorozAZU preference on line 126.", 2},
          {"If the DorozAZU preference on line 126 is set to N, then a Lap Schedule will never be drawn.", 2},
          {"If the DorozAZU preference on line 126 is set to Y, then a Lap Schedule will always be drawn without asking you.", 2},
          {"If the DorozAZU preference on line 126 is set to A (or empty), then you will be asked each time if you want a Lap Schedule.", 2}}},
        {15,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: When you add a new PANL function, you will have the option", 2},
          {"to click on the outline of a representative drawing of the panel on the AutoCAD/IntelliCAD drawing screen.", 2},
          {"Then, the screen inputs for the PANL function automatically will be initialized from the panel you just clicked.", 3},
          {"These PANL inputs include: Panel width, height, peak height, peak distance from the left, as well as", 2},
          {"the dimensions and placement of the circular opening and rectangular openings (up to 6 total openings).", 2}}},
        {16,
         {{"Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this computer!", 3},
          {"New DorozAZU Feature: When you Draw a bar by either double-clicking", 1},
          {"or single right clicking on the bend type field, you now have the", 1},
          {"option (for most types), to draw the bar in Plan view instead of Section view.", 2},
          {"If you choose Plan View, you can designate that the first hook be drawn with either a plus (+) or a minus (-).", 3},
          {"This feature is now turned off. To use this new feature, please change the DorozAZU Preference on line 136 to: Y", 2}}},
    };
    return table;
}

// Puts the message together with no separators but the breaks given, so a count of 0 would run two
// pieces straight into each other. The breaks of the last piece are added too, and the message
// ends in blank space.
std::string noticetext(const std::vector<Noticeline>& lines) {
    std::string text;
    for (const Noticeline& l : lines) {
        text += l.text;
        for (int i = 0; i < l.breaks; ++i) text += "\r\n";
    }
    return text;
}

// Both the check and the writing of a marker take the path from here, so they cannot disagree
// about the folder. Notice 6 gives the misc folder followed by "mx6", notice 7 the callout folder
// followed by "mx7". Nothing is put between folder and name, so both folder settings must already
// be filled in and end in a separator.
std::string markerpath(int n) {
    const auto& s = app::state().settings;
    return (n == miscnotice ? s.miscfolder : s.calloutfolder) + "mx" + std::to_string(n);
}

// Each drawing of the drawing folder whose name holds a dash and a job
// part goes, upper-cased, into its job folder; one already there is kept,
// and one that cannot be copied is skipped.
void copydrawingsintojobfolders() {
    // The search pattern and the source path below are made by plain joining, which relies on this
    // folder ending in a backslash.
    const std::string folder = caddrawingfolder();
    std::vector<std::string> names;
    app::listfiles(folder + "*" + drawingextension, names);
    // Names are taken from element 1 on and element 0 is passed over; a list with no element, or
    // with only that one, copies nothing.
    for (std::size_t i = 1; i < names.size(); ++i) {
        // The guard stands inside the loop, so a failure ends the turn of one drawing and the loop
        // goes on. For the same reason each return below means "next drawing", not the end of the
        // copying.
        platform::skipfailure([&] {
            // The cleaned, upper-cased name serves for the tests and the target; the source path
            // further down keeps the name as it was listed.
            const std::string name = app::uppercase(app::trimnulls(names[i]));
            if (app::isblank(name) || name.find('-') == std::string::npos) return;
            // A dash alone is not enough: without a job part there is no job to file the drawing
            // under, so it is left out before a job folder is asked for.
            if (app::isblank(datafiles::barlistjobpart(name))) return;
            const std::string target = dwgfolderforname(name) + name;
            // Protects a drawing that may have been worked on in its job folder since an earlier
            // copy, and makes it harmless to go through the same drawings twice.
            if (app::fileexists(target)) return;
            // The source is not deleted here, so after a copy the drawing is in both places and
            // the drawing folder keeps its full contents.
            app::copyfileapi(folder + names[i], target, 1);
        });
    }
}

void jobfoldersoffer() {
    // Two breaks leave one blank line in the message, three leave two.
    const std::string crlf = "\r\n", two = crlf + crlf, three = two + crlf;
    const std::string folder = caddrawingfolder();
    const std::string question = "New Feature: See <<<LINE 36>>> of DorozAZU Preferences" + two +
                                 "Save each dwg file in its job# subfolder" + two +
                                 "This will create a folder for each job" + two +
                                 "The job folder will be underneath folder: " + folder + three +
                                 "Please carefully consider before answering the following question:" + two +
                                 "Would you like to implement this feature now (Y/N) ?" + two;
    if (platform::msgbox(question, platform::vbYesNo, "DorozAZU Message Alert") != platform::vbYes) return;
    // Takes effect before the second question is put, so declining the copy does not undo it.
    changecadpref(36, "Y");
    platform::msgbox("DorozAZU Setup Preference on Line 36 has been set to Y for you", platform::vbOKOnly,
                     "DorozAZU Message");
    // The drawing folder is asked for again here instead of using the earlier value, so the
    // message names the one in force after the preference was changed.
    const std::string copy = "Would you like DorozAZU to automatically create job folders and" + two +
                             "Save each dwg file in its job# subfolder now" + two +
                             "Note: Each dwg file must have a dash (-), for example 6789-02" + two +
                             "This will create a folder for each job" + two +
                             "Each job folder will be underneath folder: " + caddrawingfolder() + three +
                             "Would you like to create job folders and move dwg files now (Y/N) ?" + two;
    if (platform::msgbox(copy, platform::vbYesNo, "DorozAZU Message") != platform::vbYes) return;
    copydrawingsintojobfolders();
}

}  // namespace

// A computer without any markers would get all the notices one after another, each waiting for its
// OK. laydownshownnotices spares a fresh installation that, provided it runs before this.
void featurenotices() {
    for (int n = 1; n <= noticecount; ++n) {
        // Each notice has its own guard, so a failure in one, for instance during the job folder
        // offer, does not keep the later ones from being shown. A return inside it goes on to the
        // next number.
        platform::skipfailure([&] {
            const std::string marker = markerpath(n);
            if (app::fileexists(marker)) return;
            // Written first, so a notice is shown once however it ends; one
            // that cannot be written leaves the notice for the next start.
            functioncodes::writenoticemarker(marker);
            // Looks at the disk again instead of relying on the call above, because showing a
            // notice without its marker would bring it back at every start.
            if (!app::fileexists(marker)) return;
            // Handled ahead of the table, which has no row for it.
            if (n == 1) {
                jobfoldersoffer();
                return;
            }
            // The search does not stop at the first match: two rows with the same number would be
            // shown one after the other, and a number without a row shows nothing.
            for (const Notice& notice : notices()) {
                if (notice.number != n) continue;
                // The notice with its marker in the misc folder also differs in its box, which has
                // the information icon and a more urgent title.
                if (n == miscnotice)
                    platform::msgbox(noticetext(notice.lines), platform::vbOKOnly + platform::vbInformation,
                                     "BEFORE you click okay, first READ this CAREFULLY!");
                else
                    platform::msgbox(noticetext(notice.lines), platform::vbOKOnly, "DorozAZU Message Alert");
            }
        });
    }
}

// Starts at 2, so notice 1 stays unmarked and a new installation is still offered job folders at
// the next featurenotices. There is no guard here as there is in featurenotices: an error raised
// while writing a marker goes to the caller, and the markers after it are not written.
void laydownshownnotices() {
    // Existing markers are not looked for first; the writer is called for every number from 2 to
    // 16, with number 6 going to the misc folder through markerpath.
    for (int n = 2; n <= noticecount; ++n) functioncodes::writenoticemarker(markerpath(n));
}

}  // namespace cad
