#pragma once
// Message boxes, input boxes and file dialogs. The screens install the Qt implementation at
// start-up; tests install ScriptedDialogs; marvolt-cli installs ConsoleDialogs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marvolt {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Answer { OK, Cancel, Yes, No };
enum class Icon { None, Information, Question, Warning, Critical };

inline constexpr const char* kProgramTitle = "Marvolt Individual";

struct MessageBoxSpec {
  std::string text;
  Buttons buttons = Buttons::OK;
  Icon icon = Icon::None;
  Answer defaultButton = Answer::OK;  // the preselected button
  std::string title = kProgramTitle;
};

struct FileDialogSpec {
  std::string title;
  std::string filter;  // "Ini Files (*.ini)"; several as "A (*.a);;B (*.b)"
  std::filesystem::path initialDir;
  std::string fileName;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Message(const MessageBoxSpec& box) = 0;
  // nullopt when the user cancels.
  virtual std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  virtual std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& request) = 0;
  virtual std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& request) = 0;
  virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                            const std::filesystem::path& initialDir) = 0;
};

// The installed implementation. Before anything is installed, a console implementation that
// prints every message and answers No is used, so nothing is ever lost silently.
Dialogs& dialogs();
void SetDialogs(Dialogs* d);  // nullptr restores the console default

// The default button of a question is the conservative one unless a caller says otherwise:
// No for Yes/No, Cancel for OK/Cancel.
Answer DefaultAnswerFor(Buttons b);
Answer MsgBox(const std::string& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              std::optional<Answer> defaultButton = std::nullopt, const std::string& title = kProgramTitle);

// For the command line: prints every message on standard error, one per line (standard output
// is flushed first, so a reader of both sees them in order). A question is answered Yes/OK when
// yes is set; else, with askTerminal, it is asked on the terminal (No/Cancel unless "y" is typed);
// else it is answered No/Cancel and counted as not answered, with a line saying how to answer it.
// File dialogs answer from a preset path, else cancel.
class ConsoleDialogs : public Dialogs {
 public:
  explicit ConsoleDialogs(bool yes, bool askTerminal = false) : yes_(yes), ask_(askTerminal) {}
  marvolt::Answer Message(const MessageBoxSpec& box) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                    const std::filesystem::path& initialDir) override;
  void SetFileAnswer(std::optional<std::filesystem::path> p) { file_ = std::move(p); }
  int errorsShown() const { return errors_; }
  int questionsNotAnswered() const { return unanswered_; }

 private:
  // The answer to a question: true for Yes/OK.
  bool Ask(const std::string& text);

  bool yes_;
  bool ask_;
  int errors_ = 0;
  int unanswered_ = 0;
  std::optional<std::filesystem::path> file_;
};

}  // namespace marvolt
