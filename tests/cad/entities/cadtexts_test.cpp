// Texts of the drawing under both CAD programs: blank texts add nothing,
// backquotes are written as commas, texts take the program's style, width
// factor, colour and layer, and the first text of a line (a line of the
// drawn-items table) records its handle and offset; the text style is
// found whatever its case, configured and made active; a text is measured
// without leaving anything behind.
#include "cad/entities/cadtexts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/language/text.h"
#include "cad/entities/cadentitytest.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/drawing/drawing.h"

namespace {

using platform::automation::Entity;

class CadTexts : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        auto& c = cad::cadsettings();
        c.cadtextstyle = "CALLOUT";
        c.cadfontfile = "romans.shx";
        // Single precision: as a double this is not exactly 0.8, so the tests compare it as a
        // float or widen the same 0.8f.
        c.cadopt039 = 0.8f;
        c.cadopt080 = 3;
        c.cadopt124 = "CALLOUTS";
        // The style exists from the start, but the layer CALLOUTS does not; the measuring test
        // depends on its absence.
        doc().textstyles().Add("CALLOUT");
        // Lines 1 to 3 have drawn-items records.
        app::state().cad.drawnitems.assign(4, cad::packdrawnitem(cad::Drawnitemrecord{}));
    }
    // The newest entity sits at Count() under IntelliCAD, which counts from 1, and at Count() - 1
    // under AutoCAD.
    Entity last() { return ms().Item(ms().Count() - 1 + (intellicad() ? 1 : 0)); }
    // The application name followed by the line number as text, or an empty list for a text
    // without a link.
    std::vector<std::string> link(const Entity& e) {
        std::vector<int> codes;
        std::vector<std::string> values;
        e.GetXData("DorozAZU", codes, values);
        return values;
    }
};
CAD_BOTH_PROGRAMS(CadTexts);

TEST_P(CadTexts, BlankTextsAddNothingAndBackquotesBecomeCommas) {
    // The third text needs its length given: built from the literal alone it would end at the
    // first null and be the same as the empty one.
    for (const std::string& blank : {std::string(), std::string("   "), std::string("\0 \0", 3)}) {
        // A value set beforehand shows that a blank text leaves the caller's handle untouched.
        std::string handle = "kept";
        cad::cadaddtextforline(0, 0, 1, 1, blank, 4, 2, handle, 1, 0);
        Entity entity;
        cad::cadaddtext(1, 1, blank, 4, entity);
        EXPECT_EQ(ms().Count(), 0);
        EXPECT_EQ(handle, "kept");
        EXPECT_FALSE(entity);
    }
    EXPECT_TRUE(cad::drawnitem(2).handle2.find_first_not_of(' ') == std::string::npos);

    std::string handle;
    cad::cadaddtextat(0, 0, 1, 1, "12 #5`TOP", 4, 0, handle);
    EXPECT_EQ(last().TextString(), "12 #5,TOP");
    Entity plain;
    // Each backquote is replaced, not just the first.
    cad::cadaddtext(1, 1, "A``B", 4, plain);
    EXPECT_EQ(plain.TextString(), "A,,B");
}

TEST_P(CadTexts, TextTakesItsPointStyleWidthColourAndLayer) {
    std::string handle;
    cad::cadaddtextforline(0, 0, 30, 40, "MK 501", 6, 0, handle, 1, 0);
    Entity text = doc().HandleToObject(handle);
    EXPECT_EQ(handle, text.Handle());
    const auto at = text.InsertionPoint();
    EXPECT_EQ(at.x, 30);
    EXPECT_EQ(at.y, 40);
    EXPECT_EQ(text.Height(), 6);
    EXPECT_EQ(text.StyleName(), "CALLOUT");
    // Compared as floats, because the factor comes from a float setting.
    EXPECT_FLOAT_EQ(text.ScaleFactor(), 0.8f);
    EXPECT_EQ(text.color(), 3);
    EXPECT_EQ(text.Layer(), "CALLOUTS");
    EXPECT_TRUE(text.Visible());

    Entity plain;
    cad::cadaddtext(-5, 7, "NOTE", 6, plain);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.InsertionPoint().x, -5);
    EXPECT_EQ(plain.InsertionPoint().y, 7);
    EXPECT_EQ(plain.StyleName(), "CALLOUT");
    EXPECT_TRUE(plain.Visible());
    EXPECT_EQ(plain.Layer(), "CALLOUTS");
    // This routine is given no line number, so there is nothing to link.
    EXPECT_TRUE(link(plain).empty());
}

