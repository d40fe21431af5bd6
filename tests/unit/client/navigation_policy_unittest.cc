/*
 * Checks how a NavigationPolicy sorts addresses. A policy is first filled with sites and then
 * queried: IsTrusted judges an address alone, while ForNavigation and ForPopup also weigh the
 * user's gesture, and the former the kind of navigation, to reach a Verdict of loading here,
 * opening outside or cancelling. The tables are written against the sites that ServicePolicy adds,
 * so a change there can change the right answer for many rows.
 */
#include "client/navigation_policy.h"

#include <string>

#include "gtest/gtest.h"

namespace {

using Verdict = NavigationPolicy::Verdict;

// The service, a build-time extra site and the site of --url.
NavigationPolicy ServicePolicy() {
  NavigationPolicy policy;
  EXPECT_TRUE(policy.AddTrustedSite("http://service.test:8080/?cefapp=true"));
  // Commas and semicolons both separate entries, and blanks around an entry are ignored.
  policy.AddTrustedSites("pay.example, 10.0.0.7 ;localhost");
  // A site may be added without a scheme, whereas IsTrusted needs a full URL and refuses a bare
  // "service.test".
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
    {"backslash before the host", "http:\\\\evil.example\\service.test", false},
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
  // The return value tells whether a site was taken, so text without a web host has to give false
  // and leave the list as it was.
  EXPECT_FALSE(policy.AddTrustedSite(""));
  EXPECT_FALSE(policy.AddTrustedSite("file:///home/user/page.html"));
  EXPECT_FALSE(policy.AddTrustedSite("about:blank"));
  // Pieces that are blank between separators must be skipped, not stored as empty hosts.
  policy.AddTrustedSites(" , ;; ");
  EXPECT_TRUE(policy.trusted_hosts().empty());
  EXPECT_FALSE(policy.IsTrusted("http://www.reelhaven.tv/"));
}

// One main frame navigation and the verdict expected for it. The transition combines a source,
// such as TT_LINK, with flag bits, so two rows with the same source can differ in verdict.
struct NavigationCase {
  const char* name;
  const char* url;
  cef_transition_type_t transition;
  bool user_gesture;
  bool is_redirect;
  Verdict verdict;
};

// Going back to a page that was reached by a link keeps TT_LINK as its source, and only the flag
// tells it apart. The flag has to be honoured: a plain TT_LINK to another site without a gesture
// is cancelled, while this one loads.
constexpr cef_transition_type_t kBackForward =
    static_cast<cef_transition_type_t>(TT_LINK | TT_FORWARD_BACK_FLAG);
// The application's own load may go to any web site, but not where a server then sends it:
// TT_EXPLICIT to other.test loads, and with this redirect flag it is cancelled.
constexpr cef_transition_type_t kExplicitRedirect =
    static_cast<cef_transition_type_t>(TT_EXPLICIT | TT_SERVER_REDIRECT_FLAG);
constexpr cef_transition_type_t kClientRedirect =
    static_cast<cef_transition_type_t>(TT_LINK | TT_CLIENT_REDIRECT_FLAG);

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
    {"other site, server redirect", "https://other.test/", TT_LINK, false, true,
     Verdict::kCancel},
    {"other site, server redirect after a click", "https://other.test/",
     TT_LINK, true, true, Verdict::kOpenOutside},
    {"other site, redirect of the application's load", "https://other.test/",
     kExplicitRedirect, false, true, Verdict::kCancel},
    {"other site, page's own redirect", "https://other.test/", kClientRedirect,
     false, false, Verdict::kCancel},
    {"own site, server redirect", "http://www.service.test/", TT_LINK, false,
     true, Verdict::kLoad},
    {"other site, the application's load", "https://other.test/", TT_EXPLICIT,
     false, false, Verdict::kLoad},
    {"other site, reload", "https://other.test/", TT_RELOAD, false, false,
     Verdict::kLoad},
    {"other site, history", "https://other.test/", kBackForward, false, false,
     Verdict::kLoad},
    {"data URL", "data:text/html,x", TT_LINK, true, false, Verdict::kCancel},
    {"file URL", "file:///etc/hostname", TT_LINK, true, false,
     Verdict::kCancel},
    {"about:blank", "about:blank", TT_LINK, false, false, Verdict::kLoad},
    {"blob of the own site", "blob:http://service.test/0c1d", TT_LINK, false,
     false, Verdict::kLoad},
    {"blob of another site", "blob:http://other.test/0c1d", TT_LINK, true,
     false, Verdict::kCancel},
    {"nothing readable", "", TT_LINK, true, false, Verdict::kCancel},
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
  // An empty address is a blank popup here and loads, unlike in ForNavigation, which cancels an
  // empty URL.
  EXPECT_EQ(policy.ForPopup("", false), Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("about:blank", false), Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("http://www.service.test/x", false),
            Verdict::kLoad);
  EXPECT_EQ(policy.ForPopup("https://other.test/", true),
            Verdict::kOpenOutside);
  // Differs from the check above only in the gesture: without one, another site is dropped instead
  // of being opened outside.
  EXPECT_EQ(policy.ForPopup("https://other.test/", false), Verdict::kCancel);
  EXPECT_EQ(policy.ForPopup("blob:http://service.test/0c1d", false),
            Verdict::kLoad);
  // Never a window, click or not: content that is not a trusted page.
  for (const char* url : {"blob:http://other.test/0c1d", "data:text/html,x",
                          "file:///etc/hostname", "javascript:1"})
    EXPECT_EQ(policy.ForPopup(url, true), Verdict::kCancel) << url;
}

