// The bend-type sheet screen: the file list follows the prefix (each type
// once, in the form the picture look-up takes), a prefix that no file name
// can hold is cleaned with the alert, "ALL" asks whether the shape-master
// types are wanted, a click chooses the type for the "?" picker, and a
// release request prints without asking or listing and lets the screen go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/bars/bendtypesheetfixture.h"
#include "platform/forms/ui.h"

namespace {

using testsupport::BendTypeSheetTest;

// Drives the screen through its controls over two picture folders. Six types lie in bendswmf and
// 17 lies only in the list folder, so a listing shows by its content which folder it came from.
class BendTypeSheetScreen : public BendTypeSheetTest {
protected:
    void SetUp() override {
        BendTypeSheetTest::SetUp();
        // T1 comes in two forms, to be listed once, and s28.SvG has mixed case, to show that
        // neither the search nor the order depends on case.
        for (const char* name : {"T1.svg", "T1.png", "T10.png", "T12.svg", "T2.svg", "3A.png", "s28.SvG"})
            picture(name);
        picture("17.svg", true);
    }
    std::vector<std::string> listed(cad::frmZZprintbendtypes& f) {
        std::vector<std::string> names;
        // The file box counts from 0, unlike the type lists handed to the printing, whose entry 0
        // is an empty filler.
        for (int i = 0; i < f.File1.listCount(); ++i) names.push_back(f.File1.list(i));
        return names;
    }
    const std::string allprompt =
        "Answer YES if you want to include all Bend types, which means\r\n\r\n"
        "all bend types with a (wmf) picture in C:\\ZORVA97\\MISC\\bendswmf\\\r\n\r\n"
        "(Includes ShapeMaster bend types)\r\n\r\n\r\n"
        "Answer NO if you want to include only those Bend types which\r\n\r\n"
        "have a (wmf) picture in C:\\ZORVA97\\DATA\\BENDING\\LISTWMF\\\r\n\r\n"
        "(Excludes ShapeMaster bend types)\r\n";
};

TEST_F(BendTypeSheetScreen, DesignAndTheListOfEveryPicture) {
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    EXPECT_EQ(f.caption(), "Bendtypes");
    EXPECT_EQ(f.scaleWidth(), 6975);
    EXPECT_EQ(f.scaleHeight(), 3765);
    EXPECT_EQ(f.Picture1.left(), 120);
    EXPECT_EQ(f.Picture1.width(), 3615);
    EXPECT_EQ(f.File1.top(), 2040);
    EXPECT_EQ(f.txtSubset.text(), "ALL");
    EXPECT_EQ(f.Label2.caption(), "Type: ");
    EXPECT_TRUE(f.Label2.fontBold());
    EXPECT_EQ(f.cmdPrintbendtypes.caption(), "Print Bend Types");
    // T1 has two forms: the PNG, as the picture look-up takes it.
    EXPECT_EQ(listed(f), (std::vector<std::string>{"3A.png", "s28.SvG", "T1.png", "T10.png", "T12.svg", "T2.svg"}));
    // A second call returns the screen already open, so a test's reference stays good until the
    // screen is unloaded.
    EXPECT_EQ(&cad::bendtypesheet(), &f);
}

TEST_F(BendTypeSheetScreen, PrefixListsItsTypesAndPrintsWithoutAsking) {
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    f.txtSubset.setText("T1");
    // The text is a prefix and not a whole type: T1 also brings T10 and T12.
    EXPECT_EQ(listed(f), (std::vector<std::string>{"T1.png", "T10.png", "T12.svg"}));
    // Only the confirmation: Cancel prints nothing and keeps the screen.
    ui.expectmsgbox("Print 3 Bend Types", "Print 3 Bend Types", platform::vbCancel);
    // Setting the button's value runs its click. With a prefix other than ALL the folder question
    // is skipped, and the confirmation gives the number of types listed.
    f.cmdPrintbendtypes.setValue(true);
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(app::state().printing.fvsp, nullptr);
}

TEST_F(BendTypeSheetScreen, UnusableCharactersAreCleanedWithTheAlert) {
    root.writefile("C/windows/media/chord.wav", "RIFF");
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    // The box opens with ALL, so it is emptied before anything is typed.
    f.txtSubset.setText("");
    f.txtSubset.usertype("T/");
    EXPECT_EQ(f.txtSubset.text(), "T");
    // The slash is removed and the cursor stays behind the T, so typing can go on from there.
    EXPECT_EQ(f.txtSubset.selStart(), 1);
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(listed(f), (std::vector<std::string>{"T1.png", "T10.png", "T12.svg", "T2.svg"}));

    // A reserved device name is reported and cleared.
    ui.expectmsgbox("CON -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                    "Please try entering a different name.",
                    "Invalid Name: CON", platform::vbOK);
    // The message comes up while the text is being set, so its answer has to be scripted
    // beforehand.
    f.txtSubset.setText("CON");
    EXPECT_EQ(f.txtSubset.text(), "");
    // An empty prefix lists the same six types as ALL does.
    EXPECT_EQ(listed(f).size(), 6u);
}

TEST_F(BendTypeSheetScreen, AllAsksWhichFolder) {
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    ui.expectmsgbox(allprompt, "Print All bend Types", platform::vbNo);
    ui.expectmsgbox("Print 1 Bend Types", "Print 1 Bend Types", platform::vbCancel);
    f.cmdPrintbendtypes_Click();
    // No switches the listing to the list folder, where 17 is the only picture. Cancelling the
    // confirmation keeps the screen open, so the same button can be pressed again for Yes.
    EXPECT_EQ(listed(f), (std::vector<std::string>{"17.svg"}));

    ui.expectmsgbox(allprompt, "Print All bend Types", platform::vbYes);
    ui.expectmsgbox("Print 6 Bend Types", "Print 6 Bend Types", platform::vbCancel);
    f.cmdPrintbendtypes_Click();
    EXPECT_EQ(listed(f).size(), 6u);
    const auto& shown = ui.shown();
    int asked = 0;
    for (const auto& s : shown)
        if (s.title == "Print All bend Types") {
            ++asked;
            // The second button is the default, so a bare Enter answers No and leaves the
            // ShapeMaster types out.
            EXPECT_EQ(s.style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
        }
    EXPECT_EQ(asked, 2);
}

TEST_F(BendTypeSheetScreen, ClickChoosesTheType) {
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    f.File1.setFileName("s28.SvG");
    // The chosen type is the file name without its extension, in upper case, whatever the case on
    // disk.
    EXPECT_EQ(cad::chosenbendtype(), "S28");
    EXPECT_EQ(f.Label2.caption(), "Type S28");
    ASSERT_TRUE(f.Picture1.picture());
    EXPECT_NE(f.Picture1.picture()->find("<svg"), std::string::npos);

    // A picture gone from the folder: the type is taken, the box empty.
    f.File1.setFileName("T12.svg");
    root.writefile("C/ZORVA97/MISC/bendswmf/T12.svg", "");
    f.File1_DblClick();
    EXPECT_EQ(cad::chosenbendtype(), "T12");
    EXPECT_FALSE(f.Picture1.picture());
}

TEST_F(BendTypeSheetScreen, PickerShowsTheScreenAndExitLetsItGo) {
    // The handler stands in for the user while the screen is shown modally: it picks a file and
    // presses Exit, which lets showbendtypesheet() return.
    ui.onmodal("frmZZprintbendtypes", [](platform::Form& form) {
        auto& f = static_cast<cad::frmZZprintbendtypes&>(form);
        f.File1.setFileName("T2.svg");
        f.cmdExit.setValue(true);
    });
    cad::showbendtypesheet();
    // The choice is kept outside the screen, so it can be read after the screen is gone.
    EXPECT_EQ(cad::chosenbendtype(), "T2");
    // This has to be checked before the next call of bendtypesheet(), which would create a screen
    // again.
    EXPECT_EQ(app::state().cad.bendtypesheet, nullptr);
    // The next use makes a fresh screen.
    EXPECT_EQ(cad::bendtypesheet().txtSubset.text(), "ALL");
}

TEST_F(BendTypeSheetScreen, ReleaseRequestNeitherAsksNorLists) {
    auto& request = cad::bendtypesheethandover();
    request.printing = true;
    // Entry 0 is the filler; the types to print start at 1.
    request.bendtypes = {"", "T1", "T2"};
    request.title = "Bend Types in Release J100-1";
    auto& surface = printing::printsurface();
    // The sheet joins a printout that is already open. The list's text takes page 1, so the bend
    // types must land on page 2, with the request's title as their heading.
    surface.StartDoc();
    surface.Text("LIST");
    cad::showbendtypesheet();
    EXPECT_EQ(app::state().cad.bendtypesheet, nullptr);
    // The same call that shows the picker modally prints here without showing a form, because
    // printing is set in the request.
    EXPECT_TRUE(ui.modalforms().empty());
    ASSERT_EQ(surface.PageCount(), 2);
    std::string texts;
    for (const auto& t : surface.texts(2)) texts += t.text + "|";
    EXPECT_EQ(texts, "Bend Types in Release J100-1|Type T1|Type T2|");
}

TEST_F(BendTypeSheetScreen, StartedReleaseSheetListsNothing) {
    cad::bendtypesheethandover().printing = true;
    cad::frmZZprintbendtypes& f = cad::bendtypesheet();
    f.releasesheetstarted = true;
    f.resetfile1(false);
    // With a release sheet under way the file box gets a pattern that none of the pictures match,
    // so refreshing it lists nothing.
    EXPECT_EQ(f.File1.pattern(), "NONE.WMF");
    EXPECT_EQ(f.File1.listCount(), 0);
    f.Unload();
}

// The name is trimmed, put in upper case and freed of its extension: " t1.WMF " gives T1, and 17
// passes unchanged. No folder or screen is needed, so the test runs without the fixture.
TEST(BendTypeSheetNames, TypeOfAPictureName) {
    EXPECT_EQ(cad::bendtypeofpicture("s28.SvG"), "S28");
    EXPECT_EQ(cad::bendtypeofpicture(" t1.WMF "), "T1");
    EXPECT_EQ(cad::bendtypeofpicture("17"), "17");
    EXPECT_EQ(cad::bendtypeofpicture("3a.png"), "3A");
}

}  // namespace
