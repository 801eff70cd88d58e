// --pdf OUT.pdf on every report command: the report is written as text, as the command writes
// it, then laid out on A4 pages with its kind's printer settings, in the same run.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "cli/Command.h"
#include "reports/modPrinting.h"

namespace marvolt::cli {
namespace {

// Passes the command's output on unchanged and keeps its last line: the report file's path, which
// every report command prints last.
class LastLineTee : public std::streambuf {
 public:
  explicit LastLineTee(std::streambuf* out) : out_(out) {}
  const std::string& LastLine() const { return last_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    if (ch == '\n') {
      if (!current_.empty()) last_ = current_;
      current_.clear();
    } else {
      current_ += ch;
    }
    return out_->sputc(ch);
  }
  int sync() override { return out_->pubsync(); }

 private:
  std::streambuf* out_;
  std::string current_, last_;
};

int RunWithPdf(const CliRun& run, bool takesType, CliContext& c) {
  std::string pdf;
  if (!c.TakeOption("--pdf", pdf)) return c.TakeFlag("--pdf") ? kUsage : run(c);
  if (pdf.empty()) return kUsage;
  // The PDF is made from the text report.
  if (takesType) {
    auto type = std::find(c.args.begin(), c.args.end(), "--type");
    if (type == c.args.end()) {
      c.args.insert(c.args.end(), {"--type", "text"});
    } else if (type + 1 != c.args.end() && *(type + 1) != "text") {
      std::cerr << "--pdf makes the PDF of the text report: leave out --type or give --type text\n";
      return kUsage;
    }
  }
  LastLineTee tee(std::cout.rdbuf());
  std::streambuf* terminal = std::cout.rdbuf(&tee);
  int rc = kError;
  try {
    rc = run(c);
  } catch (...) {
    std::cout.rdbuf(terminal);
    throw;
  }
  std::cout.rdbuf(terminal);
  if (rc != kOK) return rc;
  const std::filesystem::path text = tee.LastLine();
  if (text.extension() != ".txt" || !std::filesystem::is_regular_file(text)) {
    std::cerr << "The report was not written as a text file, so no PDF was made\n";
    return kError;
  }
  WriteReportPdf(text, ReportKindOfFile(text), pdf);
  std::cout << pdf << '\n';
  return kOK;
}

}  // namespace

CliCommand WithReportPdf(CliCommand command) {
  if (command.words.empty() || command.words[0] != "report") return command;
  const bool takesType = command.usage.find("--type") != std::string::npos;
  command.usage += " [--pdf OUT.pdf]";
  command.run = [run = std::move(command.run), takesType](CliContext& c) { return RunWithPdf(run, takesType, c); };
  return command;
}

}  // namespace marvolt::cli
