// Web access through libcurl.
//
// libcurl is opened on the first transfer, not linked: with its TLS, LDAP and Kerberos libraries
// it is most of what a command would otherwise load before main, and only a few commands ever
// reach the web. Its header gives the types and constants; the functions come from the library.
#define CURL_DISABLE_TYPECHECK  // curl_easy_setopt is called through a pointer, not as the macro
#include <curl/curl.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"
#include "platform/web.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// The functions of libcurl this file uses, from the library opened on first use.
struct CurlLibrary {
  std::unique_ptr<SharedLibrary> library;
  std::string why;  // why it could not be opened
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) setopt = nullptr;
  decltype(&::curl_easy_perform) perform = nullptr;
  decltype(&::curl_easy_getinfo) getinfo = nullptr;
  decltype(&::curl_easy_strerror) strerror = nullptr;
  decltype(&::curl_easy_cleanup) cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;

  template <class F>
  void Take(F& f, const char* name) {
    if (library && !f) f = library->Function<F>(name, why);
    if (!f) library.reset();
  }
};

const CurlLibrary& Curl() {
  static const CurlLibrary curl = [] {
    CurlLibrary c;
    c.library = SharedLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, c.why);
    c.Take(c.global_init, "curl_global_init");
    c.Take(c.easy_init, "curl_easy_init");
    c.Take(c.setopt, "curl_easy_setopt");
    c.Take(c.perform, "curl_easy_perform");
    c.Take(c.getinfo, "curl_easy_getinfo");
    c.Take(c.strerror, "curl_easy_strerror");
    c.Take(c.cleanup, "curl_easy_cleanup");
    c.Take(c.slist_append, "curl_slist_append");
    c.Take(c.slist_free_all, "curl_slist_free_all");
    // Once, before any other call, as libcurl asks.
    if (c.library) c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return curl;
}

// A new transfer handle; null when libcurl is missing or cannot start one.
CURL* NewEasy() { return Curl().library ? Curl().easy_init() : nullptr; }

