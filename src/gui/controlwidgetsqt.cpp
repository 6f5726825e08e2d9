/*
 * Builds the Qt widget for each kind of model control it knows and keeps the two in step.
 * makecontrolwidget picks a class by the control's kind; each class wraps a Qt widget in Bound and
 * reaches its model through control_. Model changes arrive as an Aspect in applyown, which copies
 * that part of the model into the widget; the user's actions travel the other way, from Qt signals
 * and events to the model's user... calls. Signal blockers keep the first path from setting off
 * the second. Handlers test control_ before use, and again after a call into the model when they
 * still need it.
 */
#include "gui/controlbindingqt.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <type_traits>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "gui/gridviewqt.h"
#include "gui/printpainterqt.h"
#include "gui/printpreviewqt.h"
#include "gui/qtconvert.h"
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"
#include "platform/printing/printpreview.h"
#include "platform/forms/scrollbar.h"

namespace gui {

namespace {

class LabelQt : public Bound<QLabel> {
public:
    LabelQt(FormWindowQt* window, platform::Label& label, QWidget* parent) : Bound(window, label, parent) {
        setWordWrap(true);
        setFocusPolicy(Qt::NoFocus);
        applyall();
    }

protected:
    // The cast is unchecked. It holds because the constructor takes nothing but a platform::Label;
    // the accessors of the other classes rest on the same rule, and all of them need control_ to
    // be set.
    platform::Label& label() { return *static_cast<platform::Label*>(control_); }
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Text) setText(withoutmnemonic(toqt(label().caption())));
        if (aspect == Aspect::State) {
            // Anything but right or centre counts as left, and the text starts at the top whatever
            // the horizontal setting.
            Qt::Alignment h = label().alignment() == platform::vbRightJustify ? Qt::AlignRight
                              : label().alignment() == platform::vbCenter     ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
            setAlignment(h | Qt::AlignTop);
            // Only a back style of 1 paints the label's own background; with any other value what
            // lies behind the label shows through.
            setAutoFillBackground(label().backStyle() == 1);
            setFrameStyle(label().borderStyle() == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        }
    }
};

class TextBoxQt : public Bound<QLineEdit> {
public:
    TextBoxQt(FormWindowQt* window, platform::TextBox& box, QWidget* parent) : Bound(window, box, parent) {
        setFrame(true);
        // textEdited comes from the user's typing alone, not from setText, so text written by
        // applyown is not sent back as an edit.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!control_) return;
            // A false result means the model did not take the edit as typed, so its own text is
            // put back. control_ is tested once more because applyown reads the model through it.
            if (!textbox().useredit(fromqt(text), cursorPosition()) && control_) applyown(Aspect::Text);
        });
        // Only the user moves the caret, and only in the box with the focus:
        // Qt dropping the selection of a box without it changes nothing.
        auto selection = [this] {
            if (!control_ || !hasFocus()) return;
            // With a selection the caret may stand at either end, so the start and length are
            // reported instead of the caret. Without one selectionStart() is -1, hence the
            // separate branch.
            if (hasSelectedText())
                textbox().userselect(selectionStart(), static_cast<int>(selectedText().size()));
            else
                textbox().userselect(cursorPosition(), 0);
        };
        connect(this, &QLineEdit::cursorPositionChanged, this, selection);
        connect(this, &QLineEdit::selectionChanged, this, selection);
        applyall();
    }

protected:
    platform::TextBox& textbox() { return *static_cast<platform::TextBox*>(control_); }
    void applycolors() override { applyfieldcolors(); }
    void applyown(Aspect aspect) override {
        // setText, setSelection and setCursorPosition all emit the signals connected in the
        // constructor; unblocked, each would report a half-finished selection to the model as the
        // user's.
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            QString t = toqt(textbox().text());
            // setText moves the caret and drops the undo history, so it is skipped when the text
            // already agrees, as it does after an accepted keystroke.
            if (text() != t) setText(t);
            // New text leaves the caret at its end, so a Text change goes on to place the model's
            // selection as well.
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            // A start of 2 and a length of 3 select characters 2 to 4 and leave the caret at 5. A
            // length of 0 only moves the caret and clears any selection.
            if (textbox().selLength() > 0)
                setSelection(textbox().selStart(), textbox().selLength());
            else
                setCursorPosition(textbox().selStart());
        }
        if (aspect == Aspect::State) {
            setReadOnly(textbox().locked());
            // Any non-empty password character turns on Qt's masking; the character itself is not
            // handed to the widget.
            setEchoMode(textbox().passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        }
    }
    bool clicksonrelease() const override { return true; }
    void focusInEvent(QFocusEvent* e) override {
        // The box's own selection, kept while it had no focus, comes back.
        if (control_) applyown(Aspect::Selection);
        Bound::focusInEvent(e);
    }
};

