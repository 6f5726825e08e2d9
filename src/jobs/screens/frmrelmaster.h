#pragma once
// The releases screen: the grid screen over the current job's release
// file, one release of the release array (state().jobs.releases) per grid
// row, shown modally over the job master screen while the job's lock is
// held. Opening reads the release file and lays the grid out (32 column
// codes, a custom layout when "rmrel.dat" allows it); activation goes to
// the release last used; closing rewrites the bar list headers of changed
// releases, offers a detailing file for each release that has none, saves
// the release file when it changed and gives the job lock up.
//
// A release file that is there but could not be read is never written
// over: the screen closes again at once, saving nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "jobs/screens/gridscreen.h"
#include "platform/forms/controls.h"

namespace jobs {

class frmRelmaster : public GridScreen {
public:
    frmRelmaster();

    platform::CommandButton cmdExit{*this, "cmdExit"};
    platform::CommandButton cmdEntrytips{*this, "cmdEntrytips"};
    platform::CommandButton cmdGotolist{*this, "cmdGotolist"};
    platform::CommandButton cmdGotorelno{*this, "cmdGotorelno"};
    platform::CommandButton cmdJobnotes{*this, "cmdJobnotes"};
    platform::CommandButton cmdRegeneraterelfile{*this, "cmdRegeneraterelfile"};
    platform::CommandButton cmdPrintbarlistforeveryrelease{*this, "cmdPrintbarlistforeveryrelease"};
    platform::CommandButton cmdReport{*this, "cmdReport"};
    platform::CommandButton cmdReportbyshipper{*this, "cmdReportbyshipper"};
    platform::CommandButton cmdTotalweight{*this, "cmdTotalweight"};
    platform::CommandButton cmdSortbyrelno{*this, "cmdSortbyrelno"};
    platform::CommandButton cmdSortbymatusage{*this, "cmdSortbymatusage"};
    platform::CommandButton cmdSortnotenumber1{*this, "cmdSortnotenumber1"};
    platform::CommandButton cmdSortorderororderdate{*this, "cmdSortorderororderdate"};
    platform::CommandButton cmdSorttagdate{*this, "cmdSorttagdate"};
    platform::TextBox txtWhichline{*this, "txtWhichline"};
    platform::TextBox txtJobRelInfo{*this, "txtJobRelInfo"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};

    // Form-level state.
    double gridgrowth = 0.0;            // twips added to the grid for rows beyond 25
    // The enlargement's first result, kept for the life of the screen
    // object (twips).
    struct {
        bool done = false;
        double formwidth = 0, formheight = 0, formleft = 0, formtop = 0;
        double gridtop = 0, gridwidth = 0, gridheight = 0;
    } savedlayout;
    bool releaseschanged = false;       // the release array differs from the release file
    std::vector<bool> relinfochanged;   // from 1: the release's bar list headers are behind
    bool skipactivate = false;          // the next activation only clears this
    bool releasefileunreadable = false; // the release file is there but could not be read
    std::vector<std::string>& relfieldhelptexts = fieldhelptexts;

    // The release array (state().jobs.releases), releases from 1.
    std::vector<datafiles::Releaserecord>& releasearray();

    // Opening, activation and closing.
    void setnewmasmode(bool first);
    std::string Jobrelinfoline() const;
    void setmodevisible();
    void Locunloczgrid(bool lock);
    void saverellst();

    // Page size, layout for more rows (relmasterlayout.cpp), the scroll bar
    // and the shading.
    void zzzsetvalueforxor25lines();
    void zfrmadjustforxor25lines();
    void zzzfrmadjustmanycontrolstopsettingdownward();
    void zfrmrelmasteradjustvsbCurrenttopindex(bool formload) { adjustscrollbar(formload); }
    void zactivaterowcolsetbackgroundcolormayberelscreen(int32_t row) { zactivaterowcolsetbackgroundcolor(row); }

    // The grid and its cell texts.
    void setupgrid();
    std::string relcelltext(int32_t index, int col) const;
    void celltexttorel(int32_t index, const std::string& text, int col);
    void gridcelltorel(int32_t index, int col);
    void reltogridcell(int32_t index, int col);
    void reltogridrow(int32_t index);
    std::string zcelltext(int row, int col) const;

