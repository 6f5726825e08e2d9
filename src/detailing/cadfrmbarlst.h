#pragma once
// The detailing screen, the program's start-up screen. Loading it runs the
// whole start-up: forminitsub reads the settings and every table in a fixed
// order (later readers rely on the drives, folders and options of earlier
// ones) and refuses a second copy on the same data root; formloadsub lays
// the screen out. Its first activation asks for a release and opens it;
// closing it leaves the release, saves the bar list and the drawing, quits
// the CAD program and ends the program.
//
// The grid zgrid shows one page of the release's bar lines (page size
// rows, from the top line); the rest of the screen's commands come with the
// row entry and the layouts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/records.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/listcontrols.h"

namespace detailing {

// Columns of the bar-list grid.
constexpr int gridcolumns = 43;

// The station's last-release file lastcad.TXT (the misc folder on drive C):
// the release the release entry screen offers first. A blank release
// leaves it as it is.
void writelastcadrelease(const std::string& relno);

class CADfrmBarlst : public platform::Form {
public:
    CADfrmBarlst();
    ~CADfrmBarlst() override;

    // Controls.
    platform::Grid zgrid{*this, "zgrid"};
    platform::Grid zgridfcn{*this, "zgridfcn"};
    platform::Grid Zgriddims{*this, "Zgriddims"};
    platform::ListBox lstFunctioncodes{*this, "lstFunctioncodes"};
    platform::TextBox txtJobRelInfo{*this, "txtJobRelInfo"};
    platform::CommandButton cmdLenmode{*this, "cmdLenmode"};
    platform::CommandButton cmdRecutalllines{*this, "cmdRecutalllines"};
    platform::CommandButton cmdRecutallbutRorIlines{*this, "cmdRecutallbutRorIlines"};
    platform::CommandButton cmdCadsetfocus{*this, "cmdCadsetfocus"};
    // The comment box beside each grid row, indices 1 to page size
    // (element 0 unused).
    std::vector<std::unique_ptr<platform::TextBox>> txtComment;

    // Form-level state.
    int32_t pagesize = 0;            // `page size`: grid rows and comment boxes
    bool popuplayout = false;
    int32_t lastsavetime = 0;        // seconds since midnight of the last save
    double lastweightrefresh = 0.0;
    bool mustend = false;            // the CAD connection failed: close without questions
    bool firstactivationdone = false;
    std::string detfilename;         // the open release's detailing file; "" when none
    bool recuttingon = false;
    bool accessoriesshown = false;
    bool lengthmodeswitched = false;
    bool closing = false;            // a close is under way
    bool savebarlstinprogress = false;
    int32_t topline = 1;             // the line shown in grid row 1
    int32_t currentgridrow = 1;
    // The bar lines of the open release, line n at index n.
    std::vector<datafiles::Barline>& barlist();

    // The start-up steps in the order they ran (the loaders of forminitsub
    // by name), for checking the order.
    std::vector<std::string> startupsteps;
    // Bar-list files written by savebarlst.
    int barlistsaves = 0;
    // Ends the run at once, without the closing sequence (the second-copy
    // refusal, no release chosen). The program exits; tests record it.
    std::function<void()> endrun;
    // endrun has been called: nothing more happens on this screen.
    bool runended = false;

    // Start-up.
    void forminitsub();
    void formloadsub();
    std::string Mode() const { return "CAD DETAILING"; }
    void setmodes();
    std::string captionaddmacro(const std::string& caption);
    void setvalueforxor25lines();
    void setprompts();

    // Releases.
    void newreleasesub(bool firsttime);
    void zzgetrelno(std::string& relno);
    void zzcadlastrelget(std::string& relno);
    void zzcadlastrelput(const std::string& relno);
    void filenamegetallfilesdetdecdee(bool tfalsobackupfiles);
    void leavingreleasesub(bool& opcancelled, bool& showtakeoffcharttf);
    void savebarlst(bool complete, bool resizetolines);
    std::string Jobrelinfoline();
    void takeoffchartsub() {}
    void leavinglineredocalloutmaybe(int32_t /*index*/) {}

    // The grid.
    void setupgrid();
    void setmodevisible();
    void zgridhidecol(int col, bool hidden);
    void showpageforline(int32_t line);
    int32_t pagetopforline(int32_t line) const;
    int32_t gridrowforline(int32_t line) const;
    int32_t lineforgridrow(int32_t row) const;
    void zactivaterowcol(int row, int col);
    int Leftmostcolpermode() const;
    int Epcolindex() const;
    int timescolfcn() const;
    int reqcolfcn() const;
    std::string linecelltext(int32_t line, int col);
    void resetarraytotallines(int32_t& last);
    void renumberlines();

    // Layouts and toggles.
    void cadfrmbarlstmakesmall(bool small);
    void f12waspressed();
    void cmdLenmode_Click();
    void fcncodelist();

    // Closing.
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void step(const std::string& name, const std::function<void()>& action);
    void quitcadprogram();
    void endtherun();

    bool terminating_ = false;
};

}  // namespace detailing
