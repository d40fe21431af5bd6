/*
 * Feeds argument vectors to DisableBlinkFeature and DisableChromiumFeature, which edit them in
 * place, and compares the whole vector afterwards, so the order and the unrelated arguments count
 * too. One table serves both functions: the second test rewrites the switch names in each row, so
 * a row added for one covers the other. Separate checks pin down that the two switch families
 * don't mix, and what null or empty input does.
 */
#include "engine/common/blink_features.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cef_engine {
namespace {

struct DisableCase {
  const char* name;
  std::vector<std::string> given;
  // The merged disable list is expected last, even where the user's own stood first.
  std::vector<std::string> expected;
};

// In the row with repeated lists, A and then B,A are gathered as A,B, the second A is dropped, Pip
// is added, and the one list lands behind --x.
const DisableCase kDisableCases[] = {
    {"nothing given",
     {"reelhaven", "--webEngineArgs"},
     {"reelhaven", "--webEngineArgs", "--disable-blink-features=Pip"}},
    {"the user's list kept, feature added",
     {"--disable-blink-features=A,B", "--lang=de"},
     {"--lang=de", "--disable-blink-features=A,B,Pip"}},
    {"repeated lists folded into one, in order, without doubles",
     {"--disable-blink-features=A", "--x", "--disable-blink-features=B,A"},
     {"--x", "--disable-blink-features=A,B,Pip"}},
    {"already disabled by the user",
     {"--disable-blink-features=Pip"},
     {"--disable-blink-features=Pip"}},
    {"empty items dropped",
     {"--disable-blink-features=,A,,"},
     {"--disable-blink-features=A,Pip"}},
    {"other features switched on stay so",
     {"--enable-blink-features=A"},
     {"--enable-blink-features=A", "--disable-blink-features=Pip"}},
    {"the feature switched on by name stays on",
     {"--enable-blink-features=A,Pip"},
     {"--enable-blink-features=A,Pip"}},
    {"switched on by name, the user's own list still folded",
     {"--disable-blink-features=B", "--enable-blink-features=Pip",
      "--disable-blink-features=C"},
     {"--enable-blink-features=Pip", "--disable-blink-features=B,C"}},
    {"only the last enable list counts, as in Chromium",
     {"--enable-blink-features=Pip", "--enable-blink-features=A"},
     {"--enable-blink-features=Pip", "--enable-blink-features=A",
      "--disable-blink-features=Pip"}},
    {"a feature name is matched whole",
     {"--enable-blink-features=PipX"},
     {"--enable-blink-features=PipX", "--disable-blink-features=Pip"}},
};

TEST(BlinkFeaturesTest, DisableBlinkFeature) {
  for (const DisableCase& c : kDisableCases) {
    std::vector<std::string> arguments = c.given;
    DisableBlinkFeature("Pip", &arguments);
    EXPECT_EQ(arguments, c.expected) << c.name;
  }
}

// Chromium's own lists follow the same rules: each row again, with
// "--*-features" in place of "--*-blink-features".
TEST(BlinkFeaturesTest, DisableChromiumFeature) {
  // Takes its vector by value, so the shared table keeps its Blink spelling.
  const auto chromium = [](std::vector<std::string> arguments) {
    for (std::string& arg : arguments) {
      // In "--disable-blink-features=A" the match is at 9; erasing the six characters of "-blink"
      // leaves "--disable-features=A".
      const size_t at = arg.find("-blink-features=");
      if (at != std::string::npos)
        arg.erase(at, sizeof("-blink") - 1);
    }
    return arguments;
  };
  for (const DisableCase& c : kDisableCases) {
    std::vector<std::string> arguments = chromium(c.given);
    DisableChromiumFeature("Pip", &arguments);
    EXPECT_EQ(arguments, chromium(c.expected)) << c.name;
  }
  // Blink's lists are not Chromium's.
  std::vector<std::string> arguments = {"--disable-blink-features=A"};
  // The Blink list must neither absorb Pip nor be folded away; a list of its own is appended.
  DisableChromiumFeature("Pip", &arguments);
  EXPECT_EQ(arguments, (std::vector<std::string>{"--disable-blink-features=A",
                                                 "--disable-features=Pip"}));
}

TEST(BlinkFeaturesTest, NullOrEmptyIsANoOp) {
  DisableBlinkFeature("Pip", nullptr);
  std::vector<std::string> arguments = {"--disable-blink-features=A"};
  // An empty name must not even append an empty list.
  DisableBlinkFeature("", &arguments);
  EXPECT_EQ(arguments, std::vector<std::string>{"--disable-blink-features=A"});
}

}  // namespace
}  // namespace cef_engine
