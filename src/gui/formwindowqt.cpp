#include "gui/formwindowqt.h"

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
#include "platform/choicecontrols.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/listcontrols.h"
#include "platform/printpreview.h"
#include "platform/scrollbar.h"

namespace gui {

using platform::Aspect;
using platform::Control;
using platform::Element;
using platform::Kind;

namespace {

int vbkeycode(const QKeyEvent* e) {
    int k = e->key();
    bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? platform::vbKeyNumpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return platform::vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return platform::vbKeyReturn;
        case Qt::Key_Backspace: return platform::vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return platform::vbKeyTab;
        case Qt::Key_Escape: return platform::vbKeyEscape;
        case Qt::Key_Space: return platform::vbKeySpace;
        case Qt::Key_PageUp: return platform::vbKeyPageUp;
        case Qt::Key_PageDown: return platform::vbKeyPageDown;
        case Qt::Key_End: return platform::vbKeyEnd;
        case Qt::Key_Home: return platform::vbKeyHome;
        case Qt::Key_Left: return platform::vbKeyLeft;
        case Qt::Key_Up: return platform::vbKeyUp;
        case Qt::Key_Right: return platform::vbKeyRight;
        case Qt::Key_Down: return platform::vbKeyDown;
        case Qt::Key_Insert: return platform::vbKeyInsert;
        case Qt::Key_Delete: return platform::vbKeyDelete;
        case Qt::Key_Shift: return platform::vbKeyShift;
        case Qt::Key_Control: return platform::vbKeyControl;
        case Qt::Key_Alt: return platform::vbKeyMenu;
        default: break;
    }
    if (keypad) {
        switch (k) {
            case Qt::Key_Asterisk: return platform::vbKeyMultiply;
            case Qt::Key_Plus: return platform::vbKeyAdd;
            case Qt::Key_Minus: return platform::vbKeySubtract;
            case Qt::Key_Period: return platform::vbKeyDecimal;
            case Qt::Key_Slash: return platform::vbKeyDivide;
            default: break;
        }
    }
    if (k > 32 && k < 127) return platform::keycodeforchar(static_cast<char>(k));
    return 0;
}

int shiftmask(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? platform::vbShiftMask : 0) |
           ((m & Qt::ControlModifier) ? platform::vbCtrlMask : 0) | ((m & Qt::AltModifier) ? platform::vbAltMask : 0);
}

// The character a key types, as KeyPress gives it (0 for none).
int keyascii(const QKeyEvent* e) {
    QString t = e->text();
    if (t.size() != 1) return 0;
    char16_t ch = t[0].unicode();
    if (ch == '\t' || ch == 127) return 0;
    if (ch < 32) return ch;
    std::string b = fromqt(t);
    if (b.size() != 1 || (b == "?" && ch != '?')) return 0;
    return static_cast<unsigned char>(b[0]);
}

int mousebutton(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? platform::vbLeftButton : 0) | ((b & Qt::RightButton) ? platform::vbRightButton : 0) |
           ((b & Qt::MiddleButton) ? platform::vbMiddleButton : 0);
}

// What the window needs of every control widget.
class ControlBinding : public platform::Observer {
public:
    virtual QWidget* qwidget() = 0;
    virtual void detach() = 0;
    virtual void applyall() = 0;
};

// Pixels between a container's edge and its inner area.
int borderpixels(const Control* container) {
    if (container && container->kind() == Kind::PictureBox &&
        static_cast<const platform::PictureBox*>(container)->borderStyle() == 1)
        return 2;
    return 0;
}

// A Qt widget bound to one control: follows its properties and hands it
// the user's focus, keys and mouse.
template <class W>
class Bound : public W, public ControlBinding {
public:
    Bound(FormWindowQt* window, Control& control, QWidget* parent)
        : W(parent), window_(window), control_(&control) {
        control.setobserver(this);
    }
    ~Bound() override {
        if (control_) control_->setobserver(nullptr);
    }

