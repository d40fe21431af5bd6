// Blink's runtime features and Chromium's own features on Chromium's
// command line.

#ifndef ENGINE_COMMON_BLINK_FEATURES_H_
#define ENGINE_COMMON_BLINK_FEATURES_H_

#include <string>
#include <vector>

namespace cef_engine {

// Switches Blink's runtime feature `feature` off in `arguments`, a list of
// Chromium switches written "--name=value" (other entries are left alone).
// Chromium keeps only the last of repeated switches, so every
// "--disable-blink-features" list already there is folded into one, kept
// in order, at the end. A feature named in the last
// "--enable-blink-features" (the one Chromium reads) stays on: the user
// asked for it by name.
void DisableBlinkFeature(const std::string& feature,
                         std::vector<std::string>* arguments);

// The same for Chromium's feature `feature` and its lists
// "--disable-features" and "--enable-features".
void DisableChromiumFeature(const std::string& feature,
                            std::vector<std::string>* arguments);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_BLINK_FEATURES_H_
