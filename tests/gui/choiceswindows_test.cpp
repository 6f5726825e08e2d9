// The two printout choices dialogs as real windows: Qt's own option
// buttons in their frames and check boxes, a click on a layout reaching
// the model (the detailing weight units follow it), typed style texts
// choosing the bar list layout, and "&&" showing as one "&". Set
// ZORVA97_SHOTS to a folder to keep the windows' images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "printing/barlist/barlistchoices.h"
#include "printing/detailinglist/detailingchoices.h"
#include "support/temproot.h"

namespace {

// With the variable unset or empty nothing is grabbed, so an ordinary run writes no images; the
// result of the save is not checked, so it has no bearing on the test.
void keepshot(gui::FormWindowQt* window, const char* name) {
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

TEST(ChoicesWindows, BarListChoices) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    // Set before the form is shown, because the window is later looked up in this same interface
    // object.
    platform::setui(&ui);
    // The starting values the dialog is checked against: style 1 must come up as portrait, and 12
    // as the text of the sequence number box.
    app::state().printing.blstyle = 1;
    app::state().printing.blpagelength = 75;
    app::state().printing.blunionrecutlist = -1;
    app::state().settings.opt037 = 12;
    {
        // The form lives in an inner block, so it is destroyed while the interface is still set
        // and before the stored choices are read.
        printing::frmzBLinputs form;
        form.Show();
        gui::FormWindowQt* window = ui.window(form);
        ASSERT_NE(window, nullptr);
        // The cast gives null for a missing widget as well as for one of another class, so the
        // single assertion below covers both.
        auto* portrait = dynamic_cast<QRadioButton*>(window->widget(form.optStandardbarlist));
        auto* landscape = dynamic_cast<QRadioButton*>(window->widget(form.optLandscapebarlist));
        auto* both = dynamic_cast<QRadioButton*>(window->widget(form.optLenboth));
        auto* style = dynamic_cast<QLineEdit*>(window->widget(form.txtBarliststyle));
        auto* number = dynamic_cast<QLineEdit*>(window->widget(form.txtBarlistsequencenumber));
        ASSERT_TRUE(portrait && landscape && both && style && number);
        // Qt makes radio buttons exclusive among those sharing a parent, so the parent decides
        // which buttons switch each other off.
        EXPECT_EQ(both->parentWidget(), window->widget(form.Frame1));
        EXPECT_NE(dynamic_cast<QGroupBox*>(window->widget(form.Frame1)), nullptr);
        EXPECT_TRUE(portrait->isChecked());
        EXPECT_TRUE(window->widget(form.optUnionrecutlist)->isVisible());
        EXPECT_EQ(number->text().toStdString(), "12");
        EXPECT_EQ(window->windowTitle().toStdString(), "Barlist Printout Choices");

        // Set on the model's control, not the Qt one: the landscape button and the line edit must
        // both follow. The click below goes the other way, from widget to model.
        form.txtBarliststyle.setText("6");
        EXPECT_TRUE(landscape->isChecked());
        EXPECT_EQ(style->text().toStdString(), "6");
        both->click();
        EXPECT_TRUE(form.optLenboth.value());
        keepshot(window, "barlistchoices.png");
        form.cmdOkay.userclick();
        EXPECT_FALSE(form.loaded());
    }
    // The stored style is not the typed number: it starts at 1, "6" is typed, landscape becomes
    // checked, and Okay leaves 4.
    EXPECT_EQ(app::state().printing.blstyle, 4);
    EXPECT_EQ(app::state().printing.bllengthsboth, -1);
    // Cleared while the interface object still exists, so the global pointer never outlives it.
    platform::setui(nullptr);
    // Qt carries out deleteLater only from an event loop, and none runs here, so the pending
    // deletions are flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

TEST(ChoicesWindows, DetailingChoices) {
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    app::state().printing.detfirstline = 1;
    app::state().printing.detlastline = 25;
    {
        printing::frmzDLinputs form;
        form.Show();
        gui::FormWindowQt* window = ui.window(form);
        ASSERT_NE(window, nullptr);
        auto* legal = dynamic_cast<QRadioButton*>(window->widget(form.optLandscape85x14));
        auto* labels = dynamic_cast<QRadioButton*>(window->widget(form.optLabellist));
        auto* cutsheet = dynamic_cast<QRadioButton*>(window->widget(form.optCutsheet));
        auto* kg = dynamic_cast<QRadioButton*>(window->widget(form.optWtkg));
        auto* totalsonly = dynamic_cast<QCheckBox*>(window->widget(form.chkTotalspageonly));
        ASSERT_TRUE(legal && labels && cutsheet && kg && totalsonly);
        EXPECT_EQ(cutsheet->text().toStdString(), "Cut Sheet && Shipping List");
        EXPECT_EQ(totalsonly->parentWidget(), window->widget(form.Frame4));
        // The kilogram button starts disabled, is enabled by the legal layout and disabled again
        // by the label list, so both directions are covered.
        EXPECT_FALSE(kg->isEnabled());
        legal->click();
        EXPECT_TRUE(app::state().settings.det85x14);
        EXPECT_TRUE(kg->isEnabled());
        keepshot(window, "detailingchoices.png");
        labels->click();
        EXPECT_FALSE(kg->isEnabled());
        form.cmdOkay.userclick();
        EXPECT_FALSE(form.loaded());
    }
    EXPECT_EQ(app::state().printing.detlabellist, -1);
    // The last line set before the dialog opened must come through Okay unchanged.
    EXPECT_EQ(app::state().printing.detlastline, 25);
    platform::setui(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

}  // namespace