    QWidget* qwidget() override { return this; }
    void detach() override {
        if (control_) control_->setobserver(nullptr);
        control_ = nullptr;
    }
    void changed(Element&, Aspect aspect) override {
        if (control_) apply(aspect);
    }
    void destroyed(Element&) override {
        Control* c = control_;
        control_ = nullptr;
        if (c) window_->forget(*c);
        this->hide();
        this->deleteLater();
    }
    void applyall() override {
        for (Aspect a : {Aspect::Geometry, Aspect::Colors, Aspect::Font, Aspect::Text, Aspect::Selection,
                         Aspect::State, Aspect::Enabled, Aspect::Visible})
            apply(a);
    }

protected:
    virtual void applyown(Aspect aspect) {}
    virtual void applycolors() {
        QPalette p = this->palette();
        p.setColor(QPalette::Window, qcolor(control_->backColor()));
        p.setColor(QPalette::Button, qcolor(control_->backColor()));
        p.setColor(QPalette::WindowText, qcolor(control_->foreColor()));
        p.setColor(QPalette::ButtonText, qcolor(control_->foreColor()));
        this->setPalette(p);
    }
    // Colours of a control that holds editable or listed text.
    void applyfieldcolors() {
        QPalette p = this->palette();
        p.setColor(QPalette::Base, qcolor(control_->backColor()));
        p.setColor(QPalette::Text, qcolor(control_->foreColor()));
        this->setPalette(p);
    }
    // Clicks on release inside, as the original's Click did.
    virtual bool clicksonrelease() const { return true; }

    void apply(Aspect aspect) {
        switch (aspect) {
            case Aspect::Geometry: {
                int off = borderpixels(control_->container());
                this->setGeometry(topixels(control_->left()) + off, topixels(control_->top()) + off,
                                  topixels(control_->width()), topixels(control_->height()));
                break;
            }
            case Aspect::Visible:
                this->setVisible(control_->visible());
                break;
            case Aspect::Enabled:
                this->setEnabled(control_->enabled());
                break;
            case Aspect::Colors:
                applycolors();
                break;
            case Aspect::Font:
                this->setFont(qfont(control_->font()));
                break;
            case Aspect::Focus:
                this->setFocus(Qt::OtherFocusReason);
                break;
            case Aspect::ZOrder:
                if (control_->zorderfront())
                    this->raise();
                else
                    this->lower();
                break;
            default:
                applyown(aspect);
                break;
        }
    }

    // Delivers a key as the original did; true when nothing more is to be
    // done with it (the widget's own handling is skipped).
    bool deliverkey(QKeyEvent* e) {
        int vk = vbkeycode(e);
        int shift = shiftmask(e->modifiers());
        if (vk == platform::vbKeyTab) return false;  // moves the focus
        platform::Form& form = control_->form();
        if (vk == platform::vbKeyReturn && form.userenter()) return true;
        if (vk == platform::vbKeyEscape && form.userescape()) return true;
        if (!control_) return true;
        if (vk) control_->userkeydown(vk, shift);
        if (!control_) return true;
        int ascii = keyascii(e);
        if (ascii == 0) return false;
        ascii = control_->userkeypress(ascii);
        if (!control_ || ascii == 0) return true;
        if (control_->kind() == Kind::TextBox && ascii >= 32) {
            static_cast<platform::TextBox*>(control_)->userinsert(static_cast<char>(ascii));
            return true;
        }
        return false;
    }

    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (control_) control_->userfocus();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!control_ || deliverkey(e)) return;
        W::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (control_) {
            int vk = vbkeycode(e);
            if (vk && vk != platform::vbKeyTab) control_->userkeyup(vk, shiftmask(e->modifiers()));
        }
        W::keyReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        W::mousePressEvent(e);
        if (control_)
            control_->usermouse(0, mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                                totwips(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        W::mouseMoveEvent(e);
        if (control_)
            control_->usermouse(1, mousebutton(e->buttons()), shiftmask(e->modifiers()), totwips(e->position().x()),
                                totwips(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        W::mouseReleaseEvent(e);
        if (!control_) return;
        control_->usermouse(2, mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                            totwips(e->position().y()));
        if (control_ && clicksonrelease() && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint()))
            control_->userclick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        if (control_) control_->userdblclick();
    }

    FormWindowQt* window_;
    Control* control_;
};

class LabelQt : public Bound<QLabel> {
public:
    LabelQt(FormWindowQt* window, platform::Label& label, QWidget* parent) : Bound(window, label, parent) {
        setWordWrap(true);
        setFocusPolicy(Qt::NoFocus);
        applyall();
    }

protected:
    platform::Label& label() { return *static_cast<platform::Label*>(control_); }
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Text) setText(withoutmnemonic(toqt(label().caption())));
        if (aspect == Aspect::State) {
            Qt::Alignment h = label().alignment() == platform::vbRightJustify ? Qt::AlignRight
                              : label().alignment() == platform::vbCenter     ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
            setAlignment(h | Qt::AlignTop);
            setAutoFillBackground(label().backStyle() == 1);
            setFrameStyle(label().borderStyle() == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        }
    }
};