TEST_P(CadTexts, FirstTextOfATableLineIsRecordedOthersOnlyLinked) {
    struct Case {
        int32_t line;
        std::vector<std::string> link;
    };
    std::string first;
    // Line 2 twice: only the first text is recorded.
    cad::cadaddtextforline(100, 50, 90, 45, "FIRST", 4, 2, first, 1, 0);
    std::string second;
    cad::cadaddtextforline(0, 0, 10, 10, "SECOND", 4, 2, second, 1, 0);
    const cad::Drawnitemrecord record = cad::drawnitem(2);
    // The handle is trimmed first, since the record's text fields have a fixed width.
    EXPECT_EQ(app::trimnulls(record.handle2), first);
    // The offset is the first point minus the text's own: 100 - 90 = 10 and 50 - 45 = 5. The
    // second text would have given -10 for both, so these values also show that it did not
    // overwrite the record.
    EXPECT_EQ(record.textx, 10);
    EXPECT_EQ(record.texty, 5);
    EXPECT_NE(second, first);
    EXPECT_EQ(link(doc().HandleToObject(second)), (std::vector<std::string>{"DorozAZU", " 2"}));

    // Line 0: neither link nor record; a line past the table: linked only.
    for (const Case& c : {Case{0, {}}, Case{7, {"DorozAZU", " 7"}}}) {
        std::string handle;
        cad::cadaddtextforline(100, 50, 90, 45, "T", 4, c.line, handle, 1, 0);
        EXPECT_EQ(link(doc().HandleToObject(handle)), c.link) << c.line;
        EXPECT_EQ(app::state().cad.drawnitems.size(), 4u) << c.line;
    }
    for (int32_t line : {1, 3}) EXPECT_TRUE(app::isblank(cad::drawnitem(line).handle2)) << line;
}

TEST_P(CadTexts, OnlyARotationAbove0TurnsTheTextAboutItsPoint) {
    for (const double rotation : {0.0, -0.5, 0.5}) {
        std::string handle;
        cad::cadaddtextforline(0, 0, 20, 10, "R", 4, 0, handle, 1, rotation);
        Entity text = doc().HandleToObject(handle);
        // A negative rotation is treated as none: -0.5 gives 0.
        EXPECT_DOUBLE_EQ(text.Rotation(), rotation > 0 ? rotation : 0.0) << rotation;
        // The insertion point is compared with a tolerance, as turning about it may leave rounding
        // errors.
        EXPECT_NEAR(text.InsertionPoint().x, 20, 1e-9) << rotation;
        EXPECT_NEAR(text.InsertionPoint().y, 10, 1e-9) << rotation;
    }
}

TEST_P(CadTexts, RefusedTextIsReportedTwiceAndLeavesTheReferenceEmpty) {
    // The messages come in this order: the drawing's reason, then the routine's own.
    ui.expectmsgbox("A text height must be above 0", platform::vbOK);
    ui.expectmsgbox("error adding text.", platform::vbOK);
    Entity entity;
    cad::cadaddtext(1, 1, "T", 0, entity);
    EXPECT_FALSE(entity);
    EXPECT_EQ(ms().Count(), 0);
}

