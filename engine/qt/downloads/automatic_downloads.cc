// Downloads a page starts without the user's click (automatic_downloads.h).

#include "engine/qt/downloads/automatic_downloads.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/browser/user_activation.h"
#include "engine/qt/core/origin_text.h"
#include "engine/qt/downloads/download_item_qt.h"

namespace cef_engine {

AutomaticDownloads::AutomaticDownloads(QObject* parent) : QObject(parent) {}

AutomaticDownloads::~AutomaticDownloads() = default;

QString AutomaticDownloads::CaptionFor(const QString& origin) {
  return tr("%1 wants to download several files")
      .arg(origin.isEmpty() ? tr("A page of unknown origin") : origin);
}

DownloadGate::Verdict AutomaticDownloads::Judge(CefBrowserImpl* browser,
                                                const QUrl& url,
                                                QString* asker) {
  PageQt* page = browser ? browser->page() : nullptr;
  if (!page)
    return Verdict::kRefuse;
  const QString shown = HttpOriginText(page->url());
  QElapsedTimer input;
  const bool clicked = UserActivation::ActiveSince(browser->TopLevel(), &input);
  bool click_in_main_frame = false;
  const QString clicked_origin =
      clicked ? page->GestureOriginSince(input, &click_in_main_frame)
              : QString();

  QString who;
  if (page->MainFrameLastWentTo(url)) {
    // The main frame went there: the page asked, or a frame of another
    // site that the user clicked and that sent the main frame away.
    who = shown.isEmpty() ? WebOriginText(url) : shown;
    if (!click_in_main_frame && !clicked_origin.isEmpty())
      who = clicked_origin;
  } else {
    who = WebOriginText(url);
    if (who.isEmpty() && clicked)
      who = clicked_origin.isEmpty() ? shown : clicked_origin;
  }
  *asker = who;
  // Chromium's user activation reaches the frame clicked and the frames
  // above it: a click anywhere in the page counts for the page's own
  // origin, and for another only inside a frame of it. A window with no
  // web page of its own (one opened for a download) has its opener's.
  const bool gesture =
      clicked && (shown.isEmpty() || who == shown || who == clicked_origin);
  if (!gesture && (who.isEmpty() || (!shown.isEmpty() && who != shown)))
    return Verdict::kRefuse;

  Site& site = sites_[who];
  if (gesture && input.msecsSinceReference() != site.last_gesture) {
    site.last_gesture = input.msecsSinceReference();
    site.free_download = true;
  }
  if (site.free_download) {
    site.free_download = false;
    return Verdict::kAllow;
  }
  switch (site.answer) {
    case Answer::kAllow:
      return Verdict::kAllow;
    case Answer::kBlock:
      return Verdict::kRefuse;
    case Answer::kNone:
      break;
  }
  return Verdict::kAsk;
}

void AutomaticDownloads::Ask(const QString& asker,
                             DownloadItemQt* item,
                             QWidget* window) {
  Site& site = sites_[asker];
  site.waiting.append(item);
  if (site.box)
    return;  // One question per site: its answer takes them all.
  if (!window) {
    Answered(asker, false, false);
    return;
  }
  auto* box = new QMessageBox(window);
  MakeNonModal(box, BoxLife::kDeletedOnClose);
  box->setIcon(QMessageBox::Question);
  box->setWindowTitle(CaptionFor(asker));
  box->setText(
      tr("%1 wants to download several files, one after another, "
         "without your click.")
          .arg(asker.isEmpty() ? tr("A page of unknown origin") : asker));
  box->setInformativeText(
      tr("Allow lets this site's downloads go on to the Save As dialog until "
         "the client ends; Block refuses them without asking again."));
  QPushButton* allow = box->addButton(tr("&Allow"), QMessageBox::AcceptRole);
  QPushButton* block = box->addButton(tr("&Block"), QMessageBox::RejectRole);
  box->setDefaultButton(block);
  box->setEscapeButton(block);
  site.box = box;
  QPointer<QPushButton> allow_button(allow);
  connect(box, &QMessageBox::buttonClicked, this,
          [this, asker, allow_button](QAbstractButton* clicked) {
            Answered(asker, allow_button && clicked == allow_button, true);
          });
  // Gone with its window, unanswered.
  connect(box, &QObject::destroyed, this,
          [this, asker] { Answered(asker, false, false); });
  ShowInFront(box);
}

void AutomaticDownloads::Answered(const QString& origin,
                                  bool allowed,
                                  bool keep) {
  auto it = sites_.find(origin);
  if (it == sites_.end())
    return;
  if (keep && it->answer == Answer::kNone)
    it->answer = allowed ? Answer::kAllow : Answer::kBlock;
  if (it->box) {
    QObject::disconnect(it->box, nullptr, this, nullptr);
    it->box = nullptr;
  }
  const QList<QPointer<DownloadItemQt>> waiting = it->waiting;
  it->waiting.clear();
  for (const QPointer<DownloadItemQt>& item : waiting) {
    if (item)
      item->GateAnswered(allowed);
  }
}

}  // namespace cef_engine
