#pragma once
// Test doubles of the platform services: scripted dialogs that record every box and answer from
// a queue, and a fixed clock and computer. Linked into the test programs only.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/system.h"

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

}  // namespace marvolt