TEST_P(CadTexts, MeasuringLeavesNoTextAndAddsTheCalloutLayer) {
    // Without this check the lookup at the end would prove nothing, since the layer might have
    // been there already.
    ASSERT_THROW(doc().layers().Item("CALLOUTS"), platform::Error);
    double width = -1, height = -1;
    cad::textextents("MK 501", 12, width, height);
    // The expected size is worked out from the font file of the style, the height 12 and the width
    // factor of the settings.
    const auto font = platform::measuretext("MK 501", doc().textstyles().Item("CALLOUT").FontFile(), 12,
                                            static_cast<double>(0.8f));
    EXPECT_NEAR(width, font.width, 1e-9);
    // The height is the measured distance from bottom to top, not the nominal 12.
    EXPECT_NEAR(height, font.top - font.bottom, 1e-9);
    EXPECT_GT(width, 0);
    EXPECT_EQ(ms().Count(), 0);
    EXPECT_NO_THROW(doc().layers().Item("CALLOUTS"));

    // Nothing to measure: AutoCAD gives 0, IntelliCAD leaves the outputs.
    width = height = 5;
    // Both outputs hold 5 beforehand, which tells a written 0 from an output left alone.
    cad::textextents(" ", 12, width, height);
    EXPECT_EQ(width, intellicad() ? 5 : 0);
    EXPECT_EQ(height, intellicad() ? 5 : 0);
}

TEST_P(CadTexts, TextStyleIsFoundInAnyCaseConfiguredAndMadeActive) {
    auto& c = cad::cadsettings();
    // The blanks around the name and its lower case must not keep it from matching CALLOUT.
    c.cadtextstyle = " callout ";
    // Element 1 is the text height: " 6" gives the style a height of 6, and the "0" used further
    // down leaves it free.
    app::state().cad.calloutitems = {"", " 6", "", "", "", "", "", "", "", "", ""};
    cad::applytextstyle();
    EXPECT_EQ(doc().ActiveTextStyle().Height(), 6);
    // Slant and width are spoiled on purpose, so that ensuretextstyle() has to put them back to 0
    // and 1. The factor 0.8 belongs to the single text, not to the style.
    doc().textstyles().Item("CALLOUT").setObliqueAngle(10);
    doc().textstyles().Item("CALLOUT").setWidth(0.5);
    // An unchanged count later proves that the style was found and not added a second time.
    const int styles = doc().textstyles().Count();
    cad::ensuretextstyle();
    EXPECT_EQ(doc().textstyles().Count(), styles);
    auto style = doc().ActiveTextStyle();
    EXPECT_TRUE(app::sametext(style.Name(), "CALLOUT")) << style.Name();
    EXPECT_EQ(style.FontFile(), "romans.shx");
    EXPECT_EQ(style.Height(), 6);
    EXPECT_EQ(style.LastHeight(), 6);
    EXPECT_EQ(style.ObliqueAngle(), 0);
    EXPECT_EQ(style.Width(), 1.0);
    EXPECT_EQ(cad::activetextheight(), 6);

    // A style missing is added; a height left free reads as the last height.
    c.cadtextstyle = "NOTES";
    app::state().cad.calloutitems[1] = "0";
    cad::applytextstyleonly();
    cad::ensuretextstyle();
    EXPECT_EQ(doc().textstyles().Count(), styles + 1);
    EXPECT_EQ(doc().ActiveTextStyle().Name(), "NOTES");
    EXPECT_EQ(doc().ActiveTextStyle().Height(), 0);
    // With a style height of 0 the active height comes from the last height used, here 2.5.
    doc().ActiveTextStyle().setLastHeight(2.5);
    EXPECT_EQ(cad::activetextheight(), 2.5);

    // No style named: nothing changes.
    c.cadtextstyle = "  ";
    // A name of blanks only counts as no name, so the active style stays as it was.
    cad::ensuretextstyle();
    EXPECT_EQ(doc().ActiveTextStyle().Name(), "NOTES");
}

}  // namespace
