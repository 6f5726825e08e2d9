#pragma once
// The release entry screen: asks, modally, which release to open on the
// detailing screen. It shows the release text handed in (currentdwgrelno, the
// last release used on this computer at start-up) over the list of recent
// releases of this computer (lastrelz.TXT in the misc folder on drive C,
// newest first, at most 100 lines), and hands the typed text back in
// currentdwgrelno; "Cancel, Exit DorozAZU" sets exitrequested and asks for
// the CAD program to be quit when the program closes. Every close rewrites
// the list with the entered release on top. "Job and Releases Screens"
// leads to the job master screen, the only way to it.
//
// A list line is 88 characters: release (12), job name (25), material
// usage (30) and date and time (18), separated by listfieldseparator.
#include <string>
#include <vector>

#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listcontrols.h"

namespace detailing {

// The job master screen, opened modally from the release entry; with a
// job number given, the releases screen of that job opens over it at once.
// Returns the release the user asked to go to ("Goto List"), or "".
std::string jobandreleasescreens(const std::string& job = "");

class CADfrmzgetrelno : public platform::Form {
public:
    CADfrmzgetrelno();

    platform::TextBox txtRelno{*this, "txtRelno"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::ListBox List1{*this, "List1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::Label Label1{*this, "Label1", &Frame1};
    platform::CommandButton cmdExitdorozazu{*this, "cmdExitdorozazu"};
    platform::CommandButton cmdPrintrelreport{*this, "cmdPrintrelreport"};
    platform::CommandButton cmdSortlistbyrelease{*this, "cmdSortlistbyrelease"};
    platform::CommandButton cmdSortlistbyjobname{*this, "cmdSortlistbyjobname"};
    platform::CommandButton cmdSortlistbymatusage{*this, "cmdSortlistbymatusage"};
    platform::CommandButton cmdSortlistbydatetime{*this, "cmdSortlistbydatetime"};
    platform::CommandButton cmdDeletelinesfromreleaselist{*this, "cmdDeletelinesfromreleaselist"};
    platform::CommandButton cmdJobandrelsscreens{*this, "cmdJobandrelsscreens"};

    // The screen it is placed over (the detailing screen); centred on the
    // display when none.
    const platform::Form* over = nullptr;

    // recentreleases(1 to 100); blank entries are not shown.
    std::vector<std::string> recentreleases;
    std::string listfieldseparator = " ";
    bool erasingreleaselines = false;

    // The list file and its backup.
    static std::string lastrelzpath();
    void lastrelzget();
    void lastrelzpopulatelistbox();
    void lastrelzput();
    // The list line of a release; "" for a blank text.
    std::string relnojobnamematfordatetime(const std::string& relno) const;
    void relreportprint();

    void cmdOkay_Click();
    void cmdExitdorozazu_Click();
    void cmdJobandrelsscreens_Click();
    void List1_Click();
    void cmdDeletelinesfromreleaselist_Click();
    // 1 release, 2 job name, 3 material usage, 4 date and time.
    void sortlist(int column);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyascii) override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

private:
    // Each sort button's last direction: the next click sorts the other way.
    bool lastsortascending_[5] = {false, false, false, false, false};
};

// The date and time of a list line: "12/10/26  2:04 PM".
// Of a file's date value (the hour without a leading zero, 12 at noon and
// midnight) and of now (24-hour hours below 13 kept with their zero).
std::string releaselistfiletime(double datevalue);
std::string releaselistnowtime(double datevalue);

}  // namespace detailing
