// The engine's own page scripts (engine_script.h).

#include "engine/qt/browser/engine_script.h"

#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

namespace cef_engine {

// Builds one QWebEngineScript from the arguments and puts it into the profile's script collection,
// so its pages need no setup of their own.
void AddEngineScript(QWebEngineProfile* profile,
                     const QString& name,
                     QWebEngineScript::ScriptWorldId world,
                     bool sub_frames,
                     const QString& source,
                     QWebEngineScript::InjectionPoint point) {
  QWebEngineScript script;
  script.setName(name);
  script.setWorldId(world);
  script.setInjectionPoint(point);
  script.setRunsOnSubFrames(sub_frames);
  script.setSourceCode(source);
  // Inserted last: the collection takes a copy, so a setter called afterwards would change
  // nothing.
  profile->scripts()->insert(script);
}

}  // namespace cef_engine
