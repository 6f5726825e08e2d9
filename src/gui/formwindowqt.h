#pragma once
// A form shown as a real top-level window: one Qt widget per control at
// the control's place (15 twips a pixel), following the model through its
// observer, and handing the user's input back to the model as the same
// events (clicks, keys, focus, typing, closing, moving, activation). The
// form's and picture boxes' drawing commands are painted beneath the
// controls.
#include <QWidget>
#include <map>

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

    platform::Form* form_;
    std::map<const platform::Control*, QWidget*> widgets_;
    bool syncing_ = false;
};

}  // namespace gui
