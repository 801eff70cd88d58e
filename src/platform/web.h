#pragma once
// Web access: downloads, fetching a page's text, form posts, the online check and FTP upload.
//
// The real implementation is libcurl with certificate checks on. Tests use the same
// implementation against a server they start on 127.0.0.1, so every path runs for real.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace marvolt {

// How a web operation ended. ok is false for a failed connection, a transfer cut short or an
// answer that is not a success (HTTP status outside 200..299).
struct WebResult {
  bool ok = false;
  long status = 0;      // the HTTP or FTP response code; 0 when no answer arrived
  std::string reason;   // why it failed, in words a director can pass on; empty when ok

  explicit operator bool() const { return ok; }
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct FtpLogin {
  std::string user;
  std::string password;  // handed to the transfer only; never logged or put into a message
};

class Web {
 public:
  virtual ~Web() = default;

  // Downloads url into file, bypassing any cached copy. The answer goes to a temporary file
  // beside the target, which replaces the target only when the whole answer arrived with a
  // success status; otherwise the target is left exactly as it was.
  virtual WebResult Download(const std::string& url, const std::filesystem::path& file) = 0;
  // The text of a web address (no cache either).
  virtual WebResult FetchText(const std::string& url, std::string& text) = 0;
  // A form-encoded POST; the answer's text goes to response (also when the status is an error,
  // since services explain their refusals there).
  virtual WebResult PostForm(const std::string& url, const FormFields& fields, std::string& response) = 0;
  // Whether the computer has a network connection other than loopback. It sends nothing.
  virtual bool IsOnline() = 0;
  // Uploads a local file to an ftp:// address (the full remote file name), creating missing
  // remote folders.
  virtual WebResult FtpUpload(const std::filesystem::path& localFile, const std::string& url,
                              const FtpLogin& login) = 0;
};

class CurlWeb : public Web {
 public:
  WebResult Download(const std::string& url, const std::filesystem::path& file) override;
  WebResult FetchText(const std::string& url, std::string& text) override;
  WebResult PostForm(const std::string& url, const FormFields& fields, std::string& response) override;
  bool IsOnline() override;
  WebResult FtpUpload(const std::filesystem::path& localFile, const std::string& url,
                      const FtpLogin& login) override;
};

// The installed implementation; libcurl until something else is installed.
Web& web();
void SetWeb(Web* w);  // nullptr restores libcurl

// "a b&c" -> "a+b%26c", the encoding of a form field.
std::string FormEncode(const std::string& text);

// The base address of a site kept in the settings (scheme and host, no trailing slash) joined
// with a path that starts with "/".
std::string SiteUrl(const std::string& base, const std::string& path);

}  // namespace marvolt
