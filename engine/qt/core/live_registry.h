// The engine's own references to the objects it keeps alive on the
// caller's behalf (browsers until they are destroyed, windows until they
// close): one registry per kind, held by the process context.

#ifndef ENGINE_QT_CORE_LIVE_REGISTRY_H_
#define ENGINE_QT_CORE_LIVE_REGISTRY_H_

#include <vector>

#include "engine/qt/core/live_object.h"
#include "include/cef_base.h"

namespace cef_engine {

// UI thread only.
class LiveRegistry {
 public:
  void Add(CefRefPtr<LiveObject> object);
  // No-op for an object not held.
  void Remove(LiveObject* object);
  // Empties the registry, each object told first (ReleaseForShutdown).
  void ReleaseAllForShutdown();

 private:
  std::vector<CefRefPtr<LiveObject>> objects_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_LIVE_REGISTRY_H_
