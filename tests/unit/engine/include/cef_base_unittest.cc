/*
 * Exercises the reference count behind CefBaseRefCounted by hand, without a smart pointer in the
 * first two tests. A new object starts at zero, so its creator has to take the first reference;
 * Release returns true when it has destroyed the object, which the `deleted` flag confirms.
 */
#include "include/cef_base.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/unit/engine/include/counted.h"

namespace {

using counted::Counted;
using counted::InterfaceA;
using counted::InterfaceB;

TEST(CefBaseTest, CountStartsAtZeroAndDeletesAtZero) {
  bool deleted = false;
  Counted* object = new Counted(&deleted);
  EXPECT_FALSE(object->HasOneRef());
  EXPECT_FALSE(object->HasAtLeastOneRef());

  object->AddRef();
  EXPECT_TRUE(object->HasOneRef());
  EXPECT_TRUE(object->HasAtLeastOneRef());

  object->AddRef();
  EXPECT_FALSE(object->HasOneRef());
  EXPECT_TRUE(object->HasAtLeastOneRef());

  EXPECT_FALSE(object->Release());
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(object->HasOneRef());

  EXPECT_TRUE(object->Release());
  // The flag lives outside the object, so it can be read after the deletion.
  EXPECT_TRUE(deleted);
}

TEST(CefBaseTest, InterfacesShareOneCount) {
  bool deleted = false;
  Counted* object = new Counted(&deleted);
  // Both interfaces inherit the base virtually, so a reference taken through one shows in the
  // other.
  InterfaceA* a = object;
  InterfaceB* b = object;

  a->AddRef();
  EXPECT_TRUE(b->HasOneRef());
  b->AddRef();
  EXPECT_FALSE(a->HasOneRef());
  EXPECT_FALSE(a->Release());
  EXPECT_TRUE(b->Release());
  EXPECT_TRUE(deleted);
}

TEST(CefBaseTest, CountIsAtomic) {
  bool deleted = false;
  CefRefPtr<Counted> object = new Counted(&deleted);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread pairs its calls while `object` holds a reference, so the count stays above zero;
    // a lost update would leave it off one at the end.
    threads.emplace_back([&object] {
      for (int i = 0; i < 100000; ++i) {
        object->AddRef();
        object->Release();
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_TRUE(object->HasOneRef());
  EXPECT_FALSE(deleted);
  object = nullptr;
  EXPECT_TRUE(deleted);
}

}  // namespace