// The lines of a multi-line box's text as the widget holds them: CR LF,
// and a lone CR or LF, end a line. The box's text keeps its own bytes.
QString multilinetext(const std::string& text) { return toqtlines(text); }

// The widget's index of a place in the box's text: the CR of each CR LF
// has no character of its own there.
int multilinewidgetindex(const std::string& text, int index) {
    // For "a", CR, LF, "b" the index 3 of "b" gives 2: "a" counts, the CR is passed over, the LF
    // counts. A lone CR counts as one character, and an index beyond the end gives the length of
    // the whole text as the widget holds it.
    int widget = 0;
    for (int i = 0; i < index && i < static_cast<int>(text.size()); ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++widget;
    return widget;
}

// The place in the box's text of a widget index.
int multilinetextindex(const std::string& text, int widget) {
    // The reverse of multilinewidgetindex: in "a", CR, LF, "b" the widget index 2 gives 3 and 1
    // gives 1. The loop stops right after a counted character, so a caret at the end of a line
    // lands before the CR and not between CR and LF. An index past the end gives the text's size.
    int i = 0;
    const int size = static_cast<int>(text.size());
    for (int seen = 0; i < size && seen < widget; ++i)
        if (!(text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')) ++seen;
    return i;
}

// A multi-line text box: the lines of its text, wrapped at its width
// unless it has a horizontal scroll bar, with the scroll bars it asks for.
// The user's edits reach the box as one new text (its lines ended by
// CR LF) and fire Change, as a one-line box's do. A disabled box still
// scrolls, so that a long text it shows can be read to its end.
class MultiLineTextBoxQt : public Bound<QPlainTextEdit> {
public:
    MultiLineTextBoxQt(FormWindowQt* window, platform::TextBox& box, QWidget* parent) : Bound(window, box, parent) {
        // Tab moves on to the next control instead of being typed into the text.
        setTabChangesFocus(true);
        // Unlike a line edit's textEdited, textChanged also follows changes made by code. The
        // blocker in applyown is what keeps this handler to the user's edits.
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!control_) return;
            QString shown = widgettext();
            shown.replace(QChar('\n'), QStringLiteral("\r\n"));
            const std::string text = fromqt(shown);
            // The caret is converted against the new text, with its CRs already added, because
            // that is the text the index is to point into.
            if (!textbox().useredit(text, multilinetextindex(text, textCursor().position())) && control_)
                applyown(Aspect::Text);
        });
        // Both ends are converted separately, since a length in the widget leaves out the CRs.
        // Selecting all of "ab", CR, LF, "cd" spans 0 to 5 in the widget but 0 to 6 in the model,
        // so the length sent is 6.
        auto selection = [this] {
            if (!control_) return;
            const QTextCursor c = textCursor();
            const std::string& text = textbox().text();
            const int start = multilinetextindex(text, c.selectionStart());
            textbox().userselect(start, multilinetextindex(text, c.selectionEnd()) - start);
        };
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, selection);
        connect(this, &QPlainTextEdit::selectionChanged, this, selection);
        applyall();
    }

    // Enabled is taken out of the common path because this box must not be disabled as a whole:
    // its scroll bars would stop working with it. applyenabled spreads the state over the parts
    // instead.
    void changed(Element& element, Aspect aspect) override {
        if (control_ && aspect == Aspect::Enabled)
            applyenabled();
        else
            Bound::changed(element, aspect);
    }
    void applyall() override {
        // The common part runs first, so that the enabled state set by applyenabled is the one
        // that stands.
        Bound::applyall();
        applyenabled();
    }

