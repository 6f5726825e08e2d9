// The detailing screen's layouts: the designed places of its controls, the
// main layout (computed once a run, then restored), the popup layout, the
// F12 switch between them, and the small routines that show, hide and
// restyle groups of controls.
#include <cmath>
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/barlstlayout.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::skipfailure;

// Rounds to the nearest whole unit, halves away from zero, where a plain cast would cut the
// fraction off: 119.6 becomes 120, not 119.
int twips(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// Sets the form's outer size from the designed client area by adding a frame on both sides and the
// title bar, then walks the table of designed controls by name. A name with no control on the form
// is skipped, and an empty caption leaves the control's text as it was.
void CADfrmBarlst::placedesignedcontrols() {
    Move(0, 0, designedclientwidth + 2 * framewidth(), designedclientheight + 2 * framewidth() + titleheight());
    for (const DesignedControl& d : designedlayout()) {
        platform::Control* c = control(d.name);
        if (!c) continue;
        c->Move(d.left, d.top, d.width, d.height);
        const std::string caption = d.caption;
        if (caption.empty()) continue;
        // Only buttons, text boxes and labels take the caption. The casts yield null for the other
        // kinds of control, which are then just placed.
        if (auto* button = dynamic_cast<platform::CommandButton*>(c)) button->setCaption(caption);
        if (auto* box = dynamic_cast<platform::TextBox*>(c)) box->setText(caption);
        if (auto* label = dynamic_cast<platform::Label*>(c)) label->setCaption(caption);
    }
    // The bend picture holds no picture until a line with a bend is shown.
    imgBendpic.setBorderStyle(0);
    lblVersion.setCaption("");
    lblVersion.setFontSize(6.75);
    for (platform::Control* c : {static_cast<platform::Control*>(&FieldPrompt), static_cast<platform::Control*>(&txtJobRelInfo),
                                 static_cast<platform::Control*>(&txtWtrunningtotal), static_cast<platform::Control*>(&txtWhichline)})
        c->setFontSize(7.8);
    ComboTextht.setStyle(platform::ComboBox::SimpleCombo);
    // Shown by the text-height button, by the bend-dimension entry.
    ComboTextht.setVisible(false);
    Zgriddims.setVisible(false);
}

// The argument is ignored; popuplayout alone picks the layout, so a caller sets it first, as
// f12waspressed does. Visibility is settled before the form and grid are moved. The first pass
// through the main layout computes its places and stores them, and later passes only restore them.
void CADfrmBarlst::cadfrmbarlstmakesmall(bool /*small*/) {
    auto& s = app::state();
    auto& ui = platform::ui();
    const double displaywidth = ui.screenwidth();
    const double displayheight = ui.screenheight();

    // This goes over the whole form, sparing just the names that contain ZGRID in either case. In
    // the main layout it also shows controls that should stay down, so the hiding below has to
    // come after it.
    for (platform::Control* c : controls())
        if (app::uppercase(c->name()).find("ZGRID") == std::string::npos)
            skipfailure([&] { c->setVisible(!popuplayout); });
    if (!popuplayout) {
        for (platform::Control* c : {static_cast<platform::Control*>(&lstMats), static_cast<platform::Control*>(&zgridfcn),
                                     static_cast<platform::Control*>(&lstFunctioncodes),
                                     static_cast<platform::Control*>(&cmdRecutalllines),
                                     static_cast<platform::Control*>(&cmdRecutallbutRorIlines)})
            skipfailure([&] { c->setVisible(false); });
        // Lists that only come up on request stay behind the grid.
        skipfailure([&] { ComboTextht.setVisible(false); });
        skipfailure([&] { zordertext(false); });
    }

    if (popuplayout) {
        // The caption names the other layout, the one a switch leads to: it reads "Main Screen"
        // while the popup is up.
        setCaption(app::replacetext(caption(), "Popup Screen", "Main Screen"));
        // The height is kept for now; barpopupsetformandgridheights sets it later, working from
        // the grid top of 0 given here.
        Move(0, 0, twips(displaywidth), height());
        zgrid.Move(zgrid.left(), 0, twips(displaywidth), zgrid.height());
        return;
    }
    setCaption(app::replacetext(caption(), "Main Screen", "Popup Screen"));
    // The popup layout moves only the form and the grid, so only those two are put back. Computing
    // again would start from sizes already enlarged and could push the controls down a second
    // time.
    if (mainlayoutcomputed_) {
        Move(twips(mainscreenleft_), twips(mainscreentop_), twips(mainscreenwidth_), twips(mainscreenheight_));
        zgrid.Move(zgrid.left(), twips(maingridtop_), twips(maingridwidth_), twips(maingridheight_));
        return;
    }
    mainlayoutcomputed_ = true;

    MainLayoutInput in;
    in.screenwidth = width();
    in.screenheight = height();
    in.gridtop = zgrid.top();
    in.gridwidth = zgrid.width();
    in.gridheight = zgrid.height();
    in.scrollbarleft = vsbCurrenttopindex.left();
    in.displaywidth = displaywidth;
    in.displayheight = displayheight;
    in.mainpagesize = s.cad.mainpagesize;
    in.screenwiden = s.cad.screenwiden;
    in.screenwidenmargin = s.cad.screenwidenmargin;
    const MainLayout out = computemainlayout(in);

    s.detailing.screenwidthratio = out.screenwidthratio;
    // The flag is raised here but not lowered, so a value set earlier stays when this screen is
    // not enlarged.
    if (out.screenenlarged) s.detailing.screenenlarged = true;
    if (out.movecontrols) extrarowsheight = out.extrarowsheight;
    mainscreenwidth_ = out.screenwidth;
    mainscreenheight_ = out.screenheight;
    mainscreenleft_ = out.screenleft;
    mainscreentop_ = out.screentop;
    maingridtop_ = out.gridtop;
    maingridwidth_ = out.gridwidth;
    maingridheight_ = out.gridheight;
    Move(twips(out.screenleft), twips(out.screentop), twips(out.screenwidth), twips(out.screenheight));
    // The grid must have its new height before the controls below are shifted, because that
    // routine works out the old height from the new one.
    zgrid.Move(zgrid.left(), twips(out.gridtop), twips(out.gridwidth), twips(out.gridheight));
    if (out.scrollbarleft != in.scrollbarleft) vsbCurrenttopindex.setLeft(twips(out.scrollbarleft));
    if (out.movecontrols) zzzcadfrmbarlstadjustmanycontrolstopsettingdownward();
}

// Takes the added height off the grid's present height to find where the grid used to end: a
// height of 6000 with extrarowsheight 900 gives 5100. The scroll bar grows by the same amount, and
// movedtop gives each control its new top.
void CADfrmBarlst::zzzcadfrmbarlstadjustmanycontrolstopsettingdownward() {
    const double before = zgrid.height() - extrarowsheight;
    const int gridtop = zgrid.top();
    skipfailure([&] { vsbCurrenttopindex.setHeight(twips(vsbCurrenttopindex.height() + extrarowsheight)); });
    for (platform::Control* c : controls()) {
        skipfailure([&] {
            const double top = movedtop(c->name(), c->top(), gridtop, before, extrarowsheight);
            if (top != c->top()) c->setTop(twips(top));
        });
    }
}

void CADfrmBarlst::barpopupsetformandgridheights() {
    setHeight(twips(popupscreenheight(zgrid.top(), pagesize)));
    zgrid.setHeight(twips(popupgridheight(zgrid.top(), pagesize)));
}

// Remembers the bar list line under the current row before the grid is rebuilt, then uses it to
// bring up the page holding that line and make it active again. A line of 0 means there was no
// current row, and the top line is used instead. The steps are guarded one by one, so a failure in
// one does not stop the next.
void CADfrmBarlst::f12waspressed() {
    popuplayout = !popuplayout;
    int32_t line = 0;
    skipfailure([&] {
        if (currentgridrow >= 1) line = lineforgridrow(currentgridrow);
    });
    skipfailure([&] { cadfrmbarlstmakesmall(false); });
    skipfailure([&] { setupgrid(); });
    if (popuplayout) skipfailure([&] { barpopupsetformandgridheights(); });
    if (line < 1)
        line = topline();
    else
        skipfailure([&] { settopline(pagetopforline(line)); });
    skipfailure([&] { zgrid.SetFocus(); });
    skipfailure([&] { showpageforline(topline()); });
    skipfailure([&] { zactivateindex(line, Leftmostcolpermode()); });
}

void CADfrmBarlst::Topbuttonshide() {
    for (const char* name : topbuttons())
        if (platform::Control* c = control(name)) skipfailure([&] { c->setVisible(false); });
}

void CADfrmBarlst::Topbuttonsshow() {
    for (const char* name : topbuttons())
        if (platform::Control* c = control(name)) skipfailure([&] { c->setVisible(true); });
}

void CADfrmBarlst::Somebuttonsset() {
    const auto& s = app::state();
    skipfailure([&] { cmdScadpreferenceline12onoff.setFontStrikethru(!s.cad.reqcolumn); });
    auto option = [](platform::CommandButton& button, bool on, const std::string& caption) {
        skipfailure([&] {
            button.setBackColor(on ? platform::vbActiveBorder : platform::vbButtonFace);
            button.setFontUnderline(on);
            button.setCaption(caption);
        });
    };
    option(cmd3Donoff, s.detailing.threedview, s.detailing.threedview ? "3D ON" : "3D OFF");
    option(cmdMatlistonoff, s.settings.opt162, s.settings.opt162 ? "Mat List ON" : "Mat List OFF");
    skipfailure([&] {
        // This caption runs the other way from the two options above: it reads OFF while the
        // accessories are shown and ON while they are hidden.
        cmdAccessoriesonoroff.setFontItalic(hasaccessorylines);
        cmdAccessoriesonoroff.setCaption(accessoriesshown ? "ACC OFF" : "ACC ON");
    });
}

// Finds the highest visible comment box, then restacks all boxes from 1 up to it, hidden ones
// between included. Slot 0 is not used. When sending back, the grid goes last, since a control
// sent to the back lands behind those sent before it.
void CADfrmBarlst::zordertext(bool tofront) {
    int highest = 0;
    for (std::size_t i = 1; i < txtComment.size(); ++i)
        if (txtComment[i] && txtComment[i]->visible()) highest = static_cast<int>(i);
    for (int i = 1; i <= highest; ++i)
        skipfailure([&] { txtComment[static_cast<std::size_t>(i)]->ZOrder(tofront ? 0 : 1); });
    // Behind the boxes, the bar list grid would show a comment row's "C"
    // in place of its text; what lies over the grid still covers them.
    if (!tofront) skipfailure([&] { zgrid.ZOrder(1); });
}

}  // namespace detailing
