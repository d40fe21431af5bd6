#include "engine/qt/core/live_registry.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

class Recorder : public LiveObject {
 public:
  Recorder(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  void ReleaseForShutdown() override { journal_->push_back(name_); }

 private:
  const std::string name_;
  std::vector<std::string>* const journal_;  // Outlives the object.
  IMPLEMENT_REFCOUNTING(Recorder);
};

// The registry holds a reference to each object until it is removed or
// the process ends; at the end each object still held is told, once, in
// the order it came, and let go.
TEST(LiveRegistryTest, HoldsUntilRemovedAndReleasesTheRestAtShutdown) {
  std::vector<std::string> journal;
  CefRefPtr<Recorder> a(new Recorder("a", &journal));
  CefRefPtr<Recorder> b(new Recorder("b", &journal));
  CefRefPtr<Recorder> c(new Recorder("c", &journal));
  LiveRegistry registry;
  registry.Add(a);
  registry.Add(b);
  registry.Add(c);
  registry.Add(nullptr);
  EXPECT_FALSE(a->HasOneRef());

  registry.Remove(b.get());
  registry.Remove(b.get());  // Not held any more: nothing happens.
  EXPECT_TRUE(b->HasOneRef());

  registry.ReleaseAllForShutdown();
  EXPECT_EQ((std::vector<std::string>{"a", "c"}), journal);
  EXPECT_TRUE(a->HasOneRef());
  EXPECT_TRUE(c->HasOneRef());
  registry.ReleaseAllForShutdown();
  EXPECT_EQ(2u, journal.size());
}

}  // namespace
}  // namespace cef_engine
