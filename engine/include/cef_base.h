// Reference counting shared by every object of the engine's API.

#ifndef ENGINE_INCLUDE_CEF_BASE_H_
#define ENGINE_INCLUDE_CEF_BASE_H_

#include <atomic>
#include <cstdint>

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_types_wrappers.h"

// Every interface that crosses the engine boundary derives virtually from
// this class, so an object implementing several interfaces has one count.
class CefBaseRefCounted {
 public:
  virtual void AddRef() const = 0;
  // Takes one reference away; deletes the object at zero and answers true.
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;
  virtual bool HasAtLeastOneRef() const = 0;

 protected:
  virtual ~CefBaseRefCounted() = default;
};

// The one 32-bit count behind IMPLEMENT_REFCOUNTING. Starts at 0 and changes
// only by atomic increment and decrement.
class CefRefCount {
 public:
  CefRefCount() = default;
  CefRefCount(const CefRefCount&) = delete;
  CefRefCount& operator=(const CefRefCount&) = delete;

  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // True when this released the last reference.
  bool Release() const {
    return count_.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }
  bool HasAtLeastOneRef() const {
    return count_.load(std::memory_order_acquire) != 0;
  }

 private:
  mutable std::atomic<int32_t> count_{0};
};

// Gives a class the standard counting bodies over one CefRefCount.
#define IMPLEMENT_REFCOUNTING(ClassName)          \
 public:                                          \
  void AddRef() const override {                  \
    ref_count_.AddRef();                          \
  }                                               \
  bool Release() const override {                 \
    if (ref_count_.Release()) {                   \
      delete static_cast<const ClassName*>(this); \
      return true;                                \
    }                                             \
    return false;                                 \
  }                                               \
  bool HasOneRef() const override {               \
    return ref_count_.HasOneRef();                \
  }                                               \
  bool HasAtLeastOneRef() const override {        \
    return ref_count_.HasAtLeastOneRef();         \
  }                                               \
                                                  \
 private:                                         \
  CefRefCount ref_count_

#define DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;      \
  TypeName& operator=(const TypeName&) = delete

#endif  // ENGINE_INCLUDE_CEF_BASE_H_