class TextBoxQt : public Bound<QLineEdit> {
public:
    TextBoxQt(FormWindowQt* window, platform::TextBox& box, QWidget* parent) : Bound(window, box, parent) {
        setFrame(true);
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!control_) return;
            if (!textbox().useredit(fromqt(text), cursorPosition()) && control_) applyown(Aspect::Text);
        });
        auto selection = [this] {
            if (!control_) return;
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
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            QString t = toqt(textbox().text());
            if (text() != t) setText(t);
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            if (textbox().selLength() > 0)
                setSelection(textbox().selStart(), textbox().selLength());
            else
                setCursorPosition(textbox().selStart());
        }
        if (aspect == Aspect::State) {
            setReadOnly(textbox().locked());
            setEchoMode(textbox().passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        }
    }
    bool clicksonrelease() const override { return true; }
};

// The lines of a multi-line box's text as the widget holds them: CR LF,
// and a lone CR or LF, end a line. The box's text keeps its own bytes.
QString multilinetext(const std::string& text) { return toqtlines(text); }

// The widget's index of a place in the box's text: the CR of each CR LF
// has no character of its own there.
int multilinewidgetindex(const std::string& text, int index) {
    int widget = 0;
    for (int i = 0; i < index && i < static_cast<int>(text.size()); ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++widget;
    return widget;
}

// The place in the box's text of a widget index.
int multilinetextindex(const std::string& text, int widget) {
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
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!control_) return;
            QString shown = widgettext();
            shown.replace(QChar('\n'), QStringLiteral("\r\n"));
            const std::string text = fromqt(shown);
            if (!textbox().useredit(text, multilinetextindex(text, textCursor().position())) && control_)
                applyown(Aspect::Text);
        });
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

    void changed(Element& element, Aspect aspect) override {
        if (control_ && aspect == Aspect::Enabled)
            applyenabled();
        else
            Bound::changed(element, aspect);
    }
    void applyall() override {
        Bound::applyall();
        applyenabled();
    }

protected:
    platform::TextBox& textbox() { return *static_cast<platform::TextBox*>(control_); }
    // The text as shown, each line ended by a line feed.
    QString widgettext() const {
        QString t = document()->toRawText();
        t.replace(QChar::ParagraphSeparator, QChar('\n'));
        t.replace(QChar::LineSeparator, QChar('\n'));
        return t;
    }
    void applycolors() override {
        applyfieldcolors();
        applyenabled();
    }
    void applyenabled() {
        const bool enabled = control_->enabled();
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
                qsizetype head = 0;
                while (head < have.size() && head < want.size() && have[head] == want[head]) ++head;
                qsizetype tail = 0;
                while (tail < have.size() - head && tail < want.size() - head &&
                       have[have.size() - 1 - tail] == want[want.size() - 1 - tail])
                    ++tail;
                QTextCursor c(document());
                c.setPosition(static_cast<int>(head));
                c.setPosition(static_cast<int>(have.size() - tail), QTextCursor::KeepAnchor);
                c.insertText(want.mid(head, want.size() - head - tail));
            }
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            QTextCursor c = textCursor();
            c.setPosition(multilinewidgetindex(text, textbox().selStart()));
            if (textbox().selLength() > 0)
                c.setPosition(multilinewidgetindex(text, textbox().selStart() + textbox().selLength()),
                              QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
        if (aspect == Aspect::State) {
            setReadOnly(!control_->enabled() || textbox().locked());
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
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (control_) control_->userclick();
        });
        applyall();
    }

