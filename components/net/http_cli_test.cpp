#include "components/net/http_cli.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "components/net/test_servers.h"
#include "platform/message_loop.h"

namespace orv::net {
namespace {

using testing::Connection;
using testing::TestServer;

// A server script that answers every request with `answer`.
TestServer::Script Answering(std::string answer) {
  return [answer](Connection& connection, int) {
    connection.ReadRequest();
    connection.Write(answer);
  };
}

std::string Ok(const std::string& body, const std::string& type = "text/html") {
  return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

std::string Redirect(const std::string& location) {
  return "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 5\r\n\r\nmoved";
}

// The "Host" line for a server on 127.0.0.1 (its port is never the default).
std::string HostLine(const TestServer& server) { return "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"; }

const testing::TestCertificate& Certificate() {
  static const testing::TestCertificate certificate = testing::MakeTestCertificate();
  return certificate;
}

class HttpCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    http.RcvdStream = &body;
    http.OnRequestDone = [this](TObject*, THttpRequest, uint16_t error) {
      ++done_count;
      done_error = error;
    };
  }

  // Pumps the loop until `condition` holds.
  template <typename Condition>
  void PumpUntil(Condition condition) {
    while (!condition()) WaitMessages(std::chrono::milliseconds(-1));
  }

  THttpCli http;
  std::ostringstream body;
  int done_count = 0;
  uint16_t done_error = 0;
};

TEST_F(HttpCliTest, GetSendsTheRequestLinesInOrder) {
  TestServer server(Answering(Ok("<p>hello</p>")));
  http.URL = server.Url("/dir/page.htm");
  http.Sender = "me@example.org";
  http.Reference = "http://ref.example/";
  http.Agent = "ORV/1.0 (Open From Web; 1.0)";
  http.NoCache = true;
  http.ContentTypePost = "application/x-www-form-urlencoded";
  http.ModifiedSince = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
  http.Cookie = "a=1";
  http.Get();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0),
            "GET /dir/page.htm HTTP/1.0\r\n"
            "From: me@example.org\r\n"
            "Referer: http://ref.example/\r\n"
            "User-Agent: ORV/1.0 (Open From Web; 1.0)\r\n" +
                HostLine(server) +
                "Pragma: no-cache\r\n"
            "If-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
            "Cookie: a=1\r\n"
            "\r\n");
  EXPECT_EQ(body.str(), "<p>hello</p>");
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_EQ(http.ReasonPhrase(), "OK");
  EXPECT_EQ(http.DocName(), "page.htm");
  EXPECT_EQ(http.ContentLength(), 12);
  EXPECT_EQ(http.ContentType(), "text/html");
  EXPECT_EQ(http.RcvdCount(), 12u);
  EXPECT_EQ(http.RcvdHeader().at(0), "HTTP/1.0 200 OK");
  EXPECT_EQ(http.State(), httpReady);
  EXPECT_EQ(done_count, 1);
  EXPECT_EQ(done_error, 0);
}

TEST_F(HttpCliTest, SchemeAndHostOnlyRequestsTheRoot) {
  TestServer server(Answering(Ok("x")));
  std::vector<std::string> trace;
  http.OnTrace = [&trace](TObject*, const std::string& text) { trace.push_back(text); };
  http.URL = "http://127.0.0.1:" + std::to_string(server.Port());
  http.Get();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0), "GET / HTTP/1.0\r\n" + HostLine(server) + "\r\n");
  EXPECT_EQ(http.DocName(), "document.htm");
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "Connecting to 127.0.0.1:" + std::to_string(server.Port()), "> GET / HTTP/1.0",
                       "> Host: 127.0.0.1:" + std::to_string(server.Port()), "> ", "< HTTP/1.0 200 OK", "< Content-Type: text/html",
                       "< Content-Length: 1", "Request done: 200 OK"}));
}

TEST_F(HttpCliTest, CredentialsPortAndQuery) {
  TestServer server(Answering(Ok("x")));
  http.URL = "http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/dir/file.htm?q=2";
  http.Get();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0),
            "GET /dir/file.htm?q=2 HTTP/1.0\r\n" + HostLine(server) + "Authorization: Basic dXNlcjpzZWNyZXQ=\r\n\r\n");
  EXPECT_EQ(http.DocName(), "file.htm");
  EXPECT_EQ(http.Username, "user");
}

