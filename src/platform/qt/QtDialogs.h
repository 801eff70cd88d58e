#pragma once
// The dialogs service on Qt: message boxes, input boxes and the system's file dialogs.
#include "platform/dialogs.h"

class QWidget;

namespace marvolt {

class QtDialogs : public Dialogs {
 public:
  Answer Message(const MessageBoxSpec& box) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& request) override;
  std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                    const std::filesystem::path& initialDir) override;
};

}  // namespace marvolt
