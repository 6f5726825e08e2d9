#include "gui/drawingviewqt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "gui/drawingpicture.h"
#include "gui/qtconvert.h"
#include "gui/windowstack.h"
#include "platform/drawing/drawingedits.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace gui {

using platform::DisplayItem;
using platform::Point3;
using platform::ViewInput;

namespace {

platform::DrawingView::WindowState stateof(Qt::WindowStates s) {
    using State = platform::DrawingView::WindowState;
    if (s & Qt::WindowMinimized) return State::Minimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return State::Maximized;
    return State::Normal;
}

}  // namespace

class DrawingCanvas : public QWidget {
public:
    explicit DrawingCanvas(DrawingViewQt& view) : QWidget(&view), v(view) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 150);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("canvas"));
    }

    // fast: as the screen shows it, a zoom of a large drawing scaled first.
    void paintinto(QPainter& p, bool fast = false) {
        auto px = [&](Point3 d) {
            Point3 q = v.topixel(d);
            return QPointF(q.x, q.y);
        };
        const double dpr = devicePixelRatioF();
        p.drawImage(QRectF(rect()), fast ? picture.updatefast(v, size(), dpr) : picture.update(v, size(), dpr));
        // The whole picture follows the scaled one as soon as it is shown.
        if (picture.pending()) QTimer::singleShot(0, this, [this] { update(); });
        // Curves drawn coarser to keep within the drawing's memory: said
        // once on the prompt line, unless a pick's prompt stands there.
        if (v.shownnotes() != saidnotes) {
            saidnotes = v.shownnotes();
            if (!v.shownnote().empty() && v.pickstate().mode == platform::PickState::Mode::None)
                QTimer::singleShot(0, this, [this, note = v.shownnote()] {
                    if (v.pickstate().mode == platform::PickState::Mode::None) v.Prompt(note);
                });
        }
        p.setPen(QPen(QColor(255, 255, 255), 0));
        if (!picture.whole()) {
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
            p.drawText(QPointF(8, 18), QStringLiteral("Some blocks are not shown: nested too deep, inserting "
                                                      "themselves or too many to draw"));
        }
        for (const Point3& b : v.blips()) {
            QPointF c = px(b);
            p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
            p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
        }
        if (hover && v.pickstate().mode != platform::PickState::Mode::None) {
            if (v.pickstate().base) {
                p.setPen(QPen(QColor(200, 200, 200), 0, Qt::DashLine));
                p.drawLine(px(*v.pickstate().base), px(hoverpoint));
            }
            if (snapped) {
                p.setPen(QPen(QColor(255, 255, 0), 2));
                QPointF c = px(hoverpoint);
                p.drawRect(QRectF(c - QPointF(5, 5), QSizeF(10, 10)));
            }
        }
        if (dragging) {
            bool window = dragnow.x() >= dragfrom.x();
            p.setPen(QPen(window ? QColor(80, 140, 255) : QColor(80, 220, 80), 0,
                          window ? Qt::SolidLine : Qt::DashLine));
            p.drawRect(QRect(dragfrom, dragnow).normalized());
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintinto(p, true);
    }

    void resizeEvent(QResizeEvent*) override {
        v.setviewport(width(), height());
        update();
    }

    Point3 at(QPointF pos) const { return v.fromtopixel(pos.x(), pos.y()); }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus();
        if (e->button() == Qt::MiddleButton) {
            panfrom = e->position().toPoint();
            panning = true;
        } else if (e->button() == Qt::LeftButton) {
            dragfrom = dragnow = e->position().toPoint();
            pressed = true;
        } else if (e->button() == Qt::RightButton) {
            v.deliver({ViewInput::Kind::RightClick, at(e->position()), {}, ""});
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        QPoint pos = e->position().toPoint();
        if (panning) {
            v.pan(pos.x() - panfrom.x(), pos.y() - panfrom.y());
            panfrom = pos;
        }
        if (pressed) {
            dragnow = pos;
            dragging = dragging || (dragnow - dragfrom).manhattanLength() > 4;
        }
        hover = true;
        Point3 raw = at(e->position());
        hoverpoint = v.pickstate().mode == platform::PickState::Mode::Point
                         ? v.clickpoint(raw, v.pickstate().base, &snapped)
                         : raw;
        if (v.pickstate().mode != platform::PickState::Mode::Point) snapped = false;
        v.updatestatus();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            panning = false;
            return;
        }
        if (e->button() != Qt::LeftButton || !pressed) return;
        pressed = false;
        bool box = dragging;
        dragging = false;
        update();
        if (zoombox) {
            zoombox = false;
            if (box) v.ZoomWindow(at(dragfrom), at(e->position()));
            return;
        }
        if (box && v.pickstate().mode == platform::PickState::Mode::Select)
            v.deliver({ViewInput::Kind::Box, at(dragfrom), at(e->position()), ""});
        else
            v.deliver({ViewInput::Kind::Click, at(e->position()), {}, ""});
    }

    void wheelEvent(QWheelEvent* e) override {
        double steps = e->angleDelta().y() / 120.0;
        if (steps == 0) return;
        v.zoomabout(at(e->position()), std::pow(1.25, steps));
    }

    void leaveEvent(QEvent*) override {
        hover = false;
        update();
    }

    DrawingViewQt& v;
    QPoint dragfrom, dragnow, panfrom;
    bool pressed = false, dragging = false, panning = false, zoombox = false;
    bool hover = false, snapped = false;
    std::uint64_t saidnotes = 0;  // the view's notes said on the prompt line
    DrawingPicture picture;
    Point3 hoverpoint;
};