TEST_F(HttpCliTest, ThroughAProxyTheRequestLineHoldsTheWholeUrl) {
  TestServer proxy(Answering(Ok("via proxy")));
  http.URL = "http://www.example.invalid:8080/page.htm";
  http.Proxy = "127.0.0.1";
  http.ProxyPort = std::to_string(proxy.Port());
  http.ProxyUsername = "puser";
  http.ProxyPassword = "ppass";
  http.Get();
  proxy.Stop();
  EXPECT_EQ(proxy.Seen().at(0),
            "GET http://www.example.invalid:8080/page.htm HTTP/1.0\r\n"
            "Host: www.example.invalid:8080\r\n"
            "Proxy-Authorization: Basic cHVzZXI6cHBhc3M=\r\n\r\n");
  EXPECT_EQ(body.str(), "via proxy");
}

TEST_F(HttpCliTest, PostSendsTheStreamWithItsLength) {
  TestServer server(Answering(Ok("posted")));
  std::istringstream form("a=1&b=2");
  http.URL = server.Url("/form");
  http.SendStream = &form;
  http.ContentTypePost = "application/x-www-form-urlencoded";
  http.Post();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0),
            "POST /form HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n" + HostLine(server) +
                "Content-Length: 7\r\n\r\na=1&b=2");
  EXPECT_EQ(body.str(), "posted");
}

TEST_F(HttpCliTest, RedirectedPostSendsTheDataAgain) {
  TestServer server([](Connection& connection, int index) {
    connection.ReadRequest();
    connection.Write(index == 0 ? Redirect("/second") : Ok("done"));
  });
  std::istringstream form("skip:a=1&b=2");
  form.seekg(5);
  http.URL = server.Url("/first");
  http.SendStream = &form;
  http.Post();
  server.Stop();
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "POST /first HTTP/1.0\r\n" + HostLine(server) + "Content-Length: 7\r\n\r\na=1&b=2");
  EXPECT_EQ(seen[1], "POST /second HTTP/1.0\r\n" + HostLine(server) + "Content-Length: 7\r\n\r\na=1&b=2");
  EXPECT_EQ(body.str(), "done");
}

TEST_F(HttpCliTest, PostWithoutStreamAndHead) {
  try {
    http.Post();
    FAIL() << "no error";
  } catch (const EHttpException& error) {
    EXPECT_STREQ(error.what(), "HTTP component has nothing to post");
    EXPECT_EQ(error.ErrorCode(), 2);
  }
  TestServer server(Answering("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"));
  http.URL = server.Url("/h");
  http.Head();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0), "HEAD /h HTTP/1.0\r\n" + HostLine(server) + "\r\n");
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_EQ(body.str(), "");
}

TEST_F(HttpCliTest, RelativeAndAbsoluteRedirections) {
  int port = 0;
  TestServer server([&port](Connection& connection, int index) {
    connection.ReadRequest();
    if (index == 0) connection.Write(Redirect("next/page.htm"));
    if (index == 1) connection.Write(Redirect("/root.htm"));
    if (index == 2) connection.Write(Redirect("http://127.0.0.1:" + std::to_string(port) + "/final.htm"));
    if (index == 3) connection.Write(Ok("final"));
  });
  port = server.Port();
  int changes = 0;
  http.OnLocationChange = [&changes](TObject*) { ++changes; };
  http.URL = server.Url("/dir/start.htm");
  http.Get();
  server.Stop();
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].substr(0, seen[0].find('\r')), "GET /dir/start.htm HTTP/1.0");
  EXPECT_EQ(seen[1].substr(0, seen[1].find('\r')), "GET /dir/next/page.htm HTTP/1.0");
  EXPECT_EQ(seen[2].substr(0, seen[2].find('\r')), "GET /root.htm HTTP/1.0");
  EXPECT_EQ(seen[3].substr(0, seen[3].find('\r')), "GET /final.htm HTTP/1.0");
  EXPECT_EQ(body.str(), "final");
  EXPECT_EQ(http.URL, server.Url("/final.htm"));
  EXPECT_EQ(http.DocName(), "final.htm");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(done_count, 1);
}

TEST_F(HttpCliTest, EndlessRedirectionsEnd) {
  TestServer server([](Connection& connection, int) {
    connection.ReadRequest();
    connection.Write(Redirect("/again"));
  });
  http.URL = server.Url("/again");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Too many redirections (more than 20)");
  EXPECT_EQ(server.Connections(), THttpCli::kMaxRedirections + 1);
}

