/*
 * Checks that CefRefPtr keeps the count in step with the pointers that hold an object: a copy adds
 * a reference, a move or swap passes it on, and assignment or destruction gives it up. The tests
 * read the count through HasOneRef and watch destruction through the flag handed to Counted.
 */
#include "include/internal/cef_ptr.h"

#include <gtest/gtest.h>

#include <utility>

#include "include/cef_base.h"
#include "tests/unit/engine/include/counted.h"

namespace {

using counted::Counted;
// A base the pointer converts to.
using Base = counted::InterfaceA;

TEST(CefRefPtrTest, EmptyPointer) {
  CefRefPtr<Counted> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(nullptr, empty.get());
  EXPECT_TRUE(empty == nullptr);
  CefRefPtr<Counted> copy = empty;
  copy = nullptr;
  EXPECT_FALSE(copy);
}

TEST(CefRefPtrTest, HoldsOneReferencePerPointer) {
  bool deleted = false;
  // The object starts at a count of zero; the conversion from the raw pointer takes the first
  // reference.
  CefRefPtr<Counted> first = new Counted(&deleted);
  EXPECT_TRUE(first->HasOneRef());
  {
    CefRefPtr<Counted> second = first;
    EXPECT_FALSE(first->HasOneRef());
    EXPECT_TRUE(first == second);
  }
  EXPECT_TRUE(first->HasOneRef());
  first = nullptr;
  EXPECT_TRUE(deleted);
}

TEST(CefRefPtrTest, MoveHandsTheReferenceOver) {
  bool deleted = false;
  CefRefPtr<Counted> first = new Counted(&deleted);
  CefRefPtr<Counted> second = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second->HasOneRef());

  // To a base pointer, by copy and by move.
  CefRefPtr<Base> base = second;
  EXPECT_FALSE(base->HasOneRef());
  CefRefPtr<Base> moved = std::move(second);
  EXPECT_FALSE(second);
  // `base` and `moved` now share the object, so the count is two until `base` is cleared.
  EXPECT_FALSE(moved->HasOneRef());
  base = nullptr;
  EXPECT_TRUE(moved->HasOneRef());

  CefRefPtr<Counted> assigned;
  CefRefPtr<Counted> source = new Counted(&deleted);
  assigned = std::move(source);
  EXPECT_FALSE(source);
  EXPECT_TRUE(assigned->HasOneRef());
}

TEST(CefRefPtrTest, AssignmentReleasesTheOldObject) {
  // A flag for each object tells the release of the old one from that of the new.
  bool old_deleted = false;
  bool new_deleted = false;
  CefRefPtr<Counted> pointer = new Counted(&old_deleted);
  pointer = new Counted(&new_deleted);
  EXPECT_TRUE(old_deleted);
  EXPECT_FALSE(new_deleted);
  EXPECT_TRUE(pointer->HasOneRef());
}

TEST(CefRefPtrTest, SelfAssignmentKeepsTheObject) {
  bool deleted = false;
  CefRefPtr<Counted> pointer = new Counted(&deleted);
  // The count is one here, so releasing the old pointer before taking the new reference would
  // destroy the object being assigned.
  pointer = pointer.get();
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(pointer->HasOneRef());

  CefRefPtr<Counted>& alias = pointer;
  pointer = alias;
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(pointer->HasOneRef());

  // Source and target are the same pointer; emptying the source after the transfer would lose the
  // object.
  pointer = std::move(alias);
  EXPECT_FALSE(deleted);
  // Stops the test here, as the next line would go through a null pointer.
  ASSERT_TRUE(pointer);
  EXPECT_TRUE(pointer->HasOneRef());
}

TEST(CefRefPtrTest, SwapExchangesWithoutCounting) {
  bool a_deleted = false;
  bool b_deleted = false;
  // Kept raw to show that the object itself changed hands.
  Counted* a_raw = new Counted(&a_deleted);
  CefRefPtr<Counted> a = a_raw;
  CefRefPtr<Counted> b = new Counted(&b_deleted);
  a.swap(b);
  EXPECT_EQ(a_raw, b.get());
  EXPECT_TRUE(a->HasOneRef());
  EXPECT_TRUE(b->HasOneRef());
}

}  // namespace
