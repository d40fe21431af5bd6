// window.print(): the system print dialog, then the page printed to the
// printer or PDF file chosen there. A print asked for by a sub-frame prints
// the page too: Qt prints only a whole page to a printer (a frame of its
// own only to PDF, from 6.8 on). From Qt 6.8 on a sub-frame's print comes
// through its own signal (printRequestedByFrame); CMake builds one of
// print_request_qt64.cc and print_request_qt68.cc, which connects it.

#ifndef ENGINE_QT_WINDOW_PRINT_REQUEST_QT_H_
#define ENGINE_QT_WINDOW_PRINT_REQUEST_QT_H_

#include <memory>

#include <QObject>
#include <QPointer>

#include "engine/qt/browser/page_room.h"

class QPrintDialog;
class QPrinter;
class QWebEnginePage;
class QWebEngineView;

namespace cef_engine {

// A room of the page (page_room.h). One print at a time per page: a
// request while the dialog is up raises it, one while a print is running
// is ignored. The dialog is not modal, so the page's window can still be
// closed; the dialog and any print under way then go with it. The dialog also
// goes when the page's renderer ends.
class PrintRequestQt : public PageRoom {
  Q_OBJECT

 public:
  explicit PrintRequestQt(CefBrowserImpl* browser);
  ~PrintRequestQt() override;

  // What window.print() does, for the user's Ctrl+P.
  void Print() { OnPrintRequested(); }

 private:
  // PageObserver methods:
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;

  // Defined per release: connects the page's print requests from its
  // sub-frames to OnPrintRequested where Qt sends them apart.
  void ListenToFramePrints();

  void OnPrintRequested();
  void OnDialogAccepted();
  void OnPrintFinished();

  // Owned by the page's window; null while no dialog is up.
  QPointer<QPrintDialog> dialog_;
  // The view printing, while a print runs.
  QPointer<QWebEngineView> printing_view_;
  // The printer the dialog sets up and the print draws on; it must outlive
  // the print, which runs after print() returns, on a thread of Qt's.
  std::unique_ptr<QPrinter> printer_;
  // From print() until printFinished, even when the view has gone first.
  bool printing_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_PRINT_REQUEST_QT_H_
