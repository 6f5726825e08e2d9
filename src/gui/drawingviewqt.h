#pragma once
// The drawing window: paints the engine's display list on a dark ground
// and hands the user's clicks, boxes, keys and typed points to the picks.
// The wheel zooms about the cursor and the middle button pans; the status
// line shows the cursor in the drawing's units and the snap and ortho
// states. Ctrl+Z and Ctrl+Y undo and redo the drawing wherever the keys
// are in the window, the command line too. Closing the window hides it;
// the documents stay open.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing/view/drawingtools.h"
#include "platform/drawing/view/drawingview.h"

class QAction;
class QEventLoop;
class QLabel;
class QLineEdit;

namespace gui {

class DrawingCanvas;

class DrawingViewQt : public QMainWindow, public platform::DrawingView {
    Q_OBJECT
public:
    DrawingViewQt();
    ~DrawingViewQt() override;

    void refresh() override;
    void showedits() override;
    // Paints the view as it stands into an image of the canvas's size.
    QImage grabdrawing();
    // The same into an image kept by the caller, made again only when the
    // canvas's size changed (as the window's own, kept from paint to paint).
    void grabdrawing(QImage& into);
    // The same with the picture the window keeps painted whole again, as a
    // change of the drawing paints it.
    void paintwhole(QImage& into);
    // Of the picture's last update: the pixels painted anew and the items
    // painted into them (a pan paints the strip it uncovers).
    std::size_t paintedpixels() const;
    std::size_t painteditems() const;
    // Runs a drawing tool's command as typed on the command line; refused
    // while a pick runs.
    void runcommand(const std::string& command);
    // The program is ending for the system: a pick waiting for input
    // returns (as Esc).
    void endwaits();

protected:
    platform::ViewInput nextinput() override;
    void pickbegins() override;
    void pickends() override;
    void windowchanged() override;
    void viewchanged() override;
    void promptchanged() override;
    void documentchanged() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DrawingCanvas;
    void deliver(platform::ViewInput in);
    void updatestatus();
    void commandentered();
    void setsnapbits();
    void savedrawing();
    void usergeometry();
    void insertdrawing();

    DrawingCanvas* canvas_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* command_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QLabel* coords_ = nullptr;
    QLabel* modes_ = nullptr;
    std::vector<std::pair<int, QAction*>> snapactions_;
    std::deque<platform::ViewInput> pending_;
    QEventLoop* waiting_ = nullptr;
    int pickdepth_ = 0;
    std::vector<QWidget*> disabled_;
    QPointer<QWidget> returnto_;  // the window active when the pick began
    bool updating_ = false;
    uint64_t paintededits_ = 0;  // the edit number the canvas last showed
    QRect placed_;  // the geometry the program last gave the window
    // Since the window was shown or placed; the window manager's answer
    // comes within settlems.
    QElapsedTimer settling_;
    static constexpr qint64 settlems = 3000;
    std::unique_ptr<platform::DrawingTools> tools_;
};

}  // namespace gui
