#pragma once
// The detailing screen shown with the sample release open (so its
// controls can take the focus), its bar list then replaced by the lines a
// test gives, the first page shown.
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "support/noticesseen.h"
#include "support/detailingsetup.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/forms/instance.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace testsupport {

class ShownBarlist : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");  // the alert sound, so it can be counted
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& entry = dynamic_cast<detailing::CADfrmzgetrelno&>(f);
            entry.txtRelno.setText(app::samplereleasenumber);
            entry.cmdOkay.userclick();
        });
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->endrun = [] {};
        screen->Show();
        ASSERT_FALSE(screen->detfilename.empty());
        ui.clearshown();
    }
    void TearDown() override {
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }

    // Lines 1 on (element 0 unused); the cursor on line 1's Code cell.
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().vsbCurrenttopindex.setValue(1);
        s().showpageforline(1);
        s().zactivaterowcol(1, 11);
        s().zgrid.SetFocus();
    }
    datafiles::Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }

    TempRoot root{"C"};
    std::unique_ptr<detailing::CADfrmBarlst> screen;
};

}  // namespace testsupport
