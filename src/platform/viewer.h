#pragma once
// Showing files: the default program for a file, the program's own text viewer, the browser.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

class Viewer {
 public:
  virtual ~Viewer() = default;
  // The desktop's default program for the file (browser, spreadsheet, PDF viewer).
  virtual void OpenDefault(const std::filesystem::path& file) = 0;
  // The program's own text viewer on the file, in the given font.
  virtual void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) = 0;
  virtual void CloseTextViewer() = 0;
};

// Records what would have been shown (tests, the command line).
class RecordingViewer : public Viewer {
 public:
  struct Shown {
    std::string kind;  // "default", "text", "close"
    std::filesystem::path file;
    std::string font;
    int size = 0;
  };
  std::vector<Shown> shown;
  void OpenDefault(const std::filesystem::path& file) override { shown.push_back({"default", file, "", 0}); }
  void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) override {
    shown.push_back({"text", file, font, size});
  }
  void CloseTextViewer() override { shown.push_back({"close", {}, "", 0}); }
};

Viewer& viewer();
void SetViewer(Viewer* v);  // nullptr restores the recorder

// Opens the program folder's HelpFile.txt in the text viewer; a missing file gets a clear message.
void ShowHelpFile();

}  // namespace marvolt
