#pragma once
// The unit pricing screen, shown modally from the job master: it edits one
// unit pricing file at a time in a grid of N lines (N the material count
// when the file is loaded) and 10 columns (short name, item number and
// unit price for four bar classes, price unit code); values 11 to 20 of a
// line are kept as read and move with it. The file of the job handed over
// (unitpricejob), or "default", is opened; another can be chosen from the
// file list, created for a job (from scratch or as a copy) or deleted.
// The file is saved on closing and before switching files. A material
// list helps to type short names (unitpricmatlist.cpp); choosing,
// creating and deleting files is in unitpricfiles.cpp.
#include <cstdint>
#include <string>

#include "app/units/unitpricing.h"
#include "platform/files/error.h"
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"

namespace jobs {

class frmUnitPric : public platform::Form {
public:
    frmUnitPric();

    platform::FileListBox File1{*this, "File1"};
    platform::Label Label1{*this, "Label1"};
    platform::CommandButton cmdCreateandeditnewbundling{*this, "cmdCreateandeditnewbundling"};
    platform::CommandButton cmdDeleteafile{*this, "cmdDeleteafile"};
    platform::CommandButton cmdMatliston{*this, "cmdMatliston"};
    platform::CheckBox chkApplycelltoallcolumns{*this, "chkApplycelltoallcolumns"};
    platform::CommandButton cmdExit{*this, "cmdExit"};
    platform::Grid vaSpread1{*this, "vaSpread1"};
    platform::TextBox Text1{*this, "Text1"};
    platform::ListBox lstMats{*this, "lstMats"};

    std::string unitpricfile;
    std::string unitpricfolder;
    app::Unitprices unitpricvalues;
    bool matlistmode = false;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;
    void cmdExit_Click() { Unload(); }

    void setupgrid();
    void newfile();
    void savetofile();
    void datatogrid();
    void gridtodata();
    void vaspread1formatcell(int col, int row, const std::string& text);
    std::string zcelltext(int row, int col);
    // The lines shown: N of the loaded file.
    int32_t lines() const { return shownlines_; }

    void vaSpread1_Change(int col, int row);
    void vaSpread1_KeyDown(int& keycode, int shift);
    void vaSpread1_KeyUp(int& keycode, int shift);
    void vaSpread1_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    void vaSpread1_LostFocus();

    // Files.
    void File1_Click();
    void cmdCreateandeditnewbundling_Click();
    void createnewfile(const std::string& name);
    void cmdDeleteafile_Click();

    // The material list.
    void cmdMatliston_Click();
    void setmatlistonorofftitle();
    void Zmatlistrebuildandshow(const std::string& partial);
    // The material list's entry for one size-table line.
    static std::string matlistentry(const std::string& first, const std::string& second);

    template <class F>
    static void step(F&& f) {
        platform::skipanyfailure(f);
    }

private:
    void focusgrid();
    // A typed name made a file name: upper case, cleaned, 8 characters.
    static std::string pricingfilename(const std::string& typed);
    // The material list's completion of a changed cell.
    void completefromlist(int col, int row);
    int32_t shownlines_ = 0;
    bool activated_ = false;
};

}  // namespace jobs