protected:
    platform::CommandButton& button() { return *static_cast<platform::CommandButton*>(control_); }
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
        this->setCheckable(true);
        this->setAutoExclusive(false);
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
            this->setChecked(model().value() != 0);
        }
    }
    bool clicksonrelease() const override { return false; }  // clicked() does it
};

class FrameQt : public Bound<QGroupBox> {
public:
    FrameQt(FormWindowQt* window, platform::Frame& frame, QWidget* parent) : Bound(window, frame, parent) {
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
        applyall();
    }

protected:
    platform::PictureBox& picture() { return *static_cast<platform::PictureBox*>(control_); }
    void applyown(Aspect aspect) override {
        if (aspect == Aspect::Drawing || aspect == Aspect::State) update();
    }
    void applycolors() override { update(); }
    void paintEvent(QPaintEvent*) override {
        if (!control_) return;
        QPainter p(this);
        p.fillRect(rect(), qcolor(control_->backColor()));
        int border = borderpixels(control_);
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
        p.setClipRect(border, border, width() - 2 * border, height() - 2 * border);
        p.translate(border, border);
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
        setUniformItemSizes(true);
        applyall();
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            if (control_ && row >= 0 && !multiselect()) model().userselect(row);
        });
        // Several lines: the user's whole selection goes to the model.
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (!control_ || !multiselect()) return;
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
    void applycolors() override { applyfieldcolors(); }
    void applyown(Aspect aspect) override {
        QSignalBlocker block(this);
        if (aspect == Aspect::Text) {
            clear();
            for (int i = 0; i < model().listCount(); ++i) addItem(toqt(model().list(i)));
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::State) {
            setSelectionMode(!multiselect()                        ? QAbstractItemView::SingleSelection
                             : multiselectmode() == 1 ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::ExtendedSelection);
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            if (multiselect()) {
                if constexpr (std::is_same_v<Model, platform::ListBox>) {
                    if (model().listIndex() >= 0) setCurrentRow(model().listIndex(), QItemSelectionModel::NoUpdate);
                    for (int i = 0; i < count() && i < model().listCount(); ++i)
                        item(i)->setSelected(model().selected(i));
                }
            } else {
                setCurrentRow(model().listIndex());
            }
            if (model().listIndex() >= 0) scrollToItem(item(model().listIndex()));
        }
    }
    bool clicksonrelease() const override { return false; }
    int multiselectmode() {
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
                addItem(new QListWidgetItem(closed, QString(levels_ * 2, ' ') + toqt(full.substr(full.rfind('\\') + 1))));
            }
            aspect = Aspect::Selection;
        }
        if (aspect == Aspect::Selection) {
            int row = folders().listIndex() + levels_;
            setCurrentRow(row);
            if (item(row)) scrollToItem(item(row));
        }
    }
    bool clicksonrelease() const override { return false; }

    int levels_ = 0;
};

