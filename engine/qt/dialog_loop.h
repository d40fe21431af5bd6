// Waiting on a page's question without making it modal: the loop that lets
// Qt's synchronous page callbacks (JavaScript dialogs, sign-in) ask the user
// while every other window goes on working and can be closed.

#ifndef ENGINE_QT_DIALOG_LOOP_H_
#define ENGINE_QT_DIALOG_LOOP_H_

class QDialog;

namespace cef_engine {

// Shows `dialog` as a non-modal window (transient for its parent window, so
// the window manager keeps it above the page) and runs an event loop of its
// own until the dialog is answered, closed, or deleted with its parent.
// Returns QDialog::Accepted only for an accepted dialog.
//
// Limit: Qt's callbacks are synchronous, so these loops nest. While a
// second window's question is open inside the first one's loop, an answer
// to the first question takes effect (its page goes on) only once the
// second question is answered too; both windows stay usable meanwhile.
int RunDialogLoop(QDialog* dialog);

}  // namespace cef_engine

#endif  // ENGINE_QT_DIALOG_LOOP_H_
