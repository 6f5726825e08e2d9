/*
 * Builds the explanation of panel zones as one string and shows it in a box, handing the same
 * string back to the caller.
 */
#include "tools/panelzonesnotice.h"

#include "platform/forms/ui.h"

namespace tools {

std::string panlzonestext() {
    // Two line ends: the first closes the line, the second leaves an empty one below it.
    const std::string breaks = "\r\n\r\n";
    return "A panel may have 1 to 4 vertical ZONES that are kept free of all vertical bars" + breaks +
           "(the horizontal bars run through them)." + breaks +
           "Enter 1 here to use zones: the #5 and #6 opening inputs then become the zones," + breaks +
           "each a ZONE WIDTH followed by its Zone Dist from LEFT (the panel's left edge)," + breaks +
           "and openings 5 and 6 are not used." + breaks +
           "Leave this input empty or zero for openings 5 and 6." + breaks +
           "Type ? here to see this note again.";
}

void notepanlzones(std::string& text) {
    // The caller's text is overwritten, not added to.
    text = panlzonestext();
    platform::msgbox(text, platform::vbOKOnly | platform::vbInformation,
                     "BEFORE you click okay, first READ this CAREFULLY!");
}

}  // namespace tools
