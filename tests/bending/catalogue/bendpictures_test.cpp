// Bend pictures: the folder of a type's picture falls back from the new to
// the plain metafile folder and follows the alternate bend-type set; list
// folders are looked in first and a picture found only on the program
// drive is copied to the data drive; a picture is found as .png, .svg or
// .wmf in that order; labour-code variants are taken only when on and
// present; the picture names of a range of lines are listed once each; the
// special-bend note goes only on the A dimension of an unknown type that
// gives A alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/bendpictures.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

class BendPictures : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::SettingsState& s = app::state().settings;
        s.programdrive = "C:";
        s.datadrive = "F:";
        s.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.makefolder("C/ZORVA97/SYSTEM/misc/bendswmf");
    }
    app::SettingsState& settings() { return app::state().settings; }
    testsupport::TempRoot root{"CF"};
    const std::string wmf = "C:\\ZORVA97\\SYSTEM\\misc\\bendswmf\\";
};

TEST_F(BendPictures, MetafileFolderFallsBackAndFollowsTheAlternateSet) {
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/new/5.wmf", "");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/7.WMF", "");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/new/7.wmf", "");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/bendswa2/7.svg", "");
    EXPECT_EQ(bending::bendpicturefile(" 5 ", false), wmf + "new\\");
    EXPECT_EQ(bending::bendpicturefile("7", false), wmf);
    EXPECT_EQ(bending::bendpicturefile("9", false), wmf);
    settings().opt289 = true;
    EXPECT_EQ(bending::bendpicturefile("5", false), wmf);
    EXPECT_EQ(bending::bendpicturefile("7", false), wmf + "bendswa2\\");
}

TEST_F(BendPictures, PicturesAreFoundAsPngSvgThenWmf) {
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/4B.WMF", "");
    EXPECT_EQ(bending::findbendpicture(wmf + "4B.wmf"), wmf + "4B.wmf");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/4b.svg", "");
    EXPECT_EQ(bending::findbendpicture(wmf + "4B"), wmf + "4B.svg");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/4B.png", "");
    EXPECT_EQ(bending::findbendpicture(wmf + "4B.wmf"), wmf + "4B.png");
    EXPECT_EQ(bending::findbendpicture(wmf + "12"), "");
}

TEST_F(BendPictures, ListFoldersAreMadeAndAProgramDrivePictureIsCopied) {
    const std::string datalist = "F:\\ZORVA97\\DATA\\BENDING\\LISTWMF\\";
    const std::string programlist = "C:\\ZORVA97\\DATA\\BENDING\\LISTWMF\\";
    EXPECT_EQ(bending::bendpicturefile("12", true), wmf);
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/BENDING/LISTWMF"));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/BENDING/LISTWMF"));

    root.writefile("C/ZORVA97/DATA/BENDING/LISTWMF/12.png", "picture");
    EXPECT_EQ(bending::bendpicturefile("12", true), programlist);
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/BENDING/LISTWMF/12.png"), "picture");
    EXPECT_EQ(bending::bendpicturefile("12", true), datalist);

    // One drive for both: nothing to copy.
    settings().datadrive = "C:";
    root.writefile("C/ZORVA97/DATA/BENDING/LISTWMF/14.wmf", "");
    EXPECT_EQ(bending::bendpicturefile("14", true), programlist);
}

TEST_F(BendPictures, PictureScriptFolders) {
    const std::string pix = "C:\\ZORVA97\\SYSTEM\\pix\\";
    root.writefile("C/ZORVA97/SYSTEM/pix/new/T4B.PCS", "");
    root.writefile("C/ZORVA97/SYSTEM/pix/pixa2/T17.PCS", "");
    EXPECT_EQ(bending::bendpcspicturefile("4B"), pix + "new\\");
    EXPECT_EQ(bending::bendpcspicturefile("17"), pix);
    settings().opt289 = true;
    EXPECT_EQ(bending::bendpcspicturefile("4B"), pix);
    EXPECT_EQ(bending::bendpcspicturefile("17"), pix + "pixa2\\");
}

TEST_F(BendPictures, LabourCodeVariantsOnlyWhenOnAndPresent) {
    const std::string path = wmf + "4B.wmf";
    for (int16_t kind : {1, 2, 3}) EXPECT_EQ(bending::bendpicturefile2(kind == 1 ? path : "4B", "TH", kind),
                                             kind == 1 ? path : "4B");
    settings().opt564 = true;
    EXPECT_EQ(bending::bendpicturefile2("4B", " th ", 2), "4B");
    root.writefile("F/ZORVA97/DATA/BENDING/LISTWMF/4b-th.png", "");
    EXPECT_EQ(bending::bendpicturefile2("4B", " th ", 2), "4B-TH");
    EXPECT_EQ(bending::bendpicturefile2("4B", "", 2), "4B");
    EXPECT_EQ(bending::bendpicturefile2("str", "TH", 2), "str");

    EXPECT_EQ(bending::bendpicturefile2("4B", "TH", 3), "4B");
    root.writefile("C/ZORVA97/SYSTEM/misc/bendsblx/4B-TH.DXF", "");
    EXPECT_EQ(bending::bendpicturefile2("4B", "TH", 3), "4B-TH");

    EXPECT_EQ(bending::bendpicturefile2(path, "TH", 1), path);
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/4B-TH.svg", "");
    EXPECT_EQ(bending::bendpicturefile2(path, "TH", 1), app::uppercase(wmf) + "4B-TH.WMF");
}

TEST_F(BendPictures, CollectedNamesAreListedOnceInOrder) {
    std::vector<datafiles::Barline> lines(6);
    const char* types[] = {"", "4B", "17", " 4b", "", "9"};
    const int32_t qty[] = {0, 2, 0, 5, 3, 1};
    for (int i = 1; i <= 5; ++i) {
        lines[i].typ = types[i];
        lines[i].qty = qty[i];
    }
    std::vector<std::string> names(2);
    bending::collectbendtypes(lines, 1, 5, names, true);
    // 17 has no quantity, the second 4B is listed, a blank type is straight.
    EXPECT_EQ(names, (std::vector<std::string>{"", "4B", "9"}));

    // The first name found takes element 1; the caller's others stay.
    lines[2].qty = 1;
    names = {"", "OLD", "9"};
    bending::collectbendtypes(lines, 1, 5, names, false);
    EXPECT_EQ(names, (std::vector<std::string>{"", "4B", "9", "17"}));
}

TEST_F(BendPictures, SpecialBendNoteOnlyOnAOfAnUnknownTypeWithAAlone) {
    const std::string note = "   Special Bend Type - See special sketch";
    std::array<int32_t, 13> aonly{};
    aonly[1] = 120;
    std::array<int32_t, 13> withb = aonly;
    withb[2] = 48;
    std::array<int32_t, 13> none{};
    EXPECT_EQ(bending::specialbendtext("10-00", aonly, "ZZ9", 1), "10-00");
    settings().opt363 = true;
    EXPECT_EQ(bending::specialbendtext("10-00", aonly, "ZZ9", 1), "10-00" + note);
    EXPECT_EQ(bending::specialbendtext("10-00", withb, "ZZ9", 1), "10-00");
    EXPECT_EQ(bending::specialbendtext("10-00", aonly, "ZZ9", 2), "10-00");
    EXPECT_EQ(bending::specialbendtext("10-00", none, "ZZ9", 1), "10-00");
    EXPECT_EQ(bending::specialbendtext("10-00", aonly, "17", 1), "10-00");
    EXPECT_EQ(bending::specialbendtext("10-00", aonly, "  ", 1), "10-00");
}

}  // namespace
