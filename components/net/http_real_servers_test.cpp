// The HTTP client against real servers started by the test: nginx (one or
// two origins) and tinyproxy in front of it. nginx answers with what it
// received, so the tests see the request as a server understood it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "components/net/http_cli.h"
#include "components/net/real_servers.h"

namespace orv::net {
namespace {

using testing::Nginx;
using testing::TinyProxy;

// Two origins on two ports. "/echo" answers with the headers that matter
// here; "/start" redirects to the other origin, "/same" to its own,
// "/scheme-relative" with a "//host:port/path" target; other paths are
// files under www/.
constexpr const char* kServers =
    "server {\n"
    "  listen 127.0.0.1:{port0};\n"
    "  root {folder}www;\n"
    "  absolute_redirect off;\n"
    "  location = / { return 200 \"uri=[$request_uri]\\n\"; }\n"
    "  location = /echo { return 200 \"origin=0 host=[$http_host] uri=[$request_uri] auth=[$http_authorization] "
    "cookie=[$http_cookie] proxy-auth=[$http_proxy_authorization]\\n\"; }\n"
    "  location = /start { return 302 http://127.0.0.1:{port1}/echo; }\n"
    "  location = /same { return 302 /echo; }\n"
    "  location = /scheme-relative { return 302 //127.0.0.1:{port1}/echo; }\n"
    "}\n"
    "server {\n"
    "  listen 127.0.0.1:{port1};\n"
    "  location = /echo { return 200 \"origin=1 host=[$http_host] uri=[$request_uri] auth=[$http_authorization] "
    "cookie=[$http_cookie]\\n\"; }\n"
    "}\n";

class RealServersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!nginx_.Started()) GTEST_SKIP() << "nginx is not installed (scripts/setup.sh installs it)";
    http_.RcvdStream = &body_;
  }
  std::string Port(int index) const { return std::to_string(nginx_.Ports().at(static_cast<size_t>(index))); }
  // Gets `url` and returns the body.
  std::string Get(const std::string& url) {
    body_.str("");
    http_.URL = url;
    http_.Get();
    return body_.str();
  }

  Nginx nginx_{kServers, 2};
  THttpCli http_;
  std::ostringstream body_;
};

// Credentials and the cookie go to the server they were given for: a
// redirection to another origin goes without them, one on the same origin
// keeps them.
TEST_F(RealServersTest, CredentialsStayWithTheirServerOnARedirect) {
  http_.Cookie = "session=1";
  EXPECT_EQ(Get("http://alice:secret@127.0.0.1:" + Port(0) + "/start"),
            "origin=1 host=[127.0.0.1:" + Port(1) + "] uri=[/echo] auth=[] cookie=[]\n");
  EXPECT_EQ(http_.StatusCode(), 200);
  EXPECT_EQ(Get("http://alice:secret@127.0.0.1:" + Port(0) + "/same"),
            "origin=0 host=[127.0.0.1:" + Port(0) + "] uri=[/echo] auth=[Basic YWxpY2U6c2VjcmV0] "
            "cookie=[session=1] proxy-auth=[]\n");
}

// "Location: //host:port/path" names another server, not a path.
TEST_F(RealServersTest, ASchemeRelativeRedirectionGoesToItsHost) {
  EXPECT_EQ(Get("http://127.0.0.1:" + Port(0) + "/scheme-relative"),
            "origin=1 host=[127.0.0.1:" + Port(1) + "] uri=[/echo] auth=[] cookie=[]\n");
}

// A port that is not the scheme's default is part of "Host", and of the URL
// a proxy gets; the proxy's credentials go to the proxy only.
TEST_F(RealServersTest, PortsGoIntoHostAndThroughAProxy) {
  EXPECT_EQ(Get("http://127.0.0.1:" + Port(0) + "/echo"),
            "origin=0 host=[127.0.0.1:" + Port(0) + "] uri=[/echo] auth=[] cookie=[] proxy-auth=[]\n");
  TinyProxy proxy("puser", "ppass");
  ASSERT_TRUE(proxy.Started()) << "tinyproxy is not installed (scripts/setup.sh installs it)";
  http_.Proxy = "127.0.0.1";
  http_.ProxyPort = std::to_string(proxy.Port());
  http_.ProxyUsername = "puser";
  http_.ProxyPassword = "ppass";
  EXPECT_EQ(Get("http://127.0.0.1:" + Port(0) + "/echo?through=proxy"),
            "origin=0 host=[127.0.0.1:" + Port(0) + "] uri=[/echo?through=proxy] auth=[] cookie=[] proxy-auth=[]\n");
  EXPECT_EQ(http_.StatusCode(), 200);
  http_.ProxyPassword = "wrong";
  Get("http://127.0.0.1:" + Port(0) + "/echo");
  EXPECT_EQ(http_.StatusCode(), 401) << "tinyproxy refuses wrong credentials so: it checked what it was sent";
}

// A query right after the host, a fragment, and paths with spaces and
// letters beyond ASCII, as nginx understands them.
TEST_F(RealServersTest, UrlEdgeCases) {
  std::ofstream(nginx_.Folder() + "www/my page.html") << "spaced page";
  std::ofstream(nginx_.Folder() + "www/caf\xc3\xa9.html") << "accented page";
  const struct {
    std::string path;
    std::string body;
  } cases[] = {
      {"?a=1", "uri=[/?a=1]\n"},
      {"/echo#part", "origin=0 host=[127.0.0.1:" + Port(0) + "] uri=[/echo] auth=[] cookie=[] proxy-auth=[]\n"},
      {"#top", "uri=[/]\n"},
      {"/my page.html", "spaced page"},
      {"/caf\xc3\xa9.html", "accented page"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Get("http://127.0.0.1:" + Port(0) + c.path), c.body) << c.path;
    EXPECT_EQ(http_.StatusCode(), 200) << c.path;
  }
}

}  // namespace
}  // namespace orv::net