TEST_F(HttpCliTest, HttpRedirectsToHttpsWithAVerifiedCertificate) {
  TestServer secure(Answering(Ok("secret page")), &Certificate(), true);
  TestServer plain(Answering(Redirect(secure.Url("/secure.htm"))));
  http.URL = plain.Url("/start");
  http.TrustedCertificates = Certificate().cert_pem;
  http.Get();
  secure.Stop();
  plain.Stop();
  EXPECT_EQ(secure.Seen().at(0), "GET /secure.htm HTTP/1.0\r\n" + HostLine(secure) + "\r\n");
  EXPECT_EQ(body.str(), "secret page");
  EXPECT_EQ(http.StatusCode(), 200);
}

TEST_F(HttpCliTest, HttpsByHostNameAndBackToHttp) {
  TestServer plain(Answering(Ok("plain again")));
  TestServer secure(Answering(Redirect(plain.Url("/plain.htm"))), &Certificate(), true);
  http.URL = "https://localhost:" + std::to_string(secure.Port()) + "/";
  http.TrustedCertificates = Certificate().cert_pem;
  http.Get();
  secure.Stop();
  plain.Stop();
  EXPECT_EQ(secure.Seen().at(0), "GET / HTTP/1.0\r\nHost: localhost:" + std::to_string(secure.Port()) + "\r\n\r\n");
  EXPECT_EQ(body.str(), "plain again");
}

TEST_F(HttpCliTest, UntrustedCertificateFailsLikeAConnection) {
  TestServer secure(Answering(Ok("never")), &Certificate(), true);
  http.URL = secure.Url("/");
  http.Get();
  secure.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase().rfind("TLS handshake with 127.0.0.1 failed: certificate verify failed", 0), 0u)
      << http.ReasonPhrase();
  EXPECT_EQ(body.str(), "");
  EXPECT_NE(done_error, 0);
}

TEST_F(HttpCliTest, WrongNameFailsVerification) {
  testing::TestCertificate other = testing::MakeTestCertificate("DNS:other.example");
  TestServer secure(Answering(Ok("never")), &other, true);
  http.URL = secure.Url("/");
  http.TrustedCertificates = other.cert_pem;
  http.Get();
  secure.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_NE(http.ReasonPhrase().find("certificate verify failed"), std::string::npos) << http.ReasonPhrase();
}

TEST_F(HttpCliTest, HttpsThroughAProxyUsesConnect) {
  TestServer proxy(
      [](Connection& connection, int) {
        connection.ReadRequest();
        connection.Write("HTTP/1.0 200 Connection established\r\n\r\n");
        if (!connection.StartTls()) return;
        connection.ReadRequest();
        connection.Write(Ok("tunnelled"));
      },
      &Certificate());
  http.URL = "https://localhost:4443/doc.htm";
  http.Proxy = "127.0.0.1:" + std::to_string(proxy.Port());
  http.ProxyUsername = "u";
  http.ProxyPassword = "p";
  http.TrustedCertificates = Certificate().cert_pem;
  http.Get();
  proxy.Stop();
  std::string seen = proxy.Seen().at(0);
  std::string connect =
      "CONNECT localhost:4443 HTTP/1.0\r\nHost: localhost:4443\r\nProxy-Authorization: Basic dTpw\r\n\r\n";
  EXPECT_EQ(seen.substr(0, connect.size()), connect);
  EXPECT_EQ(body.str(), "tunnelled");
  EXPECT_EQ(http.StatusCode(), 200);
}

TEST_F(HttpCliTest, ProxyRefusingTheTunnel) {
  TestServer proxy(Answering("HTTP/1.0 407 Proxy Authentication Required\r\n\r\n"));
  http.URL = "https://localhost/doc.htm";
  http.Proxy = "127.0.0.1";
  http.ProxyPort = std::to_string(proxy.Port());
  http.Get();
  proxy.Stop();
  EXPECT_EQ(http.StatusCode(), 407);
  EXPECT_EQ(http.ReasonPhrase(), "Proxy refused the tunnel: Proxy Authentication Required");
}

