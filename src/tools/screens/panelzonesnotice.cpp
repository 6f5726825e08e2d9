/*
 * Builds the instructions for a panel's vertical zones and shows them in a message box. The text
 * comes from a function of its own that opens no box, so it can be had without showing anything.
 * The other function stores that text in the caller's string and then displays it.
 */
#include "tools/screens/panelzonesnotice.h"

#include <utility>

#include "platform/forms/ui.h"

namespace tools {

std::string panlzonestext() {
    // Each line with the line breaks after it; two leave an empty line.
    static const std::pair<const char*, int> lines[] = {
        {"Important: Please take a minute now to carefully STUDY this message!", 3},
        {"New ZORVA 97 and DorozAZU Feature:", 4},
        {"Panels can now have from 1 to 4 Vertical Zones which you can specify.", 3},
        {"These vertical zones will be cleared of all vert bars. Horizontal bars remain the same.", 3},
        {"To use zones, for the prompt entitled 'Zones enter 1 or ?', you enter 1", 3},
        {"'# 5 Opg. Width' is where you will enter the Width of the first zone.", 2},
        {"Instead of '# 5 Opg. Height', you enter the first zone Distance from the left of the Panel.", 3},
        {"'# 5 Dist from Left' is where you will enter the second zone Width.", 2},
        {"'# 5 Dist from Botm' is where you will enter the second zone Distance from the left of the Panel.", 3},
        {"The next 2 inputs are used similarly for zone #3, if needed.", 2},
        {"The next 2 inputs after that are used similarly for zone #4, if needed.", 3},
        {"Important! Remember to enter ? for the input 'Zones enter 1 or ?' to view these instructions again.", 2},
    };
    std::string text;
    for (const auto& [line, breaks] : lines) {
        text += line;
        // The last line gets its breaks too, so the text ends in two of them.
        for (int i = 0; i < breaks; ++i) text += "\r\n";
    }
    return text;
}

void notepanlzones(std::string& text) {
    // The assignment replaces what the caller's string held and comes before the box, so the text
    // is in place while the box is open.
    text = panlzonestext();
    platform::msgbox(text, platform::vbOKOnly | platform::vbInformation,
                     "BEFORE you click okay, first READ this CAREFULLY!");
}

}  // namespace tools
