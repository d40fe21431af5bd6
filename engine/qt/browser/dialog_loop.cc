// Runs one non-modal page question in a nested event loop.

#include "engine/qt/browser/dialog_loop.h"

#include <QDialog>
#include <QEventLoop>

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
  // Window-modal would make Qt drop the window manager's close of the
  // page's window while the question is up; the page itself cannot take
  // input anyway, as its renderer waits on the answer.
  dialog->setWindowModality(Qt::NonModal);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  loop.exec();
  return result;
}

}  // namespace cef_engine
