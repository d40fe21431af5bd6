// Drives one page's print requests through QPrintDialog and
// QWebEngineView::print.

#include "engine/qt/window/print_request_qt.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/browser/page_qt.h"

namespace cef_engine {

PrintRequestQt::PrintRequestQt(CefBrowserImpl* browser) : PageRoom(browser) {
  connect(page(), &QWebEnginePage::printRequested, this,
          &PrintRequestQt::OnPrintRequested);
  ListenToFramePrints();
}

void PrintRequestQt::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // The dialog belongs to the document that asked: with its renderer gone
  // there is nothing left to print, and the dialog goes as cancelled.
  if (dialog_)
    dialog_->reject();
}

PrintRequestQt::~PrintRequestQt() {
  // The dialog belongs to the window; it must not reach a dead printer.
  if (dialog_) {
    dialog_->disconnect(this);
    delete dialog_;
  }
  // A print still under way draws on the printer from Qt's print thread
  // until it ends; deleting the printer under it crashes the process. It
  // is left to the end of the process instead (one printer per print cut
  // short by a close).
  if (printing_)
    (void)printer_.release();
}

void PrintRequestQt::OnPrintRequested() {
  if (dialog_) {
    dialog_->raise();
    dialog_->activateWindow();
    return;
  }
  if (printing_)
    return;
  QWebEngineView* view = QWebEngineView::forPage(page());
  if (!view)
    return;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QString title = page()->title();
  if (!title.isEmpty())
    printer_->setDocName(title);
  dialog_ = new QPrintDialog(printer_.get(), view->window());
  MakeNonModal(dialog_, BoxLife::kDeletedOnClose);
  connect(dialog_, &QDialog::accepted, this, &PrintRequestQt::OnDialogAccepted);
  connect(dialog_, &QDialog::rejected, this, [this] {
    if (!printing_)
      printer_.reset();
  });
  ShowInFront(dialog_);
}

void PrintRequestQt::OnDialogAccepted() {
  QWebEngineView* view = QWebEngineView::forPage(page());
  if (!view || !printer_)
    return;
  printing_view_ = view;
  printing_ = true;
  connect(view, &QWebEngineView::printFinished, this,
          &PrintRequestQt::OnPrintFinished, Qt::UniqueConnection);
  view->print(printer_.get());
}

void PrintRequestQt::OnPrintFinished() {
  if (printing_view_)
    disconnect(printing_view_, nullptr, this, nullptr);
  printing_view_ = nullptr;
  printing_ = false;
  printer_.reset();
}

}  // namespace cef_engine
