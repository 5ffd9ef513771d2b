// The publishing dialog of UploadFiles, driven as a user drives it: a new
// site is typed and saved, the connection tested, the folder published to
// a file:// site, and the second look lists nothing to send.
#include <filesystem>

#include "orv/sys.h"
#include "orvsys/dialogs/dialog_test_support.h"
#include "orvsys/publish/sites_file.h"
#include "platform/files.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class PublishDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    out_ = Temp() + "out/";
    fs::create_directories(out_ + "news");
    WriteFileBytes(out_ + "index.html", "<p>home</p>");
    WriteFileBytes(out_ + "news/a.html", "<p>a</p>");
  }
  std::string out_;
};

TEST_F(PublishDialogTest, ANewSiteIsSavedTestedAndPublished) {
  const std::string server = Temp() + "server/www";
  std::string status, plan;
  std::vector<std::string> rows;
  WhenUp("FrmPublish", [&] {
    EXPECT_EQ(TextOf("FrmPublish", "Button4"), "&Close");
    Type("FrmPublish", "Edit1", "My site");
    Type("FrmPublish", "Edit2", "file://" + server);
    Click("FrmPublish", "Button1");
    EXPECT_EQ(TextOf("FrmPublish", "Label5"), "The site \"My site\" is saved.");
    plan = TextOf("FrmPublish", "Label7");
    rows = RowTexts("FrmPublish", "ListView1");
    Screenshot("FrmPublish", "frm_publish.png");
    Click("FrmPublish", "Button2");
    WhenTrue([] { return TextOf("FrmPublish", "Label5").find("connection works") != std::string::npos; }, [&] {
      EXPECT_NE(TextOf("FrmPublish", "Label5").find("will be created"), std::string::npos);
      Click("FrmPublish", "Button3");
      WhenTrue([] { return TextOf("FrmPublish", "Label5").find("Published") != std::string::npos; }, [&] {
        status = TextOf("FrmPublish", "Label5");
        EXPECT_EQ(TextOf("FrmPublish", "Button4"), "&Close");
        Click("FrmPublish", "Button4");
      });
    });
  });
  EXPECT_EQ(UploadFiles(out_.c_str(), "", Host()), 1);
  EXPECT_EQ(plan, "2 to send (19 B), 0 to delete, 0 unchanged");
  EXPECT_EQ(rows, (std::vector<std::string>{"index.html | 11 B | send", "news/a.html | 8 B | send"}));
  EXPECT_EQ(status, "Published to My site: 2 sent (19 B), 0 deleted, 0 unchanged.");
  EXPECT_EQ(ReadFileBytes(server + "/news/a.html"), "<p>a</p>");
  ASSERT_TRUE(FindSite("my site"));
  EXPECT_EQ(FindSite("my site")->Url, "file://" + server);

  // The next time the named site is chosen and nothing is left to send;
  // closing without publishing still returns 1.
  WhenUp("FrmPublish", [&] {
    plan = TextOf("FrmPublish", "Label7");
    Click("FrmPublish", "Button4");
  });
  EXPECT_EQ(UploadFiles(out_.c_str(), "MY SITE", Host()), 1);
  EXPECT_EQ(plan, "0 to send (0 B), 0 to delete, 2 unchanged");
}

TEST_F(PublishDialogTest, OnlyTheOptionsOfTheAddresssProtocolCanBeSet) {
  struct Case {
    const char* url;
    bool passive;
    bool certificate;
  } cases[] = {
      {"sftp://me@example.org/www", false, false},
      {"FTP://me@example.org/www", true, false},
      {"ftps://me@example.org/www", true, true},
      {"file:///srv/www", false, false},
  };
  WhenUp("FrmPublish", [&] {
    for (const Case& c : cases) {
      Type("FrmPublish", "Edit2", c.url);
      EXPECT_EQ(IsEnabled("FrmPublish", "CheckBox1"), c.passive) << c.url;
      EXPECT_EQ(IsEnabled("FrmPublish", "Edit3"), c.certificate) << c.url;
      EXPECT_TRUE(IsEnabled("FrmPublish", "CheckBox2")) << c.url;
    }
    Click("FrmPublish", "Button4");
  });
  EXPECT_EQ(UploadFiles("", nullptr, Host()), 1);
}

TEST_F(PublishDialogTest, AnAddressWithAPasswordIsRefusedAndNothingSaved) {
  std::string status;
  WhenUp("FrmPublish", [&] {
    Type("FrmPublish", "Edit1", "Bad");
    Type("FrmPublish", "Edit2", "ftp://me:secret@example.org/");
    Click("FrmPublish", "Button1");
    status = TextOf("FrmPublish", "Label5");
    Click("FrmPublish", "Button4");
  });
  EXPECT_EQ(UploadFiles("", nullptr, Host()), 1);
  EXPECT_NE(status.find("holds a password"), std::string::npos) << status;
  EXPECT_FALSE(FindSite("Bad"));
}

}  // namespace
}  // namespace orv::test
