// Multi-line text boxes on the Qt binding: the box shows the lines of its
// text (CR LF ends a line), wraps a long line at its width unless it has a
// horizontal scroll bar, and the user's typing reaches the model with its
// line ends as CR LF and fires Change. The entry tips window shows many of
// its lines at once, one tip a line, and its scroll bar still works though
// the box is disabled. Set ZORVA97_SHOTS to a folder to keep the window's
// image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/controls.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"
#include "support/temproot.h"

namespace {

class Notes : public platform::Form {
public:
    Notes() : Form("frmNotes") {
        Move(1500, 1500, 4500, 3000);
        txtNotes.setMultiLine(true);
        txtNotes.Move(150, 150, 3000, 1500);
        txtNotes.onChange = [this] { changes.push_back(txtNotes.text()); };
    }
    platform::TextBox txtNotes{*this, "txtNotes"};
    std::vector<std::string> changes;
};

class MultiLineBox : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void press(QWidget* w, int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &up);
    }
    gui::QtUserInterface ui;
};

TEST_F(MultiLineBox, ShowsTheLinesAndHandsTypingBackWithCrLf) {
    Notes form;
    form.txtNotes.setScrollBars(platform::vbVertical);
    form.Show();
    auto* edit = dynamic_cast<QPlainTextEdit*>(ui.window(form)->widget(form.txtNotes));
    ASSERT_NE(edit, nullptr);

    form.txtNotes.setText("ONE\r\nTWO\r\nTHREE\xE9");
    EXPECT_EQ(edit->document()->blockCount(), 3);
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ONE\nTWO\nTHREE\xC3\xA9"));
    // A place in the text is the same place in the widget.
    form.txtNotes.setSelStart(5);
    form.txtNotes.setSelLength(3);
    EXPECT_EQ(edit->textCursor().selectedText(), "TWO");
    form.changes.clear();

    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    press(edit, Qt::Key_Return, "\r");
    press(edit, Qt::Key_F, "F");
    EXPECT_EQ(form.txtNotes.text(), "ONE\r\nTWO\r\nTHREE\xE9\r\nF");
    EXPECT_EQ(form.txtNotes.selStart(), static_cast<int>(form.txtNotes.text().size()));
    EXPECT_EQ(form.changes, (std::vector<std::string>{"ONE\r\nTWO\r\nTHREE\xE9\r\n", "ONE\r\nTWO\r\nTHREE\xE9\r\nF"}));

    // A line longer than the box wraps, except under a horizontal scroll bar.
    form.txtNotes.setText(std::string(400, 'W') + "\r\nEND");
    EXPECT_GT(edit->document()->firstBlock().layout()->lineCount(), 1);
    form.txtNotes.setScrollBars(platform::vbBoth);
    EXPECT_EQ(edit->document()->firstBlock().layout()->lineCount(), 1);
    form.Unload();
}

TEST_F(MultiLineBox, EntryTipsShowManyLinesAndScroll) {
    testsupport::TempRoot root{"C"};
    root.makefolder("C/ZORVA97");
    app::state().settings.reportfile = "C:\\ZORVA97\\REPORT.TXT";
    int shownlines = 0, lastline = -1, maximum = -1;
    bool scrolls = false;
    QString firstline, text;
    QTimer::singleShot(100, [&] {
        printing::frmViewfile* viewer = nullptr;
        for (platform::Form* f : platform::loadedforms())
            if (auto* v = dynamic_cast<printing::frmViewfile*>(f); v && ui.window(*v)) viewer = v;
        if (viewer) {
            auto* edit = dynamic_cast<QPlainTextEdit*>(ui.window(*viewer)->widget(viewer->Text1));
            if (edit) {
                text = edit->toPlainText();
                // The lines the box shows, read where they are painted.
                const int spacing = edit->fontMetrics().lineSpacing();
                for (int y = spacing / 2; y < edit->viewport()->height(); y += spacing) {
                    const QTextCursor c = edit->cursorForPosition(QPoint(4, y));
                    if (c.blockNumber() == lastline) continue;
                    lastline = c.blockNumber();
                    if (shownlines++ == 0) firstline = c.block().text();
                }
                QByteArray folder = qgetenv("ZORVA97_SHOTS");
                if (!folder.isEmpty()) ui.window(*viewer)->grab().save(QString::fromLocal8Bit(folder) + "/entrytips.png");
                // The window's own height: the tips may not all fit; the
                // scroll bar, if there is one, must move the view.
                QScrollBar* bar = edit->verticalScrollBar();
                maximum = bar->maximum();
                scrolls = maximum == 0 || (bar->isEnabled() && (bar->setValue(maximum), bar->value() == maximum));
            }
            ui.window(*viewer)->close();
        }
    });
    printing::frmViewfile viewer;
    viewer.entrytips();

    const auto& tips = printing::entrytipslines();
    QString all;
    for (const auto& line : tips) all += gui::toqt(line) + "\n";
    EXPECT_EQ(text, all);
    EXPECT_GE(shownlines, 10);
    EXPECT_EQ(firstline, gui::toqt(tips.front()));
    EXPECT_TRUE(scrolls) << maximum;
    EXPECT_FALSE(viewer.loaded());
}

}  // namespace
