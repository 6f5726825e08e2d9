#pragma once
// Where a question or a modal screen goes: over the modal window showing,
// else over the drawing window while a pick runs in it, else over the
// screen the user last typed in, raised with it (the drawing window may
// cover much of the detailing screen), else over the drawing window or the
// active window; as that window's transient, raised, active and with the
// keys, whichever part of the program raised it.
//
// A window manager keeps a transient over the window it belongs to. A bare
// X server has none: there a window lies over another only by the order the
// windows were mapped and raised, so a window that raises itself raises the
// windows that stand over it again (raiseover).
class QDialog;
class QWidget;

namespace gui {

// The window a new question or modal screen belongs over (never window
// itself); nullptr when none of the program's windows shows.
QWidget* ownerwindow(const QWidget* window = nullptr);
// Makes a top-level window the transient of ownerwindow(); a window with a
// parent widget keeps the parent's.
void attachtoowner(QWidget* window);
// Raises a window, then the windows that stand over it: its transients and
// every modal window showing.
void raiseover(QWidget* window);
// Brings a window forward (raiseover) and gives it the keys; while a modal
// window shows, the keys go to that one instead, as the user could reach no
// other.
void bringforward(QWidget* window);
// A window that stood over others was hidden: the keys go back to the
// window that had them before it showed (else to the window it stood
// over), when no other window has taken them (a bare X server gives them
// to nobody). The drawing window gets them back only while a pick runs in
// it; otherwise they go to the screen that had them last (the grid).
void handback(QWidget* window, QWidget* before);
// Runs a dialog as a question over ownerwindow(): attached, modal for the
// whole program, brought forward, and the keys handed back when it is
// answered; returns exec's result.
int execover(QDialog& dialog);

}  // namespace gui
