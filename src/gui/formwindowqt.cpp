#include "gui/formwindowqt.h"

#include "gui/controlbindingqt.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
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
#include <QWindow>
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
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, [this] { settled(); });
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
            QWidget* w = makecontrolwidget(this, c, parent);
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
    // Qt fills in hints of its own (a close button brings the system menu),
    // so the window's flags never read back as asked: only a change of what
    // was asked reaches the window. Setting them hides a shown window and
    // shows it again, which a window manager may take as the window
    // withdrawn for good, its owner forgotten too.
    if (askedflags_ && *askedflags_ == flags) return;
    askedflags_ = flags;
    if (flags == windowFlags()) return;
    const bool shown = isVisible();
    QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
    setWindowFlags(flags);
    if (!shown) return;
    if (owner) {
        winId();
        if (windowHandle()) windowHandle()->setTransientParent(owner);
    }
    show();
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
    if (!form_ || reporting_) return;
    // A maximised window keeps the place the window manager gave it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect before = placed();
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
    const QPoint at(topixels(form_->left()), topixels(form_->top()));
    move(at);
    syncing_ = false;
    const QRect wanted(at, QSize(w, h));
    if (isVisible() && before != wanted) {
        requested_ = wanted;
        awaiting_ = true;
        settle_.start();
    }
}

QRect FormWindowQt::placed() const {
    if (const QWindow* native = windowHandle()) return QRect(native->framePosition(), native->geometry().size());
    return QRect(frameGeometry().topLeft(), size());
}

void FormWindowQt::geometrychanged() {
    if (syncing_ || !form_ || !isVisible()) return;
    const QRect now = placed();
    if (awaiting_) {
        if (now == requested_) {
            awaiting_ = false;
            asked_again_ = false;
            settle_.stop();
        }
        return;
    }
    report(now);
}

void FormWindowQt::settled() {
    awaiting_ = false;
    if (!form_ || !isVisible()) return;
    const QRect now = placed();
    // The window is not where it was put: the window manager's word of an
    // older place came last, or the frame was not yet known when it was
    // placed (a window put at the display's corner would have its title bar
    // above it). Asked once more, what it then says is the window's place.
    if (now != requested_ && !asked_again_) {
        asked_again_ = true;
        applygeometry();
        return;
    }
    asked_again_ = false;
    report(now);
}

void FormWindowQt::report(const QRect& now) {
    if (!form_) return;
    const int frame = form_->framewidth();
    const int left = totwips(now.x()), top = totwips(now.y());
    const int width = totwips(now.width()) + 2 * frame;
    const int height = totwips(now.height()) + 2 * frame + form_->titleheight();
    if (left == form_->left() && top == form_->top() && width == form_->width() && height == form_->height()) return;
    // Place and size together: a maximised window's new size must not be
    // put back at its old origin.
    reporting_ = true;
    form_->usermoved(left, top);
    if (form_) form_->userresized(width, height);
    reporting_ = false;
    // The form may answer a resize with a size of its own.
    if (form_ && (form_->left() != left || form_->top() != top || form_->width() != width || form_->height() != height))
        applygeometry();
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
    if (event->type() != QEvent::ActivationChange || !form_) return;
    if (!isActiveWindow()) {
        keepkeys();
        return;
    }
    form_->useractivate();
    givekeysback();
}

void FormWindowQt::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) keepkeys();
}

void FormWindowQt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window system picks its control as the window comes up.
    QTimer::singleShot(0, this, [this] { givekeysback(); });
}

void FormWindowQt::keepkeys() {
    QWidget* now = focusWidget();
    if (now && isVisible() && !now->property("takesnokeys").toBool()) keys_ = now;
}

void FormWindowQt::givekeysback() {
    if (!isVisible() || !isActiveWindow() || !keys_) return;
    // Only a control that takes no typing gives the keys up: one the
    // program chose keeps them.
    QWidget* now = focusWidget();
    if (now && !now->property("takesnokeys").toBool()) return;
    if (!keys_->isVisible() || !keys_->isEnabled() || keys_->focusPolicy() == Qt::NoFocus) return;
    keys_->setFocus(Qt::ActiveWindowFocusReason);
}

void FormWindowQt::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    geometrychanged();
}

void FormWindowQt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    geometrychanged();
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