// A combo box: a drop-down (styles 0 and 2) or a text over an always shown
// list (style 1). Choosing an entry selects it in the model (Click); typing
// into the text is Change; keys and the focus reach the model as the
// original's did.
class ComboBoxQt : public Bound<QWidget> {
public:
    ComboBoxQt(FormWindowQt* window, platform::ComboBox& model, QWidget* parent) : Bound(window, model, parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        dropdown_ = new QComboBox(this);
        edit_ = new QLineEdit(this);
        list_ = new QListWidget(this);
        layout->addWidget(dropdown_);
        layout->addWidget(edit_);
        layout->addWidget(list_, 1);
        for (QWidget* w : {static_cast<QWidget*>(dropdown_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(list_)})
            w->installEventFilter(this);
        connect(dropdown_, &QComboBox::activated, this, [this](int index) {
            if (control_) combo().userselect(index);
        });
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
            setRange(std::min(bar().min(), bar().max()), std::max(bar().min(), bar().max()));
            setSingleStep(bar().smallChange());
            setPageStep(bar().largeChange());
        }
        if (aspect == Aspect::State || aspect == Aspect::Selection) setValue(bar().value());
    }
    bool clicksonrelease() const override { return false; }
};

// A grid: a table view of the model; the keys go to the model as
// KeyDown, the grid's own response, KeyPress and the typed character.
class GridQt : public Bound<GridViewQt> {
public:
    GridQt(FormWindowQt* window, platform::Grid& grid, QWidget* parent) : Bound(window, grid, parent) {
        setgrid(&grid);
        applyall();
        sync();
    }
    void detach() override {
        setgrid(nullptr);
        Bound::detach();
    }
    void changed(Element& element, Aspect aspect) override {
        Bound::changed(element, aspect);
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
            bool combo = model().look(model().activeCol(), model().activeRow()).celltype == platform::CellTypeComboBox;
            if (combo && (key == platform::vbKeyF1 + 3 || (key == platform::vbKeyDown && (shift & platform::vbAltMask))))
                openlist();
            else if (key)
                model().userkeyaction(key, shift);
        }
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
        if (control_) static_cast<platform::PrintPreview*>(control_)->userzoomclick(mousebutton(e->button()));
    }
};

}  // namespace