DrawingViewQt::DrawingViewQt() {
    setpicturebytes(DrawingPicture::bytesperpoint);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    canvas_ = new DrawingCanvas(*this);
    layout->addWidget(canvas_, 1);
    auto* line = new QWidget(central);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 2, 4, 2);
    prompt_ = new QLabel(QStringLiteral("Command:"), line);
    prompt_->setObjectName(QStringLiteral("prompt"));
    command_ = new QLineEdit(line);
    command_->setObjectName(QStringLiteral("commandline"));
    row->addWidget(prompt_);
    row->addWidget(command_, 1);
    layout->addWidget(line);
    setCentralWidget(central);
    // The line edit passes Return on to the window, which takes the line.

    tools_ = std::make_unique<platform::DrawingTools>(*this);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save Drawing"), QKeySequence::Save, this, [this] { savedrawing(); });
    file->addAction(QStringLiteral("&Insert Drawing..."), this, [this] { insertdrawing(); });
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    undo_ = edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this, [this] { runcommand("UNDO"); });
    redo_ = edit->addAction(QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
                            [this] { runcommand("REDO"); });
    // The command line would take the drawing's undo keys for its own text.
    command_->installEventFilter(this);
    QMenu* draw = menuBar()->addMenu(QStringLiteral("&Draw"));
    for (auto [name, command] : {std::pair{"&Line", "LINE"}, std::pair{"&Polyline", "PLINE"},
                                 std::pair{"&Rectangle", "RECTANG"}, std::pair{"&Circle", "CIRCLE"}})
        draw->addAction(QString::fromUtf8(name), this, [this, c = std::string(command)] { runcommand(c); });
    QMenu* modify = menuBar()->addMenu(QStringLiteral("&Modify"));
    for (auto [name, command] :
         {std::pair{"&Erase", "ERASE"}, std::pair{"&Move", "MOVE"}, std::pair{"&Copy", "COPY"}})
        modify->addAction(QString::fromUtf8(name), this, [this, c = std::string(command)] { runcommand(c); });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Zoom &Window"), this, [this] {
        canvas_->zoombox = true;
        promptchanged();
    });
    view->addAction(QStringLiteral("Zoom &Extents"), this, [this] { ZoomExtents(); });
    view->addAction(QStringLiteral("&Regen"), this, [this] { Regen(); });
    QMenu* snaps = menuBar()->addMenu(QStringLiteral("&Snaps"));
    const std::pair<int, const char*> bits[] = {{1, "&Endpoint"},       {2, "&Midpoint"},  {4, "&Centre"},
                                                {8, "&Node"},           {16, "&Quadrant"}, {32, "&Intersection"},
                                                {64, "In&sertion"},     {128, "&Perpendicular"},
                                                {512, "Nea&rest"}};
    for (auto [bit, name] : bits) {
        QAction* a = snaps->addAction(QString::fromUtf8(name));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this] { setsnapbits(); });
        snapactions_.emplace_back(bit, a);
    }
    snaps->addSeparator();
    snaps->addAction(QStringLiteral("Suspend Snaps\tF3"), this, [this] { togglesnaps(); });
    snaps->addAction(QStringLiteral("Ortho\tF8"), this, [this] { toggleortho(); });

    coords_ = new QLabel(this);
    coords_->setObjectName(QStringLiteral("coordinates"));
    modes_ = new QLabel(this);
    statusBar()->addWidget(coords_, 1);
    statusBar()->addPermanentWidget(modes_);
    resize(1000, 760);
    setviewport(1000, 700);
    updatestatus();
    // The program draws and saves from other screens (a takeoff's labels,
    // the Save button, the autosave): the drawing and the title follow
    // without waiting for the next repaint.
    auto* titles = new QTimer(this);
    titles->setInterval(100);
    connect(titles, &QTimer::timeout, this, [this] {
        if (!isVisible()) return;
        const uint64_t edits = document() ? platform::editnumber(*document()) : 0;
        if (edits != paintededits_) {
            paintededits_ = edits;
            canvas_->update();
        }
        updatestatus();
    });
    titles->start();
}

