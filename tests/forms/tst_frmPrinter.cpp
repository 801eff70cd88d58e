// The printer settings screen driven as a director would drive it, offscreen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "reports/PrinterSettings.h"
#include "reports/forms/frmPrinter.h"
#include "settings/modSettings.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// Each slot opens a fresh frmPrinter and drives it by clicks and scripted dialog answers. It then
// checks both the widgets and what the settings store holds after Return or close.
class tst_frmPrinter : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init and dropped in cleanup, so each test starts with its own store and its own
  // queue of scripted dialog answers. WriteSetting and Stored both act on it.
  std::unique_ptr<test::TestHome> home_;
  // Collects every dialog that arrived with no queued answer. A test that expects a message box
  // must queue its Answer before the click that raises it.
  QStringList unexpected_;

  static void Click(QWidget& form, const QString& button) {
    QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
  }
  // What the store holds itself, not the table's default.
  static QString Stored(const char* app, const std::string& key) {
    auto v = Settings().Get(app, "Printer", key);
    return v ? QString::fromStdString(*v) : QString("<none>");
  }
  // Keeps only the kinds flagged onScreen, in the order PrinterKinds gives them. The first test
  // relies on that order when it matches the eight button captions.
  static std::vector<const PrinterKind*> ScreenKinds() {
    std::vector<const PrinterKind*> k;
    for (const auto& kind : PrinterKinds())
      if (kind.onScreen) k.push_back(&kind);
    return k;
  }

 private slots:
  // The unexpected-dialog hook is set on the new home's dialogs, so it must come after home_ is
  // replaced.
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
  }
  void cleanup() {
    // Fails with every unanswered dialog text joined by "; ".
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // With an empty store, the form opens on the first tab. The check lambda compares each on-screen
  // kind's font, size and orientation with one preset row.
  void withNothingStoredTheScreenShowsTheA4PresetAndReturnStoresIt() {
    frmPrinter form;
    QCOMPARE(Control<QTabWidget>(form, "tabPrinter")->currentIndex(), 0);
    auto kinds = ScreenKinds();
    QCOMPARE(kinds.size(), std::size_t(8));
    QStringList captions;
    for (const auto* k : kinds) captions << Control<QPushButton>(form, QString("cmdFont") + k->key)->text();
    QCOMPARE(captions, (QStringList{"Ranks", "Travellers", "Scorecards", "Matchpoints", "Frequencies", "Start Lineup",
                                    "Free Ticket", "History"}));
    auto check = [&](PaperPreset preset) {
      for (const auto* k : kinds) {
        const QString key = k->key;
        // The preset row is picked by the enum's numeric value, so the order of PaperPreset must
        // match the order of each kind's presets.
        const PaperSetting& p = k->presets[static_cast<std::size_t>(preset)];
        QCOMPARE(Control<QLineEdit>(form, "txtFont" + key)->text(), QString("Courier New"));
        QCOMPARE(Control<QSpinBox>(form, "txtSize" + key)->value(), p.size);
        QCOMPARE(Control<QComboBox>(form, "cboOrt" + key)->currentText(),
                 QString(p.orientation ? "Landscape" : "Portrait"));
      }
    };
    check(PaperPreset::A4);
    QCOMPARE(Control<QComboBox>(form, "cboPerPage")->currentText(), QString("Auto"));
    QCOMPARE(Control<QComboBox>(form, "cboLeftMargin")->currentText(), QString("0.1"));

    // A preset puts back the paging and margin as well.
    Control<QComboBox>(form, "cboPerPage")->setCurrentIndex(1);
    // Per-page index 1 and margin index 5 are moved off their defaults so the preset clicks can be
    // seen resetting them. FanFold brings the margin back to 0.1, and A3 brings paging back to
    // Auto.
    Control<QComboBox>(form, "cboLeftMargin")->setCurrentIndex(5);
    Click(form, "cmdFanFold");
    check(PaperPreset::FanFold);
    QCOMPARE(Control<QComboBox>(form, "cboLeftMargin")->currentText(), QString("0.1"));
    Click(form, "cmdA3");
    check(PaperPreset::A3);
    QCOMPARE(Control<QComboBox>(form, "cboPerPage")->currentText(), QString("Auto"));
    // A4 is clicked last so that Return stores the A4 preset. The checks below read that preset's
    // stored values, with Auto paging kept as "0".
    Click(form, "cmdA4");

    Click(form, "cmdReturn");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Stored("KV", "BoardsFontSize"), QString("9"));
    QCOMPARE(Stored("KV", "BoardsOrt"), QString("1"));
    QCOMPARE(Stored("KV", "FreeFontSize"), QString("12"));
    QCOMPARE(Stored("KV", "ScorecardsPerPage"), QString("0"));
    QCOMPARE(Stored("QRN", "LeftMargin"), QString("0.1"));
    // Return also writes keys from other tabs that the test never touched, such as the scroll wait
    // and the HTM ranks font.
    QCOMPARE(Stored("QRN", "ScrollWaitS"), QString("20"));
    QCOMPARE(Stored("QRN", "HTMRanksFont"), QString("Arial"));
    // The reports print as they did before the visit.
    QCOMPARE(ReportPrinterSettings(*FindPrinterKind("Travellers")).size, 9);
  }

  void aColourIsStoredAsHashAndTwoDigitsEach() {
    frmPrinter form;
    QColor offered;
    // This replaces the colour dialog: it receives the sample's current colour, and an empty
    // optional means the user cancelled.
    form.chooseColour = [&](const QColor& initial) -> std::optional<QColor> {
      offered = initial;
      return QColor(10, 200, 5);
    };
    Click(form, "cmdHTMRow");
    QCOMPARE(offered, QColor(255, 255, 255));  // preset to the sample
    QCOMPARE(Control<QLabel>(form, "lblRow")->palette().color(QPalette::Window), QColor(10, 200, 5));
    // Cancelling changes nothing.
    form.chooseColour = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
    Click(form, "cmdHTMBgd");
    Click(form, "cmdReturn");
    // Each channel is written as two upper-case hex digits. For example, (10, 200, 5) gives 0A, C8
    // and 05, hence "#0AC805".
    QCOMPARE(Stored("QRN", "HTMRow"), QString("#0AC805"));
    QCOMPARE(Stored("QRN", "HTMBgd"), QString("#FFFFFF"));
    // A colour never opened is still stored, here from its default.
    QCOMPARE(Stored("QRN", "MoveCardColor"), QString("#96F5FF"));
  }

  void restoringColoursAndFontsAsksFirst() {
    WriteSetting("QRN", "Printer", "HTMTable", "#000000");
    WriteSetting("QRN", "Printer", "HTMRanksFont", "Times");
    frmPrinter form;
    // The answers are used in click order: No to the first colour restore, Yes to the second, Yes
    // to the font restore. Texts()[0] and [2] are therefore the first and third questions.
    home_->dialogs().Answer(Answer::No).Answer(Answer::Yes).Answer(Answer::Yes);
    Click(form, "cmdRestoreColors");  // No
    QCOMPARE(Control<QLabel>(form, "lblTitle")->palette().color(QPalette::Window), QColor(0, 0, 0));
    Click(form, "cmdRestoreColors");  // Yes
    QCOMPARE(Control<QLabel>(form, "lblTitle")->palette().color(QPalette::Window), QColor(255, 255, 255));
    Click(form, "cmdRestoreFonts");
    QCOMPARE(Control<QLineEdit>(form, "txtRanksFont")->text(), QString("Arial, 11"));
    QCOMPARE(Control<QLineEdit>(form, "txtNormalFont")->text(), QString("Arial, 10"));
    QCOMPARE(QString::fromStdString(home_->dialogs().Texts().at(0)), QString("Restore the default HTM Color values?"));
    QCOMPARE(QString::fromStdString(home_->dialogs().Texts().at(2)), QString("Restore the default Font values?"));
    // The restore question is raised with No as its default button.
    QCOMPARE(home_->dialogs().shown().at(0).box.defaultButton, Answer::No);
    Click(form, "cmdReturn");
    QCOMPARE(Stored("QRN", "HTMTable"), QString("#FFFFFF"));
    QCOMPARE(Stored("QRN", "HTMNormalFontSize"), QString("10"));
  }

  void aStoredScrollSpeedTheListLacksShowsTheDefault() {
    WriteSetting("QRN", "Printer", "ScrollSpeed", "55");
    WriteSetting("QRN", "Printer", "ScrollWaitS", "35");
    WriteSetting("QRN", "Printer", "ScrollLines", "9");
    frmPrinter form;
    // A stored 55 is not in the speed list, so the default 20 shows. The stored wait 35 is listed
    // and kept, while lines falls back to 2.
    QCOMPARE(Control<QComboBox>(form, "cboScrollSpeed")->currentText(), QString("20"));
    QCOMPARE(Control<QComboBox>(form, "cboScrollWaitS")->currentText(), QString("35"));
    QCOMPARE(Control<QComboBox>(form, "cboScrollLines")->currentText(), QString("2"));
    QCOMPARE(Control<QComboBox>(form, "cboScrollSpeed")->count(), 40);
    QCOMPARE(Control<QComboBox>(form, "cboScrollTimeS")->itemText(12), QString("65"));
    Control<QComboBox>(form, "cboScrollTimeS")->setCurrentIndex(0);
    Click(form, "cmdRestoreScroll");
    QCOMPARE(Control<QComboBox>(form, "cboScrollTimeS")->currentText(), QString("20"));
    QCOMPARE(Control<QComboBox>(form, "cboScrollWaitS")->currentText(), QString("20"));
    Click(form, "cmdReturn");
    // The fallback shown is also what Return writes, replacing the 55 in the store.
    QCOMPARE(Stored("QRN", "ScrollSpeed"), QString("20"));
  }

  void fontChoicesOutside5To72AreRefused() {
    frmPrinter form;
    QFont offered;
    QFont answer("Lucida Console");
    form.chooseFont = [&](const QFont& initial) -> std::optional<QFont> {
      offered = initial;
      return answer;
    };
    answer.setPointSize(13);
    Click(form, "cmdFontBoards");
    // The font dialog is offered the kind's current size, 9 for Boards.
    QCOMPARE(offered.pointSize(), 9);
    QCOMPARE(Control<QLineEdit>(form, "txtFontBoards")->text(), QString("Lucida Console"));
    QCOMPARE(Control<QLineEdit>(form, "txtFontBoards")->font().family(), QString("Lucida Console"));
    QCOMPARE(Control<QSpinBox>(form, "txtSizeBoards")->value(), 13);
    // A size of 80 is refused with a message, which needs the queued OK. The Ranks size stays at
    // 11.
    answer.setPointSize(80);
    home_->dialogs().Answer(Answer::OK);
    Click(form, "cmdFontRanks");
    QCOMPARE(QString::fromStdString(home_->dialogs().Texts().back()), QString("Font sizes from 5 to 72 only"));
    QCOMPARE(Control<QSpinBox>(form, "txtSizeRanks")->value(), 11);
    // The size box itself holds nothing outside 5 to 72.
    Control<QSpinBox>(form, "txtSizeRanks")->setValue(0);
    // The spin box clamps to its range, so 0 becomes the minimum 5, and that 5 is what Return
    // stores.
    QCOMPARE(Control<QSpinBox>(form, "txtSizeRanks")->value(), 5);
    answer.setPointSize(12);
    Click(form, "cmdNotePadFont");
    // Note-pad fonts show as "family, size" in one line edit, unlike the per-report family and
    // size boxes.
    QCOMPARE(Control<QLineEdit>(form, "txtNotePadFont")->text(), QString("Lucida Console, 12"));
    Click(form, "cmdReturn");
    QCOMPARE(Stored("KV", "BoardsFont"), QString("Lucida Console"));
    QCOMPARE(Stored("KV", "BoardsFontSize"), QString("13"));
    QCOMPARE(Stored("KV", "RanksFontSize"), QString("5"));
    QCOMPARE(Stored("QRN", "NotePadFontSize"), QString("12"));
  }

  void aFailedFontChoicePutsBackTheFallback() {
    WriteSetting("QRN", "Printer", "NotePadFont", "Lucida Console");
    WriteSetting("QRN", "Printer", "HTMRanksFont", "Times");
    frmPrinter form;
    // A throwing chooser stands for a failed font dialog. Each field falls back to its built-in
    // default, not the stored value: Courier New, 10 for the note pad and Arial, 10 for ranks.
    // Only the ranks button reports the error.
    form.chooseFont = [](const QFont&) -> std::optional<QFont> { throw std::runtime_error("no fonts"); };
    Click(form, "cmdNotePadFont");  // silent
    QVERIFY(home_->dialogs().Texts().empty());
    QCOMPARE(Control<QLineEdit>(form, "txtNotePadFont")->text(), QString("Courier New, 10"));
    home_->dialogs().Answer(Answer::OK);
    Click(form, "cmdRanksFont");  // says why
    QCOMPARE(Control<QLineEdit>(form, "txtRanksFont")->text(), QString("Arial, 10"));
    QVERIFY(QString::fromStdString(home_->dialogs().Texts().back())
                .endsWith("in procedure cmdRanksFont_Click of Form frmPrinter"));
  }

  void damagedValuesOpenWithTheirDefaultsAndKeepTheRest() {
    WriteSetting("KV", "Printer", "RanksFontSize", "0");
    WriteSetting("QRN", "Printer", "HTMRow", "green");
    WriteSetting("QRN", "Printer", "NotePadFont", "Lucida Console");
    frmPrinter form;
    // Damaged values are replaced without any message. A size of 0 shows 11 and "green" shows
    // white, while the valid note-pad font is kept.
    QVERIFY(home_->dialogs().Texts().empty());
    QCOMPARE(Control<QSpinBox>(form, "txtSizeRanks")->value(), 11);
    QCOMPARE(Control<QLabel>(form, "lblRow")->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(Control<QLineEdit>(form, "txtNotePadFont")->text(), QString("Lucida Console, 10"));
    // Opening the form rewrites nothing, so the store still holds exactly what was written.
    QCOMPARE(Stored("QRN", "NotePadFont"), QString("Lucida Console"));
  }

  void closingByTheCloseBoxStoresAsReturnDoes() {
    auto* form = new frmPrinter;
    // WA_DeleteOnClose makes close() delete the form once the event loop runs. QPointer becomes
    // null at that point, and QTRY_VERIFY spins the loop until it does.
    form->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmPrinter> watch(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    Control<QComboBox>(*form, "cboPerPage")->setCurrentIndex(1);
    form->close();
    QTRY_VERIFY(watch.isNull());
    // Closing by the window's close box wrote the changed paging, index 1, as Return would.
    QCOMPARE(Stored("KV", "ScorecardsPerPage"), QString("1"));
  }

  void looksRightOffscreen() {
    frmPrinter form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    // Without the variable, the test only checks that the window is exposed, and it passes instead
    // of skipping.
    if (dir.isEmpty()) return;
    auto* tabs = Control<QTabWidget>(form, "tabPrinter");
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      form.grab().save(dir + QString("/frmPrinter%1.png").arg(i));
    }
  }
};

// This runs every private slot, with init before and cleanup after each one.
QTEST_MAIN(tst_frmPrinter)
#include "tst_frmPrinter.moc"
