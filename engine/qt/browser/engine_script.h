// How the engine adds a script of its own to every page of a profile
// (their reports: core/engine_reports.h). UI thread.

#ifndef ENGINE_QT_BROWSER_ENGINE_SCRIPT_H_
#define ENGINE_QT_BROWSER_ENGINE_SCRIPT_H_

#include <QString>
#include <QWebEngineScript>

class QWebEngineProfile;

namespace cef_engine {

// Adds `source` to every page of `profile` under `name` ("reelhaven-..."),
// in `world`, run as each document is created unless `point` says
// otherwise, in the main frame alone or in every frame.
void AddEngineScript(QWebEngineProfile* profile,
                     const QString& name,
                     QWebEngineScript::ScriptWorldId world,
                     bool sub_frames,
                     const QString& source,
                     QWebEngineScript::InjectionPoint point =
                         QWebEngineScript::DocumentCreation);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_ENGINE_SCRIPT_H_