// Host names the policy cannot read fail closed: never loaded, never
// handed out, whatever the gesture.
TEST(NavigationPolicyTest, UnreadableHostsAreRefused) {
  const NavigationPolicy policy = ServicePolicy();
  for (const char* host :
       {"a\"b", "a'b", "a!b", "a$b", "a&b", "a(b)", "a*b", "a+b", "a,b", "a=b",
        "a`b", "a{b}", "a%2Cb", "a%22b", "a%7Cb", "a..b", ".a"}) {
    const std::string url = std::string("http://") + host + ".other.test/";
    EXPECT_FALSE(policy.IsTrusted(url)) << url;
    EXPECT_EQ(policy.ForNavigation(url, TT_LINK, true, false), Verdict::kCancel)
        << url;
    EXPECT_EQ(policy.ForPopup(url, true), Verdict::kCancel) << url;
  }
  // This host ends in ".service.test", so comparing endings alone would trust it. The unreadable
  // label has to rule it out first.
  const std::string service = "http://a%22b.service.test/";
  EXPECT_FALSE(policy.IsTrusted(service));
}

// The service's site is its registrable domain; other sites are the host
// named and its subdomains.
TEST(NavigationPolicyTest, ServiceSiteIsItsRegistrableDomain) {
  NavigationPolicy policy;
  EXPECT_TRUE(policy.AddServiceSite("http://www.service.test/?cefapp=true"));
  EXPECT_TRUE(policy.AddServiceSite("https://alice.github.io/app"));
  EXPECT_TRUE(policy.AddServiceSite("http://www.shop.co.uk/"));
  EXPECT_TRUE(policy.AddServiceSite("http://127.0.0.1:8000/"));
  // AddTrustedSite does not widen, so example.com itself stays untrusted below.
  EXPECT_TRUE(policy.AddTrustedSite("https://accounts.example.com/"));
  for (const char* url :
       {"http://service.test/", "http://accounts.service.test/",
        "https://alice.github.io/", "https://x.alice.github.io/",
        "http://shop.co.uk/", "https://id.shop.co.uk/", "http://127.0.0.1/",
        "https://accounts.example.com/", "https://a.accounts.example.com/"})
    EXPECT_TRUE(policy.IsTrusted(url)) << url;
  // None of these may become trusted through a neighbour: the public suffixes themselves, other
  // names under them, the parent of a named host, and a name placed before an IP address.
  for (const char* url :
       {"https://github.io/", "https://bob.github.io/", "http://co.uk/",
        "http://other.co.uk/", "https://example.com/", "http://test/",
        "http://x.127.0.0.1/"})
    EXPECT_FALSE(policy.IsTrusted(url)) << url;
}

}  // namespace