DrawingViewQt::~DrawingViewQt() {
    if (waiting_) waiting_->exit(0);
}

void DrawingViewQt::refresh() {
    forgetshownlist();
    showedits();
}

void DrawingViewQt::showedits() {
    updatestatus();
    canvas_->update();
}

void DrawingViewQt::viewchanged() {
    // The next repaint makes its list for the new view from the entities
    // as kept: a pan or a zoom reads none of them again.
    updatestatus();
    canvas_->update();
}

QImage DrawingViewQt::grabdrawing() {
    QImage image;
    grabdrawing(image);
    return image;
}

void DrawingViewQt::paintwhole(QImage& into) {
    canvas_->picture.forget();
    grabdrawing(into);
}

std::size_t DrawingViewQt::paintedpixels() const { return canvas_->picture.work().pixels; }

std::size_t DrawingViewQt::painteditems() const { return canvas_->picture.work().items; }

void DrawingViewQt::grabdrawing(QImage& into) {
    // In the screen's pixels, as the window shows it.
    const double dpr = canvas_->devicePixelRatioF();
    const QSize size(static_cast<int>(std::lround(canvas_->width() * dpr)),
                     static_cast<int>(std::lround(canvas_->height() * dpr)));
    if (into.size() != size || into.format() != QImage::Format_RGB32) into = QImage(size, QImage::Format_RGB32);
    into.setDevicePixelRatio(dpr);
    QPainter p(&into);
    canvas_->paintinto(p);
}

void DrawingViewQt::deliver(ViewInput in) {
    if (pickdepth_ == 0) return;  // no pick asks: clicks do nothing
    pending_.push_back(std::move(in));
    if (waiting_) waiting_->exit(0);
}

void DrawingViewQt::endwaits() {
    if (waiting_) waiting_->exit(0);
}

ViewInput DrawingViewQt::nextinput() {
    while (pending_.empty()) {
        if (!isVisible() || !document() || platform::answeringdefaults()) return {ViewInput::Kind::Esc, {}, {}, ""};
        QEventLoop loop;
        QEventLoop* outer = waiting_;
        waiting_ = &loop;
        loop.exec();
        waiting_ = outer;
        // A pick waiting under this one ends too.
        if (outer && platform::answeringdefaults()) outer->exit(0);
    }
    ViewInput in = pending_.front();
    pending_.pop_front();
    return in;
}