struct EasyDeleter {
  void operator()(CURL* c) const { Curl().cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { Curl().slist_free_all(l); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// The settings that every transfer shares. protocols limits what an address may make curl do:
// an address read from a setting or a downloaded page can never reach a local file or another
// protocol, not even through a redirect.
struct Transfer {
  Easy easy;
  HeaderList headers;
  char error[CURL_ERROR_SIZE] = {};

  Transfer(const std::string& url, const char* protocols) : easy(NewEasy()) {
    if (!easy) return;
    CURL* c = easy.get();
    Curl().setopt(c, CURLOPT_URL, url.c_str());
    Curl().setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    Curl().setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    Curl().setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().setopt(c, CURLOPT_MAXREDIRS, 5L);
    Curl().setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A stalled server ends the transfer after a minute without data, but a slow line that is
    // still moving is never cut off.
    Curl().setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    Curl().setopt(c, CURLOPT_USERAGENT, "Marvolt Individual/" MARVOLT_VERSION);
    Curl().setopt(c, CURLOPT_ERRORBUFFER, error);
  }

  // Asks every cache on the way for a fresh copy: a clubs list must be today's, not last week's.
  void NoCache() {
    curl_slist* l = nullptr;
    l = Curl().slist_append(l, "Cache-Control: no-cache");
    l = Curl().slist_append(l, "Pragma: no-cache");
    headers.reset(l);
    Curl().setopt(easy.get(), CURLOPT_HTTPHEADER, l);
  }

  // Runs the transfer; for HTTP a status outside 2xx is a failure too.
  WebResult Perform(bool httpStatusMatters = true) {
    WebResult r;
    if (!easy) {
      r.reason = Curl().library ? "the web library could not start" : "the web library cannot be loaded (" + Curl().why + ")";
      return r;
    }
    CURLcode code = Curl().perform(easy.get());
    Curl().getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
      r.reason = error[0] ? error : Curl().strerror(code);
      if (code == CURLE_PARTIAL_FILE) r.reason = "the answer was cut short (" + r.reason + ")";
      return r;
    }
    if (httpStatusMatters && (r.status < 200 || r.status > 299)) {
      r.reason = "the server answered " + std::to_string(r.status);
      return r;
    }
    r.ok = true;
    return r;
  }
};

size_t AppendToString(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct FileSink {
  int fd = -1;
  bool failed = false;
  int err = 0;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<FileSink*>(target);
  size_t total = size * count, done = 0;
  while (done < total) {
    ssize_t n = ::write(sink->fd, data + done, total - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      sink->failed = true;
      sink->err = errno;
      return 0;  // tells curl to stop
    }
    done += static_cast<size_t>(n);
  }
  return total;
}

}  // namespace

WebResult CurlWeb::Download(const std::string& url, const fs::path& file) {
  WebResult r;
  std::error_code ec;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  std::string tmpl = file.string() + ".downloadXXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  FileSink sink;
  sink.fd = ::mkstemp(name.data());
  if (sink.fd < 0) {
    r.reason = "cannot write in " + file.parent_path().string() + " (" + std::strerror(errno) + ")";
    return r;
  }
  const fs::path tmp(name.data());
  ::fchmod(sink.fd, 0644);

  Transfer t(url, "http,https");
  t.NoCache();
  if (t.easy) {
    Curl().setopt(t.easy.get(), CURLOPT_WRITEFUNCTION, WriteToFile);
    Curl().setopt(t.easy.get(), CURLOPT_WRITEDATA, &sink);
  }
  r = t.Perform();
  if (sink.failed) {
    r.ok = false;
    r.reason = "cannot write " + file.string() + " (" + std::strerror(sink.err) + ")";
  }
  if (r.ok && ::fsync(sink.fd) != 0) {
    r.ok = false;
    r.reason = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
  }
  ::close(sink.fd);
  if (r.ok) {
    fs::rename(tmp, file, ec);
    if (ec) {
      r.ok = false;
      r.reason = "cannot replace " + file.string() + " (" + ec.message() + ")";
    }
  }
  if (!r.ok) fs::remove(tmp, ec);
  return r;
}

WebResult CurlWeb::FetchText(const std::string& url, std::string& text) {
  text.clear();
  Transfer t(url, "http,https");
  t.NoCache();
  if (t.easy) {
    Curl().setopt(t.easy.get(), CURLOPT_WRITEFUNCTION, AppendToString);
    Curl().setopt(t.easy.get(), CURLOPT_WRITEDATA, &text);
  }
  WebResult r = t.Perform();
  if (!r.ok) text.clear();  // half a page is worse than none
  return r;
}

WebResult CurlWeb::PostForm(const std::string& url, const FormFields& fields, std::string& response) {
  response.clear();
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += FormEncode(name) + '=' + FormEncode(value);
  }
  Transfer t(url, "http,https");
  if (t.easy) {
    CURL* c = t.easy.get();
    Curl().setopt(c, CURLOPT_POST, 1L);
    Curl().setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    Curl().setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Curl().setopt(c, CURLOPT_WRITEFUNCTION, AppendToString);
    Curl().setopt(c, CURLOPT_WRITEDATA, &response);
  }
  return t.Perform();
}

bool CurlWeb::IsOnline() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool online = false;
  for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    online = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  ::freeifaddrs(list);
  return online;
}

WebResult CurlWeb::FtpUpload(const fs::path& localFile, const std::string& url, const FtpLogin& login) {
  WebResult r;
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(localFile.c_str(), "rb"), std::fclose);
  if (!in) {
    r.reason = "cannot read " + localFile.string() + " (" + std::strerror(errno) + ")";
    return r;
  }
  std::error_code ec;
  const auto size = fs::file_size(localFile, ec);
  Transfer t(url, "ftp,ftps");
  if (t.easy) {
    CURL* c = t.easy.get();
    Curl().setopt(c, CURLOPT_UPLOAD, 1L);
    Curl().setopt(c, CURLOPT_READDATA, in.get());
    if (!ec) Curl().setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    Curl().setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    Curl().setopt(c, CURLOPT_USERNAME, login.user.c_str());
    Curl().setopt(c, CURLOPT_PASSWORD, login.password.c_str());
    // Encrypt the login whenever the server offers it.
    Curl().setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  return t.Perform(false);
}

namespace {
CurlWeb& RealWeb() {
  static CurlWeb w;
  return w;
}
Web* g_web = nullptr;
}  // namespace

Web& web() { return g_web ? *g_web : RealWeb(); }
void SetWeb(Web* w) { g_web = w; }

std::string FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_' || ch == '~') out += static_cast<char>(ch);
    else if (ch == ' ') out += '+';
    else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::string SiteUrl(const std::string& base, const std::string& path) {
  std::string b = base;
  while (!b.empty() && (b.back() == '/' || b.back() == ' ')) b.pop_back();
  std::size_t start = b.find_first_not_of(' ');
  b = start == std::string::npos ? std::string() : b.substr(start);
  return b + path;
}

}  // namespace marvolt