protected:
    platform::TextBox& textbox() { return *static_cast<platform::TextBox*>(control_); }
    // The text as shown, each line ended by a line feed.
    QString widgettext() const {
        // toRawText keeps non-breaking spaces, which toPlainText would turn into plain ones. Its
        // paragraph and line separators are each replaced by one line feed, so an index into the
        // result is also a cursor position in the document.
        QString t = document()->toRawText();
        t.replace(QChar::ParagraphSeparator, QChar('\n'));
        t.replace(QChar::LineSeparator, QChar('\n'));
        return t;
    }
    // applyenabled comes second because it chooses the text colour by the enabled state, and that
    // choice has to outlast the field colours.
    void applycolors() override {
        applyfieldcolors();
        applyenabled();
    }
    void applyenabled() {
        const bool enabled = control_->enabled();
        // The outer widget stays enabled for the scroll bars' sake. Disabling the viewport keeps
        // the mouse from the text, while the focus policy and read-only flag below keep out the
        // keyboard. control_ must not be null here.
        setEnabled(true);
        viewport()->setEnabled(enabled);
        setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
        setReadOnly(!enabled || textbox().locked());
        QPalette p = palette();
        p.setColor(QPalette::Text, enabled ? qcolor(control_->foreColor()) : p.color(QPalette::Disabled, QPalette::Text));
        setPalette(p);
    }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        const std::string& text = textbox().text();
        if (aspect == Aspect::Text) {
            // Only the changed run is replaced, so the view keeps its place.
            const QString want = multilinetext(text);
            const QString have = widgettext();
            if (have != want) {
                // Length of the start that both texts share. Going from "abcd" to "abXcd" gives a
                // head of 2 and a tail of 2, so nothing is removed and "X" is inserted at 2.
                qsizetype head = 0;
                while (head < have.size() && head < want.size() && have[head] == want[head]) ++head;
                // The shared end is sought only in what the head left over. From "aa" to "aaa" the
                // head is 2 and the tail must stay 0; an overlapping tail would count the same
                // characters twice and make the replaced range run backwards.
                qsizetype tail = 0;
                while (tail < have.size() - head && tail < want.size() - head &&
                       have[have.size() - 1 - tail] == want[want.size() - 1 - tail])
                    ++tail;
                // The cursor spans the differing run of the old text, and insertText replaces it
                // in one go. This is a separate cursor on the document; the visible one is placed
                // further down.
                QTextCursor c(document());
                c.setPosition(static_cast<int>(head));
                c.setPosition(static_cast<int>(have.size() - tail), QTextCursor::KeepAnchor);
                c.insertText(want.mid(head, want.size() - head - tail));
            }
            // The edit may have shifted the visible cursor, so the model's selection is applied
            // after every Text change, even when the two texts were equal.
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            // Start and end are converted one by one, as in the selection handler. The anchor
            // stays at the start, which puts the caret at the end of the selection.
            QTextCursor c = textCursor();
            c.setPosition(multilinewidgetindex(text, textbox().selStart()));
            if (textbox().selLength() > 0)
                c.setPosition(multilinewidgetindex(text, textbox().selStart() + textbox().selLength()),
                              QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
        if (aspect == Aspect::State) {
            // The same condition as in applyenabled: a State change must not make a disabled box
            // writable just because it is not locked.
            setReadOnly(!control_->enabled() || textbox().locked());
            // The scroll bar setting is a set of bits, so both bars can be asked for at once. A
            // horizontal bar goes with unwrapped lines; without it the lines wrap at the width and
            // need no sideways scrolling.
            const int bars = textbox().scrollBars();
            setLineWrapMode(bars & platform::vbHorizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            setHorizontalScrollBarPolicy(bars & platform::vbHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(bars & platform::vbVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        }
    }
};

class CommandButtonQt : public Bound<QPushButton> {
public:
    CommandButtonQt(FormWindowQt* window, platform::CommandButton& button, QWidget* parent)
        : Bound(window, button, parent) {
        // In a dialog Qt lets an auto-default button become the default one when it gets the
        // focus. With this off, only isDefault() in the model settles which button that is.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (control_) control_->userclick();
        });
        applyall();
    }

protected:
    platform::CommandButton& button() { return *static_cast<platform::CommandButton*>(control_); }
    // No signal blocker is needed: neither setText nor setDefault emits clicked(), the one signal
    // connected here.
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Text) setText(toqt(button().caption()));
        if (aspect == Aspect::State) setDefault(button().isDefault());
    }
    bool clicksonrelease() const override { return false; }  // clicked() does it
};

