#include "platform/dialogs.h"

#include <iostream>

namespace marvolt {

namespace {
ConsoleDialogs& fallback() {
  static ConsoleDialogs d(false);
  return d;
}
Dialogs* g_dialogs = nullptr;
}  // namespace

Dialogs& dialogs() { return g_dialogs ? *g_dialogs : fallback(); }
void SetDialogs(Dialogs* d) { g_dialogs = d; }

Answer DefaultAnswerFor(Buttons b) {
  switch (b) {
    case Buttons::OK: return Answer::OK;
    case Buttons::OKCancel: return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::No;
  }
  return Answer::OK;
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, std::optional<Answer> defaultButton,
              const std::string& title) {
  MessageBoxSpec box;
  box.text = text;
  box.buttons = buttons;
  box.icon = icon;
  box.defaultButton = defaultButton.value_or(DefaultAnswerFor(buttons));
  box.title = title;
  return dialogs().Message(box);
}

// ---- ScriptedDialogs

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

std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> t;
  for (const auto& s : shown_)
    if (s.kind == "message") t.push_back(s.box.text);
  return t;
}

marvolt::Answer ScriptedDialogs::Message(const MessageBoxSpec& box) {
  shown_.push_back({"message", box, {}});
  if (box.buttons == Buttons::OK) return marvolt::Answer::OK;
  if (answers_.empty()) {
    Unexpected("question \"" + box.text + "\"");
    return box.defaultButton;
  }
  auto a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> ScriptedDialogs::Input(const std::string& prompt, const std::string& title,
                                                  const std::string&) {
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

static std::optional<std::filesystem::path> NextFile(std::deque<std::optional<std::filesystem::path>>& q,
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

// ---- ConsoleDialogs

marvolt::Answer ConsoleDialogs::Message(const MessageBoxSpec& box) {
  std::cout << box.text << '\n';
  // A warning or error message counts as an error; a question with a warning icon does not.
  if (box.buttons == Buttons::OK && (box.icon == Icon::Critical || box.icon == Icon::Warning)) ++errors_;
  switch (box.buttons) {
    case Buttons::OK: return marvolt::Answer::OK;
    case Buttons::OKCancel: return yes_ ? marvolt::Answer::OK : marvolt::Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return yes_ ? marvolt::Answer::Yes : marvolt::Answer::No;
  }
  return marvolt::Answer::OK;
}

std::optional<std::string> ConsoleDialogs::Input(const std::string& prompt, const std::string&,
                                                 const std::string& defaultText) {
  std::cout << prompt << '\n';
  if (yes_) return defaultText;
  return std::nullopt;
}

std::optional<std::filesystem::path> ConsoleDialogs::OpenFile(const FileDialogSpec&) { return file_; }
std::optional<std::filesystem::path> ConsoleDialogs::SaveFile(const FileDialogSpec&) { return file_; }
std::optional<std::filesystem::path> ConsoleDialogs::ChooseFolder(const std::string&,
                                                                  const std::filesystem::path&) {
  return file_;
}

}  // namespace marvolt
