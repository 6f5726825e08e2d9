/*
 * Fills a picking list of job numbers from a grid of jobs and, in the full mode, collects the
 * options of the production report. The constructor places the controls and wires the events;
 * Form_Load then fits the layout to the display and fills boxes, grid and list from the shared
 * app::reportpicks() record. Clicks and the two range buttons read job numbers back from grid
 * column 1 and add them to List1, and Publicvariablesset writes list and options back to the
 * record. prodopt4 must hold the wanted mode before construction, and prodjobs must be filled
 * before the load, since the row count comes from it.
 */
#include "jobs/reports/frmproductionreport.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

using platform::skipfailure;

using platform::Hourglass;

// A job-line box as a whole number; a value beyond the signed 32-bit range
// sounds the alert and counts 0.
int32_t joblinevalue(const std::string& text) {
    // The limits are tested on the double, before the cast: casting a double outside the int32_t
    // range is undefined behaviour.
    const double v = app::roundhalfeven(app::val(text));
    if (v > INT32_MAX || v < INT32_MIN) {
        app::soundalert();
        return 0;
    }
    return static_cast<int32_t>(v);
}

// Element i (from 1) of a kept list, "" when the list is shorter.
std::string element(const std::vector<std::string>& list, std::size_t i) {
    // Returns a copy, so the caller may change the list afterwards. The kept lists leave slot 0
    // unused, which is why callers ask from 1.
    return i < list.size() ? list[i] : std::string();
}

// Grows the list with empty texts as far as needed: writing element 2 of an empty list gives three
// slots, of which 0 and 1 are blank.
void setelement(std::vector<std::string>& list, std::size_t i, const std::string& text) {
    if (list.size() <= i) list.resize(i + 1);
    list[i] = text;
}

// The separator line between the buttons and the ranges (form twips).
constexpr int separatorleft = 8400;
constexpr int separatortop = 1920;
constexpr int separatorright = 11880;
// Controls below this line are the production report's options.
constexpr int optionstop = 3900;

}  // namespace

