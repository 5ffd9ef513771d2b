// The parts of publishing that need no server: site addresses, sites.ini,
// manifests and the plan of a publish.
#include <gtest/gtest.h>

#include <filesystem>

#include "orvsys/publish/local_files.h"
#include "orvsys/publish/manifest.h"
#include "orvsys/publish/publish_error.h"
#include "orvsys/publish/publish_plan.h"
#include "orvsys/publish/publish_texts.h"
#include "orvsys/publish/remote.h"
#include "orvsys/publish/site_address.h"
#include "orvsys/publish/sites_file.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace orv {
namespace {

TEST(SiteAddressTest, AddressesAreSplitIntoTheirParts) {
  struct Case {
    const char* url;
    PublishProtocol protocol;
    const char* user;
    const char* host;
    int port;
    const char* path;
  } cases[] = {
      {"sftp://me@example.org/var/www", PublishProtocol::Sftp, "me", "example.org", 0, "/var/www"},
      {"SFTP://me@example.org:2222", PublishProtocol::Sftp, "me", "example.org", 2222, "/"},
      {"ftp://web%40host@ftp.example.org:21/public_html/", PublishProtocol::Ftp, "web@host", "ftp.example.org", 21,
       "/public_html/"},
      {"ftps://[::1]:990/site", PublishProtocol::Ftps, "", "[::1]", 990, "/site"},
      {"file:///srv/www/my%20site", PublishProtocol::Folder, "", "", 0, "/srv/www/my site"},
      {"file://localhost/srv", PublishProtocol::Folder, "", "", 0, "/srv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const TSiteAddress address = ParseSiteAddress(c.url);
    EXPECT_EQ(address.Protocol, c.protocol);
    EXPECT_EQ(address.User, c.user);
    EXPECT_EQ(address.Host, c.host);
    EXPECT_EQ(address.Port, c.port);
    EXPECT_EQ(address.Path, c.path);
  }
}

TEST(SiteAddressTest, BadAddressesAreRefusedWithTheReason) {
  struct Case {
    const char* url;
    const char* reason;
  } cases[] = {
      {"example.org/www", "has no scheme"},
      {"http://example.org/", "ORV publishes through sftp, ftp, ftps and file"},
      {"ftp://me:secret@example.org/", "holds a password"},
      {"sftp://example.org:0/", "has the port \"0\""},
      {"sftp://example.org:99999/", "has the port \"99999\""},
      {"sftp://example.org:2x/", "has the port \"2x\""},
      {"sftp:///www", "names no host"},
      {"ftp://example.org/a?b", "query or fragment"},
      {"file://server/share", "names the host \"server\""},
      {"ftp://example.org/a\nb", "control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    try {
      ParseSiteAddress(c.url);
      ADD_FAILURE() << "accepted";
    } catch (const EPublishError& error) {
      EXPECT_EQ(error.Kind(), PublishFailure::BadSite);
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(SiteAddressTest, CurlAddressesEncodeEachPathSegment) {
  const TSiteAddress ftps = ParseSiteAddress("ftps://me@host:2121/www");
  EXPECT_EQ(ftps.CurlUrl("news/a b#1.html"), "ftp://me@host:2121/www/news/a%20b%231.html");
  EXPECT_EQ(ftps.CurlUrl("", true), "ftp://me@host:2121/www/");
  // A path as people write it: blanks and letters beyond ASCII are escaped,
  // escapes already written stay.
  const TSiteAddress written = ParseSiteAddress("sftp://host/~/my site/f\xC3\xBCr%20alle/\"x\"");
  EXPECT_EQ(written.CurlUrl("a.html"), "sftp://host/~/my%20site/f%C3%BCr%20alle/%22x%22/a.html");
  EXPECT_EQ(written.DecodedPath(), "/~/my site/f\xC3\xBCr alle/\"x\"");
  EXPECT_EQ(ftps.LoginKey(), "ftps://me@host:2121");
  const TSiteAddress sftp = ParseSiteAddress("sftp://host/");
  EXPECT_EQ(sftp.CurlUrl("x/"), "sftp://host/x/");
  EXPECT_EQ(sftp.KnownHostsName(), "host");
  EXPECT_EQ(ParseSiteAddress("sftp://host:2222/").KnownHostsName(), "[host]:2222");
  EXPECT_EQ(PartName("news/index.html"), "news/.index.html.orv-part");
  EXPECT_EQ(PartName("a.html"), ".a.html.orv-part");
}

TEST(ManifestTest, TextRoundTripsEveryPath) {
  TPublishManifest manifest;
  manifest.Url = "sftp://me@host/www";
  manifest.Files["index.html"] = {12, std::string(64, 'a')};
  manifest.Files["odd name %20 with spaces.html"] = {0, std::string(64, 'b')};
  manifest.Files["100%/ünï code/a b.html"] = {1ULL << 40, std::string(64, 'c')};
  TPublishManifest read;
  ASSERT_TRUE(read.Parse(manifest.Text(), manifest.Url));
  EXPECT_EQ(read.Files, manifest.Files);
  EXPECT_NE(manifest.Text().find("100%25/"), std::string::npos);
}

TEST(ManifestTest, DamagedOrForeignManifestsReadAsEmpty) {
  TPublishManifest manifest;
  manifest.Url = "ftp://host/";
  manifest.Files["a"] = {1, std::string(64, '0')};
  const std::string text = manifest.Text();
  TPublishManifest read;
  EXPECT_FALSE(read.Parse(text, "ftp://other/"));
  EXPECT_TRUE(read.Files.empty());
  const std::string hash = std::string(64, 'f') + " 1 ";
  for (const std::string& damaged : {text.substr(0, text.size() - 3), std::string("junk"), text + "zz 1 b\n",
                                     text + std::string(64, 'f') + " -1 b\n", text + hash + "\n"}) {
    EXPECT_FALSE(read.Parse(damaged, manifest.Url)) << damaged;
    EXPECT_TRUE(read.Files.empty());
  }
  // Paths that a publish never names and that would reach outside the
  // site's folder when deleted.
  for (const char* path : {"../x", "a/../../x", "%2E%2E/x", "/etc/passwd", "a//b", "./a", "a/.", "a/", "tab%09here"}) {
    EXPECT_FALSE(read.Parse(text + hash + path + "\n", manifest.Url)) << path;
    EXPECT_TRUE(read.Files.empty());
  }
  EXPECT_TRUE(read.Parse(text, manifest.Url));
}

class PublishFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = DataDir() + "publish-model/";
    std::filesystem::remove_all(dir_);
    std::filesystem::remove(SitesFile());
    std::filesystem::create_directories(dir_ + "out/sub");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(PublishFilesTest, ManifestFilesAreWrittenAtomicallyPerSite) {
  TPublishManifest manifest;
  manifest.Url = "file:///x";
  manifest.Files["a"] = {1, std::string(64, '1')};
  manifest.Save(ManifestFile("My Site/1"));
  EXPECT_EQ(ManifestFile("My Site/1"), DataDir() + "publish/my%20site%2F1.manifest");
  TPublishManifest read;
  read.Load(ManifestFile("MY SITE/1"), "file:///x");
  EXPECT_EQ(read.Files, manifest.Files);
  read.Load(ManifestFile("missing"), "file:///x");
  EXPECT_TRUE(read.Files.empty());
}

TEST_F(PublishFilesTest, SitesAreSavedReadAndDeletedWithoutPasswords) {
  SaveSite({"Home", "sftp://me@example.org/var/www", true, false, ""});
  SaveSite({"Mirror", "ftps://me@example.org/www", false, true, "/etc/ssl/mine.pem"});
  SaveSite({"home", "file:///srv/www", true, true, ""});
  const std::vector<TPublishSite> sites = ReadSites();
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].Name, "Home");
  EXPECT_EQ(sites[0].Url, "file:///srv/www");
  EXPECT_TRUE(sites[0].Delete);
  EXPECT_EQ(sites[1].CaFile, "/etc/ssl/mine.pem");
  EXPECT_FALSE(sites[1].Passive);
  EXPECT_EQ(ReadFileBytes(SitesFile()),
            "[Home]\nurl=file:///srv/www\npassive=1\ndelete=1\ncafile=\n\n"
            "[Mirror]\nurl=ftps://me@example.org/www\npassive=0\ndelete=1\ncafile=/etc/ssl/mine.pem\n");
  EXPECT_THROW(SaveSite({"Bad", "ftp://me:pw@example.org/", true, false, ""}), EPublishError);
  EXPECT_THROW(SaveSite({"[x]", "ftp://example.org/", true, false, ""}), EPublishError);
  EXPECT_THROW(SaveSite({"", "ftp://example.org/", true, false, ""}), EPublishError);
  EXPECT_EQ(ReadFileBytes(SitesFile()).find("pw"), std::string::npos);

  TPublishManifest manifest;
  manifest.Url = "file:///srv/www";
  manifest.Save(ManifestFile("Home"));
  DeleteSite("HOME");
  EXPECT_FALSE(FindSite("Home"));
  EXPECT_TRUE(FindSite("mirror"));
  EXPECT_FALSE(FileExists(ManifestFile("Home")));
}

TEST_F(PublishFilesTest, ThePlanSendsNewAndChangedFilesAndDeletesOnlyWhatWasSent) {
  WriteFileBytes(dir_ + "out/index.html", "home");
  WriteFileBytes(dir_ + "out/sub/page.html", "page");
  WriteFileBytes(dir_ + "out/.htaccess", "rules");
  WriteFileBytes(dir_ + "out/same.css", "css");
  std::filesystem::create_symlink(dir_ + "out/sub", dir_ + "out/loop");
  const auto local = ScanLocalFolder(dir_ + "out");
  ASSERT_EQ(local.size(), 4u);
  EXPECT_EQ(local.at("same.css").Hash, "36e64f19f57a05c8cd5b6bf7eff72703b4bbab19def7832eb4e686e7fa482eef");
  EXPECT_EQ(local.at("sub/page.html").Size, 4u);

  TPublishManifest manifest;
  manifest.Files["same.css"] = {3, local.at("same.css").Hash};
  manifest.Files["index.html"] = {4, std::string(64, '0')};
  manifest.Files["gone.html"] = {1, std::string(64, '0')};
  TPublishPlan plan = MakePublishPlan(local, manifest, false);
  std::vector<std::string> sent;
  for (const TPlannedUpload& upload : plan.Uploads) sent.push_back(upload.Path);
  EXPECT_EQ(sent, (std::vector<std::string>{".htaccess", "index.html", "sub/page.html"}));
  EXPECT_EQ(plan.UploadBytes(), 13u);
  EXPECT_EQ(plan.Unchanged, 1u);
  EXPECT_TRUE(plan.Deletes.empty());
  plan = MakePublishPlan(local, manifest, true);
  EXPECT_EQ(plan.Deletes, std::vector<std::string>{"gone.html"});

  try {
    ScanLocalFolder(dir_ + "missing");
    ADD_FAILURE();
  } catch (const EPublishError& error) {
    EXPECT_NE(std::string(error.what()).find("does not exist"), std::string::npos);
  }
}

TEST(PublishTextsTest, CountsReadAsPeopleReadThem) {
  const std::pair<uint64_t, const char*> bytes[] = {
      {0, "0 B"},           {1023, "1023 B"},          {1024, "1.0 KiB"},           {1536, "1.5 KiB"},
      {1048575, "1.0 MiB"}, {1048576, "1.0 MiB"}, {5ULL << 30, "5.0 GiB"}, {3ULL << 50, "3072.0 TiB"},
  };
  for (const auto& [count, text] : bytes) EXPECT_EQ(ByteCountText(count), text) << count;

  TPublishPlan plan;
  plan.Uploads.push_back({"a.html", {"", 1000, ""}});
  plan.Uploads.push_back({"b.css", {"", 1048, ""}});
  plan.Deletes.push_back("old.html");
  plan.Unchanged = 5;
  EXPECT_EQ(PlanText(plan), "2 to send (2.0 KiB), 1 to delete, 5 unchanged");
  EXPECT_EQ(PublishedText("My site", plan), "Published to My site: 2 sent (2.0 KiB), 1 deleted, 5 unchanged");

  TPublishProgress progress{1, 3, 1000, 2048, "b.css", false};
  EXPECT_EQ(ProgressText(progress), "1 of 3 files, 1000 B of 2.0 KiB: b.css");
  progress = {2, 3, 2048, 2048, "old.html", true};
  EXPECT_EQ(ProgressText(progress), "2 of 3 files, 2.0 KiB of 2.0 KiB: deleting old.html");
  progress.Current.clear();
  EXPECT_EQ(ProgressText(progress), "2 of 3 files, 2.0 KiB of 2.0 KiB");
}

}  // namespace
}  // namespace orv