TEST_F(HttpCliTest, AbortAndBusy) {
  std::atomic<bool> request_seen{false};
  TestServer server([&request_seen](Connection& connection, int) {
    connection.ReadRequest();
    request_seen = true;
    WakeMessageLoop();
    connection.ReadToEnd();
  });
  http.URL = server.Url("/slow");
  http.GetASync();
  try {
    http.GetASync();
    FAIL() << "no error";
  } catch (const EHttpException& error) {
    EXPECT_STREQ(error.what(), "HTTP component is busy");
    EXPECT_EQ(error.ErrorCode(), 1);
  }
  PumpUntil([&] { return request_seen.load(); });
  http.Abort();
  PumpUntil([&] { return http.State() == httpReady; });
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Connection aborted on request");
  EXPECT_EQ(done_count, 1);
  EXPECT_EQ(done_error, kHttpErrorAborted);
}

TEST_F(HttpCliTest, AbortDuringTheLookupThenANewRequest) {
  TestServer server(Answering(Ok("second")));
  http.URL = server.Url("/");
  http.GetASync();
  EXPECT_EQ(http.State(), httpDnsLookup);
  http.Abort();
  PumpUntil([&] { return http.State() == httpReady; });
  EXPECT_EQ(http.ReasonPhrase(), "Connection aborted on request");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_EQ(body.str(), "second");
  EXPECT_EQ(done_count, 2);
  EXPECT_EQ(server.Connections(), 1);
}

TEST_F(HttpCliTest, AbortFromTheDataEvent) {
  TestServer server(Answering("HTTP/1.0 200 OK\r\n\r\n" + std::string(100000, 'x')));
  http.URL = server.Url("/big");
  http.OnDocData = [this](TObject*, const char*, size_t) { http.Abort(); };
  http.Get();
  server.Stop();
  EXPECT_EQ(http.ReasonPhrase(), "Connection aborted on request");
  EXPECT_LE(body.str().size(), 8192u);
}

TEST_F(HttpCliTest, RefusedConnection) {
  http.URL = "http://127.0.0.1:" + std::to_string(testing::UnusedPort()) + "/";
  http.Get();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Connection refused (Error #10061)");
  EXPECT_EQ(done_error, 10061);
}

TEST_F(HttpCliTest, UnresolvableName) {
  http.URL = "http://no-such-host.invalid/page.htm";
  http.Get();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "can't resolve hostname to IP address");
  EXPECT_EQ(body.str(), "");
  http.URL = "http:///no/host";
  http.Get();
  EXPECT_EQ(http.ReasonPhrase(), "can't resolve hostname to IP address");
}

TEST_F(HttpCliTest, ProxyWithoutPort) {
  http.URL = "http://www.example.invalid/";
  http.Proxy = "127.0.0.1";
  http.ProxyPort = "";
  http.Get();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Connect: No Port Specified");
  EXPECT_EQ(done_error, 10022);
}

TEST_F(HttpCliTest, ServerClosingWithoutAnswer) {
  TestServer server([](Connection& connection, int) { connection.ReadRequest(); });
  http.URL = server.Url("/");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "The server closed the connection without an answer");
}

TEST_F(HttpCliTest, ServerClosingInsideTheHeader) {
  TestServer server(Answering("HTTP/1.0 200 OK\r\nContent-Ty"));
  http.URL = server.Url("/");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "The server closed the connection before the end of the answer's header");
}

TEST_F(HttpCliTest, ServerClosingInsideTheBodyRaises) {
  TestServer server(Answering("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"));
  http.URL = server.Url("/");
  try {
    http.Get();
    FAIL() << "no error";
  } catch (const EHttpException& error) {
    EXPECT_STREQ(error.what(), "Connection closed after 10 of 100 bytes of the document");
    EXPECT_EQ(error.ErrorCode(), 3);
  }
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_EQ(body.str(), "0123456789");
  EXPECT_EQ(http.State(), httpReady);
}

TEST_F(HttpCliTest, NotModifiedWithContentLengthIsNoTruncation) {
  TestServer server(Answering("HTTP/1.0 304 Not Modified\r\nContent-Length: 1234\r\n\r\n"));
  http.URL = server.Url("/");
  http.ModifiedSince = 1796660405;
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 304);
  EXPECT_NE(server.Seen().at(0).find("If-Modified-Since: Mon, 07 Dec 2026 16:20:05 GMT\r\n"), std::string::npos);
}

