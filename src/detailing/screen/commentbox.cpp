// The comment box of a grid row: its text becomes the comment of the line
// shown there, which is then a comment line and nothing else.
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"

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

}  // namespace detailing