frmProductionreport::frmProductionreport() : PicklistScreen("frmProductionreport") {
    setCaption("Production Report Selections Screen");
    Move(0, 0, 12300, 8900);
    Label1.setCaption("Click a Job to Remove");
    Label1.Move(120, 120, 1695, 255);
    List1.setFontName("Courier");
    List1.Move(120, 480, 1575, 7860);
    Label2.setCaption("Click a Job Below to Add It to the List");
    Label2.Move(2280, 120, 4095, 255);
    zgrid.Move(1920, 480, 6255, 7935);
    cmdSelectallmand1.Move(8520, 480, 1215, 375);
    cmdOkay.Move(10320, 480, 1215, 375);
    cmdUnselectallCommand2.Move(8520, 1080, 1215, 375);
    cmdCancel.Move(10320, 1080, 1215, 375);

    // Inside a frame a position is measured from the frame.
    Frame5.Move(8520, 2040, 3255, 855);
    Label7.setCaption("Job Line Start");
    Label7.Move(60, 270, 900, 255);
    txtJoblinestart.Move(960, 240, 615, 285);
    Label8.setCaption("End");
    Label8.Move(1740, 270, 375, 255);
    txtJoblineend.Move(2160, 240, 615, 285);
    cmdJoblineapply.setCaption("Apply");
    cmdJoblineapply.Move(2640, 585, 615, 255);
    Frame4.Move(8520, 3000, 3255, 855);
    Label9.setCaption("Job# Start");
    Label9.Move(60, 240, 900, 255);
    txtJobnostart.Move(960, 210, 615, 285);
    Label10.setCaption("End");
    Label10.Move(1740, 240, 375, 255);
    txtJobnoend.Move(2160, 210, 615, 285);
    cmdJobnorangeapply.setCaption("Apply");
    cmdJobnorangeapply.Move(2640, 585, 615, 255);

    Label4.setCaption("Date Start");
    Label4.Move(8520, 3960, 840, 255);
    txtDatestart.Move(9360, 3960, 855, 285);
    Label3.setCaption("Date End");
    Label3.Move(10320, 3960, 720, 255);
    txtDateend.Move(11040, 3930, 855, 285);
    Label5.setCaption("Length Brk");
    Label5.Move(8520, 4440, 840, 255);
    txtLengthbreak1.Move(9360, 4410, 735, 285);
    Label6.setCaption("Length Brk");
    Label6.Move(10320, 4440, 840, 255);
    txtLengthbreak2.Move(11160, 4410, 735, 285);
    Label11.setCaption("Only releases with Fab Location");
    Label11.Move(8520, 4950, 2280, 255);
    // Only a starting text: Publicvariablesget replaces it with the kept location at load.
    txtOnlythisfablocation.setText("All");
    txtOnlythisfablocation.Move(10800, 4920, 1095, 285);
    Frame3.Move(8520, 5400, 3135, 735);
    optAnd.setCaption("Job# --AND-- Date Range");
    optAnd.Move(120, 120, 2895, 255);
    optOr.setCaption("Job# --OR-- Date Range");
    optOr.Move(120, 400, 2895, 255);
    Frame2.Move(8520, 6120, 3135, 1095);
    optLbs.setCaption("TONS (show on report)");
    optLbs.Move(120, 120, 2895, 255);
    optPieces.setCaption("PIECES (show on report)");
    optPieces.Move(120, 420, 2895, 255);
    optLinearfeet.setCaption("LINEAR FT (show on report)");
    optLinearfeet.Move(120, 720, 2895, 255);
    Frame1.Move(8520, 7200, 3135, 1215);
    optDeliverydate.setCaption("Delivery Date");
    optDeliverydate.Move(120, 120, 2895, 255);
    optDatetagged.setCaption("Date Tagged");
    optDatetagged.Move(120, 390, 2895, 255);
    optDateordered.setCaption("Date Ordered");
    optDateordered.Move(120, 660, 2895, 255);
    optDatefabbed.setCaption("Date Fabbed");
    optDatefabbed.Move(120, 930, 2895, 255);

    // The frames only group their controls: no caption of their own.
    for (platform::Frame* frame : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5}) frame->setCaption("");

    // The handlers capture this, and the controls are members of the same object, so the handlers
    // end together with the screen they call.
    cmdJoblineapply.onClick = [this] { cmdJoblineapply_Click(); };
    cmdJobnorangeapply.onClick = [this] { cmdJobnorangeapply_Click(); };
    txtJoblineend.onChange = [this] { txtJoblineend_Change(); };
    txtDatestart.onLostFocus = [this] { txtDatestart_LostFocus(); };
    txtDateend.onLostFocus = [this] { txtDateend_LostFocus(); };

    // Job-selection mode keeps only the job picking.
    if (app::reportpicks().prodopt4) {
        setCaption("Jobs Selection Screen");
        // Only controls placed directly on the form are tested, because the top of a framed
        // control counts from its frame. Label4 at 3960 lies below 3900 and is hidden, while
        // Frame4 at 3000 stays, so both range buttons work in this mode too.
        for (platform::Control* c : controls())
            if (c->container() == nullptr && c->top() > optionstop) c->setVisible(false);
    }
}

// Jobs run from index 1, so the last index of prodjobs is also the number of jobs and the last
// grid row.
int32_t frmProductionreport::jobcount() const { return app::ubound(app::reportpicks().prodjobs); }

