// The Save As dialog of a download (save_as_dialog.h).

#include "engine/qt/handlers/save_as_dialog.h"

namespace cef_engine {

SaveAsDialog::SaveAsDialog(QWidget* window, const QString& proposed)
    : QFileDialog(window, QString(), proposed) {
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  selectFile(proposed);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::NonModal);
}

void SaveAsDialog::Open() {
  show();
  raise();
  activateWindow();
}

}  // namespace cef_engine
