#pragma once
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/viewer.h"



namespace marvolt {

class QtViewer : public Viewer {
 public:
  void OpenDefault(const std::filesystem::path& file) override;
  void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) override;
  void CloseTextViewer() override;
  QPlainTextEdit* textViewer() const { return text_; }

 private:
  QPointer<QPlainTextEdit> text_;
};

}  // namespace marvolt
