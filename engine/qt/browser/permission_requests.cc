// The release-independent part of the permission requests
// (permission_requests.h): the request value, the answers, and the
// withdrawal read from the page's loads.

#include "engine/qt/browser/permission_requests.h"

#include <utility>

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

namespace cef_engine {

PermissionRequest::PermissionRequest(const QUrl& origin,
                                     PermissionKind kind,
                                     std::function<void(bool)> answer)
    : origin_(origin),
      kind_(kind),
      answer_(std::make_shared<const std::function<void(bool)>>(
          std::move(answer))) {}

void PermissionRequest::Answer(bool granted) const {
  if (*answer_)
    (*answer_)(granted);
}

PermissionRequests::PermissionRequests(PageQt* page, QObject* parent)
    : QObject(parent), page_(page) {
  ListenToRelease(page);
  page->AddObserver(this);
}

PermissionRequests::~PermissionRequests() {
  if (page_)
    page_->RemoveObserver(this);
}

void PermissionRequests::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  const auto status = info.status();
  if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
    loading_ = true;
    committed_ = false;
    load_serial_ = next_serial_;
    return;
  }
  if (loading_ && !committed_ &&
      (status == QWebEngineLoadingInfo::LoadSucceededStatus ||
       status == QWebEngineLoadingInfo::LoadFailedStatus))
    WithdrawBefore(load_serial_);
  loading_ = false;
}

void PermissionRequests::OnAddressChanged(const QUrl&) {
  if (!loading_ || committed_)
    return;
  committed_ = true;
  WithdrawBefore(next_serial_);
}

void PermissionRequests::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  WithdrawBefore(next_serial_);
}

void PermissionRequests::Arrived(const QUrl& origin,
                                 PermissionKind kind,
                                 std::function<void(bool)> settle) {
  waiting_.append({origin, kind, settle, next_serial_++});
  Ask(waiting_.last());
}

void PermissionRequests::Ask(const Waiting& waiting) {
  const QUrl origin = waiting.origin;
  const PermissionKind kind = waiting.kind;
  const std::function<void(bool)> settle = waiting.settle;
  QPointer<PermissionRequests> self(this);
  emit requested(PermissionRequest(
      origin, kind, [self, origin, kind, settle](bool granted) {
        if (self)
          self->Settle(origin, kind, granted);
        else
          settle(granted);  // The page is going; Qt decides what it means.
      }));
}

void PermissionRequests::Settle(const QUrl& origin,
                                PermissionKind kind,
                                bool granted) {
  // Taken out first: an answer may make the page ask again at once.
  QList<Waiting> settled;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->origin == origin && it->kind == kind) {
      settled.append(std::move(*it));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Waiting& request : settled)
    request.settle(granted);
}

void PermissionRequests::Withdraw(const QUrl& origin, PermissionKind kind) {
  bool found = false;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->origin == origin && it->kind == kind) {
      found = true;
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  if (found)
    emit canceled(origin, kind);
}

void PermissionRequests::WithdrawBefore(quint64 serial) {
  QList<Waiting> gone;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->serial < serial) {
      gone.append(std::move(*it));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Waiting& request : gone)
    emit canceled(request.origin, request.kind);
  // A request of the same origin and kind that came later (from the new
  // document) has lost its box with them: it is asked anew.
  // (Each is looked up afresh: an answer given at once changes the list.)
  for (const Waiting& request : gone) {
    for (const Waiting& later : std::as_const(waiting_)) {
      if (later.origin == request.origin && later.kind == request.kind) {
        const Waiting again = later;
        Ask(again);
        break;
      }
    }
  }
}

}  // namespace cef_engine