// A check box or option button: Qt's own toggling is undone, the model's
// value decides what is shown after the user's click.
template <class W, class Model>
class ChoiceButtonQt : public Bound<W> {
public:
    ChoiceButtonQt(FormWindowQt* window, Model& model, QWidget* parent) : Bound<W>(window, model, parent) {
        // The this-> is needed throughout, because the members come from a base that depends on
        // the template parameter and would not be looked up otherwise.
        this->setCheckable(true);
        // Radio buttons with the same parent normally switch each other off. That would change
        // what is shown without the model, so each button here follows its own model value alone.
        this->setAutoExclusive(false);
        // Qt has already toggled the button when clicked() arrives. If the model keeps its value
        // at 0, the button shows a check for a moment and applying State removes it.
        this->connect(this, &QAbstractButton::clicked, this, [this] {
            if (this->control_) this->control_->userclick();
            if (this->control_) this->applyown(Aspect::State);
        });
        this->applyall();
    }

protected:
    Model& model() { return *static_cast<Model*>(this->control_); }
    // A disabled choice reads grey, whatever colours the window gives.
    void applycolors() override {
        QPalette p = this->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Window, qcolor(this->control_->backColor()));
            p.setColor(group, QPalette::WindowText, qcolor(this->control_->foreColor()));
        }
        p.setColor(QPalette::Disabled, QPalette::WindowText, qcolor(platform::vbGrayText));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, qcolor(platform::vbGrayText));
        p.setColor(QPalette::Disabled, QPalette::Text, qcolor(platform::vbGrayText));
        this->setPalette(p);
    }
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Text) this->setText(toqt(model().caption()));
        if (aspect == Aspect::State) {
            QSignalBlocker block(this);
            // Any value other than 0 shows as checked; there is no separate look for a third
            // state.
            this->setChecked(model().value() != 0);
        }
    }
    bool clicksonrelease() const override { return false; }  // clicked() does it
};

class FrameQt : public Bound<QGroupBox> {
public:
    FrameQt(FormWindowQt* window, platform::Frame& frame, QWidget* parent) : Bound(window, frame, parent) {
        // The frame itself takes no focus, either by click or by Tab; it only shows a caption
        // around its contents.
        setFocusPolicy(Qt::NoFocus);
        applyall();
    }

protected:
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Text) setTitle(toqt(static_cast<platform::Frame*>(control_)->caption()));
    }
};

class PictureBoxQt : public Bound<QWidget> {
public:
    PictureBoxQt(FormWindowQt* window, platform::PictureBox& box, QWidget* parent) : Bound(window, box, parent) {
        setFocusPolicy(Qt::StrongFocus);
        // Typing goes nowhere here: the window hands the keys back to the
        // control that had them when the window system gives them to it.
        setProperty("takesnokeys", true);
        applyall();
    }

protected:
    platform::PictureBox& picture() { return *static_cast<platform::PictureBox*>(control_); }
    void applyown(Aspect aspect) override {
        // update() just asks for a repaint. paintEvent reads everything from the model at that
        // time, so nothing is cached here and several changes in a row can share one repaint.
        if (aspect == Aspect::Drawing || aspect == Aspect::State) update();
    }
    void applycolors() override { update(); }
    void paintEvent(QPaintEvent*) override {
        if (!control_) return;
        QPainter p(this);
        p.fillRect(rect(), qcolor(control_->backColor()));
        int border = borderpixels(control_);
        // Dark lines go along the top and left, light ones along the bottom and right, in two
        // rings one pixel wide. The light lines are drawn after the dark ones of their ring and so
        // take the corners they share.
        if (border) {
            // The sunken border of the original.
            p.setPen(QColor(160, 160, 160));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(QColor(105, 105, 105));
            p.drawLine(1, 1, width() - 2, 1);
            p.drawLine(1, 1, 1, height() - 2);
            p.setPen(QColor(255, 255, 255));
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            p.setPen(QColor(227, 227, 227));
            p.drawLine(1, height() - 2, width() - 2, height() - 2);
            p.drawLine(width() - 2, 1, width() - 2, height() - 2);
        }
        // The clip is set before the origin moves, so it is in widget coordinates; after translate
        // the border would be added twice. With a border of 2 in a box of 100 by 50, the inside is
        // 96 by 46 and its corner at (2, 2) becomes (0, 0).
        p.setClipRect(border, border, width() - 2 * border, height() - 2 * border);
        p.translate(border, border);
        // The picture fills the inside first and the drawing is painted over it, so the other
        // order would hide the drawing behind the picture.
        if (const auto& contents = picture().picture())
            drawpicture(p, *contents, QRectF(0, 0, width() - 2 * border, height() - 2 * border));
        paintdrawing(p, picture().drawing());
    }
};

