/*
 * Shows plain text in a modal window made of one large text box. The entry tips and the totals
 * both travel through the report file named in the settings: the tips are written there and read
 * back, while the totals are read as they stand. Each method fills the box and sizes the window
 * before the modal Show, which holds the caller until the window closes. The viewer itself is
 * shared through the program state, and frmviewfile replaces it once it is no longer loaded.
 */
#include "printing/core/viewfile.h"

#include <cmath>
#include <memory>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace printing {

// The list is built on the first call and kept for the life of the program, so the reference stays
// valid.
const std::vector<std::string>& entrytipslines() {
    static const std::vector<std::string> lines = {
        "Entry Tips:",
        "",
        "In most screens, the plus key takes you to the start of the next line.",
        "Use the HOME key to take you to the first line on the screen.",
        "Press the HOME key twice to go to the first line of the file.",
        "The END key takes you to the bottom of the screen.",
        "Press the END key twice to go to the last line of the file.",
        "",
        "Press the PAGE DOWN key to go the next screen of lines.",
        "Press the PAGE UP key to go the previous screen of lines.",
        "The 4 arrow keys will let you navigate around the cells of many screens.",
        "In Estimating/Standalone Detailing, the F12 key jumps to the Note field.",
        "In Estimating/Standalone Detailing, the F10 key jumps to the Code field.",
        "In Estimating/Detailing, the F9 key displays the generated barlines for a function.",
        "In Estimating/Detailing, right-click on the Note field for a text search in notes,comments.",
        "",
        "In most cases, to edit a pre-existing entry, press SPACEBAR then back-",
        "arrow to edit; or, start typing to append to the current text.",
        "",
        "The field prompts provide advice & shortcuts on entering data; these can",
        "be found in the white box at the bottom of some entry screens.",
        "",
        "Use 'Copy and Paste' to duplicate, or 'Cut and Paste' to move an entry",
        "Hold the control key (Ctrl key) down and press the C key to 'COPY'",
        "Then, move to a different field, and use Ctrl-V to paste this entry",
        "Use Ctrl-C followed by Ctrl-V if you want to 'Copy and Paste'",
        "Use Ctrl-X followed by Ctrl-V if you want to 'Cut and Paste'",
        "",
        "Use - in a hook field (A,G,J,H dimensions) to bring in the standard hook",
        "Use - in a detailing function hook field to bring in the standard hook",
        "For hooks, type for example S90 /90 S135 S180. You can use 30D or 36D, etc. for lengths.",
        "(Square Root) In any length field, you can type, for example, 49-0SQ and get 7-0",
        "Use = in an h or k field with a 45 degree angle, and it is computed",
        "Type 60< (or any angle followed by <) in h or k field to compute h & k",
        "Use - in b,c,d,e, or f for types T1 T2 T6 25 26 to copy opposite side",
        "",
        "Double Click any length in the Barlist screen to show metric/imperial",
        "During barline entry, you can type .. to copy the value from the line above",
        "Add the letter H to 'hold' (FB=Field Bend) a dimension, ex 2-3H (it turns red on the screen).",
        "Add the letter K for a critical dimension (CR), ex 2-3K (it turns blue-green on the screen).",
        "",
    };
    return lines;
}

frmViewfile::frmViewfile() : Form("frmViewfile") {
    setCaption("View File - Click on X to Exit");
    setBorderStyle(platform::vbFixedDialog);
    // The inside is 6690 by 6015 twips, while the text box set below reaches to 240 + 11535 =
    // 11775 across. The showing methods therefore give the window its working size themselves.
    Move(0, 0, 6690 + 2 * framewidth(), 6015 + titleheight() + framewidth());
    Text1.setText("Text1");
    Text1.setFontName("Courier");
    Text1.setFontSize(9.75);
    Text1.setFontBold(false);
    Text1.setMultiLine(true);
    Text1.setScrollBars(platform::vbBoth);
    Text1.Move(240, 240, 11535, 8295);
}

void frmViewfile::entrytips() {
    const std::string file = app::state().settings.reportfile;
    std::string bytes;
    for (const auto& line : entrytipslines()) bytes += line + "\r\n";
    app::retryfilestep([&] { platform::writewholefile(file, bytes); });
    Text1.setText(app::readtextfile(file));
    // The box stays disabled for as long as this viewer lives; only a fresh viewer has it enabled
    // again.
    Text1.setEnabled(false);
    auto& ui = platform::ui();
    const int w = ui.screenwidth(), h = ui.screenheight();
    // Multiplying before dividing keeps the integer fractions from becoming 0. A screen 28800
    // twips wide gives left 3600 and width 21600, which leaves 3600 on the right as well.
    setTop(h / 16);
    setLeft(w / 8);
    setWidth(w * 3 / 4);
    setHeight(h * 7 / 8);
    Show(platform::vbModal);
}

void frmViewfile::totals20displaytoscreen() {
    Text1.setText(app::readtextfile(app::state().settings.reportfile));
    auto& ui = platform::ui();
    const int w = ui.screenwidth(), h = ui.screenheight();
    setTop(0);
    // A window takes whole pixels; it is centred from the width it took.
    const int pixel = platform::twipsperpixel;
    // With 15 twips to a pixel, a 28800 wide screen gives 14832, which is 988.8 pixels; 989 pixels
    // make the width 14835, and the left edge is then 6982.5, rounded to 6983.
    setWidth(static_cast<int>(std::lround(w * 1.03 / 2 / pixel)) * pixel);
    setLeft(static_cast<int>(std::lround((w - width()) * 0.5)));
    setHeight(h);
    // This must follow the sizing of the window, whose new width and height are read here. The box
    // starts 240 in, so 300 twips remain beyond it for the margin and the window's frame.
    Text1.setWidth(width() - 540);
    Text1.setHeight(height() - 540);
    Show(platform::vbModal);
}

frmViewfile& frmviewfile() {
    auto& viewer = app::state().printing.viewfile;
    if (!viewer || !viewer->loaded()) {
        viewer = std::make_shared<frmViewfile>();
        // Loading at once makes the next call find this viewer loaded and return it; otherwise a
        // second call before the showing would replace it and lose what was already filled in.
        viewer->Load();
    }
    return *viewer;
}

}  // namespace printing
