// The title rules of one browser (title_tracker.h).

#include "engine/qt/core/title_tracker.h"

namespace cef_engine {

bool TitleTracker::MayBeUrlText(const QString& title, const QUrl& url) {
  const QString host = url.host(QUrl::FullyDecoded);
  if (host.isEmpty() || title.contains(host, Qt::CaseInsensitive))
    return true;
  const QByteArray ace = QUrl::toAce(host);
  if (ace.isEmpty())
    return false;
  return title.contains(QString::fromLatin1(ace), Qt::CaseInsensitive) ||
         title.contains(
             QUrl::fromAce(ace, QUrl::AceProcessingOption::IgnoreIDNWhitelist),
             Qt::CaseInsensitive);
}

TitleTracker::Step TitleTracker::OnTitleChanged(const QString& reported,
                                                const QUrl& url) {
  // Counted before any return, so a deferred or directly reported title also makes an earlier read
  // stale. With read 3 on its way, the next change raises requests_ to 4, and OnDocumentTitle
  // drops the answer numbered 3.
  const int request = ++requests_;
  const bool may_be_url_text = MayBeUrlText(reported, url);
  if (loading_ && may_be_url_text) {
    // The document may still name itself; the end of the load asks.
    title_deferred_ = true;
    return Step();
  }
  if (!may_be_url_text)
    return Report(reported);
  Step step;
  step.kind = Step::Kind::kReadDocument;
  step.title = reported;
  step.request = request;
  return step;
}

void TitleTracker::OnLoadStarted() {
  loading_ = true;
}

TitleTracker::Step TitleTracker::OnLoadEnded(bool succeeded,
                                             const QString& page_title,
                                             const QUrl& url) {
  // Cleared before the OnTitleChanged call below. Were it still set, a title holding the host
  // would be deferred again instead of giving a read step.
  loading_ = false;
  const bool deferred = title_deferred_;
  title_deferred_ = false;
  // A load that succeeded is looked at even if no title change came during it; one that failed or
  // was stopped, only if a title was deferred.
  if (deferred || succeeded)
    return OnTitleChanged(page_title, url);
  return Step();
}

TitleTracker::Step TitleTracker::OnDocumentTitle(int request,
                                                 const QString* document_title,
                                                 const QString& reported) {
  if (request != requests_)
    return Step();
  return Report(document_title ? *document_title : reported);
}

TitleTracker::Step TitleTracker::Report(const QString& title) {
  // The flag tells "nothing reported yet" from an empty last title, so a first title of "" is
  // still reported.
  if (title_reported_ && title == last_title_)
    return Step();
  title_reported_ = true;
  last_title_ = title;
  Step step;
  step.kind = Step::Kind::kReport;
  step.title = title;
  return step;
}

}  // namespace cef_engine
