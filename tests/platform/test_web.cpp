// The web service against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/web.h"
#include "support/LoopbackHttp.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using test::LoopbackHttp;

// Served as the clubs list and compared byte for byte with what lands on disk.
const std::string kClubs = "Abbey BC,x,00123\nBeacon BC,y,456\n";

std::string FileText(const fs::path& p) { return ReadFileBytes(p); }

// Sorted because directory_iterator order is unspecified; the list also exposes any temporary file
// a download leaves behind.
std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test registers the server's routes before calling Start; folder and target sit under the
// test's own home.
class WebTest : public HomeTest {
 protected:
  LoopbackHttp http;
  CurlWeb curl;
  fs::path folder = t.home() / "QRN";
  fs::path target = folder / "ClubsZeltan.csv";
};

TEST_F(WebTest, DownloadReplacesTheFileAndAsksCachesForAFreshCopy) {
  std::string cacheControl, pragma;
  http.server().Get("/clubs.csv", [&](const httplib::Request& req, httplib::Response& res) {
    cacheControl = req.get_header_value("Cache-Control");
    pragma = req.get_header_value("Pragma");
    res.set_content(kClubs, "text/csv");
  });
  http.Start();
  fs::create_directories(folder);
  // An existing copy proves the download replaces the file rather than needing an empty place.
  WriteFileAtomic(target, "old list\n");

  WebResult r = curl.Download(http.url("/clubs.csv"), target);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(FileText(target), kClubs);
  EXPECT_EQ(cacheControl, "no-cache");
  EXPECT_EQ(pragma, "no-cache");
  // Only the target remains, so the replacement left no partial or temporary file.
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"ClubsZeltan.csv"});

  // A folder that does not exist yet is made.
  ASSERT_TRUE(curl.Download(http.url("/clubs.csv"), t.home() / "new" / "deeper" / "c.csv").ok);
  EXPECT_EQ(FileText(t.home() / "new" / "deeper" / "c.csv"), kClubs);
}

TEST_F(WebTest, AFailedDownloadKeepsTheOldFileAndLeavesNothingBehind) {
  http.server().Get("/missing.csv", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<html>Not here</html>", "text/html");
  });
  // Its body stops short, so a 200 status alone must not count as success.
  http.ServeTruncated("/cut.csv", "Abbey BC,x,00123\nBea");
  // A redirect may not lead the download away from the web, for example to a local file.
  http.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    // Reported with the redirect's own status, 302, since the download stops there.
    res.set_redirect("file:///etc/hostname");
  });
  http.Start();

  struct Case {
    const char* what;
    std::string url;
    long status;
  };
  // Port 1 has no listener, so the refused case and the non-web address get status 0: no HTTP
  // answer was received.
  const Case cases[] = {
      {"404", http.url("/missing.csv"), 404},
      {"truncated", http.url("/cut.csv"), 200},
      {"refused", "http://127.0.0.1:1/clubs.csv", 0},
      {"redirect to a file", http.url("/to-file"), 302},
      {"not a web address", "file:///etc/hostname", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a folder holding only the old copy.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFileAtomic(target, "old list\n");
    WebResult r = curl.Download(c.url, target);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(FileText(target), "old list\n");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"ClubsZeltan.csv"});

    // With no earlier copy there is still no file afterwards.
    fs::remove(target);
    EXPECT_FALSE(curl.Download(c.url, target).ok);
    EXPECT_TRUE(FolderEntries(folder).empty());
  }
}

TEST_F(WebTest, FetchTextGivesTheWholePageOrNothing) {
  http.Serve("/page", "line 1\nline 2\n", "text/plain");
  http.ServeTruncated("/cut", "half a pa");
  http.Start();
  // Preset so the test shows the text replaced on success, and on failure emptied rather than left
  // stale or partial.
  std::string text = "stale";
  ASSERT_TRUE(curl.FetchText(http.url("/page"), text).ok);
  EXPECT_EQ(text, "line 1\nline 2\n");

  WebResult r = curl.FetchText(http.url("/cut"), text);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(text, "");
  // A path with no route gets the server's 404, and the reason quotes that status.
  r = curl.FetchText(http.url("/none"), text);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.reason, "the server answered 404");
}

TEST_F(WebTest, PostFormEncodesTheFieldsAndReturnsTheAnswerEvenOnARefusal) {
  std::string contentType;
  std::map<std::string, std::string> received;
  http.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    contentType = req.get_header_value("Content-Type");
    for (const auto& [k, v] : req.params) received[k] = v;
    // The password holds &, space, = and %, each of which must be encoded for the server to decode
    // it back unchanged.
    if (req.get_param_value("password") != "p&ss word=1%") {
      res.status = 403;
      res.set_content("Wrong password", "text/plain");
      return;
    }
    res.set_content("Uploaded " + req.get_param_value("club"), "text/plain");
  });
  http.Start();

  std::string answer;
  WebResult r = curl.PostForm(http.url("/upload"), {{"club", "Abbey Bridge Club"}, {"password", "p&ss word=1%"}}, answer);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(answer, "Uploaded Abbey Bridge Club");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(received["password"], "p&ss word=1%");

  // A refusal still fills answer with the server's body, so the caller can show the reason it
  // gave.
  r = curl.PostForm(http.url("/upload"), {{"club", "Abbey"}, {"password", "guess"}}, answer);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(answer, "Wrong password");
}

TEST(Web, FormEncodingAndSiteAddresses) {
  struct Case {
    std::string in, out;
  };
  // Space becomes +, the unreserved -._~ stay, and every other byte, including each UTF-8 byte of
  // é, becomes % with two upper-case hex digits.
  for (const Case& c : {Case{"Abbey BC", "Abbey+BC"}, Case{"a&b=c", "a%26b%3Dc"}, Case{"-._~", "-._~"},
                        Case{"50%/x?", "50%25%2Fx%3F"}, Case{"caf\xC3\xA9", "caf%C3%A9"}})
    EXPECT_EQ(FormEncode(c.in), c.out) << c.in;

  EXPECT_EQ(SiteUrl("https://example.org/", "/mpsysfiles/zeltanclubs.csv"),
            "https://example.org/mpsysfiles/zeltanclubs.csv");
  // The base is trimmed of spaces and joined to the path without doubling the slash.
  EXPECT_EQ(SiteUrl(" http://127.0.0.1:8080 ", "/files/~integration/clubs.csv"),
            "http://127.0.0.1:8080/files/~integration/clubs.csv");
}

TEST_F(WebTest, FtpUploadReportsAFailureAndReachesOnlyFtp) {
  fs::path page = t.home() / "live.htm";
  WriteFileAtomic(page, "<html></html>");
  // Port 1 refuses the connection; the reason must not repeat the password.
  WebResult r = curl.FtpUpload(page, "ftp://127.0.0.1:1/www/live.htm", {"club", "secret"});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.reason.empty());
  EXPECT_EQ(r.reason.find("secret"), std::string::npos);

  // The address comes from a setting: it may not write a local file instead.
  fs::path elsewhere = t.home() / "overwritten.htm";
  r = curl.FtpUpload(page, "file://" + elsewhere.string(), {});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fs::exists(elsewhere));

  // A missing local page fails with its file name in the reason.
  r = curl.FtpUpload(t.home() / "none.htm", "ftp://127.0.0.1:1/x", {});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.reason.find("none.htm"), std::string::npos);
}

}  // namespace
}  // namespace marvolt
