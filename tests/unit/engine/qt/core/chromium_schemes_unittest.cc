#include "engine/qt/core/chromium_schemes.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

// Chromium's own schemes stay with Chromium, so they never reach the
// client's OnProtocolExecution; any other goes to the desktop's handler
// only through it.
TEST(ChromiumSchemesTest, ChromiumsOwnAndTheDesktops) {
  for (const char* scheme :
       {"http", "https", "ws", "wss", "file", "javascript", "data", "blob",
        "filesystem", "about", "chrome", "chrome-error", "chrome-extension",
        "chrome-untrusted", "devtools", "view-source", "qrc"})
    EXPECT_TRUE(ChromiumLoadsScheme(QString::fromLatin1(scheme))) << scheme;
  for (const char* scheme :
       {"", "mailto", "tel", "magnet", "ftp", "zoommtg", "web+made-up", "HTTP"})
    EXPECT_FALSE(ChromiumLoadsScheme(QString::fromLatin1(scheme))) << scheme;
}

}  // namespace
}  // namespace cef_engine
