// Blink's and Chromium's features on Chromium's command line
// (blink_features.h).

#include "engine/common/blink_features.h"

#include <algorithm>
#include <sstream>

namespace cef_engine {

namespace {

// Edits a list of Chromium switches in place so that one feature ends up off, unless the last
// enable switch names it. Both public functions pass their own pair of switch prefixes to one
// shared routine, which reads the whole list first, then decides, and only then removes the old
// disable entries and appends a merged one. The prefixes include the "=", so a switch whose name
// is merely longer does not match.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Empty items are dropped, so "A,,B," gives A and B; spaces are kept as part of an item.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    if (!item.empty())
      items.push_back(item);
  }
  return items;
}

bool Contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Switches `feature` off in the lists of the switches `enable` and
// `disable` (each written with its "=").
void DisableFeature(const std::string& enable,
                    const std::string& disable,
                    const std::string& feature,
                    std::vector<std::string>* arguments) {
  if (!arguments || feature.empty())
    return;
  std::vector<std::string> disabled;
  std::vector<std::string> enabled;
  bool any_disable = false;
  for (const std::string& arg : *arguments) {
    if (StartsWith(arg, enable))
      enabled = SplitList(arg.substr(enable.size()));
    if (!StartsWith(arg, disable))
      continue;
    any_disable = true;
    for (const std::string& item : SplitList(arg.substr(disable.size()))) {
      if (!Contains(disabled, item))
        disabled.push_back(item);
    }
  }
  // With no disable switch there is nothing to fold either, so the list stays untouched.
  if (Contains(enabled, feature) && !any_disable)
    return;
  if (!Contains(enabled, feature) && !Contains(disabled, feature))
    disabled.push_back(feature);
  // With D to switch off, "--disable-features=A,B" and "--disable-features=B,C" both go, and
  // "--disable-features=A,B,C,D" is appended below.
  arguments->erase(std::remove_if(arguments->begin(), arguments->end(),
                                  [&disable](const std::string& arg) {
                                    return StartsWith(arg, disable);
                                  }),
                   arguments->end());
  // Reached when the old disable lists named nothing and the feature is enabled.
  if (disabled.empty())
    return;
  std::string merged = disable;
  for (size_t i = 0; i < disabled.size(); ++i)
    merged += (i ? "," : "") + disabled[i];
  arguments->push_back(merged);
}

}  // namespace

void DisableBlinkFeature(const std::string& feature,
                         std::vector<std::string>* arguments) {
  DisableFeature("--enable-blink-features=", "--disable-blink-features=",
                 feature, arguments);
}

void DisableChromiumFeature(const std::string& feature,
                            std::vector<std::string>* arguments) {
  DisableFeature("--enable-features=", "--disable-features=", feature,
                 arguments);
}

}  // namespace cef_engine
