// The comment box over a comment line's row: typed text reaches the line
// once, through row entry, when Enter or another key takes the cursor back
// to the grid or when the box loses the focus; the cursor then stands on
// the line after the comment; a changed comment remembers its line's call
// number for the callout redraw.
#include <gtest/gtest.h>

#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "support/barlinebuilder.h"
#include "support/drawncallouts.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::setting;

using testsupport::BarlineBuilder;

constexpr int keytab = 9, keyhome = 36, keyend = 35;

class CommentBox : public testsupport::ShownBarlist {
protected:
    // n plain lines; line c a comment line.
    void loadwithcomment(int32_t n, int32_t c, int16_t callno = 0) {
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480 + 4 * i).cutlen(480 + 4 * i);
        v[static_cast<std::size_t>(c)] = BarlineBuilder().code("C");
        v[static_cast<std::size_t>(c)].commentexpanded = "OLD COMMENT";
        v[static_cast<std::size_t>(c)].callno = callno;
        load(v);
    }
    // The cursor on the comment's Code cell, then Tab: the box takes the typing.
    platform::TextBox& enterbox(int32_t c) {
        if (s().topline() != s().pagetopforline(c)) s().vsbCurrenttopindex.setValue(s().pagetopforline(c));
        const int32_t row = s().gridrowforline(c);
        s().zactivaterowcol(row, 11);
        s().zgrid.userkey(keytab);
        platform::TextBox& box = *s().txtComment[static_cast<std::size_t>(row)];
        EXPECT_EQ(s().activeControl(), &box);
        return box;
    }
    void retype(platform::TextBox& box, const std::string& text) {
        box.userselect(0, static_cast<int>(box.text().size()));
        box.usertype(text);
    }
    std::string comment(int32_t i) { return app::rtrimnulls(line(i).commentexpanded.raw()); }
    testsupport::ScriptedView view;
};

TEST_F(CommentBox, EnterStoresOnceAndMovesToTheNextRow) {
    loadwithcomment(5, 2);
    platform::TextBox& box = enterbox(2);
    retype(box, "TOP MAT EACH WAY");
    const int before = s().commentboxentries;
    box.usertype("\r");
    EXPECT_EQ(comment(2), "TOP MAT EACH WAY");
    EXPECT_EQ(s().commentboxentries - before, 1);
    EXPECT_EQ(s().activeControl(), &s().zgrid);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    EXPECT_EQ(s().zgrid.activeCol(), 11);
}

TEST_F(CommentBox, LeavingTheBoxStoresItAndGoesToTheLineAfter) {
    struct Case {
        const char* what;
        int clickrow;  // 0: the focus goes to the grid as Tab gives it
        int wantrow, wantcol;
    } cases[] = {
        {"tab away", 0, 3, 11},
        {"a click on another row", 5, 5, 15},
        {"tab on to the next comment's box", -1, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadwithcomment(6, 2);
        line(4) = BarlineBuilder().code("C");
        line(4).commentexpanded = "LINE FOUR";
        s().showpageforline(1);
        platform::TextBox& box = enterbox(2);
        retype(box, "BOTTOM BARS");
        const int before = s().commentboxentries;
        if (c.clickrow == 0)
            s().zgrid.userfocus();
        else if (c.clickrow < 0)
            s().txtComment[4]->userfocus();
        else
            s().zgrid.usercellclick(15, c.clickrow);
        EXPECT_EQ(s().activeControl(), &s().zgrid);
        EXPECT_EQ(comment(4), "LINE FOUR");
        EXPECT_EQ(comment(2), "BOTTOM BARS");
        EXPECT_EQ(s().commentboxentries - before, 1);
        EXPECT_EQ(s().zgrid.activeRow(), c.wantrow);
        EXPECT_EQ(s().zgrid.activeCol(), c.wantcol);
    }
}

TEST_F(CommentBox, HomeOrEndTwicePagesToTheEnds) {
    struct Case {
        int key;
        int32_t wanttop;  // 0: the last page
        int wantrow;      // 0: the page size
    } cases[] = {{keyhome, 1, 1}, {keyend, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        loadwithcomment(80, 30);
        platform::TextBox& box = enterbox(30);
        const int32_t page = s().topline();
        ASSERT_GT(page, 1);
        retype(box, "PAGE TWO");
        box.userkeydown(c.key, 0);
        // The first press stays on the page and hands the box over.
        EXPECT_EQ(comment(30), "PAGE TWO");
        EXPECT_EQ(s().topline(), page);
        EXPECT_EQ(s().activeControl(), &s().zgrid);
        s().zgrid.userkey(c.key);
        const int32_t wanttop = c.wanttop != 0 ? c.wanttop : s().pagetopforline(80);
        EXPECT_EQ(s().topline(), wanttop);
        EXPECT_EQ(s().zgrid.activeRow(), c.wantrow != 0 ? c.wantrow : s().gridrowforline(80));
        EXPECT_EQ(comment(30), "PAGE TWO");
    }
}

TEST_F(CommentBox, OtherKeysStoreTheCommentAndMoveOn) {
    struct Case {
        const char* what;
        int key;        // a key-down, or 0 for "+" typed
        int32_t wantline;  // the line the cursor stands on afterwards
    } cases[] = {
        // The loss of focus that follows the key puts the cursor on the
        // line after the box's row, on the page then shown.
        {"Up", 38, 31},
        {"Page Down", 34, 56},
        {"Page Up", 33, 6},
        {"+ with settings line 147", 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setting(147, "Y");
        loadwithcomment(80, 30);
        platform::TextBox& box = enterbox(30);
        retype(box, "MOVED ON");
        const int before = s().commentboxentries;
        if (c.key != 0)
            box.userkeydown(c.key, 0);
        else
            box.usertype("+");
        EXPECT_EQ(comment(30), "MOVED ON");
        EXPECT_EQ(s().commentboxentries - before, 1);
        EXPECT_EQ(s().activeControl(), &s().zgrid);
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), c.wantline);
    }
}

TEST_F(CommentBox, AChangedCommentRemembersItsCallNumber) {
    // The number remembered is used up by leaving the line: its callout,
    // on the drawing, is redrawn.
    testsupport::opencalloutdrawing(view, root);
    for (bool change : {true, false}) {
        SCOPED_TRACE(change);
        loadwithcomment(5, 2, 4);
        line(2).calloutondrawing = -1;
        testsupport::savedcallout(4, 6);
        cad::Drawnitemrecord comments = cad::drawnitem(4);
        comments.drawnopts[4] = -1;
        cad::setdrawnitem(4, comments);
        platform::TextBox& box = enterbox(2);
        if (change) retype(box, "CHANGED");
        box.usertype("\r");
        const auto drawn = testsupport::tiedtexts(4);
        if (change) {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_NE(drawn[0]->text.find("CHANGED"), std::string::npos) << drawn[0]->text;
            for (platform::Entity* e : drawn) e->Delete();
        } else {
            EXPECT_TRUE(drawn.empty());
        }
        EXPECT_EQ(s().editedcallno, 0);
    }
    cad::caddoc().reset();
    cad::cadapp().reset();
}

}  // namespace
