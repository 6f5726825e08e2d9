/*
 * Shows the explanation of the 'Mat List ON/OFF' button the first time it is asked for and uses a
 * marker file to keep it from coming back.
 */
#include "tools/notices.h"

#include <string>

#include "app/files.h"
#include "app/state.h"
#include "functioncodes/barlinesupport.h"
#include "platform/ui.h"

namespace tools {

void notematlist() {
    const std::string marker = app::state().settings.miscfolder + "mx0";
    if (app::fileexists(marker)) return;
    // Written before the box opens, so the notice counts as shown even if the program ends while
    // the box is still up. Whether the file exists is all that is checked, so deleting mx0 brings
    // the notice back.
    functioncodes::writenoticemarker(marker);
    // The second string is built from the first, which works because declarators in one statement
    // are initialized from left to right.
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

}  // namespace tools
