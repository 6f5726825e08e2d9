#pragma once
// The job master screen: the grid screen over the job master JOBMAS.TXT,
// one job of the job array per grid row, shown modally from the release
// entry screen. Opening reads the job master, lays the grid out (39
// column codes, a custom layout when the layout file allows it) and makes
// the last used job the current line; closing remembers the window for
// the run and saves the job master.
//
// A job master that exists but could not be read is never written back
// while the screen is open, and its grid stays locked: saving a list the
// screen never had would blank every job of the file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "jobs/screens/gridscreen.h"
#include "platform/forms/controls.h"

namespace jobs {

class frmRadazudiv : public GridScreen {
public:
    frmRadazudiv();

    platform::CommandButton cmdExit{*this, "cmdExit"};
    platform::CommandButton cmdEntrytips{*this, "cmdEntrytips"};
    platform::CommandButton cmdMenubutton{*this, "cmdMenubutton"};
    platform::Label Label1{*this, "Label1"};
    platform::TextBox txtWhichline{*this, "txtWhichline"};
    platform::CommandButton cmdGotojobnumber{*this, "cmdGotojobnumber"};
    platform::CommandButton cmdModify{*this, "cmdModify"};
    platform::CommandButton cmdSavejobs{*this, "cmdSavejobs"};
    platform::CommandButton cmdDeletejobs{*this, "cmdDeletejobs"};
    platform::CommandButton Command1{*this, "Command1"};
    platform::CommandButton Command2{*this, "Command2"};
    platform::CommandButton Command3{*this, "Command3"};
    platform::CommandButton Command4{*this, "Command4"};
    platform::CommandButton cmdEzentry{*this, "cmdEzentry"};
    platform::Label Label2{*this, "Label2"};
    platform::CommandButton cmdReport{*this, "cmdReport"};
    platform::CommandButton cmdJobweight{*this, "cmdJobweight"};
    platform::CommandButton cmdJobbysizereport{*this, "cmdJobbysizereport"};
    platform::CommandButton cmdOrderreport{*this, "cmdOrderreport"};
    platform::CommandButton cmdProductionreport{*this, "cmdProductionreport"};
    platform::CommandButton cmdJobselectedrelstotalchart{*this, "cmdJobselectedrelstotalchart"};
    platform::CommandButton cmdProdversusestcomparisonreport{*this, "cmdProdversusestcomparisonreport"};
    platform::CommandButton cmdTruncatejobmasemptylinesatend{*this, "cmdTruncatejobmasemptylinesatend"};
    platform::CommandButton cmdImportmergedatdetfiles{*this, "cmdImportmergedatdetfiles"};
    platform::CommandButton cmdJobandrelstofromfloppyorzip{*this, "cmdJobandrelstofromfloppyorzip"};
    platform::CommandButton cmdArchivejobstoorfromdatadrive{*this, "cmdArchivejobstoorfromdatadrive"};
    platform::TextBox txtJobRelInfo{*this, "txtJobRelInfo"};
    platform::TextBox txtDDE{*this, "txtDDE"};

    // Form-level state.
    double gridgrowth = 0.0;        // twips added to the grid for rows beyond 25
    bool jobmasjustread = false;    // opening has just read the job master
    bool jobmasunreadable = false;  // the job master is there but could not be read
    bool wenttoreleases = false;    // a job's releases were opened from here
    bool releasesbusy = false;      // "Releases" is running (its screen is open)
    // The job whose releases screen opens as soon as this screen shows (a
    // release the release entry did not find); "" for none.
    std::string releasesforjob;
    std::string jobmasfingerprint;  // the job master file as last read or written here
    std::string recutrulelist;      // items of the union-rule list cells
    std::vector<int> recutruleentries;  // the recut rule entry of each item
    std::vector<std::string>& jobfieldhelptexts = fieldhelptexts;
    // Answers the job reports keep as defaults while the screen lives.
    std::string jobrepdatefrom;
    std::string jobrepdateto;
    std::string jobrepphonefrom;
    std::string jobrepphoneto;
    std::string prodlengthbreaks;
    int32_t rellistjobfrom = 0;
    int32_t rellistjobto = 0;
    std::string rellisttagfrom, rellisttagto;
    std::string rellistorderfrom, rellistorderto;
    std::string rellistdeliverfrom, rellistdeliverto;
    std::string rellistfabfrom, rellistfabto;
    std::string trackinglimitfrom, trackinglimitto;
    std::string wtsummaryjob, wtsummaryorder, wtsummaryorderjob;

    // The job array (state().jobs.radazudivjobs), jobs from 1.
    std::vector<datafiles::Jobrecord>& jobarray();

    // Opening, layout and closing.
    void setnewmasmode();
    void setmodevisible();
    void zzzsetvalueforxor25lines();
    void zfrmadjustforxor25lines();
    void zzzfrmadjustmanycontrolstopsettingdownward();
    void zfrmradazudivadjustvsbCurrenttopindex(bool formload) { adjustscrollbar(formload); }

    // The grid and its cell texts.
    void setupgrid();
    std::string jobcelltext(int32_t index, int col);
    void celltexttojob(int32_t index, const std::string& text, int col);
    void gridcelltojob(int32_t index, int col);
    void jobtogridcell(int32_t index, int col);
    void jobtogridrow(int32_t index);
    std::string zcelltext(int row, int col) const;
    void colorcellifshpdplusunshgreaterthanctons(int32_t row, int32_t col, int32_t index);

