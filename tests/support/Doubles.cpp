/*
 * Lets tests drive dialogs and printing without a screen. ScriptedDialogs records every box in
 * shown_ before it answers. Answers come from first-in, first-out queues that the test fills in
 * advance with Answer, InputAnswer and FileAnswer. When a queue runs dry, onUnexpected is called
 * and a default or nullopt is returned instead. The open, save and folder dialogs all draw from
 * one shared file queue. RecordingPrinting picks printers by name, ignoring case.
 */
#include "support/Doubles.h"

#include "platform/text.h"

namespace marvolt {

// Returns *this, so answers can be chained in the order the boxes appear, as in
// Answer(No).Answer(Yes).
ScriptedDialogs& ScriptedDialogs::Answer(marvolt::Answer a) {
  answers_.push_back(a);
  return *this;
}
ScriptedDialogs& ScriptedDialogs::InputAnswer(std::optional<std::string> text) {
  inputs_.push_back(std::move(text));
  return *this;
}
ScriptedDialogs& ScriptedDialogs::FileAnswer(std::optional<std::filesystem::path> file) {
  files_.push_back(std::move(file));
  return *this;
}

void ScriptedDialogs::Unexpected(const std::string& what) {
  if (onUnexpected) onUnexpected("A dialog appeared that the script did not expect: " + what);
}

// Only "message" entries are kept; input and file boxes appear in shown() but not here.
std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> t;
  for (const auto& s : shown_)
    if (s.kind == "message") t.push_back(s.box.text);
  return t;
}

marvolt::Answer ScriptedDialogs::Message(const MessageBoxSpec& box) {
  shown_.push_back({"message", box, {}});
  // Boxes with only an OK button use no queued answer, so scripts queue answers for questions
  // alone.
  if (box.buttons == Buttons::OK) return marvolt::Answer::OK;
  if (answers_.empty()) {
    Unexpected("question \"" + box.text + "\"");
    // After reporting, the box's default button is returned, so the code under test can continue.
    return box.defaultButton;
  }
  auto a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> ScriptedDialogs::Input(const std::string& prompt, const std::string& title,
                                                  const std::string&) {
  // The prompt goes into box.text and the title into box.title; the default text is ignored.
  MessageBoxSpec b;
  b.text = prompt;
  b.title = title;
  shown_.push_back({"input", b, {}});
  if (inputs_.empty()) {
    Unexpected("input box \"" + prompt + "\"");
    return std::nullopt;
  }
  auto a = inputs_.front();
  inputs_.pop_front();
  return a;
}

namespace {

// Open, save and folder dialogs all pop this one queue, so a test must queue their answers in the
// order the dialogs occur.
std::optional<std::filesystem::path> NextFile(std::deque<std::optional<std::filesystem::path>>& q,
                                                     const std::function<void(const std::string&)>& fail,
                                                     const std::string& what) {
  if (q.empty()) {
    if (fail) fail("A dialog appeared that the script did not expect: " + what);
    return std::nullopt;
  }
  auto a = q.front();
  q.pop_front();
  return a;
}

}  // namespace

std::optional<std::filesystem::path> ScriptedDialogs::OpenFile(const FileDialogSpec& request) {
  shown_.push_back({"open", {}, request});
  return NextFile(files_, onUnexpected, "file-open dialog " + request.filter);
}
std::optional<std::filesystem::path> ScriptedDialogs::SaveFile(const FileDialogSpec& request) {
  shown_.push_back({"save", {}, request});
  return NextFile(files_, onUnexpected, "file-save dialog " + request.filter);
}
std::optional<std::filesystem::path> ScriptedDialogs::ChooseFolder(const std::string& title,
                                                                   const std::filesystem::path& initialDir) {
  FileDialogSpec request;
  request.title = title;
  request.initialDir = initialDir;
  shown_.push_back({"folder", {}, request});
  return NextFile(files_, onUnexpected, "folder dialog " + title);
}

// Matching uses Lower on both names, and current keeps the listed spelling. When nothing matches,
// current is left as it was and false is returned.
bool RecordingPrinting::SelectPrinter(const std::string& deviceName) {
  for (const auto& p : printers)
    if (Lower(p) == Lower(deviceName)) {
      current = p;
      return true;
    }
  return false;
}

}  // namespace marvolt