// Sizes come first, then the contents: wide is settled here and setupgrid reads it to choose the
// columns. Each group of steps has its own skipfailure, so one that fails doesn't stop the load.
void frmProductionreport::Form_Load() {
    platform::UserInterface& ui = platform::ui();
    skipfailure([&] { Move(0, 0, ui.screenwidth(), ui.screenheight()); });
    skipfailure([&] {
        // Leaves 720 twips below the grid: a form 9000 high with the grid at 480 gives a grid
        // height of 7800. The list takes the same height.
        zgrid.setHeight(height() - zgrid.top() - 720);
        List1.setHeight(zgrid.height());
    });
    int shift = 0;
    skipfailure([&] {
        // There is room only if the right-hand controls still fit after moving by three quarters
        // of the grid's width. With the constructor's sizes growth is 6255 * 3 / 4 = 4691 and
        // cmdOkay ends at 11535, so the form must be wider than 16226.
        const int growth = zgrid.width() * 3 / 4;
        if (growth < width() - cmdOkay.left() - cmdOkay.width()) {
            wide = true;
            shift = growth;
            // Moves what stands to the right of the grid's left edge and not above its top. Label2
            // at top 120 therefore stays over the grid, and framed controls are left out because
            // they travel with their frame.
            for (platform::Control* c : controls())
                if (c->container() == nullptr && c->left() > zgrid.left() && c->top() >= zgrid.top())
                    c->setLeft(c->left() + growth);
            // 6255 becomes 10696, a gain of 4441, which stays below the 4691 the neighbours moved,
            // so the grid doesn't run into them.
            zgrid.setWidth(static_cast<int>(zgrid.width() * 1.71));
        }
    });
    // The line is drawn at fixed coordinates and isn't a control, so it needs the same shift by
    // hand; shift is 0 when the grid wasn't widened.
    if (!app::reportpicks().prodopt4) Line(separatorleft + shift, separatortop, separatorright + shift, separatortop);
    Publicvariablesget();
    setupgrid();
    skipfailure([&] {
        List1.Clear();
        // Starts at slot 1 and drops blanks, so an empty selection, which is kept as two blank
        // slots, shows as an empty list.
        const auto& picks = app::reportpicks().prodlist2;
        for (std::size_t i = 1; i < picks.size(); ++i)
            if (!app::isblank(picks[i])) List1.AddItem(picks[i]);
    });
}

// Carries the kept options into the boxes, the reverse of Publicvariablesset. The two must agree
// on slots and option numbers.
void frmProductionreport::Publicvariablesget() {
    const auto& js = app::reportpicks();
    skipfailure([&] {
        txtLengthbreak1.setText(element(js.prodlist3, 1));
        txtLengthbreak2.setText(element(js.prodlist3, 2));
    });
    skipfailure([&] {
        // The box is emptied first and refilled only from a valid date, so a kept text that isn't
        // a date shows as blank.
        txtDatestart.setText("");
        if (app::isdate(element(js.prodlist4, 1))) txtDatestart.setText(app::datetext8(element(js.prodlist4, 1)));
        txtDateend.setText("");
        if (app::isdate(element(js.prodlist4, 2))) txtDateend.setText(app::datetext8(element(js.prodlist4, 2)));
    });
    skipfailure([&] {
        txtJoblinestart.setText("");
        // 0 stands for no line number and is shown as an empty box, not as 0.
        if (js.prodjoblinestart > 0) txtJoblinestart.setText(std::to_string(js.prodjoblinestart));
        txtJoblineend.setText("");
        if (js.prodjoblineend > 0) txtJoblineend.setText(std::to_string(js.prodjoblineend));
    });
    skipfailure([&] {
        txtJobnostart.setText(js.prodjobnostart);
        txtJobnoend.setText(js.prodjobnoend);
    });
    skipfailure([&] {
        // Writes through to the shared record: a blank location becomes "All" there as well as in
        // the box.
        auto& fab = app::reportpicks().prodfablocation;
        if (app::isblank(fab)) fab = "All";
        txtOnlythisfablocation.setText(fab);
    });
    skipfailure([&] {
        if (js.prodopt1) optAnd.setValue(true);
        else optOr.setValue(true);
    });
    skipfailure([&] {
        platform::OptionButton* units[] = {&optLbs, &optPieces, &optLinearfeet};
        for (auto* o : units) o->setValue(false);
        // The kept number counts from 1 and the array from 0, so 2 selects optPieces. A number
        // outside 1 to 3 leaves all three buttons off.
        if (js.prodopt2 >= 1 && js.prodopt2 <= 3) units[js.prodopt2 - 1]->setValue(true);
    });
    skipfailure([&] {
        platform::OptionButton* kinds[] = {&optDeliverydate, &optDatetagged, &optDateordered, &optDatefabbed};
        for (auto* o : kinds) o->setValue(false);
        if (js.prodopt3 >= 1 && js.prodopt3 <= 4) kinds[js.prodopt3 - 1]->setValue(true);
    });
}

