// The publishing dialog of UploadFiles, driven as a user drives it: a new
// site is typed and saved, the connection tested, the folder published to
// a file:// site, and the second look lists nothing to send.
#include <filesystem>

#include "orv/sys.h"
#include "platform/files.h"
#include "sys/dialog_test_support.h"
#include "sys/publish/sites_file.h"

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
  WhenUp("FrmPublish", [&] {
    Type("FrmPublish", "Edit1", "My site");
    Type("FrmPublish", "Edit2", "file://" + server);
    Click("FrmPublish", "Button1");
    EXPECT_EQ(TextOf("FrmPublish", "Label5"), "The site \"My site\" is saved.");
    plan = TextOf("FrmPublish", "Label7");
    Click("FrmPublish", "Button2");
    WhenTrue([] { return TextOf("FrmPublish", "Label5").find("connection works") != std::string::npos; }, [&] {
      EXPECT_NE(TextOf("FrmPublish", "Label5").find("will be created"), std::string::npos);
      Click("FrmPublish", "Button3");
      WhenTrue([] { return TextOf("FrmPublish", "Label5").find("Published") != std::string::npos; }, [&] {
        status = TextOf("FrmPublish", "Label5");
        Screenshot("FrmPublish", "frm_publish.png");
        Click("FrmPublish", "Button4");
      });
    });
  });
  EXPECT_EQ(UploadFiles(out_.c_str(), "", Host()), 1);
  EXPECT_EQ(plan, "2 to send (19 B), 0 to delete, 0 unchanged");
  EXPECT_EQ(status, "Published: 2 sent, 0 deleted, 0 unchanged.");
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
