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