void DrawingViewQt::pickbegins() {
    if (pickdepth_++ == 0) {
        pending_.clear();
        QWidget* active = QApplication::activeWindow();
        returnto_ = active != this ? active : nullptr;
        // The program's other windows take no input while the user picks.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isEnabled() && w->isVisible()) {
                w->setEnabled(false);
                disabled_.push_back(w);
            }
    }
    platform::DrawingView::raise();
    canvas_->setFocus();
    updatestatus();
}

void DrawingViewQt::pickends() {
    if (--pickdepth_ == 0) {
        for (QWidget* w : disabled_) w->setEnabled(true);
        disabled_.clear();
        // The keys go back to the screen that asked for the pick.
        if (returnto_ && returnto_->isVisible()) bringforward(returnto_);
        returnto_ = nullptr;
        pending_.clear();
        command_->clear();
        prompt_->setText(QStringLiteral("Command:"));
    }
    updatestatus();
}

void DrawingViewQt::windowchanged() {
    // A pick waiting in a drawing just closed (the program ending) ends.
    if (waiting_ && !document()) waiting_->exit(0);
    if (updating_) return;
    updating_ = true;
    const bool raising = takeraise();
    setWindowTitle(toqt(title()));
    // It comes up with a drawing to show: an empty window put up as the CAD
    // side connects would only flash before the question whether to browse
    // for a release's missing drawing.
    const bool shown = visible() && !isVisible() && document();
    if (shown) {
        // Coming up (a release opening) leaves the keys where the user
        // types; a pick raises the window and takes them.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        QMainWindow::show();
        settling_.start();
    }
    if (!visible() && isVisible()) QMainWindow::hide();
    // Applied only when the window is in another state, so a window the
    // user maximised stays maximised when a pick raises it.
    if (windowstate() != stateof(windowState())) {
        switch (windowstate()) {
        case WindowState::Minimized: setWindowState(windowState() | Qt::WindowMinimized); break;
        case WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
        default: setWindowState(Qt::WindowNoState); break;
        }
    }
    int left = 0, top = 0, width = 0, height = 0;
    if (takeplacement(left, top, width, height)) {
        move(left, top);
        resize(width > 0 ? width : this->width(), height > 0 ? height : this->height());
        settling_.start();
    }
    placed_ = geometry();
    // Raised, it comes to the front with the keys; a question or screen
    // raised over it stays over it and keeps them. Just shown, it lies
    // under them too (a bare X server stacks it on top).
    if (visible() && raising)
        bringforward(this);
    else if (shown)
        raiseover(this);
    updating_ = false;
    // Shown, hidden or placed, the drawing is the same.
    showedits();
}

void DrawingViewQt::documentchanged() {
    // A release opened, or opened again: what the last drawing said and
    // where the cursor stood over it are not this one's.
    canvas_->hover = false;
    coords_->clear();
    prompt_->setText(QStringLiteral("Command:"));
}

void DrawingViewQt::promptchanged() {
    QString text = toqt(promptline());
    if (canvas_->zoombox) text = QStringLiteral("Drag a box to zoom to.");
    prompt_->setText(text);
    updatestatus();
}

void DrawingViewQt::updatestatus() {
    if (!modes_) return;
    platform::Document* doc = document();
    int lunits = 2;
    QString snap = QStringLiteral("SNAP off"), ortho = QStringLiteral("ORTHO off");
    if (doc) {
        lunits = static_cast<int>(doc->GetVariable("LUNITS"));
        int mode = static_cast<int>(doc->GetVariable("OSMODE"));
        if (mode != 0 && !(mode & 16384)) snap = QStringLiteral("SNAP on");
        if (doc->GetVariable("ORTHOMODE") != 0) ortho = QStringLiteral("ORTHO on");
        for (auto& [bit, action] : snapactions_) {
            QSignalBlocker block(action);
            action->setChecked((mode & bit) != 0);
        }
    }
    modes_->setText(snap + QStringLiteral("  ") + ortho);
    const QString shown = toqt(title());
    if (windowTitle() != shown) setWindowTitle(shown);
    if (canvas_ && canvas_->hover) {
        Point3 p = canvas_->hoverpoint;
        coords_->setText(toqt(platform::formatcoordinate(p.x, lunits) + ", " +
                              platform::formatcoordinate(p.y, lunits)));
    }
}

