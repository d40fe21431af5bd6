// The profile every browser shares (profile_qt.h).

#include "engine/qt/process/profile_qt.h"

#include <QWebEngineProfile>

namespace cef_engine {

ProfileQt::ProfileQt(QWebEngineProfile* profile) : profile_(profile) {}

ProfileQt::~ProfileQt() {
  // The services go first, with Qt's profile, as its children.
  downloads_ = nullptr;
  notifications_ = nullptr;
  delete profile_;
  for (const auto& task : TakeEndTasks())
    task();
}

}  // namespace cef_engine
