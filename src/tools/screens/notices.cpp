/*
 * Two message boxes with instructions, each built as one string and shown with an OK button. The
 * first looks for a marker file before anything else and leaves at once when it exists; otherwise
 * it writes the marker, builds the text and shows the box. The second keeps no marker: it fills
 * the caller's string from a table of lines, so the caller still holds the text after the box
 * closes.
 */
#include "tools/screens/notices.h"

#include <string>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/forms/ui.h"

namespace tools {

void notematlist() {
    // The folder setting and the name are joined as they stand, so the setting has to end in its
    // own path separator.
    const std::string marker = app::state().settings.miscfolder + "mx0";
    if (app::fileexists(marker)) return;
    functioncodes::writenoticemarker(marker);
    // two is built from one, which works because the declarators are initialised from left to
    // right. two ends a line and leaves one empty line; two + one leaves two empty lines.
    const std::string one = "\r\n", two = one + one;
    const std::string text =
        "Important: Please take a minute now to carefully STUDY this message; it will be shown only once on this "
        "computer!" + two + one +
        "ZORVA 97 and DorozAZU Feature: You just clicked the 'Mat List ON/OFF' button at the top of your screen." +
        two + "" + one +
        "This button is a 'toggle switch' which means that if you click it when it is OFF, it turns it ON;" + one +
        "if you click it when it is ON, it turns it OFF." + two +
        "When you are entering REBAR items, you want this to read 'Mat List OFF'" + two +
        "When you are entering MESH or ACCESSORIES items, you might like this to be ON," + one +
        "so that you get a drop-down list of mesh and accessories on the screen." + one +
        "When this list of mesh/accessories appears, start typing the item name until the item you want rises to "
        "the top" + one +
        "of the list, and then press ENTER. That item will then automatically appear in the SZ/GR field." + two +
        "If you just now accidentally clicked the 'Mat List ON/OFF' button, first click OK below," + one +
        "and then single click the 'Mat List ON' button one more time" + two;
    platform::msgbox(text, platform::vbOKOnly + platform::vbInformation,
                     "BEFORE you click okay, first READ this CAREFULLY!");
}

void notelapcodes(std::string& text) {
    // Each pair holds a line and the number of breaks after it: 2 leave one empty line, 3 leave
    // two, 4 leave three.
    static const std::pair<const char*, int> lines[] = {
        {"Important: Please take a minute now to carefully STUDY this message!", 3},
        {"New ZORVA 97 and DorozAZU Feature:", 4},
        {"ACI Tension Lap-Splice Lengths and Compression Lap-Splice lengths are now implemented.", 3},
        {"In most any field where a length is expected (Macros, too), you enter a code for your lap as follows:", 2},
        {"Optional Bar size, A or B for A-class, B-class", 2},
        {"For compression lap, just enter C, or enter a bar size followed by C", 3},
        {"For A and B class, follow with either letter T or O", 2},
        {"and then 1 or 2 for Case 1 or 2 per the ACI manual", 2},
        {"next add a single digit 3 thru 8 to indicate the PSI", 2},
        {"last, you can enter an optional E or epoxy", 2},
        {"usually, there is no need to enter the bar size and E for epoxy because", 2},
        {"these are known by DorozAZU/ZORVA 97 based on the function inputs and Release screen or EP field", 3},
        {"examples: 11C   AT13   11BO28E  (size 11, class B, Other, Case 2, 8000psi, Epoxy)", 3},
        {"Important! Remember to enter LAP? in any function's lap field to view these instructions again.", 2},
    };
    // The lines below are appended, so whatever the caller's string held has to go first.
    text.clear();
    for (const auto& [line, breaks] : lines) {
        text += line;
        for (int i = 0; i < breaks; ++i) text += "\r\n";
    }
    platform::msgbox(text, platform::vbOKOnly + platform::vbInformation,
                     "BEFORE you click okay, first READ this CAREFULLY!");
}

}  // namespace tools