    // Page arithmetic under the release names.
    int32_t pagetopforrel(int32_t index) const { return pagetopfor(index); }
    int32_t gridrowforrel(int32_t index) const { return gridrowfor(index); }
    int32_t relforgridrow(int32_t row) const { return recordforgridrow(row); }
    void showpageforrel(int32_t index) { showpagefor(index); }

    // The release array.
    void resetarraytotallines(int32_t& count) override;
    void deletearraylines(int32_t first, int32_t last) override;
    void updaterelinfo();
    void showreleasecount();
    void aroweditedperformallchanges(int32_t index, int col) override;
    void addrelsubnew();
    // The number a new release starts with: the job number, and "-" unless
    // release numbers carry the job number without a dash.
    std::string placeholder() const;

    void zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    void zgrid_RightClick(int clicktype, int col, int row, double x, double y) override;
    // Shows the release of the grid row as a list of captions and cell texts.
    void relviewvertically(int32_t row);

    // Buttons.
    void cmdGotolist_Click();
    void cmdGotorelno_Click();
    void cmdEntrytips_Click();
    void cmdExit_Click();
    void cmdJobnotes_Click();
    void cmdRegeneraterelfile_Click();
    void cmdPrintbarlistforeveryrelease_Click();
    void cmdReport_Click();
    void cmdReportbyshipper_Click();
    void cmdTotalweight_Click();
    void cmdSortbyrelno_Click();
    void cmdSortbymatusage_Click();
    void cmdSortnotenumber1_Click();
    void cmdSortorderororderdate_Click();
    void cmdSorttagdate_Click();

    // Release sorts (releasesorts.cpp): finishsort reorders releases 1 to
    // the keys' upper bound and marks the release array changed.
    void finishsort(std::vector<std::string>& keys, bool ascending, bool blankslast, bool redisplay);
    void sortnotenumber1sub(bool redisplay);
    // The shipper report (shipper report module).
    void cmdreportbyshippersub();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keycode, int shift) override;
    void Form_Paint();
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate();

    // The release array's records, for the shared grid design.
    int32_t recordcount() const override;
    bool recordisblank(int32_t index) const override;
    // A release with either number counts.
    bool recordcounts(int32_t index) const override;
    void recordtogridrow(int32_t index) override { reltogridrow(index); }
    void recordtogridcell(int32_t index, int col) override { reltogridcell(index, col); }
    void copyrecord(int32_t to, int32_t from) override;
    void clearrecord(int32_t index) override;

protected:
    void openrecordfromgrid() override { cmdGotolist_Click(); }
    void recordchanged(int32_t index) override;
    bool shadingoff() const override;
    int shadingdepth() const override;
    platform::Color unshadedcolor() const override { return platform::rgb(0, 255, 255); }
    platform::Color shadedcolor(int d) const override { return platform::rgb(0, d, d); }
    void afteractivation(int row, int col) override;
    bool uprewritesfirst() const override { return false; }
    bool plusmovesin(int col) const override { return col != rmOTNcolno(4); }
    bool plusrewriteslast() const override { return true; }
    void numbereddelete() override;

private:
    // The current job's number, trimmed: it names the release and lock files.
    std::string jobnumber() const;
    void readreleases();
    int32_t codeofcol(int col) const;
    // Offers a detailing file for each release without one, until Cancel.
    void offerdetailingfiles();

    // Row entry.
    void releasenumberentered(int32_t index, const std::string& text);
    void materialusageentered(int32_t index, const std::string& text);
    // The tagged release check of a rename or deletion: true, the old
    // number back in the cell, when it refuses.
    bool taggedrefused(int32_t index, int col, const std::string& oldnumber, const std::string& celltext);
    // True when renamed; false, the old number back in the cell, when refused.
    bool renamerelease(int32_t index, int col, const std::string& oldnumber, const std::string& text);
    void deleterelease(int32_t index, int col, const std::string& oldnumber);
    void copyreleaseinfo(int32_t index, const std::string& text);
    void reportfilesleft(const std::vector<std::string>& kept);
    // The drawing of the release whose bar list file is given, when
    // drawings follow their release (a drawing folder on the data drive);
    // "" otherwise.
    std::string releasedrawing(const std::string& barlistfile) const;
    // Settings line 540 takes the next order number.
    void nextordernumber();
};

}  // namespace jobs
