/*
 * Implements the dialogs service with Qt's standard dialogs, each opened modally over the
 * application's active window. Strings cross between std::string and QString as UTF-8 in both
 * directions. Message maps the program's icon, button set and default button onto a QMessageBox
 * and maps the clicked button back to an Answer. Input, OpenFile, SaveFile and ChooseFolder return
 * std::nullopt when the user cancels, and otherwise the text or path that was entered.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace marvolt {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::filesystem::path P(const QString& s) { return std::filesystem::path(s.toStdString()); }
// May be null when no window of the program is active, in which case each dialog opens without a
// parent.
QWidget* Parent() { return QApplication::activeWindow(); }

QMessageBox::StandardButton ButtonOf(Answer a) {
  switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  // Reached only for an Answer value outside the four enumerators; Ok is the fallback.
  return QMessageBox::Ok;
}
}  // namespace

Answer QtDialogs::Message(const MessageBoxSpec& box) {
  QMessageBox m(Parent());
  m.setWindowTitle(Q(box.title));
  m.setText(Q(box.text));
  switch (box.icon) {
    case Icon::None: m.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: m.setIcon(QMessageBox::Information); break;
    case Icon::Question: m.setIcon(QMessageBox::Question); break;
    case Icon::Warning: m.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: m.setIcon(QMessageBox::Critical); break;
  }
  // A default-constructed flag set holds no buttons until the switch below fills it.
  QMessageBox::StandardButtons buttons;
  switch (box.buttons) {
    case Buttons::OK: buttons = QMessageBox::Ok; break;
    case Buttons::OKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  m.setStandardButtons(buttons);
  // The default button should be one of the buttons just set; the mapping does not check this.
  m.setDefaultButton(ButtonOf(box.defaultButton));
  switch (m.exec()) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default:
      // Escape or the close box: the safe answer.
      return box.buttons == Buttons::OK ? Answer::OK : box.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
}

// An accepted dialog with an empty field returns an empty string, not std::nullopt; only Cancel or
// closing the dialog gives std::nullopt.
std::optional<std::string> QtDialogs::Input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
  bool ok = false;
  QString t = QInputDialog::getText(Parent(), Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  if (!ok) return std::nullopt;
  return t.toStdString();
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(const FileDialogSpec& request) {
  // The dialog starts at initialDir with fileName already filled in, for example "/home/u/Reports"
  // and "week.txt" give "/home/u/Reports/week.txt".
  QString start = Q((request.initialDir / request.fileName).string());
  QString f = QFileDialog::getOpenFileName(Parent(), Q(request.title), start, Q(request.filter));
  // Qt returns an empty name when the dialog is cancelled, so an empty result means no choice.
  if (f.isEmpty()) return std::nullopt;
  return P(f);
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(const FileDialogSpec& request) {
  QString start = Q((request.initialDir / request.fileName).string());
  QString f = QFileDialog::getSaveFileName(Parent(), Q(request.title), start, Q(request.filter));
  if (f.isEmpty()) return std::nullopt;
  return P(f);
}

std::optional<std::filesystem::path> QtDialogs::ChooseFolder(const std::string& title,
                                                             const std::filesystem::path& initialDir) {
  // As with the file dialogs, an empty result means the user cancelled.
  QString f = QFileDialog::getExistingDirectory(Parent(), Q(title), Q(initialDir.string()));
  if (f.isEmpty()) return std::nullopt;
  return P(f);
}

}  // namespace marvolt
