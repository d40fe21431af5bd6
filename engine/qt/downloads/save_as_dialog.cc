// The Save As dialog of a download (save_as_dialog.h).

#include "engine/qt/downloads/save_as_dialog.h"

#include "engine/qt/browser/non_modal_box.h"

namespace cef_engine {

QString SaveAsDialog::CaptionFor(const QString& asker) {
  //: The caption of a download's file dialog; %1 is the site that asked.
  return tr("Save As \u2014 %1")
      .arg(asker.isEmpty() ? tr("a page of unknown origin") : asker);
}

SaveAsDialog::SaveAsDialog(QWidget* window,
                           const QString& proposed,
                           const QString& asker)
    : QFileDialog(window, CaptionFor(asker), proposed) {
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  selectFile(proposed);
  MakeNonModal(this, BoxLife::kDeletedOnClose);
}

void SaveAsDialog::Open() {
  ShowInFront(this);
}

}  // namespace cef_engine
