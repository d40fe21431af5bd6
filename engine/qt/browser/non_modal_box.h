// The one way the engine sets up a box of its own (a page's question, a
// permission, sign-in or protocol question, a save or print dialog, a
// download's error): beside its browser's window, never modal.

#ifndef ENGINE_QT_BROWSER_NON_MODAL_BOX_H_
#define ENGINE_QT_BROWSER_NON_MODAL_BOX_H_

class QWidget;

namespace cef_engine {

// Who deletes a box once it is closed.
enum class BoxLife {
  kDeletedOnClose,  // The box itself (Qt::WA_DeleteOnClose).
  kOwnedByCaller,   // Its owner, or its parent window with it.
};

// Makes `box` non-modal: every window goes on working while it is up, and
// the window manager's close of the page's window still reaches that
// window (Qt drops it while a window-modal box is up). A box with a parent
// stays transient for it, so the window manager keeps it above, and goes
// with it.
void MakeNonModal(QWidget* box, BoxLife life);

// Shows `box` in front of the other windows, with the input focus.
void ShowInFront(QWidget* box);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_NON_MODAL_BOX_H_
