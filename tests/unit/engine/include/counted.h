// The object the tests of CEF's reference counting count: counted through
// two interfaces, as the application's own classes are, and telling when
// it is destroyed.

#ifndef TESTS_UNIT_ENGINE_INCLUDE_COUNTED_H_
#define TESTS_UNIT_ENGINE_INCLUDE_COUNTED_H_

#include "include/cef_base.h"

namespace counted {

class InterfaceA : public virtual CefBaseRefCounted {};
class InterfaceB : public virtual CefBaseRefCounted {};

// Sets `*deleted` when it is destroyed.
class Counted : public InterfaceA, public InterfaceB {
 public:
  explicit Counted(bool* deleted) : deleted_(deleted) {}
  ~Counted() override { *deleted_ = true; }

 private:
  // Weak: outlives the object in every test.
  bool* const deleted_;

  IMPLEMENT_REFCOUNTING(Counted);
};

}  // namespace counted

#endif  // TESTS_UNIT_ENGINE_INCLUDE_COUNTED_H_
