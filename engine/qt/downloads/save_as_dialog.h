// The Save As dialog of a download: where the user puts the file.

#ifndef ENGINE_QT_DOWNLOADS_SAVE_AS_DIALOG_H_
#define ENGINE_QT_DOWNLOADS_SAVE_AS_DIALOG_H_

#include <QFileDialog>

namespace cef_engine {

// A dialog of the browser's window, not modal: every window goes on
// working, and a close of the window takes the dialog (and the download)
// with it. It asks about replacing an existing file itself before it
// reports the choice (fileSelected); giving up is rejected(). Deletes
// itself once closed. UI thread only.
class SaveAsDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Proposes `proposed` (a full path) in `window`, which owns the dialog.
  // The caption names `asker`, the origin the download came from ("" for
  // nobody known), as "Save As — http://host:port": the dialog can stand
  // over any page, and must not pass for that page's own.
  SaveAsDialog(QWidget* window, const QString& proposed, const QString& asker);

  // The caption for `asker`.
  static QString CaptionFor(const QString& asker);

  // Shows the dialog above its window, with the focus.
  void Open();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_SAVE_AS_DIALOG_H_
