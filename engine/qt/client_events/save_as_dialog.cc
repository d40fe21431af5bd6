// The Save As dialog of a download (save_as_dialog.h).

#include "engine/qt/client_events/save_as_dialog.h"

#include "engine/qt/browser/non_modal_box.h"

namespace cef_engine {

SaveAsDialog::SaveAsDialog(QWidget* window, const QString& proposed)
    : QFileDialog(window, QString(), proposed) {
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  selectFile(proposed);
  MakeNonModal(this, BoxLife::kDeletedOnClose);
}

void SaveAsDialog::Open() {
  ShowInFront(this);
}

}  // namespace cef_engine
