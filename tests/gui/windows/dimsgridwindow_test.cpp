// The dimension grid in the detailing screen's real window: opened from
// the Note cell of a bent line of the sample release, it shows the line's
// letters and values beside the row, with the bend picture drawn from a
// small metafile written here. The window is saved as dimsgrid.png in the
// folder ZORVA97_SHOTS names (else /tmp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "platform/forms/instance.h"
#include "support/metafile.h"

namespace {

using testsupport::shot;
using DimsGridWindow = testsupport::SampleReleaseWindow;

TEST_F(DimsGridWindow, GridAndPictureBesideABentRow) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();

        int32_t bent = 0;
        for (int32_t i = 1; i <= screen.pagesize && i < static_cast<int32_t>(screen.barlist().size()); ++i) {
            const auto& line = screen.barlist()[static_cast<std::size_t>(i)];
            if (!functioncodes::isfunctionline(line) && bending::linehasbend(line)) {
                bent = i;
                break;
            }
        }
        ASSERT_GT(bent, 0);
        const datafiles::Barline& line = screen.barlist()[static_cast<std::size_t>(bent)];
        const std::string typ = app::trimnulls(line.typ.raw());
        std::string folder = app::state().settings.miscfolder;
        for (char& c : folder)
            if (c == '\\') c = '/';
        folder.erase(folder.find(':'), 1);
        root.writefile(folder + "bendswmf/" + typ + ".wmf", testsupport::smallmetafile());

        app::state().settings.verticaldims = true;
        const int row = screen.gridrowforline(bent);
        screen.zactivaterowcol(row, 23);
        screen.zgrid.userkey(13);
        QCoreApplication::processEvents();
        ASSERT_TRUE(screen.dimsentryactive);

        auto* dims = dynamic_cast<gui::GridViewQt*>(window->widget(screen.Zgriddims));
        ASSERT_NE(dims, nullptr);
        EXPECT_TRUE(dims->isVisible());
        const std::string first = screen.Zgriddims.GetText(1, 1);
        EXPECT_EQ(dims->model()->index(0, 0).data().toString().toStdString(), first);
        const int32_t d = static_cast<int32_t>(std::string("ABCDEFGJOHKR").find(first)) + 1;
        EXPECT_EQ(dims->model()->index(0, 1).data().toString().toStdString(),
                  functioncodes::rightjustifyseven(app::lengthtotext(line.dim[static_cast<std::size_t>(d)])));

        // The picture is drawn: the metafile's red outline shows in the box.
        QWidget* picture = window->widget(screen.imgBendpic);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible());
        const QImage drawn = picture->grab().toImage();
        int red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
            }
        EXPECT_GT(red, 50);
        ASSERT_TRUE(window->grab().toImage().save(shot("dimsgrid.png")));

        // Left without a change: the grid and the picture go.
        screen.zgrid.SetFocus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen.dimsentryactive);
        EXPECT_FALSE(dims->isVisible());
        EXPECT_FALSE(picture->isVisible());
        cad::cadsettings().cadopt130 = false;
        screen.userclose();
    }
    platform::releaseinstancelock();
}

}  // namespace
