#pragma once
// A small HTTP server on 127.0.0.1 for tests of the web service: it serves the routes a test
// gives it from a thread of its own and stops when it goes out of scope.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace marvolt::test {

class LoopbackHttp {
 public:
  LoopbackHttp() { port_ = server_.bind_to_any_port("127.0.0.1"); }
  ~LoopbackHttp() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  // Starts answering; add every route first.
  void Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    httplib::Server& server() { return server_; }
  int port() const { return port_; }
  // "http://127.0.0.1:port"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }

  // A file served whole.
  void Serve(const std::string& path, const std::string& body, const std::string& type = "text/csv") {
    server_.Get(path, [body, type](const httplib::Request&, httplib::Response& res) { res.set_content(body, type); });
  }
  // An answer that promises more bytes than it sends and then hangs up.
  void ServeTruncated(const std::string& path, const std::string& firstPart) {
    server_.Get(path, [firstPart](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(firstPart.size() * 4, "text/csv", [firstPart](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write(firstPart.data(), firstPart.size());
        return true;
      });
    });
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace marvolt::test