    // Page arithmetic and activation under the job names.
    int32_t pagetopforjob(int32_t index) const { return pagetopfor(index); }
    int32_t gridrowforjob(int32_t index) const { return gridrowfor(index); }
    int32_t jobforgridrow(int32_t row) const { return recordforgridrow(row); }
    void showpageforjob(int32_t index) { showpagefor(index); }
    void zactivaterowcolsetbackgroundcolormaybejobscreen(int32_t row) { zactivaterowcolsetbackgroundcolor(row); }
    int Rightmostcolpermode() const override { return 39; }
    void zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    void zgrid_RightClick(int clicktype, int col, int row, double x, double y) override;
    // Shows the job of the grid row as a list of captions and cell texts.
    void jobviewvertically(int32_t row);

    // The job array, saving and locking.
    void resetarraytotallines(int32_t& last) override;
    void deletearraylines(int32_t first, int32_t last) override;
    void Zlastjobline(const std::string& jobnumber, int32_t& line);
    // Writes the job array as the job master; an empty array only when
    // the user deleted the last job (its files are gone already).
    void savejoblst(bool lastjobdeleted = false);
    // Writes the jobs as the job master while the screen is edited, its own
    // rows left as they are (a row typed ahead of its job number stays).
    void savejobsahead();
    void Locunloczgrid(bool lock);
    void Locunlocradazudivscreen();
    void Locsavethenunlocjobmasmaybe();
    void Lineswithbadszorlencancel(bool& cancel);
    void aroweditedperformallchanges(int32_t index, int col) override;
    int32_t maxvaljobs() const;
    void jobmastruncateemptylinesatend();
    // The job-releases report (releaselisting.cpp).
    void releaselisting();

    // Job sorts (jobsorts.cpp), also applied again on opening: by job
    // number, job name, contractor (32: company index), start date and
    // unshipped weight. finishsort reorders jobs 1 to the keys' upper bound.
    void command1clicksub();
    void command2clicksub();
    void command3clicksub(int16_t sort);
    void command4clicksub(int16_t sort);
    void jobsortbyunshippedtonssub();
    void finishsort(std::vector<std::string>& keys, bool ascending, bool blankslast);

    // Buttons.
    void cmdExit_Click();
    void cmdEntrytips_Click();
    void cmdezentry_Click() {}
    void cmdmenubutton_Click();
    void cmdModify_Click();
    void cmdSavejobs_Click();
    void cmdDeletejobs_Click();
    void cmdGotojobnumber_Click();
    void cmdTruncatejobmasemptylinesatend_Click();
    void cmdImportmergedatdetfiles_Click();
    void cmdJobandrelstofromfloppyorzip_Click();
    void cmdArchivejobstoorfromdatadrive_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdReport_Click();
    // The weight per size of the row's job and of all jobs (jobweight.cpp).
    void cmdJobweight_Click();
    // The weight summaries (weightsummary.cpp) and the job tracking report
    // (jobtracking.cpp).
    void cmdJobbysizereport_Click();
    void cmdJobbysizereportESTMODE();
    void cmdOrderreport_Click();
    void zjobtrackingreport();
    void cmdProductionreport_Click();
    // The bends of a bar: its non-zero dimensions A to R less one, at least 0.
    static int32_t Bendsinbar(const std::array<int32_t, 13>& dim);
    // The totals chart by size and bending (totalschart.cpp).
    void cmdJobselectedrelstotalchart_Click();
    void jobselectedreleasestotalchartreport();
    void cmdProdversusestcomparisonreport_Click();
    // Estimated against produced tons, by size or by SAC code (estcompare.cpp).
    void prodversusestcomparisonreport();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyDown(int& keycode, int shift) override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    // The job array's records, for the shared grid design.
    int32_t recordcount() const override;
    bool recordisblank(int32_t index) const override;
    void recordtogridrow(int32_t index) override { jobtogridrow(index); }
    void recordtogridcell(int32_t index, int col) override { jobtogridcell(index, col); }
    void copyrecord(int32_t to, int32_t from) override;
    void clearrecord(int32_t index) override;

protected:
    void openrecordfromgrid() override { cmdmenubutton_Click(); }
    void recordchanged(int32_t index) override;
    bool shadingoff() const override;
    int shadingdepth() const override;
    bool customlengthapplies(int32_t code) const override { return code != 20; }
    void numbereddelete() override;

private:
    // Reads the job master into the job array; notes a file that is there
    // but could not be read.
    void readjobmaster();
    // What the job master file on disk is now: "" when it cannot be told.
    std::string jobmasterfingerprint() const;
    // On taking the permission: reads the job master again when another
    // station changed it since this screen read or wrote it.
    void refreshchangedjobmaster();
    void renamejob(int32_t index, int col, const std::string& celltext);
    void deletejob(int32_t index, int col);
    // Tells the user of files a rename or deletion had to leave in place.
    void reportfilesleft(const std::vector<std::string>& kept, const std::string& what);
    int32_t codeofcol(int col) const;
    // A sort button: records the code in multi-user mode, runs the sort and
    // puts the cursor back on the last used job.
    void sortbutton(int16_t code);
};

}  // namespace jobs