// Must run after Form_Load has set wide. Row 0 carries the headings, so grid row i shows job i.
void frmProductionreport::setupgrid() {
    const int32_t n = jobcount();
    setupgridlook(wide ? 3 : 2, n);
    skipfailure([&] {
        zgrid.setColWidth(0, 6);
        zgrid.SetText(1, 0, "Job#");
        zgrid.setColWidth(1, 12);
        zgrid.setCol(1);
        zgrid.setRow(-1);
        zgrid.setTypeHAlign(platform::TypeHAlignLeft);
        zgrid.setTypeMaxEditLen(8);
        zgrid.SetText(2, 0, "Job Name");
        zgrid.setColWidth(2, 34);
        if (wide) {
            zgrid.SetText(3, 0, "Contractor");
            zgrid.setColWidth(3, 34);
        }
    });
    skipfailure([&] {
        // The loop shares one skipfailure: a row that throws ends the filling, and the rows after
        // it get no text.
        for (int32_t i = 1; i <= n; ++i) arraytogrid1line(i);
    });
}

void frmProductionreport::arraytogrid1line(int32_t i) {
    // at() throws on an index outside the array instead of reading past it; setupgrid catches
    // that.
    const auto& job = app::reportpicks().prodjobs.at(static_cast<std::size_t>(i));
    // Column 1 is more than display: clicks, ranges and Select All take the job number from this
    // cell.
    zgrid.SetText(1, i, app::trimnulls(job.jobnumber));
    zgrid.SetText(2, i, app::trimnulls(job.jobname));
    if (wide) zgrid.SetText(3, i, app::trimnulls(job.customer));
}

void frmProductionreport::zgrid_Click(int /*col*/, int row) {
    // The heading row holds no job.
    if (row < 1 || row > jobcount()) return;
    const std::string number = app::trimnulls(zgrid.GetText(1, row));
    // A repeated click is refused with the alert, whereas the range buttons pass over listed jobs
    // in silence.
    if (listhas(number)) {
        app::soundalert();
        return;
    }
    List1.AddItem(number);
}

void frmProductionreport::cmdJoblineapply_Click() {
    Hourglass hourglass;
    const int32_t start = joblinevalue(txtJoblinestart.text());
    const int32_t end = joblinevalue(txtJoblineend.text());
    // Refuses a start below 1 as well as a start above the end, before anything is added.
    if (!(start > 0 && start <= end)) {
        app::soundalert();
        return;
    }
    const int32_t last = std::min(end, jobcount());
    for (int32_t i = start; i <= last; ++i) {
        const std::string number = app::trimnulls(zgrid.GetText(1, i));
        if (!listhas(number)) List1.AddItem(number);
    }
    app::soundfinished();
}

void frmProductionreport::cmdJobnorangeapply_Click() {
    Hourglass hourglass;
    // One filled box is enough to go on. An empty start sorts before any number and so leaves the
    // range open below.
    if (app::isblank(txtJobnostart.text()) && app::isblank(txtJobnoend.text())) {
        app::soundalert();
        return;
    }
    const std::string start = app::uppercase(app::trimnulls(txtJobnostart.text()));
    const std::string end = app::uppercase(app::trimnulls(txtJobnoend.text()));
    bool added = false;
    for (int32_t i = 1; i <= jobcount(); ++i) {
        const std::string number = app::uppercase(app::trimnulls(zgrid.GetText(1, i)));
        // Job numbers compare as texts, as they are typed.
        if (!(start <= number && number <= end)) continue;
        if (listhas(number)) continue;
        List1.AddItem(app::trimnulls(zgrid.GetText(1, i)));
        added = true;
    }
    // The sound tells whether the list grew: a range whose jobs were all listed before ends with
    // the alert.
    if (added) app::soundfinished();
    else app::soundalert();
}