void DrawingViewQt::setsnapbits() {
    platform::Document* doc = document();
    if (!doc) return;
    int mode = static_cast<int>(doc->GetVariable("OSMODE")) & 16384;
    for (auto& [bit, action] : snapactions_)
        if (action->isChecked()) mode |= bit;
    doc->SetVariable("OSMODE", mode);
    updatestatus();
}

void DrawingViewQt::commandentered() {
    std::string text = fromqt(command_->text());
    command_->clear();
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    if (pickdepth_ == 0) {
        if (!blank) runcommand(text);
        return;
    }
    if (blank) deliver({ViewInput::Kind::Enter, {}, {}, ""});
    else deliver({ViewInput::Kind::Text, {}, {}, text});
}

void DrawingViewQt::runcommand(const std::string& command) {
    if (pickdepth_ > 0) {
        QApplication::beep();
        return;
    }
    bool ok = true;
    try {
        ok = tools_->run(command);
    } catch (const std::exception& e) {
        Prompt(e.what());
        ok = false;
    }
    if (ok) Prompt("Command:");
    refresh();
}

void DrawingViewQt::savedrawing() {
    platform::Document* doc = document();
    if (!doc || doc->path.empty() || pickdepth_ > 0) return;
    try {
        doc->save();
        Prompt("Drawing saved.");
    } catch (const platform::Error& e) {
        platform::msgbox(std::string("The drawing could not be saved:\r\n") + e.what(), platform::vbExclamation,
                         caption());
    }
}

void DrawingViewQt::insertdrawing() {
    if (!document() || pickdepth_ > 0) return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Insert Drawing"), QString(),
                                                      QStringLiteral("Drawings (*.dxf *.DXF)"));
    if (file.isEmpty()) return;
    runcommand("INSERT " + fromqt(file));
}

void DrawingViewQt::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F3: togglesnaps(); return;
    case Qt::Key_F8: toggleortho(); return;
    case Qt::Key_Escape:
        canvas_->zoombox = false;
        deliver({ViewInput::Kind::Esc, {}, {}, ""});
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: commandentered(); return;
    default: break;
    }
    // Typing anywhere in the window goes to the command line.
    if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        command_->setFocus();
        command_->insert(event->text());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool DrawingViewQt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == command_ && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : {undo_, redo_})
            if (action && action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
                // Not the line's: the key goes on to the window's shortcut.
                event->ignore();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DrawingViewQt::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    usergeometry();
}

void DrawingViewQt::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    usergeometry();
}

void DrawingViewQt::usergeometry() {
    // Only what the user does, not the program's own placing.
    if (updating_ || !isVisible() || windowState() != Qt::WindowNoState || placed_.isNull()) return;
    if (geometry() == placed_) return;
    // The window manager places a window it maps and answers a place asked
    // for a moment later: that is where the program put it, not the user.
    if (settling_.isValid() && settling_.elapsed() < settlems) {
        placed_ = geometry();
        return;
    }
    noteusergeometry();
}

void DrawingViewQt::changeEvent(QEvent* event) {
    // The user maximised, minimised or restored the window.
    if (event->type() == QEvent::WindowStateChange && !updating_) notewindowstate(stateof(windowState()));
    QMainWindow::changeEvent(event);
}

void DrawingViewQt::closeEvent(QCloseEvent* event) {
    // Hiding keeps the documents open; a pick running ends as on Esc.
    event->ignore();
    platform::DrawingView::hide();
    deliver({ViewInput::Kind::Esc, {}, {}, ""});
}

}  // namespace gui
