// The engine's references to live browsers and windows (live_registry.h).

#include "engine/qt/core/live_registry.h"

#include <algorithm>

namespace cef_engine {

void LiveRegistry::Add(CefRefPtr<LiveObject> object) {
  if (object)
    objects_.push_back(object);
}

void LiveRegistry::Remove(LiveObject* object) {
  // The caller holds its own reference: the object outlives this erase.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [object](const CefRefPtr<LiveObject>& held) {
                                  return held.get() == object;
                                }),
                 objects_.end());
}

void LiveRegistry::ReleaseAllForShutdown() {
  std::vector<CefRefPtr<LiveObject>> objects;
  objects.swap(objects_);
  for (const auto& object : objects)
    object->ReleaseForShutdown();
}

}  // namespace cef_engine
