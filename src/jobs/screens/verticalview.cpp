// Right click on a job or release row: the row as a vertical list of
// captions and cell texts, taken from the grid as it shows them.
#include "jobs/screens/verticalview.h"

#include <algorithm>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"

namespace jobs {

namespace {

constexpr std::size_t linewidth = 75;

// Writes text into line from character position (1-based) without
// making the line longer.
void writeinto(std::string& line, std::size_t position, const std::string& text) {
    if (position < 1 || position > line.size()) return;
    const std::size_t room = line.size() - (position - 1);
    line.replace(position - 1, std::min(room, text.size()), text.substr(0, room));
}

// Writes the visible columns of the grid row to the report file, one line
// each; a file that cannot be written leaves whatever it held.
void writeview(GridScreen& screen, int row, std::size_t captionwidth, std::size_t valuecolumn) {
    std::string bytes;
    for (int col = 1; col <= screen.zgrid.maxCols(); ++col) {
        if (screen.iscolhidden(col)) continue;
        bytes += verticalviewline(screen.zgrid.GetText(col, 0), screen.zgrid.GetText(col, row), captionwidth,
                                  valuecolumn) +
                 "\r\n";
    }
    const std::string file = app::state().settings.reportfile;
    try {
        app::retryfilestep([&] { platform::writewholefile(file, bytes); });
    } catch (...) {
    }
}

// Shows the report file in the viewer, placed as given, read-only and modal.
void showview(const std::string& caption, int left, int top, int width, int height) {
    auto& viewer = printing::frmviewfile();
    std::string text;
    try {
        text = app::readtextfile(app::state().settings.reportfile);
    } catch (...) {
    }
    viewer.Text1.setText(text);
    viewer.Move(left, top, width, height);
    // The text box follows the window so that its scroll bars stay in sight.
    viewer.Text1.Move(240, 240, std::max(width - 540, 600), std::max(height - 780, 600));
    viewer.setCaption(caption);
    viewer.Text1.setLocked(true);
    viewer.Show(platform::vbModal);
}

}  // namespace

std::string verticalviewline(const std::string& caption, const std::string& value, std::size_t captionwidth,
                             std::size_t valuecolumn) {
    std::string line(linewidth, '.');
    std::string head = app::uppercase(app::trimnulls(caption));
    if (captionwidth > 0 && head.size() > captionwidth) head.resize(captionwidth);
    writeinto(line, 1, head);
    writeinto(line, valuecolumn, app::uppercase(app::trimnulls(value)));
    return line;
}

void frmRadazudiv::zgrid_RightClick(int /*clicktype*/, int col, int row, double /*x*/, double /*y*/) {
    const int32_t i = jobforgridrow(row);
    if (i > app::ubound(jobarray()) || i < 1 || row < 1 || row > pagesize) {
        app::soundalert();
        return;
    }
    step([&] { jobviewvertically(row); });
    step([&] { zgrid_Click(col, row); });
}

void frmRadazudiv::jobviewvertically(int32_t row) {
    step([&] { writeview(*this, row, 18, 20); });
    step([&] {
        auto& ui = platform::ui();
        const double screenwidth = ui.screenwidth();
        const double screenheight = ui.screenheight();
        const int width = static_cast<int>(0.52 * screenwidth);
        const int top = 720;
        showview("View JOB " + app::trimnulls(zgrid.GetText(1, row)) +
                     "   . . . . . .     (Click on X to EXIT) > > > > > ",
                 static_cast<int>(screenwidth) - width - 360, top, width, static_cast<int>(0.8 * screenheight) - top);
    });
    step([&] { zgrid.SetFocus(); });
}

void frmRelmaster::zgrid_RightClick(int /*clicktype*/, int col, int row, double /*x*/, double /*y*/) {
    const int32_t i = relforgridrow(row);
    if (i > app::ubound(releasearray()) || i < 1 || row < 1 || row > pagesize) {
        app::soundalert();
        return;
    }
    step([&] { relviewvertically(row); });
    step([&] { zgrid_Click(col, row); });
}

void frmRelmaster::relviewvertically(int32_t row) {
    // Coming back from the viewer is no new visit to this screen.
    skipactivate = true;
    step([&] { writeview(*this, row, 0, 18); });
    step([&] {
        auto& ui = platform::ui();
        const double screenwidth = ui.screenwidth();
        const double screenheight = ui.screenheight();
        const int width = static_cast<int>(0.52 * screenwidth);
        showview("View RELEASE " + app::trimnulls(zgrid.GetText(1, row)) +
                     "   . . . . . .     (Click on X to EXIT) > > > > ",
                 static_cast<int>(screenwidth) - width - 108, 1008, width, static_cast<int>(0.8 * screenheight));
    });
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
