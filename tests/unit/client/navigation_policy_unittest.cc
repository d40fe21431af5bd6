#include "client/navigation_policy.h"

#include <string>

#include "gtest/gtest.h"

namespace {

using Verdict = NavigationPolicy::Verdict;

// The service, a build-time extra site and the site of --url.
NavigationPolicy ServicePolicy() {
  NavigationPolicy policy;
  EXPECT_TRUE(policy.AddTrustedSite("http://service.test:8080/?cefapp=true"));
  policy.AddTrustedSites("pay.example, 10.0.0.7 ;localhost");
  EXPECT_TRUE(policy.AddTrustedSite("user.example:9000"));
  return policy;
}

struct TrustCase {
  const char* name;
  const char* url;
  bool trusted;
};

constexpr TrustCase kTrustCases[] = {
    {"service", "http://service.test/", true},
    {"service over https, other port", "https://service.test:443/a", true},
    {"service subdomain", "https://www.service.test/", true},
    {"deep subdomain", "http://a.b.service.test/", true},
    {"trailing root dot", "http://service.test./", true},
    {"upper case host", "HTTP://Service.TEST/", true},
    {"extra site", "https://pay.example/checkout", true},
    {"extra site subdomain", "https://id.pay.example/", true},
    {"site of --url", "http://user.example/", true},
    {"address matches itself", "http://10.0.0.7:81/", true},
    {"localhost matches itself", "http://localhost:3000/", true},
    {"name ending like the service", "http://evilservice.test/", false},
    {"service as a subdomain elsewhere", "http://service.test.evil.example/",
     false},
    {"parent of the service", "http://test/", false},
    {"user info naming the service", "http://service.test@evil.example/",
     false},
    {"backslash before the host", "http:\\\\evil.example\\service.test",
     false},
    {"subdomain of an address", "http://x.10.0.0.7/", false},
    {"subdomain of localhost", "http://a.localhost/", false},
    {"other site", "https://other.test/", false},
    {"not the web", "ftp://service.test/", false},
    {"no URL", "service.test", false},
    {"empty", "", false},
};

TEST(NavigationPolicyTest, TrustedSites) {
  const NavigationPolicy policy = ServicePolicy();
  for (const TrustCase& c : kTrustCases)
    EXPECT_EQ(policy.IsTrusted(c.url), c.trusted) << c.name << ": " << c.url;
}

TEST(NavigationPolicyTest, NothingTrustedFromEmptyOrForeignText) {
  NavigationPolicy policy;
  EXPECT_FALSE(policy.AddTrustedSite(""));
  EXPECT_FALSE(policy.AddTrustedSite("file:///home/user/page.html"));
  EXPECT_FALSE(policy.AddTrustedSite("about:blank"));
  policy.AddTrustedSites(" , ;; ");
  EXPECT_TRUE(policy.trusted_hosts().empty());
  EXPECT_FALSE(policy.IsTrusted("http://www.reelhaven.tv/"));
}

struct NavigationCase {
  const char* name;
  const char* url;
  cef_transition_type_t transition;
  bool user_gesture;
  bool is_redirect;
  Verdict verdict;
};

constexpr cef_transition_type_t kBackForward =
    static_cast<cef_transition_type_t>(TT_LINK | TT_FORWARD_BACK_FLAG);

constexpr NavigationCase kNavigationCases[] = {
    {"own site, clicked", "http://service.test/b", TT_LINK, true, false,
     Verdict::kLoad},
    {"own site, by script", "http://service.test/b", TT_LINK, false, false,
     Verdict::kLoad},
    {"other site, clicked", "https://other.test/", TT_LINK, true, false,
     Verdict::kOpenOutside},
    {"other site, form", "https://other.test/", TT_FORM_SUBMIT, true, false,
     Verdict::kOpenOutside},
    {"other site, by script alone", "https://other.test/", TT_LINK, false,
     false, Verdict::kCancel},
    {"other site, server redirect", "https://other.test/", TT_LINK, false,
     true, Verdict::kLoad},
    {"other site, the application's load", "https://other.test/",
     TT_EXPLICIT, false, false, Verdict::kLoad},
    {"other site, reload", "https://other.test/", TT_RELOAD, false, false,
     Verdict::kLoad},
    {"other site, history", "https://other.test/", kBackForward, false,
     false, Verdict::kLoad},
    {"data URL", "data:text/html,x", TT_LINK, false, false, Verdict::kLoad},
    {"file URL", "file:///etc/hostname", TT_LINK, true, false,
     Verdict::kLoad},
    {"about:blank", "about:blank", TT_LINK, false, false, Verdict::kLoad},
};

TEST(NavigationPolicyTest, MainFrameNavigations) {
  const NavigationPolicy policy = ServicePolicy();
  for (const NavigationCase& c : kNavigationCases) {
    EXPECT_EQ(policy.ForNavigation(c.url, c.transition, c.user_gesture,
                                   c.is_redirect),
              c.verdict)
        << c.name;
  }
}

TEST(NavigationPolicyTest, Popups) {
  const NavigationPolicy policy = ServicePolicy();
  EXPECT_EQ(policy.ForPopup("", false), Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("about:blank", false), Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("http://www.service.test/x", false),
            Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("https://other.test/", true),
            Verdict::kOpenOutside);
  EXPECT_EQ(policy.ForPopup("https://other.test/", false), Verdict::kCancel);
}

TEST(NavigationPolicyTest, SchemesHandedOut) {
  for (const char* scheme : {"mailto", "tel", "magnet", "ftp", "zoommtg"})
    EXPECT_TRUE(NavigationPolicy::MayHandOutScheme(scheme)) << scheme;
  for (const char* scheme :
       {"", "http", "https", "file", "javascript", "data", "blob", "about",
        "chrome", "chrome-error", "devtools", "filesystem", "view-source"})
    EXPECT_FALSE(NavigationPolicy::MayHandOutScheme(scheme)) << scheme;
}

}  // namespace