void paintdrawing(QPainter& painter, const std::vector<platform::DrawCommand>& commands) {
    using Type = platform::DrawCommand::Type;
    auto px = [](double twips) { return twips / platform::twipsperpixel; };
    for (const auto& c : commands) {
        QColor color = qcolor(c.color);
        QRectF box = QRectF(QPointF(px(c.x1), px(c.y1)), QPointF(px(c.x2), px(c.y2))).normalized();
        switch (c.type) {
            case Type::Line:
            case Type::Box: {
                QPen pen(color);
                pen.setWidth(c.drawwidth);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (c.type == Type::Line)
                    painter.drawLine(QPointF(px(c.x1), px(c.y1)), QPointF(px(c.x2), px(c.y2)));
                else
                    painter.drawRect(box);
                break;
            }
            case Type::FilledBox:
                painter.fillRect(box.adjusted(0, 0, 1, 1), color);
                break;
            case Type::Text: {
                QFont font = qfont(c.font);
                painter.setFont(font);
                painter.setPen(color);
                QFontMetricsF fm(font);
                painter.drawText(QPointF(px(c.x1), px(c.y1) + fm.ascent()), toqt(c.text));
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- FormWindowQt

FormWindowQt::FormWindowQt(platform::Form& form) : QWidget(nullptr, Qt::Window), form_(&form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    form.setobserver(this);
    applyflags();
    applylook();
    applygeometry();
    createcontrols();
}

FormWindowQt::~FormWindowQt() { detach(); }

QWidget* FormWindowQt::widget(const Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormWindowQt::detach() {
    if (form_ && form_->observer() == this) form_->setobserver(nullptr);
    form_ = nullptr;
    for (auto& [control, widget] : widgets_) dynamic_cast<ControlBinding*>(widget)->detach();
    widgets_.clear();
}

void FormWindowQt::forget(const Control& control) { widgets_.erase(&control); }

void FormWindowQt::createcontrols() {
    if (!form_) return;
    // Containers come before what they hold; a control whose container has
    // no widget yet waits for the next pass.
    bool added = true;
    while (added) {
        added = false;
        for (Control* c : form_->controls()) {
            if (widgets_.count(c) || c->kind() == Kind::Timer) continue;
            QWidget* parent = this;
            if (c->container()) {
                auto it = widgets_.find(c->container());
                if (it == widgets_.end()) continue;
                parent = it->second;
            }
            QWidget* w = nullptr;
            switch (c->kind()) {
                case Kind::Label: w = new LabelQt(this, *static_cast<platform::Label*>(c), parent); break;
                case Kind::TextBox: {
                    auto& box = *static_cast<platform::TextBox*>(c);
                    if (box.multiLine())
                        w = new MultiLineTextBoxQt(this, box, parent);
                    else
                        w = new TextBoxQt(this, box, parent);
                    break;
                }
                case Kind::CommandButton:
                    w = new CommandButtonQt(this, *static_cast<platform::CommandButton*>(c), parent);
                    break;
                case Kind::PictureBox:
                    w = new PictureBoxQt(this, *static_cast<platform::PictureBox*>(c), parent);
                    break;
                case Kind::ListBox:
                    w = new ListWidgetQt<platform::ListBox>(this, *static_cast<platform::ListBox*>(c), parent);
                    break;
                case Kind::FileListBox:
                    w = new ListWidgetQt<platform::FileListBox>(this, *static_cast<platform::FileListBox*>(c), parent);
                    break;
                case Kind::DriveListBox:
                    w = new DriveListBoxQt(this, *static_cast<platform::DriveListBox*>(c), parent);
                    break;
                case Kind::DirListBox:
                    w = new DirListBoxQt(this, *static_cast<platform::DirListBox*>(c), parent);
                    break;
                case Kind::Grid: w = new GridQt(this, *static_cast<platform::Grid*>(c), parent); break;
                case Kind::ComboBox:
                    w = new ComboBoxQt(this, *static_cast<platform::ComboBox*>(c), parent);
                    break;
                case Kind::VScrollBar:
                    w = new VScrollBarQt(this, *static_cast<platform::VScrollBar*>(c), parent);
                    break;
                case Kind::CheckBox:
                    w = new ChoiceButtonQt<QCheckBox, platform::CheckBox>(this, *static_cast<platform::CheckBox*>(c), parent);
                    break;
                case Kind::OptionButton:
                    w = new ChoiceButtonQt<QRadioButton, platform::OptionButton>(
                        this, *static_cast<platform::OptionButton*>(c), parent);
                    break;
                case Kind::Frame: w = new FrameQt(this, *static_cast<platform::Frame*>(c), parent); break;
                case Kind::PrintPreview:
                    w = new PrintPreviewQt(this, *static_cast<platform::PrintPreview*>(c), parent);
                    break;
                default: break;
            }
            if (!w) continue;
            // Sent behind the others before its window existed.
            if (!c->zorderfront()) w->lower();
            widgets_[c] = w;
            added = true;
        }
    }
    applytaborder();
}

void FormWindowQt::applytaborder() {
    if (!form_) return;
    std::vector<Control*> order;
    for (Control* c : form_->controls())
        if (c->focusable() && widgets_.count(c)) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(widgets_[order[i - 1]], widgets_[order[i]]);
}

void FormWindowQt::applyflags() {
    if (!form_) return;
    Qt::WindowFlags flags = Qt::Window;
    int style = form_->borderStyle();
    bool tool = style == platform::vbFixedToolWindow || style == platform::vbSizableToolWindow;
    if (tool) flags = Qt::Tool;
    if (style == platform::vbBSNone || form_->titleheight() == 0) {
        flags |= Qt::FramelessWindowHint;
    } else if (!form_->controlBox()) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    } else if (style != platform::vbSizable && style != platform::vbSizableToolWindow) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    if (flags != windowFlags()) {
        bool shown = isVisible();
        setWindowFlags(flags);
        if (shown) show();
    }
}

void FormWindowQt::applylook() {
    if (!form_) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, qcolor(form_->backColor()));
    p.setColor(QPalette::WindowText, qcolor(form_->foreColor()));
    setPalette(p);
    setAutoFillBackground(true);
    setWindowTitle(toqt(form_->caption()));
    update();
}

void FormWindowQt::applygeometry() {
    if (!form_) return;
    syncing_ = true;
    int w = std::max(1, topixels(form_->scaleWidth()));
    int h = std::max(1, topixels(form_->scaleHeight()));
    int style = form_->borderStyle();
    if (style == platform::vbSizable || style == platform::vbSizableToolWindow) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(w, h);
    } else {
        setFixedSize(w, h);
    }
    move(topixels(form_->left()), topixels(form_->top()));
    syncing_ = false;
}

void FormWindowQt::changed(Element& element, Aspect aspect) {
    if (!form_ || &element != form_) return;
    switch (aspect) {
        case Aspect::Geometry: applygeometry(); break;
        case Aspect::Text:
            applyflags();  // the title bar comes and goes with the caption
            applylook();
            applygeometry();
            break;
        case Aspect::Colors:
        case Aspect::Font: applylook(); break;
        case Aspect::Drawing: update(); break;
        case Aspect::Controls: createcontrols(); break;
        case Aspect::State:
            applyflags();
            applygeometry();
            break;
        default: break;
    }
}

void FormWindowQt::destroyed(Element& element) {
    if (&element != form_) return;
    detach();
    hide();
    deleteLater();
}

void FormWindowQt::paintEvent(QPaintEvent*) {
    if (!form_) return;
    QPainter p(this);
    paintdrawing(p, form_->drawing());
}

void FormWindowQt::closeEvent(QCloseEvent* event) {
    // The form decides: QueryUnload may refuse.
    event->ignore();
    if (form_) form_->userclose();
}

void FormWindowQt::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && form_) form_->useractivate();
}

