// The engine's own boxes beside their windows (non_modal_box.h).

#include "engine/qt/browser/non_modal_box.h"

#include <QWidget>

namespace cef_engine {

void MakeNonModal(QWidget* box, BoxLife life) {
  if (life == BoxLife::kDeletedOnClose)
    box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
}

void ShowInFront(QWidget* box) {
  box->show();
  box->raise();
  box->activateWindow();
}

}  // namespace cef_engine