void frmProductionreport::txtJoblineend_Change() {
    const int32_t end = joblinevalue(txtJoblineend.text());
    // Cuts the entry back while it is typed: with 40 jobs, 400 turns into 40. The new text equals
    // the count, so a change event raised by it finds nothing more to cut. An entry too large for
    // joblinevalue counts as 0 and is left standing.
    if (end > jobcount()) txtJoblineend.setText(std::to_string(jobcount()));
}

// Shared check of both date boxes when they lose the focus. A blank passes, since a date isn't
// required; a refused text is quoted in the message and then removed.
void frmProductionreport::datecheck(platform::TextBox& box) {
    const std::string text = box.text();
    if (app::isblank(text) || app::isdate(text)) return;
    app::soundalert();
    platform::msgbox(text + " is an invalid date!\r\n\r\nPlease re-enter the date",
                     platform::vbOKOnly + platform::vbExclamation, "Invalid Date - please re-enter date");
    box.setText("");
}

void frmProductionreport::cmdSelectallmand1_Click() {
    Hourglass hourglass;
    // Emptying the list first is what keeps earlier picks from appearing twice, as there is no
    // listhas test in this loop.
    List1.Clear();
    for (int32_t i = 1; i <= jobcount(); ++i) List1.AddItem(app::trimnulls(zgrid.GetText(1, i)));
}

void frmProductionreport::cmdUnselectallCommand2_Click() {
    List1.Clear();
    // Clears the kept picks at once, without waiting for Publicvariablesset, and leaves the two
    // blank slots which that method also stores for an empty list.
    app::reportpicks().prodlist2.assign(2, "");
}

// The job report reads this flag after the picking and ends without a report when it is set.
void frmProductionreport::markcancelled() { app::reportpicks().prodcancelled = true; }

// Stores list and options for the report and for the next showing. Each group is guarded
// separately, so a failure in one still lets the others be stored.
void frmProductionreport::Publicvariablesset() {
    auto& js = app::reportpicks();
    skipfailure([&] {
        // The blank slot 0 shifts the list, which counts from 0, to picks counted from 1: A and B
        // are stored as "", A, B. An empty list gets a blank slot 1 so that element 1 exists.
        js.prodlist2.assign(1, "");
        for (int i = 0; i < List1.listCount(); ++i) js.prodlist2.push_back(List1.list(i));
        if (js.prodlist2.size() < 2) js.prodlist2.push_back("");
    });
    skipfailure([&] {
        setelement(js.prodlist3, 1, txtLengthbreak1.text());
        setelement(js.prodlist3, 2, txtLengthbreak2.text());
        setelement(js.prodlist4, 1, txtDatestart.text());
        setelement(js.prodlist4, 2, txtDateend.text());
    });
    skipfailure([&] {
        // Read quietly: a refused value has sounded the alert already.
        auto quiet = [](const std::string& text) {
            const double v = app::roundhalfeven(app::val(text));
            return v > INT32_MAX || v < INT32_MIN ? 0 : static_cast<int32_t>(v);
        };
        js.prodjoblinestart = quiet(txtJoblinestart.text());
        js.prodjoblineend = quiet(txtJoblineend.text());
        js.prodjobnostart = txtJobnostart.text();
        js.prodjobnoend = txtJobnoend.text();
        js.prodfablocation = txtOnlythisfablocation.text();
    });
    // True is kept as -1; Publicvariablesget tests only for nonzero.
    skipfailure([&] { js.prodopt1 = optAnd.value() ? -1 : 0; });
    skipfailure([&] {
        // With no button on, prodopt2 keeps its former value; prodopt3 below works the same way.
        if (optLbs.value()) js.prodopt2 = 1;
        else if (optPieces.value()) js.prodopt2 = 2;
        else if (optLinearfeet.value()) js.prodopt2 = 3;
    });
    skipfailure([&] {
        if (optDeliverydate.value()) js.prodopt3 = 1;
        else if (optDatetagged.value()) js.prodopt3 = 2;
        else if (optDateordered.value()) js.prodopt3 = 3;
        else if (optDatefabbed.value()) js.prodopt3 = 4;
    });
}

}  // namespace jobs
