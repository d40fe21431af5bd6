// The profile every browser of the process shares, as Chromium's
// BrowserContext: Qt's profile and the state that lives exactly as long
// as it (the answers the user gave for the run, the downloads, the
// notification presenter). Made in one place (CefInitialize's profile
// stage, app_qt.cc) and torn down in one place (ContextQt::Shutdown).

#ifndef ENGINE_QT_PROCESS_PROFILE_QT_H_
#define ENGINE_QT_PROCESS_PROFILE_QT_H_

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "engine/qt/core/sign_in_answers.h"

class QWebEngineProfile;

namespace cef_engine {

class DesktopNotifications;
class DownloadManager;

// UI thread only. The rooms of a browser reach it through the browser
// (CefBrowserImpl::profile()); the profile's own services are made by the
// top of the engine, which knows their layers, and are children of Qt's
// profile, so that they go with it.
class ProfileQt {
 public:
  // Takes ownership of `profile`.
  explicit ProfileQt(QWebEngineProfile* profile);
  ~ProfileQt();
  ProfileQt(const ProfileQt&) = delete;
  ProfileQt& operator=(const ProfileQt&) = delete;

  QWebEngineProfile* web_profile() const { return profile_; }

  // HTTP sign-in answers, shared by every page as Chromium's own cache
  // is; for the run only.
  SignInAnswers& sign_in_answers() { return sign_in_answers_; }
  // Permission answers by origin and kind (the permission room's key),
  // for the run only.
  QHash<QString, bool>& permission_answers() { return permission_answers_; }
  // The origin and scheme pairs whose links the user let go to the
  // desktop's handler without asking again, for the run only.
  std::set<std::pair<QString, QString>>& protocol_answers() {
    return protocol_answers_;
  }

  // The profile's downloads and its notification presenter; null until
  // the profile stage has made them (the presenter stays null without a
  // session bus to show them on). Owned by Qt's profile.
  DownloadManager* downloads() const { return downloads_; }
  DesktopNotifications* notifications() const { return notifications_; }
  void set_downloads(DownloadManager* downloads) { downloads_ = downloads; }
  void set_notifications(DesktopNotifications* notifications) {
    notifications_ = notifications;
  }

  // Work for once the engine has stopped: after Qt's profile and the
  // application object have gone, and Chromium's threads with them
  // (ContextQt::Shutdown), in the order given; or, for a profile deleted
  // otherwise, once Qt's profile has gone.
  void AtEnd(std::function<void()> task) {
    end_tasks_.push_back(std::move(task));
  }
  std::vector<std::function<void()>> TakeEndTasks() {
    return std::move(end_tasks_);
  }

 private:
  QWebEngineProfile* profile_;  // Owned; deleted, children first, last.
  SignInAnswers sign_in_answers_;
  QHash<QString, bool> permission_answers_;
  std::set<std::pair<QString, QString>> protocol_answers_;
  DownloadManager* downloads_ = nullptr;           // A child of profile_.
  DesktopNotifications* notifications_ = nullptr;  // A child of profile_.
  std::vector<std::function<void()>> end_tasks_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_PROFILE_QT_H_
