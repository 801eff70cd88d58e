// The rich-text window: the print preview of a text report, formatting, find, saving.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "platform/files.h"
#include "platform/qt/QtPrinting.h"
#include "reports/forms/frmRTBEdit.h"
#include "reports/modPrinting.h"
#include "settings/modSettings.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;
namespace fs = std::filesystem;

// Each test gets a fresh TestHome to write files into, and fails in cleanup if any dialog appeared
// that was not scripted.
class tst_frmRTBEdit : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  // Writes the bytes into the test's home folder and returns the path, for the form to open.
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path f = home_->home() / name;
    WriteFileAtomic(f, bytes);
    return f;
  }
  // Selects characters from through to within one block, counted from the block's start; for
  // example Select(t, 0, 0, 5) selects "Title" in "Title line".
  static void Select(QTextEdit* t, int block, int from, int to) {
    QTextCursor c(t->document()->findBlockByNumber(block));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, from);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, to - from);
    t->setTextCursor(c);
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // PrintTXTFile mode 2 opens this window as the preview, the report's font and size on every
  // line, the kept page ends as dotted lines.
  void previewShowsTheReportAsItWillPrint() {
    // Printing is installed only for the PrintTXTFile call and removed just after it.
    QtPrinting printing;
    SetPrinting(&printing);
    const std::string dots(80, '.');
    // The report uses CRLF line ends, while the preview text compared below has plain newlines, so
    // the carriage returns are dropped.
    fs::path report = Write("Ranks2.txt", "Ranks\r\n1  Ann\r\n" + dots + "\r\n2  Bob\r\n");
    QVERIFY(PrintTXTFile(report, PrintToPreview, "Courier New", 12, 2));
    SetPrinting(nullptr);
    // The preview opens as a top-level window; if several match, the last one found is used.
    frmRTBEdit* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmRTBEdit*>(w)) form = f;
    QVERIFY(form);
    QCOMPARE(form->windowTitle(),
             QString::fromStdString("Printer Preview (Dotted Lines = User Page Breaks) - " + report.string()));
    QVERIFY(form->isPreview());
    // Freshly loaded text counts as unchanged.
    QVERIFY(!form->changed());
    auto* text = Control<QTextEdit>(*form, "rtfText");
    QCOMPARE(text->toPlainText(), QString::fromStdString("Ranks\n1  Ann\n" + dots + "\n2  Bob\n"));
    // A line is never wrapped: it prints whole, in a smaller size when the page is too narrow.
    QCOMPARE(text->lineWrapMode(), QTextEdit::NoWrap);
    QCOMPARE(Control<QComboBox>(*form, "cboSize")->currentText(), QString("12"));
    // Sizes 5 to 72 inclusive give 72 - 5 + 1 = 68 entries.
    QCOMPARE(Control<QComboBox>(*form, "cboSize")->count(), 68);  // 5 to 72
    // The status counts lines from 1, so selecting in block 3 shows "Line Number: 4".
    QCOMPARE(Control<QLabel>(*form, "lblStatus")->text(), QString("Line Number: 1"));
    Select(text, 3, 0, 1);
    QCOMPARE(Control<QLabel>(*form, "lblStatus")->text(), QString("Line Number: 4"));
    for (const auto& r : form->Paragraphs())
      for (const auto& run : r.runs) QCOMPARE(run.halfPoints, 24);
    // A screenshot is saved only when MARVOLT_GRAB_DIR is set.
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) form->grab().save(dir + "/frmRTBEdit.png");
    // Closing a preview leaves the stored window position alone.
    form->move(300, 200);
    form->close();
    // The moved position was not written, so the setting is still absent after closing.
    QVERIFY(!Settings().Get("KV", "RTBEdit", "MainLeft"));
  }

  void formattingFollowsTheSelectionAndIsSavedAsRichText() {
    frmRTBEdit form;
    // PrintText loads the file, and the window title becomes its full path.
    form.PrintText(Write("Notes.txt", "Title line\nsecond line\n"));
    QCOMPARE(form.windowTitle(), QString::fromStdString((home_->home() / "Notes.txt").string()));
    auto* text = Control<QTextEdit>(form, "rtfText");
    // Selects "Title" in the first line before the bold, all-caps and center actions.
    Select(text, 0, 0, 5);
    Control<QAction>(form, "mnuBold")->trigger();
    Control<QAction>(form, "mnuAllCaps")->trigger();
    Control<QAction>(form, "mnuCenter")->trigger();
    QVERIFY(form.changed());
    // A selection in the second line shows bold unchecked, so the action follows the selection.
    Select(text, 1, 0, 3);
    QVERIFY(!Control<QAction>(form, "mnuBold")->isChecked());
    // A selection inside "Title" shows both bold and center checked again.
    Select(text, 0, 1, 2);
    QVERIFY(Control<QAction>(form, "mnuBold")->isChecked());
    QVERIFY(Control<QAction>(form, "mnuCenter")->isChecked());

    fs::path rtf = home_->home() / "Notes.rtf";
    // The queued file answer is taken by the Save As dialog that the next action opens.
    home_->dialogs().FileAnswer(rtf);
    Control<QAction>(form, "mnuSaveAs")->trigger();
    // Saving clears the changed flag.
    QVERIFY(!form.changed());
    std::string saved = ReadFileBytes(rtf);
    // In the RTF the first paragraph is centered (\qc) and split into runs: a bold all-caps
    // "Title", then " line" without them; the second paragraph stays left-aligned (\ql).
    QVERIFY(saved.find("\\pard\\qc{\\f0\\fs20\\b\\caps Title}{\\f0\\fs20  line}\\par") != std::string::npos);
    QVERIFY(saved.find("\\pard\\ql{\\f0\\fs20 second line}\\par") != std::string::npos);
    // The filter offered lists RTF first, then OpenDocument, then all files.
    QCOMPARE(home_->dialogs().shown().back().file.filter,
             std::string("Rich Text Format (*.RTF);;OpenDocument Text (*.odt);;All Files (*.*)"));
    fs::path odt = home_->home() / "Notes.odt";
    home_->dialogs().FileAnswer(odt);
    Control<QAction>(form, "mnuSaveAs")->trigger();
    QVERIFY(ReadFileBytes(odt).rfind("PK", 0) == 0);  // a zipped OpenDocument file
  }

  void findAndCloseAskBeforeLosingChanges() {
    frmRTBEdit form;
    form.PrintText(Write("Notes.txt", "alpha\nbeta\ngamma\nbeta\n"));
    auto* text = Control<QTextEdit>(form, "rtfText");
    // Four answers are queued, one for each Find below, and are taken in order.
    home_->dialogs().InputAnswer("beta").InputAnswer("beta").InputAnswer("beta").InputAnswer("delta");
    Control<QAction>(form, "mnuFind")->trigger();
    // The first "beta" is in block 1, the next in block 3; a third search goes round to block 1
    // again.
    QCOMPARE(text->textCursor().blockNumber(), 1);
    Control<QAction>(form, "mnuFind")->trigger();
    QCOMPARE(text->textCursor().blockNumber(), 3);
    Control<QAction>(form, "mnuFind")->trigger();  // round again from the top
    QCOMPARE(text->textCursor().blockNumber(), 1);
    // "delta" is not in the text, so the OK answer closes the not-found message.
    home_->dialogs().Answer(Answer::OK);
    Control<QAction>(form, "mnuFind")->trigger();
    QCOMPARE(QString::fromStdString(home_->dialogs().Texts().back()), QString("\"delta\" was not found."));

    // One typed character is enough to mark the text changed.
    text->insertPlainText("x");
    QVERIFY(form.changed());
    // No turns down the save question, and the close then empties the text and clears the changed
    // flag.
    home_->dialogs().Answer(Answer::No);
    Control<QAction>(form, "mnuClose")->trigger();
    QCOMPARE(QString::fromStdString(home_->dialogs().Texts().back()), QString("Would you like to save your changes?"));
    QVERIFY(text->toPlainText().isEmpty());
    QVERIFY(!form.changed());
  }

  void closingAnEditorStoresItsPlace() {
    // The form is on the heap with WA_DeleteOnClose, so the Exit action deletes it and the test
    // does not.
    auto* form = new frmRTBEdit;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->PrintText(Write("Notes.txt", "x\n"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->resize(700, 500);
    Control<QAction>(*form, "mnuExit")->trigger();
    // The stored size is the pixel size times 15: width 700 becomes 10500 and height 500 becomes
    // 7500.
    QCOMPARE(QString::fromStdString(ReadSetting("KV", "RTBEdit", "MainWidth")), QString::number(700 * 15));
    QCOMPARE(QString::fromStdString(ReadSetting("KV", "RTBEdit", "MainHeight")), QString::number(500 * 15));
  }
};

// Builds the application and runs every private slot between init and cleanup.
QTEST_MAIN(tst_frmRTBEdit)
#include "tst_frmRTBEdit.moc"
