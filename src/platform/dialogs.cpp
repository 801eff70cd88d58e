/*
 * Routes message boxes, input boxes and file dialogs through one installed Dialogs object. When
 * nothing is installed, it falls back to a console implementation that never asks the terminal and
 * never answers Yes. MsgBox packs its arguments into a MessageBoxSpec, fills the preselected
 * button from DefaultAnswerFor when the caller gives none, and hands the spec to whichever
 * implementation is installed at the moment of the call. ConsoleDialogs answers from its two
 * flags: yes answers at once, askTerminal reads a line from standard input, and otherwise the
 * question is printed, refused and counted.
 */
#include "platform/dialogs.h"

#include <iostream>

namespace marvolt {

namespace {
ConsoleDialogs& fallback() {
  // Created on first use and kept until the program ends, so its error and unanswered counts build
  // up across calls. With yes and askTerminal both false, every question is refused rather than
  // asked.
  static ConsoleDialogs d(false);
  return d;
}
// Not owned: SetDialogs stores the pointer only, so the caller must keep the object alive while it
// is installed.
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
  // Reached only for a value outside the four enumerators.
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

bool ConsoleDialogs::Ask(const std::string& text) {
  std::cout.flush();
  // With yes, or without a terminal, the text is printed on its own line; the terminal case prints
  // it further down with a [y/N] prompt instead.
  if (yes_ || !ask_) std::cerr << text << '\n';
  if (yes_) return true;
  if (!ask_) {
    std::cerr << "not answered: add --yes to answer Yes\n";
    ++unanswered_;
    return false;
  }
  std::cerr << text << " [y/N] " << std::flush;
  std::string line;
  // End of input, such as a closed or redirected stdin, counts as No, like any reply other than
  // the five spellings of yes.
  if (!std::getline(std::cin, line)) return false;
  return line == "y" || line == "Y" || line == "yes" || line == "Yes" || line == "YES";
}

marvolt::Answer ConsoleDialogs::Message(const MessageBoxSpec& box) {
  switch (box.buttons) {
    case Buttons::OK:
      std::cout.flush();
      std::cerr << box.text << '\n';
      // A warning or error message counts as an error; a question with a warning icon does not.
      if (box.icon == Icon::Critical || box.icon == Icon::Warning) ++errors_;
      return marvolt::Answer::OK;
    // YesNoCancel is answered Yes or No only, so the console never chooses Cancel for it.
    case Buttons::OKCancel: return Ask(box.text) ? marvolt::Answer::OK : marvolt::Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Ask(box.text) ? marvolt::Answer::Yes : marvolt::Answer::No;
  }
  return marvolt::Answer::OK;
}

std::optional<std::string> ConsoleDialogs::Input(const std::string& prompt, const std::string&,
                                                 const std::string& defaultText) {
  std::cout.flush();
  if (yes_ || !ask_) {
    std::cerr << prompt << '\n';
    if (yes_) return defaultText;
    std::cerr << "not answered: add --yes to answer with " << (defaultText.empty() ? "nothing" : defaultText)
              << '\n';
    ++unanswered_;
    return std::nullopt;
  }
  std::cerr << prompt << (defaultText.empty() ? "" : " [" + defaultText + "]") << ": " << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // An empty line takes the default; end of input returns nullopt, as a cancel does.
  return line.empty() ? defaultText : line;
}

// Each file dialog ignores the request and returns the path set by SetFileAnswer, or nullopt
// (cancel) when none is set.
std::optional<std::filesystem::path> ConsoleDialogs::OpenFile(const FileDialogSpec&) { return file_; }
std::optional<std::filesystem::path> ConsoleDialogs::SaveFile(const FileDialogSpec&) { return file_; }
std::optional<std::filesystem::path> ConsoleDialogs::ChooseFolder(const std::string&,
                                                                  const std::filesystem::path&) {
  return file_;
}

}  // namespace marvolt