// A list box or a file list: the items in a list widget, the model's
// ListIndex as its current row; the user's choice of a row selects it.
template <class Model>
class ListWidgetQt : public Bound<QListWidget> {
public:
    ListWidgetQt(FormWindowQt* window, Model& list, QWidget* parent) : Bound(window, list, parent) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Lets the view take one row's size for all of them, which spares it measuring each item
        // of a long list.
        setUniformItemSizes(true);
        applyall();
        // Row -1 means that no row is current, as after clear(), and is not a choice. With
        // multiple selection the current row can move without being chosen, so that case is left
        // to the handler below.
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            if (control_ && row >= 0 && !multiselect()) model().userselect(row);
        });
        // Several lines: the user's whole selection goes to the model.
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (!control_ || !multiselect()) return;
            // Only the ListBox version compiles this part, so the other model need not have
            // userselectitems. The rows are gathered from the top down and so arrive in ascending
            // order.
            if constexpr (std::is_same_v<Model, platform::ListBox>) {
                std::vector<int> rows;
                for (int i = 0; i < count(); ++i)
                    if (item(i)->isSelected()) rows.push_back(i);
                model().userselectitems(rows, currentRow());
            }
        });
    }

protected:
    Model& model() { return *static_cast<Model*>(control_); }
    void focusInEvent(QFocusEvent* e) override {
        // Qt makes the first row current as the keys come in, which would
        // choose it for the user; a list with no row chosen keeps none.
        const bool nonechosen = currentRow() < 0;
        {
            // Without the blocker, Qt's choice of the first row would reach userselect through
            // currentRowChanged. Clearing the current index with NoUpdate leaves the selection
            // itself alone.
            QSignalBlocker block(this);
            QListWidget::focusInEvent(e);
            if (nonechosen && currentRow() >= 0)
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        // The base called above is QListWidget and not Bound, so the model is told of the focus
        // here.
        if (control_) control_->userfocus();
    }
    void applycolors() override { applyfieldcolors(); }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            // Clearing the list loses the current row and the selection, so both are taken from
            // the model again once the items are in.
            clear();
            for (int i = 0; i < model().listCount(); ++i) addItem(toqt(model().list(i)));
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::State) {
            // Mode 1 toggles each row by a plain click; any other non-zero mode selects ranges and
            // single rows with Shift and Ctrl. The selection is then applied afresh under the new
            // mode.
            setSelectionMode(!multiselect()                        ? QAbstractItemView::SingleSelection
                             : multiselectmode() == 1 ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::ExtendedSelection);
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            if (multiselect()) {
                if constexpr (std::is_same_v<Model, platform::ListBox>) {
                    // NoUpdate moves the current row without selecting it; the loop then sets each
                    // row's mark from the model. The loop stops at the shorter of the two lists,
                    // in case the widget has not been refilled yet.
                    if (model().listIndex() >= 0) setCurrentRow(model().listIndex(), QItemSelectionModel::NoUpdate);
                    for (int i = 0; i < count() && i < model().listCount(); ++i)
                        item(i)->setSelected(model().selected(i));
                }
            } else {
                // In single selection the current row is also the selected one, and a ListIndex of
                // -1 leaves no row current.
                setCurrentRow(model().listIndex());
            }
            if (model().listIndex() >= 0) scrollToItem(item(model().listIndex()));
        }
    }
    bool clicksonrelease() const override { return false; }
    int multiselectmode() {
        // A model other than ListBox gives 0 and is treated as single selection throughout.
        if constexpr (std::is_same_v<Model, platform::ListBox>) return model().multiSelect();
        return 0;
    }
    bool multiselect() { return multiselectmode() != 0; }
};

// The drive list: a drop-down of the drives.
class DriveListBoxQt : public Bound<QComboBox> {
public:
    DriveListBoxQt(FormWindowQt* window, platform::DriveListBox& list, QWidget* parent)
        : Bound(window, list, parent) {
        applyall();
        // activated is emitted for the user's choice only, even if the same drive is picked again,
        // and not for setCurrentIndex.
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (control_) drives().userselect(index);
            // The change may have been turned back.
            if (control_) applyown(Aspect::Selection);
        });
    }

protected:
    platform::DriveListBox& drives() { return *static_cast<platform::DriveListBox*>(control_); }
    void applycolors() override { applyfieldcolors(); }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            clear();
            for (int i = 0; i < drives().listCount(); ++i) addItem(toqt(drives().list(i)));
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) setCurrentIndex(drives().listIndex());
    }
    bool clicksonrelease() const override { return false; }
};

// The folder list: the folder shown and the folders holding it, each with
// an open folder, then its subfolders indented below it. Row r is the
// model's index r - openLevels(). A double click opens a folder.
class DirListBoxQt : public Bound<QListWidget> {
public:
    DirListBoxQt(FormWindowQt* window, platform::DirListBox& list, QWidget* parent) : Bound(window, list, parent) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        applyall();
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            // With three open folders, rows 0 to 2 become -3 to -1 and row 3, the first subfolder,
            // becomes 0.
            if (control_ && row >= 0) folders().userselect(row - levels_);
        });
        // Opened once the view has finished with the click: it empties the list.
        connect(
            this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) {
                if (control_ && item) folders().useropen(row(item) - levels_);
            },
            Qt::QueuedConnection);
    }

