// The comment box of a grid row: its text becomes the comment of the line
// shown there, which is then a comment line and nothing else.
#include "app/state.h"
#include "app/text.h"
#include "bending/linecompare.h"
#include "detailing/cadfrmbarlst.h"
#include "platform/error.h"

namespace detailing {

using platform::skipfailure;

void CADfrmBarlst::Savecommentexpanded(int32_t row) {
    const int32_t index = lineforgridrow(row);
    skipfailure([&] {
        if (index < 1 || index > lastline()) return;
        auto& line = barlist()[static_cast<std::size_t>(index)];
        std::string text;
        if (row >= 1 && static_cast<std::size_t>(row) < txtComment.size() && txtComment[static_cast<std::size_t>(row)])
            text = app::rtrimnulls(txtComment[static_cast<std::size_t>(row)]->text());
        else
            return;  // no box: the line stays as it is
        // The box shows the comment expanded; a box left as shown keeps the
        // stored text, codes and all.
        if (text == app::rtrimnulls(Shorthandmaybe(line.commentexpanded.raw()))) return;
        bending::clearlinekeepfields(line);
        line.code = "C";
        if (app::state().settings.opt056 && text.find('\\') != std::string::npos) text = Shorthandmaybe(text);
        line.commentexpanded = text;
    });
    skipfailure([&] { linetogridrow(index); });
}

void CADfrmBarlst::txtComment_KeyDown(int32_t row, int& keycode, int /*shift*/) {
    constexpr int keyenter = 13, keyup = 38, keydown = 40;
    if (keycode != keyenter && keycode != keydown && keycode != keyup) return;
    const int32_t index = lineforgridrow(row);
    if (keycode != keyup || row == 1) aroweditedperformallchanges(index, -1);
    if (keycode == keyup)
        zactivateindex(index - 1, 11);
    else
        zactivaterowcol(row + 1, Leftmostcolpermode());
    keycode = 0;
}

void CADfrmBarlst::txtComment_LostFocus(int32_t row) {
    if (row < 1 || row > pagesize) return;
    aroweditedperformallchanges(lineforgridrow(row), -1);
}

}  // namespace detailing
