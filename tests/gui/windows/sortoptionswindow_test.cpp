// The sort options screen as a real window: check boxes and option buttons
// are Qt's own, the frame outlines the lower group, a click on a widget
// reaches the model (ticking the DOT box greys the choices) and the model's
// values show in the widgets. Set ZORVA97_SHOTS to a folder to keep the
// window's image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "printing/core/sortoptions.h"
#include "support/temproot.h"

namespace {

TEST(SortOptionsWindow, ShowsRealChoicesAndHandsClicksToTheModel) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    app::state().settings.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
    root.makefolder("C/ZORVA97/SYSTEM");
    gui::QtUserInterface ui;
    platform::setui(&ui);
    {
        printing::frmSortoptions form;
        form.Show();
        gui::FormWindowQt* window = ui.window(form);
        ASSERT_NE(window, nullptr);
        auto* bysize = dynamic_cast<QRadioButton*>(window->widget(form.optSortbysize));
        auto* bymark = dynamic_cast<QRadioButton*>(window->widget(form.optSortbymark));
        auto* dot = dynamic_cast<QCheckBox*>(window->widget(form.chkDotsort));
        auto* vary = dynamic_cast<QCheckBox*>(window->widget(form.chkVarygroupsort));
        ASSERT_TRUE(bysize && bymark && dot && vary);
        EXPECT_NE(dynamic_cast<QGroupBox*>(window->widget(form.Frame2)), nullptr);
        EXPECT_EQ(bysize->parentWidget(), window->widget(form.Frame2));
        EXPECT_TRUE(bysize->isChecked());
        EXPECT_EQ(bysize->text().toStdString(), form.optSortbysize.caption());

        bymark->click();
        EXPECT_TRUE(form.optSortbymark.value());
        EXPECT_FALSE(form.optSortbylength.value());
        EXPECT_FALSE(dynamic_cast<QRadioButton*>(window->widget(form.optSortbylength))->isChecked());

        const QByteArray folder = qgetenv("ZORVA97_SHOTS");
        if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/sortoptions.png");

        dot->click();
        EXPECT_EQ(form.chkDotsort.value(), 1);
        EXPECT_TRUE(dot->isChecked());
        EXPECT_FALSE(vary->isEnabled());
        EXPECT_FALSE(bysize->isEnabled());
        if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/sortoptions-dot.png");
        form.cmdOkay.userclick();
        EXPECT_FALSE(form.loaded());
    }
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/parmsort.TXT"), "F\r\nT\r\nT\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\n");
    platform::setui(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

}  // namespace