protected:
    platform::DirListBox& folders() { return *static_cast<platform::DirListBox*>(control_); }
    void applycolors() override { applyfieldcolors(); }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            clear();
            // Kept from the moment of filling, so the handlers convert rows by the count this list
            // was built with.
            levels_ = folders().openLevels();
            QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
            QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
            for (int level = 0; level < levels_; ++level) {
                std::string full = folders().list(level - levels_);
                std::string name = level == 0 ? full : full.substr(full.rfind('\\') + 1);
                addItem(new QListWidgetItem(open, QString(level * 2, ' ') + toqt(name)));
            }
            for (int i = 0; i < folders().listCount(); ++i) {
                std::string full = folders().list(i);
                // Two blanks per level: with three open folders these stand at 0, 2 and 4 and
                // every subfolder at 6, one step below the folder shown.
                addItem(new QListWidgetItem(closed, QString(levels_ * 2, ' ') + toqt(full.substr(full.rfind('\\') + 1))));
            }
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            // A ListIndex of -1 means the folder shown: with three levels it gives row 2, the last
            // of the open folders.
            int row = folders().listIndex() + levels_;
            setCurrentRow(row);
            if (item(row)) scrollToItem(item(row));
        }
    }
    bool clicksonrelease() const override { return false; }

    // Number of open-folder rows at the top of the list, which is the distance between a row and
    // the model's index.
    int levels_ = 0;
};

// A combo box: a drop-down (styles 0 and 2) or a text over an always shown
// list (style 1). Choosing an entry selects it in the model (Click); typing
// into the text is Change; keys and the focus reach the model as the
// original's did.
class ComboBoxQt : public Bound<QWidget> {
public:
    ComboBoxQt(FormWindowQt* window, platform::ComboBox& model, QWidget* parent) : Bound(window, model, parent) {
        // All three children are made at once and applyown shows those the style needs, so a
        // change of style only hides and shows. They must exist before applyall, which writes to
        // each of them.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        dropdown_ = new QComboBox(this);
        edit_ = new QLineEdit(this);
        list_ = new QListWidget(this);
        layout->addWidget(dropdown_);
        layout->addWidget(edit_);
        layout->addWidget(list_, 1);
        // The focus and the keys go to the children and not to this outer widget, so they are
        // caught by a filter on each child.
        for (QWidget* w : {static_cast<QWidget*>(dropdown_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(list_)})
            w->installEventFilter(this);
        connect(dropdown_, &QComboBox::activated, this, [this](int index) {
            if (control_) combo().userselect(index);
        });
        // editTextChanged also follows text set by code, unlike textEdited of the line edit below;
        // applying_ tells the two apart.
        connect(dropdown_, &QComboBox::editTextChanged, this, [this](const QString& text) {
            if (control_ && !applying_) combo().useredit(fromqt(text));
        });
        connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (control_) combo().useredit(fromqt(text));
        });
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            if (control_ && item) combo().userselect(list_->row(item));
        });
        applyall();
    }

