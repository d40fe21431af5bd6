// The permission requests of one page, in the same shape on every Qt
// release the engine builds with, and their withdrawal. Qt 6.4 asks through
// the page's feature signals and answers with setFeaturePermission; from
// 6.8 on a request is a QWebEnginePermission. Neither says when a page
// stops waiting: 6.4's featurePermissionRequestCanceled was not seen to
// fire (a page that navigated away left its box up), and 6.8 made it a
// signal that "no longer functions". So the withdrawal is read from the
// page itself (permission_requests.cc). CMake builds one of
// permission_requests_qt64.cc and permission_requests_qt68.cc, by the Qt
// WebEngine found; nothing else in the engine knows which.

#ifndef ENGINE_QT_BROWSER_PERMISSION_REQUESTS_H_
#define ENGINE_QT_BROWSER_PERMISSION_REQUESTS_H_

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "engine/qt/browser/page_qt.h"

class QWebEnginePage;

namespace cef_engine {

// What a page asks for. Kinds the engine never offers are kOther.
enum class PermissionKind {
  kOther,
  kNotifications,
  kLocation,
  kMicrophone,
  kCamera,
  kCameraAndMicrophone,
};

// One request: what is asked, by which origin, and how to answer it.
// Copyable; every copy answers the same request. An answer to a request
// its page no longer waits for changes nothing.
class PermissionRequest {
 public:
  PermissionRequest(const QUrl& origin,
                    PermissionKind kind,
                    std::function<void(bool granted)> answer);

  const QUrl& origin() const { return origin_; }
  PermissionKind kind() const { return kind_; }
  void Answer(bool granted) const;

 private:
  QUrl origin_;
  PermissionKind kind_;
  std::shared_ptr<const std::function<void(bool)>> answer_;
};

// Made on the UI thread for one page, as a child of `parent` (which lives
// no longer than the page). Emits each request of the page, and the
// withdrawal of one not yet answered, by origin and kind. A request
// belongs to the document that made it: it is withdrawn once another
// document has replaced that one in the main frame, or the renderer has
// ended. (A sub-frame that leaves while asking is not seen; its answer
// then only settles the origin's question early.) One answer settles
// every request of the same origin and kind still waiting, as Qt 6.4
// itself does.
class PermissionRequests : public QObject, public PageObserver {
  Q_OBJECT

 public:
  // An observer of `page` from now on.
  PermissionRequests(PageQt* page, QObject* parent);
  ~PermissionRequests() override;

 signals:
  void requested(const cef_engine::PermissionRequest& request);
  void canceled(const QUrl& origin, cef_engine::PermissionKind kind);

 private:
  // PageObserver methods: the document that asked is replaced when a load
  // of the main frame commits: the address changes then; a load of the
  // same address (a reload) changes none, so its end tells, for what came
  // before its start (what came between may be the new document's).
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;
  void OnAddressChanged(const QUrl& url) override;
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;

  struct Waiting {
    QUrl origin;
    PermissionKind kind;
    std::function<void(bool)> settle;  // Answers it in Qt.
    quint64 serial;                    // Order of arrival.
  };

  // Defined per release: connects the page's permission signals to
  // Arrived (and to Withdraw where Qt names a withdrawal).
  void ListenToRelease(QWebEnginePage* page);

  void Arrived(const QUrl& origin,
               PermissionKind kind,
               std::function<void(bool)> settle);
  // Puts `waiting` to the room above (requested).
  void Ask(const Waiting& waiting);
  void Settle(const QUrl& origin, PermissionKind kind, bool granted);
  void Withdraw(const QUrl& origin, PermissionKind kind);
  // Withdraws the requests that arrived before `serial`.
  void WithdrawBefore(quint64 serial);

  QPointer<PageQt> page_;  // Weak: this goes with the page, or before.
  QList<Waiting> waiting_;
  quint64 next_serial_ = 0;
  // The main frame's load under way: whether it has committed (the page's
  // address changed), and the first serial that came after its start.
  bool loading_ = false;
  bool committed_ = false;
  quint64 load_serial_ = 0;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PERMISSION_REQUESTS_H_
