// Runs one non-modal page question in a nested event loop.

#include "engine/qt/browser/dialog_loop.h"

#include <QDialog>
#include <QEventLoop>

#include "engine/qt/browser/non_modal_box.h"

namespace cef_engine {

int RunDialogLoop(QDialog* dialog) {
  QEventLoop loop;
  int result = QDialog::Rejected;
  QObject::connect(dialog, &QDialog::finished, &loop, [&](int code) {
    result = code;
    loop.quit();
  });
  // Deleted with its window (the window closed): counts as cancelled.
  QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
  // The page itself cannot take input while the question is up anyway, as
  // its renderer waits on the answer.
  MakeNonModal(dialog, BoxLife::kOwnedByCaller);
  ShowInFront(dialog);
  loop.exec();
  return result;
}

}  // namespace cef_engine
