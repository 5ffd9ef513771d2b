#include "sys/net/http_url.h"

#include <gtest/gtest.h>

#include "sys/net/base64.h"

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
  };
  for (const auto& [from, location, result] : cases) EXPECT_EQ(CompleteLocation(location, from), result) << location;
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
