#include "components/net/http_url.h"

#include <gtest/gtest.h>

#include "components/net/base64.h"

namespace orv::net {
namespace {

struct UrlCase {
  const char* url;
  TUrlParts parts;
};

TEST(HttpUrlTest, ParseUrlTable) {
  const UrlCase cases[] = {
      {"http://www.example.org", {"http", "", "", "www.example.org", "", ""}},
      {"http://www.example.org/", {"http", "", "", "www.example.org", "", "/"}},
      {"https://host/a/b.html?x=1", {"https", "", "", "host", "", "/a/b.html?x=1"}},
      {"http://user:secret@host:8080/dir/file.htm?q=2", {"http", "user", "secret", "host", "8080", "/dir/file.htm?q=2"}},
      {"http://user@host/", {"http", "user", "", "host", "", "/"}},
      {"http://a@b@host:81/", {"http", "a@b", "", "host", "81", "/"}},
      {"http://user:pw@host/", {"http", "user", "pw", "host", "", "/"}},
      {"ftp://files.example.org/pub", {"ftp", "", "", "files.example.org", "", "/pub"}},
      {"HTTP:/only/a/path", {"http", "", "", "", "", "/only/a/path"}},
      {"http:relative.htm", {"http", "", "", "", "", "relative.htm"}},
      {"http:x/y", {"http", "", "", "x", "", "/y"}},
      {"mailto:someone@example.org", {"mailto", "someone", "", "example.org", "", ""}},
      {"/local/page.htm", {"http", "", "", "", "", "/local/page.htm"}},
      {"//host:99/p", {"http", "", "", "host", "99", "/p"}},
      {"proxy.example.org:3128", {"", "", "", "proxy.example.org", "3128", ""}},
      {"proxy.example.org", {"", "", "", "proxy.example.org", "", ""}},
      {"", {"", "", "", "", "", ""}},
      {"http://host:8080?a=1", {"http", "", "", "host", "8080", "/?a=1"}},
      {"http://host?q=/x", {"http", "", "", "host", "", "/?q=/x"}},
      {"http://host/p.htm#part", {"http", "", "", "host", "", "/p.htm"}},
      {"http://host:81#top", {"http", "", "", "host", "81", ""}},
      {"http://host/p?q=1#f?g", {"http", "", "", "host", "", "/p?q=1"}},
  };
  for (const auto& test : cases) EXPECT_EQ(ParseURL(test.url), test.parts) << test.url;
}

TEST(HttpUrlTest, DocumentNameTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "document.htm"},          {"/", "document.htm"},       {"/a/b.html", "b.html"},
      {"/a/b/", "b"},                {"/file.htm?x=1/2", "file.htm"}, {"/dir/file.htm?q=2", "file.htm"},
      {"/setup.exe", "setup.exe"},   {"page", "page"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(DocumentName(path), name) << path;
}

TEST(HttpUrlTest, CompleteLocationTable) {
  TUrlParts current = ParseURL("http://host:8080/dir/page.htm?x=1");
  TUrlParts plain = ParseURL("https://example.org/a/b/c");
  const std::tuple<TUrlParts, const char*, const char*> cases[] = {
      {current, "https://other/x", "https://other/x"},
      {current, "/root.htm", "http://host:8080/root.htm"},
      {current, "next.htm", "http://host:8080/dir/next.htm"},
      {current, "sub/next.htm?a=b", "http://host:8080/dir/sub/next.htm?a=b"},
      {plain, "d", "https://example.org/a/b/d"},
      {ParseURL("http://host"), "x.htm", "http://host/x.htm"},
      {current, "//other:81/p", "http://other:81/p"},
      {plain, "//cdn.example.org/x", "https://cdn.example.org/x"},
      {current, "?y=2", "http://host:8080/dir/page.htm?y=2"},
      {current, "#top", "http://host:8080/dir/page.htm?x=1"},
      {current, "", "http://host:8080/dir/page.htm?x=1"},
      {ParseURL("http://host"), "?a", "http://host/?a"},
  };
  for (const auto& [from, location, result] : cases) EXPECT_EQ(CompleteLocation(location, from), result) << location;
}

// The port goes into "Host" and into a proxy's URL only when it is not the
// scheme's own.
TEST(HttpUrlTest, HostAndPortTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://host/", "host"},          {"http://host:80/", "host"},      {"http://host:8080/", "host:8080"},
      {"https://host/", "host"},         {"https://host:443/", "host"},    {"HTTPS://host:80/", "host:80"},
      {"https://host:8443/", "host:8443"}, {"//host:81/", "host:81"},
  };
  for (const auto& [url, host] : cases) EXPECT_EQ(HostAndPort(ParseURL(url)), host) << url;
}

TEST(HttpUrlTest, SameOriginTable) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"http://host/a", "http://HOST:80/b", true},   {"http://host/a", "http://host:8080/a", false},
      {"http://host/a", "https://host/a", false},     {"http://host/a", "http://other/a", false},
      {"https://h:443/", "HTTPS://h/x", true},         {"http://u:p@host/", "http://host/", true},
  };
  for (const auto& [a, b, same] : cases) EXPECT_EQ(SameOrigin(ParseURL(a), ParseURL(b)), same) << a << " " << b;
}

TEST(HttpUrlTest, RequestPathsAreEncodedWhereTheyMustBe) {
  const std::pair<const char*, const char*> cases[] = {
      {"/plain/page.htm?a=1&b=2", "/plain/page.htm?a=1&b=2"},
      {"/my page.html", "/my%20page.html"},
      {"/caf\xc3\xa9.html?q=\xc3\xa9 t", "/caf%C3%A9.html?q=%C3%A9%20t"},
      {"/already%20encoded", "/already%20encoded"},
      {"/tab\there\x7f", "/tab%09here%7F"},
      {"/odd\"<>{}|^`", "/odd\"<>{}|^`"},
  };
  for (const auto& [path, encoded] : cases) EXPECT_EQ(EncodeRequestPath(path), encoded) << path;
}

TEST(Base64Test, StandardEncoding) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode("user:secret"), "dXNlcjpzZWNyZXQ=");
  EXPECT_EQ(Base64Encode(std::string("\xff\xfe\x00", 3)), "//4A");
}

}  // namespace
}  // namespace orv::net
