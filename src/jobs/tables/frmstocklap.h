#pragma once
// The stock-and-lap editor: three alternative stock-and-lap tables of 21
// bar sizes side by side in one grid (stock and lap of set 1, 2, 3), one of
// them the activated set that becomes the active table Stocklap.TXT when
// the editor saves. It also saves the activated set for a company index,
// sets a lap column to a multiple of the bar diameter, warns of laps over
// 100 bar diameters, prints the screen and keeps job-specific tables
// (stocklapjobfiles.cpp). Rows 1 to 13 are imperial sizes in quarter
// inches, rows 14 to 21 metric sizes in millimetres, whatever the job's
// modes: the unit flags are set for each row and put back.
#include <cstdint>
#include <string>

#include "platform/files/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"

namespace jobs {

class frmStocklap : public platform::Form {
public:
    frmStocklap();

    platform::Grid vaSpread1{*this, "vaSpread1"};
    platform::Label lblWhichone{*this, "lblWhichone"};
    platform::TextBox txtWhichone{*this, "txtWhichone"};
    platform::Label lblStocklapforcompanyindex{*this, "lblStocklapforcompanyindex"};
    platform::TextBox txtWhichonecompany{*this, "txtWhichonecompany"};
    platform::Label Label1{*this, "Label1"};
    platform::CommandButton cmdPrintscreen{*this, "cmdPrintscreen"};
    platform::CommandButton cmdSetlapsbymultipleofbardiameter{*this, "cmdSetlapsbymultipleofbardiameter"};
    platform::CommandButton cmdStockLapfileforajob{*this, "cmdStockLapfileforajob"};

    int32_t activatedset = 1;
    int32_t lastlapmultiple = 0;
    std::string lastjobnumber;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    void cmdPrintscreen_Click();
    void cmdSetlapsbymultipleofbardiameter_Click();
    void cmdStockLapfileforajob_Click();
    void setupgrid();
    void txtWhichone_Change();
    // A company index counts once it is complete: on Enter or on leaving the box.
    void txtWhichonecompany_Change();
    void vaSpread1_Change(int col, int row);
    void vaspread1formatcell(int col, int row, const std::string& text);
    // False in a read-only run (said so) or when a file could not be written.
    bool savefile();
    bool saveandreloadactivated(int32_t set);
    void identifycurrentlyactivated1to3();
    void diameters(const std::string& text, int row, float& result);
    static void rowtosize(int row, float& size);
    void label1sub();
    void createnewstklapfile(const std::string& job);

    // The row labels of column 0.
    static std::string rowlabel(int row);

    template <class F>
    static void step(F&& f) {
        platform::skipanyfailure(f);
    }

private:
    void focusgrid();
    bool refusedreadonly();
    std::string companyhandled_;
    bool companybusy_ = false;
};

}  // namespace jobs
