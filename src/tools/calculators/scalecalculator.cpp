/*
 * Works out how large a real area fits on a sheet of paper at a given scale, less margins and a
 * title block. Input texts are turned into quarter inches when the result is asked for, and any
 * change of an input empties the result. The nominal scale and the numeric factor are kept in
 * step, and a click in the sheet list fills in the paper size. While the window is open the
 * program-wide length mode is switched to imperial, so the closing step must run to set it back.
 * Entries are restored at the first activation and saved at closing.
 */
#include "tools/calculators/scalecalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "datafiles/settings/smallsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/calculators/calculatorkeys.h"
#include "tools/screens/printscreen.h"

namespace tools {

namespace {

using platform::skipfailure;

// The place of txtScalefactor in the constructor's tab order, where Enter returns to the first
// box. It has to change if that order does.
constexpr int scalefactortab = 6;

std::string decimaltext(double value) { return app::trimnulls(app::strnumber(value)); }

// A quarter-inch figure that a length text can show.
bool fitslength(double quarterinches) {
    // The limit is that of int32_t, the type the figure is cast to before it becomes text; a
    // larger double would make that cast undefined.
    return std::isfinite(quarterinches) && std::fabs(quarterinches) <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// The entries are data as well as display: a click reads the width between "(" and "x" and the
// length between "x" and ")", so a new entry must keep that form. The empty ones are spacer rows,
// apart from the first, which the list box never receives.
const std::vector<std::string>& papersizelist() {
    static const std::vector<std::string> list = {
        "",
        "",
        "ARCH A  (9x12) ______ [229x305 mm]",
        "ARCH B  (12x18) _____ [305x457 mm]",
        "ARCH C  (18x24) _____ [457x610 mm]",
        "ARCH D  (24x36) _____ [610x914 mm]",
        "ARCH E  (36x48) _____ [914x1219mm]",
        "ARCH E1 (30x42) _____ [762x1067mm]",
        "ARCH E2 (26x38) _____ [660x965 mm]",
        "ARCH E3 (27x39) _____ [686x991 mm]",
        "",
        "LETTER  (8.5x11) ____ [216x279 mm]",
        "LEGAL   (8.5x14) ____ [216x356 mm]",
        "TABLOID (11x17) _____ [279x432 mm]",
        "",
        "ISO A0  (33.1x46.8) _ [841x1189mm]",
        "ISO A1  (23.4x33.1) _ [594x841 mm]",
        "ISO A2  (16.5x23.4) _ [420x594 mm]",
        "ISO A3  (11.7x16.5) _ [297x420 mm]",
        "ISO A4  (8.3x11.7) __ [210x297 mm]",
    };
    return list;
}

frmZZScalecalculator::frmZZScalecalculator() : Calculatorform("frmZZScalecalculator") {
    setCaption("Plot-to-Paper Scale Calculator");
    setBorderStyle(platform::vbFixedSingle);

    // The inputs, each under its label, down the left; the choices in the
    // middle; the sheets on the right; the result across the bottom.
    struct Row {
        platform::TextBox* box;
        platform::Label* label;
        const char* caption;
        const char* initial;
    };
    // These rows place and caption the inputs, while the tab order is set separately further down,
    // so a new input belongs in both.
    const Row rows[] = {
        {&txtPaperwidth, &Label1, "Paper (or viewport) Width Inches", "Paper Width Inches"},
        {&txtPaperlength, &Label2, "Paper (or viewport) Length", "Paper Length"},
        {&txtMarginleftandright, &Label3, "Margin Left, Right, Inches", "Example .5"},
        {&txtMargintopandbottom, &Label4, "Margin Top, Bottom", "Example .5 "},
        {&txtTitleblockwidthinches, &Label5, "Title Block Width, Inches", "Example 2.5"},
        {&txtScalenominal, &Label6, "Scale Nominal, example: 1/8\"", ""},
        {&txtScalefactor, &Label7, "Scale Factor numeric, example: 96", "Scale Factor"},
    };
    // Runs down the window as rows are placed: seven rows of 450 take it from 120 to 3270, which
    // puts the buttons at 3330 and the result's label at 3930.
    int top = 120;
    for (const Row& row : rows) {
        row.label->setCaption(row.caption);
        row.label->Move(120, top + 45, 3000, 285);
        row.box->Move(3240, top, 2160, 345);
        row.box->setText(row.initial);
        top += 450;
    }
    cmdRecalculate.setCaption("Re-Calculate");
    cmdRecalculate.Move(3240, top + 60, 2160, 435);
    cmdPrintthisscreen.setCaption("Print Screen");
    cmdPrintthisscreen.Move(120, top + 60, 1800, 435);
    top += 660;
    Label8.setCaption("Full Scale Drawing Dimensions which will fit this size paper at this particular scale");
    Label8.Move(120, top, 8460, 285);
    txtFullscaledrawingdimensions.setText("Full Scale Drawing Dimensions");
    txtFullscaledrawingdimensions.setFontBold(true);
    // Ends at 8580 twips from the left, just short of the sheet list at 8700.
    txtFullscaledrawingdimensions.Move(120, top + 300, 8460, 375);

    Frame1.setCaption("");
    Frame1.Move(5640, 120, 2880, 1095);
    optPortrait.setCaption("Portrait");
    optPortrait.Move(180, 300, 2400, 285);
    optLandscape.setCaption("Landscape");
    optLandscape.Move(180, 660, 2400, 285);
    Frame2.setCaption("");
    Frame2.Move(5640, 1335, 2880, 1095);
    optTitleblockrightleft.setCaption("Title Block Right/Left");
    optTitleblockrightleft.Move(180, 300, 2580, 285);
    optTitleblocktopbottom.setCaption("Title Block Top/Bottom");
    optTitleblocktopbottom.Move(180, 660, 2580, 285);
    chkViewportignoremargins.setCaption("Ignore Margins (Viewport only)");
    chkViewportignoremargins.Move(5640, 2580, 2880, 345);

    // 34 characters of a fixed-pitch font, so the entries line up.
    lstPapersizes.setFontName("Courier");
    lstPapersizes.setFontSize(9.75);
    lstPapersizes.Move(8700, 120, 4560, 4800);

    // The position in this array becomes the tab index, and the Enter key walks by that index. The
    // seven input boxes must stay together at the front for Enter to lead through them.
    platform::Control* order[] = {&txtPaperwidth,
                                  &txtPaperlength,
                                  &txtMarginleftandright,
                                  &txtMargintopandbottom,
                                  &txtTitleblockwidthinches,
                                  &txtScalenominal,
                                  &txtScalefactor,
                                  &cmdPrintthisscreen,
                                  &lstPapersizes,
                                  &cmdRecalculate,
                                  &Label1,
                                  &txtFullscaledrawingdimensions,
                                  &Label2,
                                  &Frame1,
                                  &optPortrait,
                                  &optLandscape,
                                  &Label3,
                                  &Label4,
                                  &Label5,
                                  &Label6,
                                  &Frame2,
                                  &optTitleblockrightleft,
                                  &optTitleblocktopbottom,
                                  &Label7,
                                  &Label8,
                                  &chkViewportignoremargins};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i) order[i]->setTabIndex(i);

    // Any change of an input empties the result, so a result shown always
    // belongs to the inputs shown.
    auto clearresult = [this] { inittxtFullscaledrawingdimensions(); };
    for (platform::TextBox* box : {&txtPaperwidth, &txtPaperlength, &txtMarginleftandright, &txtMargintopandbottom,
                                   &txtTitleblockwidthinches, &txtScalenominal})
        box->onChange = clearresult;
    // The element type is spelled out because pointers to different control classes do not give a
    // braced list one common type.
    for (platform::Control* choice : std::initializer_list<platform::Control*>{
             &optPortrait, &optLandscape, &optTitleblockrightleft, &optTitleblocktopbottom, &chkViewportignoremargins})
        choice->onClick = clearresult;
    // The nominal scale follows while the factor is being typed. This cannot go round in circles:
    // a change of the nominal box empties the result and does not write the factor.
    txtScalefactor.onChange = [this] {
        computetxtscalenominalfromtxtscalefactor();
        inittxtFullscaledrawingdimensions();
    };
    txtScalefactor.onLostFocus = [this] { computetxtscalenominalfromtxtscalefactor(); };
    txtScalenominal.onLostFocus = [this] { txtScalenominal_LostFocus(); };
    lstPapersizes.onClick = [this] { lstPapersizes_Click(); };
    cmdRecalculate.onClick = [this] { cmdRecalculate_Click(); };
    cmdPrintthisscreen.onClick = [this] { cmdPrintthisscreen_Click(); };
}

void frmZZScalecalculator::Form_Load() {
    auto& core = app::state().core;
    // The modes are kept before they are overwritten, and Form_Unload puts them back from here.
    savedlengthimperial = core.lengthimperial;
    savedlengthmetric = core.lengthmetric;
    // Lengths are quarter inches while the window is open.
    core.lengthimperial = true;
    // Both flags are switched together, as the program holds the mode in two separate values.
    core.lengthmetric = false;
    skipfailure([&] {
        auto& ui = platform::ui();
        Move(0, 0, app::clng(0.875 * ui.screenwidth()), app::clng(0.6 * ui.screenheight()));
    });
    // Starting choices, set at load so that saved ones can replace them at the first activation.
    skipfailure([&] { optLandscape.setValue(true); });
    skipfailure([&] { optTitleblockrightleft.setValue(true); });
    skipfailure([&] { papersizeslistbuild(); });
}

void frmZZScalecalculator::Form_Activate() {
    skipfailure([&] { txtPaperwidth.SetFocus(); });
    // A window can be activated more than once while open. Without this flag a later activation
    // would put the saved entries over what the user has typed since.
    if (scalesettingsloaded) return;
    scalesettingsloaded = true;
    restoresettings();
}

void frmZZScalecalculator::restoresettings() {
    // A short file restores what it holds; the rest reads as empty and unset.
    datafiles::Scalecalcparms p;
    skipfailure([&] { datafiles::readscalecalcparms(p); });
    // With neither a paper width nor a factor there is nothing worth restoring, and the boxes keep
    // their example texts.
    if (app::isblank(p.paperwidth) && app::isblank(p.scalefactor)) return;
    skipfailure([&] { txtPaperwidth.setText(p.paperwidth); });
    skipfailure([&] { txtPaperlength.setText(p.paperlength); });
    skipfailure([&] { txtMarginleftandright.setText(p.sidemargin); });
    skipfailure([&] { txtMargintopandbottom.setText(p.topmargin); });
    skipfailure([&] { txtTitleblockwidthinches.setText(p.titleblockwidth); });
    // Must come before the factor. The factor's change handler may replace or clear this text, and
    // in the other order an old nominal scale would overwrite the one derived from the factor.
    skipfailure([&] { txtScalenominal.setText(p.nominalscale); });
    // The factor rewrites the nominal scale when it names one.
    skipfailure([&] { txtScalefactor.setText(p.scalefactor); });
    skipfailure([&] { optPortrait.setValue(p.portrait); });
    skipfailure([&] { optLandscape.setValue(p.landscape); });
    // The box is ticked when the file says so and otherwise left in the state it has.
    if (p.ignoremargins) skipfailure([&] { chkViewportignoremargins.setValue(platform::vbChecked); });
    skipfailure([&] { optTitleblockrightleft.setValue(p.titleblockside); });
    skipfailure([&] { optTitleblocktopbottom.setValue(p.titleblocktop); });
}

// The texts are taken as they stand, without being read as numbers, so a half-finished entry comes
// back just as it was typed.
datafiles::Scalecalcparms frmZZScalecalculator::shownsettings() const {
    datafiles::Scalecalcparms p;
    p.paperwidth = txtPaperwidth.text();
    p.paperlength = txtPaperlength.text();
    p.sidemargin = txtMarginleftandright.text();
    p.topmargin = txtMargintopandbottom.text();
    p.titleblockwidth = txtTitleblockwidthinches.text();
    p.nominalscale = txtScalenominal.text();
    p.scalefactor = txtScalefactor.text();
    p.portrait = optPortrait.value();
    p.landscape = optLandscape.value();
    p.ignoremargins = chkViewportignoremargins.value() == platform::vbChecked;
    p.titleblockside = optTitleblockrightleft.value();
    p.titleblocktop = optTitleblocktopbottom.value();
    return p;
}

void frmZZScalecalculator::savesettings() {
    const datafiles::Scalecalcparms p = shownsettings();
    // The writer tells the user itself when the file cannot be written.
    skipfailure([&] { datafiles::writescalecalcparms(p); });
}

// The length modes are set back before the save, so trouble with the file cannot leave the rest of
// the program in imperial mode.
void frmZZScalecalculator::Form_Unload(int& /*cancel*/) {
    auto& core = app::state().core;
    core.lengthimperial = savedlengthimperial;
    core.lengthmetric = savedlengthmetric;
    // The compare is case-sensitive: the box's initial text is saved too.
    if (txtPaperwidth.text().find("paper") == std::string::npos) savesettings();
    // Lets the same window object restore its entries again if it is shown once more.
    scalesettingsloaded = false;
}

// Makes Enter act as a step to the next input box: from the nominal scale (5) to the factor (6),
// and from there back to the paper width (0).
void frmZZScalecalculator::Form_KeyPress(int& keyascii) {
    if (keyascii != platform::vbKeyReturn) return;
    // Clearing the key code swallows the Enter, so the active box does not receive it as well.
    keyascii = 0;
    const platform::Control* active = activeControl();
    if (!active) return;
    // Outside the input boxes the next index can belong to a button, label or frame; the name test
    // below then leaves the focus where it is.
    const int target = active->tabIndex() == scalefactortab ? 0 : active->tabIndex() + 1;
    for (platform::Control* c : controls()) {
        if (c->tabIndex() != target) continue;
        // Only a text box takes the focus this way.
        if (c->name().starts_with("txt") && c->effectivelyvisible()) skipfailure([&] { c->SetFocus(); });
        return;
    }
}

void frmZZScalecalculator::papersizeslistbuild() {
    lstPapersizes.Clear();
    const auto& list = papersizelist();
    // Starts at 1 to pass over the first entry, so the list opens with a single blank row.
    for (std::size_t i = 1; i < list.size(); ++i) lstPapersizes.AddItem(list[i]);
}

void frmZZScalecalculator::inittxtFullscaledrawingdimensions() {
    skipfailure([&] { txtFullscaledrawingdimensions.setText(""); });
}

// Turns the factor into inches of paper per foot, written as a fraction. A factor of 96 gives 12 /
// 96 = 0.125, which times 8 is the whole number 1, hence 1/8"; 128 gives 0.09375, which times 32
// is 3, hence 3/32". A factor of 100 gives 0.12, fits none of the denominators up to 32 and leaves
// the nominal text unchanged.
void frmZZScalecalculator::computetxtscalenominalfromtxtscalefactor() {
    const double factor = app::val(txtScalefactor.text());
    // Below 12 the drawing would be larger than one inch to the inch, so the nominal text is
    // cleared. The negated test also catches a value that is not a number.
    if (!(factor >= 12)) {
        skipfailure([&] { txtScalenominal.setText(""); });
        return;
    }
    if (!std::isfinite(factor)) return;
    const double perfoot = 12 / factor;
    // Denominators run 1, 2, 4, 8, 16, 32. Taking the first that fits gives the fraction in lowest
    // terms, so a factor of 48 becomes 1/4" and not 2/8".
    for (int i = 0; i <= 5; ++i) {
        const double denominator = std::ldexp(1.0, i);
        const double n = perfoot * denominator;
        // An exact comparison will do here, since multiplying by a power of two adds no rounding
        // of its own.
        if (n != std::floor(n)) continue;
        // Denominator 1 is left out: a factor of 12 reads 1" rather than 1/1".
        const std::string nominal = i == 0 ? decimaltext(n) + "\"" : decimaltext(n) + "/" + decimaltext(denominator) + "\"";
        skipfailure([&] { txtScalenominal.setText(nominal); });
        return;
    }
}

// The reverse of the calculation above: 1/8" is 0.125 inch to the foot, and 12 / 0.125 gives 96.
// Text without a slash, or with nothing before it, leaves the factor alone.
void frmZZScalecalculator::txtScalenominal_LostFocus() {
    const std::string text = txtScalenominal.text();
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0) return;
    const double a = app::val(text.substr(0, slash));
    const double b = app::val(text.substr(slash + 1));
    // Both parts must be above 0, or the divisions below would give a factor that is infinite,
    // negative or no number at all.
    if (!(a > 0) || !(b > 0)) return;
    const double factor = 12 / (a / b);
    if (!std::isfinite(factor)) return;
    // Writing the factor sets off its change handler, which writes the nominal scale in lowest
    // terms: 2/16 gives 96 and comes back as 1/8".
    skipfailure([&] { txtScalefactor.setText(decimaltext(factor)); });
}

// Cuts the sheet size out of the entry's text. From "ARCH D  (24x36)" the part after "(" starts
// with 24x36, so the width is 24, and the length is what stands before ")", 36.
void frmZZScalecalculator::lstPapersizes_Click() {
    const std::string entry = lstPapersizes.text();
    const std::size_t open = entry.find('(');
    // Spacer rows have no bracket, so clicking one changes neither the paper size nor the result.
    if (app::isblank(entry) || open == std::string::npos) return;
    const std::string sheet = entry.substr(open + 1);
    const std::size_t x = sheet.find('x');
    if (x != std::string::npos && x > 0) {
        const std::string width = sheet.substr(0, x);
        const std::string rest = sheet.substr(x + 1);
        if (app::val(width) > 0) skipfailure([&] { txtPaperwidth.setText(width); });
        const std::size_t close = rest.find(')');
        if (close != std::string::npos && close > 0) {
            const std::string length = rest.substr(0, close);
            if (app::val(length) > 0) {
                skipfailure([&] { txtPaperlength.setText(length); });
                // Sounds when the length has been taken, the last of the two figures to be read.
                app::soundfinished();
            }
        }
    }
    inittxtFullscaledrawingdimensions();
}

// Multiplies the sheet by the scale and takes off margins and title block at full size. A 24 x 36
// sheet in landscape at factor 96 is 144 x 96 quarter inches, so 13824 x 9216. Margins of .5 take
// off 384 each way, and a title block of 2.5 at the side another 960, leaving 12480 x 8832, which
// is 260 feet by 184 feet.
void frmZZScalecalculator::cmdRecalculate_Click() {
    // Four quarter inches to the inch, the unit in which length texts are made while this window
    // is open.
    double w = app::val(txtPaperwidth.text()) * 4;
    double p = app::val(txtPaperlength.text()) * 4;
    const double f = app::val(txtScalefactor.text());
    const double m1 = app::val(txtMarginleftandright.text()) * 4;
    const double m2 = app::val(txtMargintopandbottom.text()) * 4;
    const double b = app::val(txtTitleblockwidthinches.text()) * 4;
    // Written as negated tests so that a value that is not a number is turned away too. The
    // margins and the title block are not tested here.
    if (!(w > 0) || !(p > 0) || !(f > 0)) {
        app::soundalert();
        return;
    }
    // From here on w runs horizontally and p vertically. The two are exchanged as entered, without
    // a look at which is the longer.
    if (optLandscape.value()) std::swap(w, p);
    const bool ignoremargins = chkViewportignoremargins.value() == platform::vbChecked;
    double h = app::roundhalfeven(w * f);
    double v = app::roundhalfeven(p * f);
    if (!ignoremargins) {
        // A margin lies on both sides of the sheet and so counts twice, while the title block
        // below counts once, in the direction chosen.
        h = h - 2 * m1 * f;
        v = v - 2 * m2 * f;
        if (optTitleblockrightleft.value())
            h = h - b * f;
        else
            v = v - b * f;
        // Rounded again after the subtractions, which can leave fractions; the later cast to a
        // whole number would cut them off instead.
        h = app::roundhalfeven(h);
        v = app::roundhalfeven(v);
    }
    // A quarter inch is 25.4 / 4 = 6.35 mm, and adding 0.5 before taking the whole part rounds to
    // the nearest: 13824 quarter inches are 87782.4 mm, shown as 87782.
    const double mh = app::vbint(w * f * 25.4 / 4 + 0.5);
    const double mv = app::vbint(p * f * 25.4 / 4 + 0.5);
    // Figures no length text can show, or margins and a title block larger
    // than the sheet, give no result rather than a wrong one.
    if (!fitslength(h) || !fitslength(v) || !(mh < 1e15) || !(mv < 1e15) || h < 0 || v < 0) {
        app::soundalert();
        return;
    }
    // The casts rely on the range test just above, and the feet-and-inches text relies on the
    // imperial mode set in Form_Load.
    std::string result = app::normalisefeetinches(app::lengthtotext(static_cast<int32_t>(h))) + " Horizontal x " +
                         app::normalisefeetinches(app::lengthtotext(static_cast<int32_t>(v))) + " Vertical";
    result += "  (" + decimaltext(mh) + " x " + decimaltext(mv) + " mm)";
    if (ignoremargins) result += "   Margins Ignored";
    skipfailure([&] { txtFullscaledrawingdimensions.setText(result); });
    app::soundfinished();
}

void frmZZScalecalculator::cmdPrintthisscreen_Click() { skipfailure([] { printscreen(); }); }

// The calculator is a local object, so nothing typed survives in memory between openings; what
// returns next time comes from the saved settings.
void showscalecalculator() {
    frmZZScalecalculator calculator;
    calculator.Show(platform::vbModal);
    // A modal show that ended by hiding still sets the modes back and saves.
    calculator.Unload();
}

}  // namespace tools
