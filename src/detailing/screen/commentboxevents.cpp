// The events of the comment box over a grid row: typing in it is noticed,
// its text reaches the line through row entry (column -1) when a key takes
// the cursor back to the grid or when the box loses the focus, and the
// keys move on in the grid as they would there.
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int keyenter = 13, keypageup = 33, keypagedown = 34, keyend = 35, keyhome = 36, keyup = 38,
              keydown = 40;

}  // namespace

void CADfrmBarlst::commentkeyevent(int32_t /*row*/, const std::function<void()>& handler) {
    const bool outer = !commentkeybusy_;
    commentkeybusy_ = true;
    skipfailure(handler);
    if (!outer) return;
    commentkeybusy_ = false;
    if (commentlostfocuspending_ == 0) return;
    const int32_t lost = commentlostfocuspending_;
    commentlostfocuspending_ = 0;
    skipfailure([&] { txtComment_LostFocus(lost); });
}

void CADfrmBarlst::commentrowentry(int32_t row) {
    ++commentboxentries;
    aroweditedperformallchanges(lineforgridrow(row), -1);
}

void CADfrmBarlst::commentcallnoremember(int32_t row) {
    if (!commentchanged) return;
    const int32_t index = lineforgridrow(row);
    if (index < 1 || index > lastline()) return;
    const int32_t callno = barlist()[static_cast<std::size_t>(index)].callno;
    if (callno <= 0) return;
    editedcallno = callno;
    commentchanged = false;
}

void CADfrmBarlst::txtComment_Change(int32_t /*row*/) { commentchanged = true; }

void CADfrmBarlst::txtComment_GotFocus(int32_t row) {
    commentfocusrow_ = row;
    commentchanged = false;
}

void CADfrmBarlst::txtComment_Click(int32_t row) {
    currentgridrow = row;
    zgrid.setRow(row);
}

void CADfrmBarlst::txtComment_KeyDown(int32_t row, int& keycode, int /*shift*/) {
    if (keycode == keyenter) keycode = keydown;
    const int key = keycode;
    if (key != keydown && key != keyup && key != keyhome && key != keyend && key != keypagedown && key != keypageup)
        return;
    const int left = Leftmostcolpermode();
    const int32_t line = lineforgridrow(row);
    skipfailure([&] { zgrid.SetFocus(); });
    keycode = 0;
    // Every key that leaves the box hands its text to row entry first,
    // once: a key that pages would otherwise redraw the box with the next
    // page's line before its loss of focus stores it.
    commententerhandled = true;
    if (row >= 1 && row <= pagesize) skipfailure([&] { commentrowentry(row); });
    const int32_t activerow = zgrid.activeRow();
    const bool onpage = activerow >= 1 && activerow <= pagesize;
    switch (key) {
        case keydown:
            lastgridkey = 0;
            commentcallnoremember(row);
            // On the last grid row with lines below the cursor stays.
            if (row != pagesize || line == lastline()) zactivaterowcol(activerow + 1, left);
            break;
        case keyup:
            lastgridkey = 0;
            if (onpage) {
                commentcallnoremember(row);
                zactivateindex(lineforgridrow(activerow) - 1, left);
            }
            break;
        case keyhome:
            if (lastgridkey == keyhome) showpageforline(1);
            commentcallnoremember(row);
            zactivaterowcol(1, left);
            lastgridkey = keyhome;
            break;
        case keyend:
            if (lastgridkey == keyend) showpageforline(lastline());
            commentcallnoremember(row);
            zactivaterowcol(pagesize, left);
            lastgridkey = keyend;
            break;
        case keypagedown:
            lastgridkey = keypagedown;
            commentcallnoremember(row);
            if (topline() + pagesize - 1 < lastline()) {
                settopline(topline() + pagesize);
                zactivaterowcol(1, left);
            }
            break;
        case keypageup:
            lastgridkey = keypageup;
            commentcallnoremember(row);
            if (pagesize < topline()) showpageforline(topline() - pagesize);
            zactivaterowcol(1, left);
            break;
        default:
            break;
    }
}

void CADfrmBarlst::txtComment_KeyPress(int32_t row, int& keyascii) {
    lastgridkey = 0;
    if (keyascii == keyenter) {
        keyascii = 0;
        return;
    }
    if (keyascii != '+' || !app::state().settings.opt147) return;
    skipfailure([&] { zgrid.SetFocus(); });
    keyascii = 0;
    commententerhandled = true;
    if (row >= 1 && row <= pagesize) skipfailure([&] { commentrowentry(row); });
    zactivaterowcol(zgrid.activeRow() + 1, Leftmostcolpermode());
}

void CADfrmBarlst::txtComment_LostFocus(int32_t row) {
    // A box the focus only passed through (Tab from one box to the next,
    // taken on to the grid by the first box's row entry) never had it.
    if (row != commentfocusrow_) return;
    // A key handler of the box still runs: this comes after it.
    if (commentkeybusy_) {
        commentlostfocuspending_ = row;
        return;
    }
    commentfocusrow_ = 0;
    if (row < 1 || row > pagesize) return;
    const int32_t line = lineforgridrow(row);
    skipfailure([&] {
        if (!commentchanged || line < 1 || line > lastline()) return;
        const int32_t callno = barlist()[static_cast<std::size_t>(line)].callno;
        if (callno > 0) editedcallno = callno;
    });
    if (commententerhandled)
        commententerhandled = false;
    else
        skipfailure([&] { commentrowentry(row); });
    if (zgrid.activeRow() != row + 1) zactivateindex(line + 1, Leftmostcolpermode());
}

}  // namespace detailing
