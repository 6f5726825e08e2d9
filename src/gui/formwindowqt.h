#pragma once
// A form shown as a real top-level window: one Qt widget per control at
// the control's place (15 twips a pixel), following the model through its
// observer, and handing the user's input back to the model as the same
// events (clicks, keys, focus, typing, closing, moving, activation). The
// form's and picture boxes' drawing commands are painted beneath the
// controls.
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <map>
#include <optional>

#include "platform/forms/forms.h"

class QPainter;

namespace gui {

// Paints drawing commands (twips) with their top-left at the painter's origin.
void paintdrawing(QPainter& painter, const std::vector<platform::DrawCommand>& commands);

class FormWindowQt : public QWidget, public platform::Observer {
public:
    explicit FormWindowQt(platform::Form& form);
    ~FormWindowQt() override;

    platform::Form* form() const { return form_; }
    // The widget showing a control (nullptr for a timer or an unknown one).
    QWidget* widget(const platform::Control& control) const;

    // Stops following the form and its controls (it is being unloaded).
    void detach();
    // Applies the form's place, size, border, caption and look.
    void applygeometry();

    void changed(platform::Element& element, platform::Aspect aspect) override;
    void destroyed(platform::Element& element) override;

    // A control's widget is going away.
    void forget(const platform::Control& control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void createcontrols();
    void applylook();
    void applyflags();
    void applytaborder();
    // The window's frame position and client size, in pixels.
    QRect placed() const;
    // The window system moved or sized the window.
    void geometrychanged();
    // Hands the window's place and size to the form as the user's.
    void report(const QRect& now);
    // No word came of the window taking the place asked for.
    void settled();

    // The control that took the keys as the window went out of front;
    // when the window system hands them back to a control that takes none,
    // they go to it again.
    void keepkeys();
    void givekeysback();

    platform::Form* form_;
    QPointer<QWidget> keys_;
    std::map<const platform::Control*, QWidget*> widgets_;
    bool syncing_ = false;
    // A window manager answers each place asked for in turn, so word of an
    // older place can come after a newer one was asked for: until the
    // newest is taken (or settle_ runs out) what comes is not the user's.
    QRect requested_;
    bool awaiting_ = false;
    bool asked_again_ = false;
    QTimer settle_;
    // The form is being told of the user's move or resize.
    bool reporting_ = false;
    // The window flags last asked for.
    std::optional<Qt::WindowFlags> askedflags_;
};

}  // namespace gui