protected:
    platform::ComboBox& combo() { return *static_cast<platform::ComboBox*>(control_); }
    void applycolors() override {
        for (QWidget* w : {static_cast<QWidget*>(dropdown_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(list_)}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, qcolor(control_->backColor()));
            p.setColor(QPalette::Text, qcolor(control_->foreColor()));
            w->setPalette(p);
        }
    }
    void applyown(Aspect aspect) override {
        applying_ = true;
        // The signals come from the children, so each child is blocked; a blocker on this widget
        // would not hold them back. The steps below run on from State to Text to Selection, since
        // each one upsets what the next one sets.
        QSignalBlocker b1(dropdown_), b2(edit_), b3(list_);
        const bool simple = combo().style() == platform::ComboBox::SimpleCombo;
        if (aspect == Aspect::State) {
            dropdown_->setVisible(!simple);
            dropdown_->setEditable(combo().style() == platform::ComboBox::DropdownCombo);
            edit_->setVisible(simple);
            list_->setVisible(simple);
            aspect = Aspect::Text;
        }
        if (aspect == Aspect::Text) {
            // Both lists are filled whichever is visible, so an index means the same entry in
            // either of them.
            dropdown_->clear();
            list_->clear();
            for (int i = 0; i < combo().listCount(); ++i) {
                dropdown_->addItem(toqt(combo().list(i)));
                list_->addItem(toqt(combo().list(i)));
            }
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            const int index = combo().listIndex();
            // The index goes first because setting it overwrites the editable text with the
            // entry's. With index -1 and the text "abc" the field is emptied and then gets "abc"
            // back.
            dropdown_->setCurrentIndex(index);
            if (dropdown_->isEditable()) dropdown_->setEditText(toqt(combo().text()));
            edit_->setText(toqt(combo().text()));
            list_->setCurrentRow(index);
            if (index >= 0 && list_->item(index)) list_->scrollToItem(list_->item(index));
        }
        applying_ = false;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (control_ && event->type() == QEvent::FocusIn) control_->userfocus();
        if (control_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int vk = vbkeycode(key);
            // Tab is left to Qt, which moves the focus with it. For other keys with a code,
            // returning true swallows the key when the model answers 0, or when the control has
            // gone during the call and must not be touched again.
            if (vk && vk != platform::vbKeyTab) {
                vk = control_->userkeydown(vk, shiftmask(key->modifiers()));
                if (!control_ || vk == 0) return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    bool clicksonrelease() const override { return false; }

    QComboBox* dropdown_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
    // True while applyown writes to the children, so that text it sets is not taken for typing.
    bool applying_ = false;
};

// A vertical scroll bar; the user's moves set the model's value.
class VScrollBarQt : public Bound<QScrollBar> {
public:
    VScrollBarQt(FormWindowQt* window, platform::VScrollBar& model, QWidget* parent) : Bound(window, model, parent) {
        setOrientation(Qt::Vertical);
        applyall();
        connect(this, &QScrollBar::valueChanged, this, [this](int value) {
            if (control_) bar().userscroll(value);
        });
    }

protected:
    platform::VScrollBar& bar() { return *static_cast<platform::VScrollBar*>(control_); }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        if (aspect == Aspect::State) {
            // The model's min may be larger than its max, which Qt's range does not allow:
            // setRange(100, 0) would shrink to 100 alone. Sorted, the two give 0 to 100.
            setRange(std::min(bar().min(), bar().max()), std::max(bar().min(), bar().max()));
            setSingleStep(bar().smallChange());
            setPageStep(bar().largeChange());
        }
        // The value follows the range because Qt clamps it to the range in force: a value of 80
        // set under an old range of 0 to 50 would end up as 50.
        if (aspect == Aspect::State || aspect == Aspect::Selection) setValue(bar().value());
    }
    bool clicksonrelease() const override { return false; }
};

// A grid: a table view of the model; the keys go to the model as
// KeyDown, the grid's own response, KeyPress and the typed character.
class GridQt : public Bound<GridViewQt> {
public:
    GridQt(FormWindowQt* window, platform::Grid& grid, QWidget* parent) : Bound(window, grid, parent) {
        // The view gets its grid before applyall, whose colour and aspect steps call follow.
        setgrid(&grid);
        applyall();
        sync();
    }
    void detach() override {
        // The view lets go of the grid first, so it holds no pointer to it once Bound has dropped
        // the control; destroyed keeps the same order.
        setgrid(nullptr);
        Bound::detach();
    }
    void changed(Element& element, Aspect aspect) override {
        Bound::changed(element, aspect);
        // Font and geometry also matter to the view's own layout, so it follows them after Bound
        // has dealt with the change. control_ is tested because that call comes first.
        if (control_ && (aspect == Aspect::Font || aspect == Aspect::Geometry)) follow(aspect);
    }
    void destroyed(Element& element) override {
        setgrid(nullptr);
        Bound::destroyed(element);
    }

protected:
    platform::Grid& model() { return *static_cast<platform::Grid*>(control_); }
    void applyown(Aspect aspect) override { follow(aspect); }
    void applycolors() override { follow(Aspect::Colors); }
    bool clicksonrelease() const override { return false; }  // the view clicks cells
    // The base class is not called, so Qt's own cell navigation stays out and the model decides
    // what a key does. Return and Escape are offered to the form first, and a key it takes goes no
    // further.
    void keyPressEvent(QKeyEvent* e) override {
        if (!control_) return;
        int vk = vbkeycode(e);
        int shift = shiftmask(e->modifiers());
        platform::Form& form = control_->form();
        if (vk == platform::vbKeyReturn && form.userenter()) return;
        if (vk == platform::vbKeyEscape && form.userescape()) return;
        if (vk) {
            int key = model().userkeydown(vk, shift);
            if (!control_) return;
            // F1 + 3 is F4. On a combo box cell F4 or Alt+Down opens the list instead of acting on
            // the grid. The test uses the key as userkeydown returned it, so a handler can change
            // it or cancel it with 0.
            bool combo = model().look(model().activeCol(), model().activeRow()).celltype == platform::CellTypeComboBox;
            if (combo && (key == platform::vbKeyF1 + 3 || (key == platform::vbKeyDown && (shift & platform::vbAltMask))))
                openlist();
            else if (key)
                model().userkeyaction(key, shift);
        }
        // The character part runs even when the key was cancelled or has no code. userkeypress may
        // replace the character or return 0, in which case nothing is typed.
        if (!control_) return;
        int ascii = keyascii(e);
        if (ascii) {
            ascii = model().userkeypress(ascii);
            if (control_ && ascii) model().userchar(ascii);
        }
    }
};

// The print-preview control: the page view of its document; a double
// click zooms (left in, right out) before DblClick fires.
class PrintPreviewQt : public Bound<PrintPageViewQt> {
public:
    PrintPreviewQt(FormWindowQt* window, platform::PrintPreview& preview, QWidget* parent)
        : Bound(window, preview, parent) {
        // As with the grid, the view is given its model before applyall and loses it before Bound
        // lets go.
        setpreview(&preview);
        applyall();
    }
    void detach() override {
        setpreview(nullptr);
        Bound::detach();
    }
    void destroyed(Element& element) override {
        setpreview(nullptr);
        Bound::destroyed(element);
    }

protected:
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::State || aspect == Aspect::Drawing) follow();
    }
    void applycolors() override { follow(); }
    bool clicksonrelease() const override { return false; }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The model does the zooming, and the button decides the direction; the view changes only
        // when the model reports back through applyown.
        if (control_) static_cast<platform::PrintPreview*>(control_)->userzoomclick(mousebutton(e->button()));
    }
};

}  // namespace

