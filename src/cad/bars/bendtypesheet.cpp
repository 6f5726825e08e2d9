#include "cad/bars/bendtypesheet.h"

namespace cad {

std::string& chosenbendtype() {
    static std::string chosen;
    return chosen;
}

frmZZprintbendtypes::frmZZprintbendtypes() : Form("frmZZprintbendtypes") {
    setCaption("Bend Types");
    Move(0, 0, 9600, 7200);
    tmrClose.onTimer = [this] {
        if (bendtypesheethandover().printing) bendtypesheetprintings().push_back(bendtypesheethandover());
        Hide();
    };
    tmrClose.setInterval(1);
}

Bendtypesheethandover& bendtypesheethandover() {
    static Bendtypesheethandover handover;
    return handover;
}

std::vector<Bendtypesheethandover>& bendtypesheetprintings() {
    static std::vector<Bendtypesheethandover> printings;
    return printings;
}

void showbendtypesheet() {
    frmZZprintbendtypes sheet;
    sheet.Show(platform::vbModal);
    sheet.Unload();
}

}  // namespace cad
