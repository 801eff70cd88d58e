#pragma once
// Test doubles of the platform services: scripted dialogs that record every box and answer from
// a queue, a fixed clock and computer, and recorders of what would be shown or printed. Linked into the test programs only.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/system.h"
#include "platform/viewer.h"

namespace marvolt {

// Records every box and answers from a queue.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string kind;  // "message", "input", "open", "save", "folder"
    MessageBoxSpec box;  // for "message"; for the others text holds the prompt or title
    FileDialogSpec file;
  };

  // Queue answers in the order the boxes will appear.
  ScriptedDialogs& Answer(marvolt::Answer a);
  ScriptedDialogs& InputAnswer(std::optional<std::string> text);
  ScriptedDialogs& FileAnswer(std::optional<std::filesystem::path> file);

  marvolt::Answer Message(const MessageBoxSpec& box) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                    const std::filesystem::path& initialDir) override;

  const std::vector<Shown>& shown() const { return shown_; }
  // The texts of every message box shown so far, in order.
  std::vector<std::string> Texts() const;
  void Clear() { shown_.clear(); }

  // Called when a box needs an answer the script does not have; tests make it a failure.
  std::function<void(const std::string&)> onUnexpected;

 private:
  void Unexpected(const std::string& what);
  std::vector<Shown> shown_;
  std::deque<marvolt::Answer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::filesystem::path>> files_;
};

// A clock and a computer that say what the test sets.
class FixedSystem : public System {
 public:
  DateTime now;
  std::string name = "TESTPC";
  std::filesystem::path common;
  DateTime Now() override { return now; }
  std::string ComputerName() override { return name; }
  std::filesystem::path CommonDataFolder() override { return common; }
};

// Records what would have been shown.
class RecordingViewer : public Viewer {
 public:
  struct Shown {
    std::string kind;  // "default", "text", "close", "browser", "scroll"
    std::filesystem::path file;
    std::string font;
    int size = 0;
    ScrollTiming timing{};
  };
  std::vector<Shown> shown;
  void OpenDefault(const std::filesystem::path& file) override { shown.push_back({"default", file, "", 0}); }
  void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) override {
    shown.push_back({"text", file, font, size});
  }
  void CloseTextViewer() override { shown.push_back({"close", {}, "", 0}); }
  void OpenBrowserWindow(const std::filesystem::path& file) override { shown.push_back({"browser", file, "", 0}); }
  void OpenScrollWindow(const std::filesystem::path& file, const ScrollTiming& timing) override {
    shown.push_back({"scroll", file, "", 0, timing});
  }
};

// Records what would have been printed.
class RecordingPrinting : public Printing {
 public:
  struct Job {
    std::string kind;  // "print", "preview"
    TextPages pages;
    TextLayout layout;
    std::string title;
  };
  std::vector<Job> jobs;
  std::vector<std::string> printers = {"Recording Printer"};
  std::string current = "Recording Printer";
  int linesPerPage = 60;
  PrintOutcome outcome = PrintOutcome::Printed;

  std::vector<std::string> Printers() override { return printers; }
  std::string CurrentPrinter() override { return current; }
  bool SelectPrinter(const std::string& deviceName) override;
  int LinesPerPage(const TextLayout&) override { return linesPerPage; }
  PrintOutcome PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) override {
    jobs.push_back({"print", pages, layout, title});
    return outcome;
  }
  void PreviewPages(const TextPages& pages, const TextLayout& layout, const std::string& caption) override {
    jobs.push_back({"preview", pages, layout, caption});
  }
};

}  // namespace marvolt