// c must not be null, and its kind() must match its real class, since every cast below relies on
// it. The widget belongs to parent in Qt's usual way. A kind without a case gives a null pointer,
// which the caller has to expect.
QWidget* makecontrolwidget(FormWindowQt* window, Control* c, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c->kind()) {
        case Kind::Label: w = new LabelQt(window, *static_cast<platform::Label*>(c), parent); break;
        case Kind::TextBox: {
            auto& box = *static_cast<platform::TextBox*>(c);
            // Read once, when the widget is made: the two text boxes are different Qt classes, so
            // a later change of this property does not turn one into the other.
            if (box.multiLine())
                w = new MultiLineTextBoxQt(window, box, parent);
            else
                w = new TextBoxQt(window, box, parent);
            break;
        }
        case Kind::CommandButton:
            w = new CommandButtonQt(window, *static_cast<platform::CommandButton*>(c), parent);
            break;
        case Kind::PictureBox:
            w = new PictureBoxQt(window, *static_cast<platform::PictureBox*>(c), parent);
            break;
        case Kind::ListBox:
            w = new ListWidgetQt<platform::ListBox>(window, *static_cast<platform::ListBox*>(c), parent);
            break;
        case Kind::FileListBox:
            w = new ListWidgetQt<platform::FileListBox>(window, *static_cast<platform::FileListBox*>(c), parent);
            break;
        case Kind::DriveListBox:
            w = new DriveListBoxQt(window, *static_cast<platform::DriveListBox*>(c), parent);
            break;
        case Kind::DirListBox:
            w = new DirListBoxQt(window, *static_cast<platform::DirListBox*>(c), parent);
            break;
        case Kind::Grid: w = new GridQt(window, *static_cast<platform::Grid*>(c), parent); break;
        case Kind::ComboBox:
            w = new ComboBoxQt(window, *static_cast<platform::ComboBox*>(c), parent);
            break;
        case Kind::VScrollBar:
            w = new VScrollBarQt(window, *static_cast<platform::VScrollBar*>(c), parent);
            break;
        case Kind::CheckBox:
            w = new ChoiceButtonQt<QCheckBox, platform::CheckBox>(window, *static_cast<platform::CheckBox*>(c), parent);
            break;
        case Kind::OptionButton:
            w = new ChoiceButtonQt<QRadioButton, platform::OptionButton>(
                window, *static_cast<platform::OptionButton*>(c), parent);
            break;
        case Kind::Frame: w = new FrameQt(window, *static_cast<platform::Frame*>(c), parent); break;
        case Kind::PrintPreview:
            w = new PrintPreviewQt(window, *static_cast<platform::PrintPreview*>(c), parent);
            break;
        default: break;
    }
    return w;
}

}  // namespace gui
