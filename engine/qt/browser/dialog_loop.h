// Waiting on a page's question without making it modal: the loop that lets
// Qt's synchronous page callbacks (JavaScript dialogs) ask the user
// while every other window goes on working and can be closed.

#ifndef ENGINE_QT_BROWSER_DIALOG_LOOP_H_
#define ENGINE_QT_BROWSER_DIALOG_LOOP_H_

class QDialog;

namespace cef_engine {

// Shows `dialog` as a non-modal window (transient for its parent window, so
// the window manager keeps it above the page) and runs an event loop of its
// own until the dialog is answered, closed, or deleted with its parent.
// Returns QDialog::Accepted only for an accepted dialog.
//
// Limits (Qt 6.4): the callbacks that need these loops are synchronous and
// run inside one of Chromium's own UI-thread tasks, and Chromium runs no
// further task of its own in a nested loop. So while any such question is
// up, Qt's side of every window works (painting of Qt widgets, window
// manager closes, other dialogs), but Chromium's work for the other
// windows waits: their loads, titles, DevTools and closes complete once
// the question is answered; nothing is lost. The loops also nest: an
// answer to an outer question takes effect once the inner ones are
// answered. A popup that can reach its opener shares the opener's
// renderer, so a box in either stops script in both, as in Chromium.
int RunDialogLoop(QDialog* dialog);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_DIALOG_LOOP_H_