TEST_F(HttpCliTest, DownloadToAFileWithProgress) {
  std::string page(200000, 'p');
  TestServer server(Answering(Ok(page)));
  std::string path = ::testing::TempDir() + "orv-http-download-" + std::to_string(::getpid()) + ".htm";
  uint64_t progress = 0;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    http.RcvdStream = &file;
    http.OnDocData = [this, &progress](TObject*, const char*, size_t) { progress = http.RcvdCount(); };
    http.URL = server.Url("/page.htm");
    http.Get();
  }
  server.Stop();
  EXPECT_EQ(std::filesystem::file_size(path), page.size());
  EXPECT_EQ(progress, page.size());
  std::filesystem::remove(path);
}

TEST_F(HttpCliTest, ReceiveStreamThatFailsEndsTheRequest) {
  TestServer server(Answering(Ok("data that cannot be stored")));
  std::ofstream not_open;
  http.RcvdStream = &not_open;
  http.URL = server.Url("/");
  try {
    http.Get();
    FAIL() << "no error";
  } catch (const EHttpException& error) {
    EXPECT_STREQ(error.what(), "The received document could not be written");
    EXPECT_EQ(error.ErrorCode(), 4);
  }
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_EQ(done_error, kHttpErrorStreamWrite);
}

TEST_F(HttpCliTest, ResetDuringTheBodyRaisesTheSocketError) {
  TestServer server([](Connection& connection, int) {
    connection.ReadRequest();
    connection.Write("HTTP/1.0 200 OK\r\n\r\npartial");
    connection.Reset();
  });
  http.URL = server.Url("/");
  http.OnDocData = [](TObject*, const char*, size_t) {};
  bool raised = false;
  try {
    http.Get();
  } catch (const ESocketException& error) {
    raised = true;
    EXPECT_EQ(error.Error(), 10054);
    EXPECT_STREQ(error.what(), "Error 10054 in function recv\r\nConnection reset by peer");
  }
  server.Stop();
  EXPECT_TRUE(raised);
  EXPECT_EQ(http.State(), httpReady);
}

TEST_F(HttpCliTest, EndlessHeaderLineFailsClearly) {
  TestServer server(Answering("HTTP/1.0 200 OK\r\nX-Long: " + std::string(70000, 'a')));
  http.URL = server.Url("/");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Answer header line longer than 65536 bytes");
  EXPECT_EQ(done_error, kHttpErrorBadAnswer);
}

TEST_F(HttpCliTest, BodyIsStreamedInPieces) {
  std::string big(3 * 1024 * 1024 + 17, 'z');
  TestServer server(Answering(Ok(big, "application/octet-stream")));
  size_t largest = 0;
  uint64_t total = 0;
  int begins = 0;
  http.OnDocBegin = [&begins](TObject*) { ++begins; };
  http.OnDocData = [&](TObject*, const char*, size_t size) {
    largest = std::max(largest, size);
    total += size;
  };
  http.URL = server.Url("/big.bin");
  http.Get();
  server.Stop();
  EXPECT_EQ(total, big.size());
  EXPECT_LE(largest, 8192u);
  EXPECT_EQ(body.str().size(), big.size());
  EXPECT_EQ(begins, 1);
}

TEST_F(HttpCliTest, ExeServedAsHtmlIsNamedHtm) {
  TestServer server(Answering(Ok("<html></html>")));
  http.URL = server.Url("/download/Setup.EXE?v=2");
  http.Get();
  server.Stop();
  EXPECT_EQ(http.DocName(), "Setup.htm");
}

TEST_F(HttpCliTest, HeaderEventsAndChallenges) {
  TestServer server(Answering("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n\r\nno"));
  std::vector<std::string> lines;
  http.OnHeaderData = [&lines](TObject*, const std::string& line) { lines.push_back(line); };
  http.OnCommand = [](TObject*, std::string& line) {
    if (line.rfind("Host:", 0) == 0) line = "Host: changed";
  };
  http.URL = server.Url("/");
  http.Get();
  server.Stop();
  EXPECT_EQ(server.Seen().at(0), "GET / HTTP/1.0\r\nHost: changed\r\n\r\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"HTTP/1.1 401 Unauthorized", "WWW-Authenticate: Basic realm=\"x\""}));
  EXPECT_EQ(http.AuthChallenges(), (std::vector<std::string>{"Basic realm=\"x\""}));
  EXPECT_EQ(http.StatusCode(), 401);
  EXPECT_EQ(body.str(), "no");
}

TEST_F(HttpCliTest, UnsupportedScheme) {
  http.URL = "ftp://127.0.0.1/file";
  http.Get();
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_EQ(http.ReasonPhrase(), "Unsupported protocol 'ftp'");
}

}  // namespace
}  // namespace orv::net
