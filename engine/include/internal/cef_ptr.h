// Counted pointer used for every object that crosses the engine boundary.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_PTR_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_PTR_H_

#include <cstddef>
#include <utility>

// Holds one reference to a counted object (anything with AddRef/Release).
// Copying adds a reference, destruction or reassignment releases it. A
// default-constructed pointer is empty and every operation on it is safe.
template <class T>
class CefRefPtr {
 public:
  using element_type = T;

  CefRefPtr() = default;
  CefRefPtr(std::nullptr_t) {}
  CefRefPtr(T* p) : ptr_(p) {
    if (ptr_)
      ptr_->AddRef();
  }
  CefRefPtr(const CefRefPtr& r) : CefRefPtr(r.ptr_) {}
  template <class U>
  CefRefPtr(const CefRefPtr<U>& r) : CefRefPtr(r.get()) {}
  CefRefPtr(CefRefPtr&& r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
  template <class U>
  CefRefPtr(CefRefPtr<U>&& r) noexcept : ptr_(r.release_for_move()) {}

  ~CefRefPtr() {
    if (ptr_)
      ptr_->Release();
  }

  CefRefPtr& operator=(T* p) {
    // AddRef first so that self-assignment is safe.
    if (p)
      p->AddRef();
    T* old = ptr_;
    ptr_ = p;
    if (old)
      old->Release();
    return *this;
  }
  CefRefPtr& operator=(const CefRefPtr& r) { return *this = r.ptr_; }
  template <class U>
  CefRefPtr& operator=(const CefRefPtr<U>& r) {
    return *this = r.get();
  }
  CefRefPtr& operator=(CefRefPtr&& r) noexcept {
    CefRefPtr(std::move(r)).swap(*this);
    return *this;
  }
  CefRefPtr& operator=(std::nullptr_t) {
    T* old = ptr_;
    ptr_ = nullptr;
    if (old)
      old->Release();
    return *this;
  }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  // Implicit conversion kept for CEF compatibility (`if (ptr.get())`,
  // passing a CefRefPtr where a raw pointer is expected).
  operator T*() const { return ptr_; }

  void swap(CefRefPtr& r) noexcept { std::swap(ptr_, r.ptr_); }

  // Hands the reference over without releasing it; for the converting move.
  T* release_for_move() noexcept {
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }

 private:
  T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const CefRefPtr<T>& a, const CefRefPtr<U>& b) {
  return a.get() == b.get();
}
template <class T>
bool operator==(const CefRefPtr<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_PTR_H_
