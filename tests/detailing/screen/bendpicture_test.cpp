// The bend picture beside the dimension grid: its place in both layouts
// (an inch wider for the wide types), the picture file of the type (new
// pictures, the alternate set, the labour-code variant), and a missing or
// unreadable file.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "support/metafile.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::setting;

class BendPicture : public testsupport::ShownBarlist {
protected:
    // The misc folder's picture folder on the test root.
    void picture(const std::string& relative, const std::string& contents) {
        std::string folder = app::state().settings.miscfolder;
        for (char& c : folder)
            if (c == '\\') c = '/';
        folder.erase(folder.find(':'), 1);
        root.writefile(folder + "bendswmf/" + relative, contents);
    }
    void load(const std::string& type, std::string lab = "") { s().loadbendpic(type, lab); }
    platform::PictureBox& box() { return s().imgBendpic; }
    std::string shown() { return box().picture() ? *box().picture() : std::string("(none)"); }
    const std::string wmf = testsupport::smallmetafile();
};

TEST_F(BendPicture, PlacedBelowTheGridAndWiderForWideTypes) {
    load("17");
    EXPECT_EQ(box().top(), 7670);
    EXPECT_EQ(box().height(), 950);
    EXPECT_EQ(box().width(), 2565);
    EXPECT_EQ(box().left(), 5594);
    EXPECT_TRUE(box().visible());
    EXPECT_FALSE(s().cmdzBendingdetails.visible());
    load(" 3a ");
    EXPECT_EQ(box().width(), 4005);
    EXPECT_EQ(box().left(), 5594 - 1440);

    // The popup layout grows the form to make room at its bottom.
    s().popuplayout = true;
    const int formheight = s().height();
    load("17");
    EXPECT_EQ(s().height(), formheight + 950 + 288);
    EXPECT_EQ(box().top(), s().height() - 1440);
    EXPECT_EQ(box().left(), 5738);
    s().popuplayout = false;
}

TEST_F(BendPicture, TheTypesPictureFile) {
    picture("new/77.wmf", wmf + "new");
    picture("17.wmf", wmf + "plain");
    picture("17-7.WMF", wmf + "labour 7");
    load("77");
    EXPECT_EQ(shown(), wmf + "new");
    // The alternate set falls back to the plain folder, which has none.
    setting(289, "2");
    load("77");
    EXPECT_EQ(shown(), "(none)");
    EXPECT_TRUE(box().visible());
    setting(289, "");

    load("17", "7");
    EXPECT_EQ(shown(), wmf + "plain");
    setting(564, "Y");
    load("17", "7");
    EXPECT_EQ(shown(), wmf + "labour 7");
    load("17", "8");
    EXPECT_EQ(shown(), wmf + "plain");

    // A file that holds no picture leaves the one shown.
    picture("19.wmf", "not a picture at all");
    load("19");
    EXPECT_EQ(shown(), wmf + "plain");
}

}  // namespace
