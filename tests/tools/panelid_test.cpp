// A copied PANL line asks for its new Panel ID (at most 6 characters).
#include "tools/fields/panelid.h"

#include <gtest/gtest.h>

#include <string>

#include "support/apptest.h"

namespace {

class PanelId : public testsupport::AppTest {};

const char* const title = "Enter New Panel ID number (6 characters maximum)";

TEST_F(PanelId, AskedAgainUntilItFits) {
    // Only a PANL line is asked for an ID. The two recorded defaults checked further down both
    // belong to the PANL call, so this one opened no box.
    datafiles::Barline line;
    line.code = "LINE";
    tools::copypanelid(line);  // nothing asked

    // The code matches in lower case too. The ID occupies six characters after the first 42, hence
    // the padding before W7.
    line.code = "panl";
    line.commentexpanded = std::string(42, 'x') + "W7";
    ui.expectinputbox("The copied Panel ID number = W7\r\n\r\nEnter the New Panel ID number below:", title, "abcdefg");
    ui.expectmsgbox("ABCDEFG has too many characters (6 characters maximum)\r\n\r\nPlease try again.",
                    "New Panel ID number", platform::vbOK);
    ui.expectinputboxtitled(title, "w8");
    tools::copypanelid(line);
    // The accepted answer is stored in capitals and padded with blanks to six characters, so w8
    // becomes "W8    ".
    EXPECT_EQ(line.commentexpanded.raw().substr(0, 48), std::string(42, 'x') + "W8    ");
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", ""}));

    // Nothing follows the 42 characters, so the prompt reports an empty ID, and an empty answer
    // leaves six blanks.
    line.commentexpanded = std::string(42, 'x');
    ui.expectinputbox("The Panel ID number is currently empty.\r\n\r\nEnter the New Panel ID number below:", title, "");
    tools::copypanelid(line);
    EXPECT_EQ(line.commentexpanded.raw().substr(42, 6), std::string(6, ' '));
    EXPECT_EQ(ui.beeps(), 1);
}

}  // namespace
