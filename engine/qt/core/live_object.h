// What the engine's live registry (live_registry.h) needs of an object it
// keeps alive on the caller's behalf.

#ifndef ENGINE_QT_CORE_LIVE_OBJECT_H_
#define ENGINE_QT_CORE_LIVE_OBJECT_H_

#include "include/cef_base.h"

namespace cef_engine {

// What the registry needs of an object it keeps.
class LiveObject : public virtual CefBaseRefCounted {
 public:
  // The process is ending and the object's widgets are already gone: drop
  // every reference it holds to the application, without callbacks.
  virtual void ReleaseForShutdown() = 0;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_LIVE_OBJECT_H_