void FormWindowQt::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (syncing_ || !form_ || !isVisible()) return;
    QPoint p = frameGeometry().topLeft();
    if (p.x() != topixels(form_->left()) || p.y() != topixels(form_->top()))
        form_->usermoved(totwips(p.x()), totwips(p.y()));
}

void FormWindowQt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (syncing_ || !form_ || !isVisible()) return;
    if (width() != topixels(form_->scaleWidth()) || height() != topixels(form_->scaleHeight())) {
        int frame = form_->framewidth();
        form_->userresized(totwips(width()) + 2 * frame, totwips(height()) + 2 * frame + form_->titleheight());
    }
}

void FormWindowQt::keyPressEvent(QKeyEvent* event) {
    // Keys reach the form itself when none of its controls has the focus.
    if (!form_) return;
    int vk = vbkeycode(event);
    if (vk == platform::vbKeyReturn && form_->userenter()) return;
    if (vk == platform::vbKeyEscape && form_->userescape()) return;
    if (vk && form_) form_->Form_KeyDown(vk, shiftmask(event->modifiers()));
    int ascii = keyascii(event);
    if (ascii && form_) form_->Form_KeyPress(ascii);
}

void FormWindowQt::keyReleaseEvent(QKeyEvent* event) {
    int vk = vbkeycode(event);
    if (vk && form_) form_->Form_KeyUp(vk, shiftmask(event->modifiers()));
}

void FormWindowQt::mousePressEvent(QMouseEvent* e) {
    if (form_)
        form_->Form_MouseDown(mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                              totwips(e->position().y()));
}

void FormWindowQt::mouseMoveEvent(QMouseEvent* e) {
    if (form_)
        form_->Form_MouseMove(mousebutton(e->buttons()), shiftmask(e->modifiers()), totwips(e->position().x()),
                              totwips(e->position().y()));
}

void FormWindowQt::mouseReleaseEvent(QMouseEvent* e) {
    if (!form_) return;
    form_->Form_MouseUp(mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                        totwips(e->position().y()));
    if (form_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) form_->Form_Click();
}

void FormWindowQt::mouseDoubleClickEvent(QMouseEvent*) {
    if (form_) form_->Form_DblClick();
}

}  // namespace gui
