/*
 * Lets the user replace the Panel ID that a copied PANL line brought along. The function takes the
 * expanded comment out whole, shows the six characters it holds, loops until an answer fits, and
 * writes the changed text back to the line in one assignment.
 */
#include "tools/fields/panelid.h"

#include <string>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace tools {

namespace {

constexpr std::size_t idstart = 42, idlength = 6;

}  // namespace

void copypanelid(datafiles::Barline& line) {
    if (!app::sametext(line.code.text(), "PANL")) return;
    std::string expanded = line.commentexpanded.raw();
    const std::string id = app::trimnulls(expanded.substr(idstart, idlength));
    const std::string shown = app::isblank(id) ? "The Panel ID number is currently empty."
                                               : "The copied Panel ID number = " + id;
    std::string answer;
    for (;;) {
        answer = app::uppercase(app::trimnulls(
            platform::inputbox(shown + "\r\n\r\nEnter the New Panel ID number below:",
                               "Enter New Panel ID number (6 characters maximum)", "")));
        if (answer.size() <= idlength) break;
        app::beep();
        platform::msgbox(answer + " has too many characters (6 characters maximum)\r\n\r\nPlease try again.",
                         platform::vbExclamation, "New Panel ID number");
    }
    // Padding keeps the field at six characters, so the text after it does not shift: AB12 is
    // stored with two blanks behind it.
    answer.resize(idlength, ' ');
    expanded.replace(idstart, idlength, answer);
    line.commentexpanded = expanded;
}

}  // namespace tools
