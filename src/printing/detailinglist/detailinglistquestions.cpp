// The questions the detailing list asks before its document starts: the
// label list's title, release heading, heading on every page, notes and
// indent; the placement list's title and bottom-left text; the extra
// column each sheet line carries.
#include <cctype>
#include <cmath>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"

namespace printing {

namespace {

const std::string crlf = "\r\n";

// A setting of 551, 579 or 580 that allows its column: "Y" always, "A" asked.
char columnsetting(const std::string& value) {
    // Only the first character counts, in either case: "yes" gives 'Y', "ask" gives 'A', and "no"
    // or an empty setting gives a blank, which callers read as column not allowed.
    const std::string t = app::trimnulls(value);
    if (t.empty()) return ' ';
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return c == 'Y' || c == 'A' ? c : ' ';
}

// Asks until 1 to 4 is typed; anything else, Cancel included, sounds the
// alert and asks again.
int32_t numberedchoice(const std::string& prompt, const std::string& title, const std::string& defaulttext) {
    for (;;) {
        // The range is tested while the value is still a double, so a huge number is refused
        // before the cast could overflow. A fraction is dropped first: 2.7 counts as 2.
        const double value = app::vbint(app::val(platform::inputbox(prompt, title, defaulttext)));
        if (value >= 1 && value <= 4) return static_cast<int32_t>(value);
        // Given up: 4, none of them.
        if (!platform::askagain()) return 4;
        app::soundalert();
    }
}

bool askyes(const std::string& prompt, const std::string& title, bool yesdefault) {
    const int style = platform::vbYesNo + (yesdefault ? platform::vbDefaultButton1 : platform::vbDefaultButton2);
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

}  // namespace

void Detailinglistprintout::askkindquestions() {
    app::PrintingState& p = app::state().printing;
    if (labellist()) {
        labeltitle = platform::inputbox("Enter Label List Title (can be changed or erased) ", "Label List Heading",
                                        "LABEL LIST");
        // No is the default button. Cancel sets stopprinting and leaves every later question
        // unasked; No goes on without touching releaseheading.
        const int answer = platform::msgbox("Print Release # in Label List Heading",
                                            platform::vbYesNoCancel + platform::vbDefaultButton2, "LABEL LIST");
        if (answer == platform::vbCancel) {
            stopprinting = true;
            return;
        }
        if (answer == platform::vbYes) releaseheading = "Release " + app::trimnulls(releasenumbertext);
    }
    // Settled before the question below, whose prompt contains the word. A label title that was
    // erased turns "Heading" into "Sub-Heading".
    headingword = app::isblank(labeltitle) || bendingdetails() ? "Sub-Heading" : "Heading";
    if (varystraight()) return;
    if (bendingdetails() && tfbendingdetailsnoask)
        headingeverypage = true;
    else
        headingeverypage = askyes("Do you want a " + headingword + " on Every Page",
                                  "Bending Details/ Label List Printout", true);
    if (!labellist()) return;
    // The flag says that notes are left out, so Yes stores 0 and No stores -1.
    p.dllabelnonotes = askyes("Do you want to Include Notes ", "Label List Printout", true) ? 0 : -1;
    // The standard indent is offered only when notes are left out. With notes included the
    // question is skipped, indentstandard is false and the indent in inches is asked for below.
    indentstandard = p.dllabelnonotes &&
                     askyes("Do you want to Indent Label List 2.125 inches ", "Label List Printout Indent", true);
    if (!indentstandard) {
        const double columns =
            app::val(platform::inputbox("Enter Label List indent left inches, example 1.25 ", "Label List Indent", "")) *
            10;
        // Inches times ten are columns, so 1.25 becomes 12.5. A value that is not finite or lies
        // beyond 40 columns either way becomes 0, and so does a negative one, which keeps the
        // result between 0 and 40.
        labelindenttyped = std::isfinite(columns) && columns <= 40 && columns >= -40 ? columns : 0;
        if (labelindenttyped < 0) labelindenttyped = 0;
    }
}

void Detailinglistprintout::askplacementquestions() {
    app::PrintingState& p = app::state().printing;
    app::SettingsState& v = app::state().settings;
    if (v.opt054 && (landscapeplacing() || cutsheet() || portraitplacing())) {
        const std::string title = platform::inputbox("Enter Placement List Title", "Placement List Heading", v.opt008);
        // A blank title ends the printout before opt008 is overwritten, and the questions further
        // down are not asked.
        if (app::isblank(title)) {
            stopprinting = true;
            return;
        }
        // Only this printout's title: settings line 8 itself stays.
        v.opt008 = title;
        resolvecutsheetoptions();
    }
    // Asked ahead of the layout test below, so this choice does not depend on whether the layout
    // has an extra column.
    if (v.opt464 == 1) {
        const std::string title = "Placement List Bottom Left Text choice.";
        const std::string prompt = title + crlf + crlf + crlf + "1 = 'NO FABRICATION CAN START etc.'" + crlf + crlf +
                                   "2 = 'ERECTION" + crlf + crlf + "3 = 'SHOP'" + crlf + crlf +
                                   "4 = no text (blank)" + crlf + crlf + crlf + "Enter your choice 1-4 below" + crlf +
                                   crlf;
        bottomleftchoice = numberedchoice(prompt, title, "");
    }
    // From here on the questions concern the extra column, which is offered on the cutsheet,
    // tabloid and legal layouts, but not for a bent-first list or landscape placing.
    if (!(cutsheet() || tabloid() || legal()) || p.dlbentfirst || landscapeplacing()) return;
    const char shapes = columnsetting(v.opt551);
    const char relfield = columnsetting(v.opt579);
    const char lineweight = columnsetting(v.opt580);
    // The extra column holds one thing per line, so when shapes compete with another allowed
    // column a single choice replaces the separate questions. 'Y' and 'A' count alike here: shapes
    // at 'Y' with the REL field at 'A' still brings up the four-way choice. Answer 4 sets no flag.
    if (shapes != ' ' && (relfield != ' ' || lineweight != ' ')) {
        const std::string prompt = "Print either the picture of the Bend Shape on each line" + crlf + "<<OR>>" + crlf +
                                   "Print the REL (Fab) Field on each line" + crlf + "<<OR>>" + crlf +
                                   "Print the Line weight on each line" + crlf + crlf + crlf +
                                   "1) Print the picture of the Bend Shape" + crlf + crlf +
                                   "2) Print the REL (Fab) Field" + crlf + crlf +
                                   "3) Print the Line Weight on each line" + crlf + crlf +
                                   "4) Print NONE of the above" + crlf + crlf + crlf +
                                   "Please enter your choice below (1-4)" + crlf + crlf;
        switch (numberedchoice(prompt, "Print Bend Shape OR REL Field OR Line Weight?", "1")) {
        case 1: p.dlprintshapes = -1; break;
        case 2: p.dlprintrelfield = -1; break;
        case 3: p.dlprintlineweight = -1; break;
        default: break;
        }
        return;
    }
    // Reached when shapes are allowed alone or not at all. 'Y' sets the flag without a question;
    // 'A' asks, with No as the default.
    if (shapes == 'Y' ||
        (shapes == 'A' && askyes("Do you want to print the bent bar shape on each line?",
                                 "Placement List Print Shapes?", false)))
        p.dlprintshapes = -1;
    if (relfield == 'Y' ||
        (relfield == 'A' && askyes("Do you want to print the F (REL) column on each line?",
                                   "Placement List F/REL Column?", false)))
        p.dlprintrelfield = -1;
    // Line weight gets its turn only when the REL setting is blank. If REL is at 'A' and the user
    // answers No, line weight is still not offered.
    if (relfield == ' ' &&
        (lineweight == 'Y' ||
         (lineweight == 'A' && askyes("Do you want to print the Line Weight column on each line?",
                                      "Placement List Line Weight Column?", false))))
        p.dlprintlineweight = -1;
}

}  // namespace printing
