// The event details screen driven as a director would drive it, offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "platform/files.h"
#include "settings/modSettings.h"
#include "setup/forms/frmEventDetails.h"
#include "setup/modEventDetails.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// These tests drive frmEventDetails through its named controls. Message boxes are answered by the
// scripted dialogs, and the results are checked in the event store and the settings.
class tst_frmEventDetails : public QObject {
  Q_OBJECT

 private:
  // A fresh home is built by init for each test and dropped by cleanup.
  std::unique_ptr<test::TestHome> home_;
  // Unanswered dialogs are noted here. cleanup fails the test if any were seen.
  QStringList unexpected_;
  // This is passed to CreateEvent in init. The tests then use it as the slot of the event being
  // edited, in reads and in the expected event name.
  int n_ = 0;

  // Finds text by exact match. If it is missing, QVERIFY records the failure and returns from this
  // helper only, so the calling test carries on.
  static void Choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
  }
  // Returns every item text in list order, so whole lists can be compared at once.
  static QStringList Items(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // Uses a real left mouse click on the named button, delivered through QTest as mouse events.
  static void Click(QWidget& form, const char* button) {
    QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
  }
  ScriptedDialogs& script() { return home_->dialogs(); }
  // Returns an empty string when no message has been shown. A comparison then fails normally,
  // without reading past an empty list.
  std::string LastMessage() { return script().Texts().empty() ? std::string() : script().Texts().back(); }

 private slots:
  // The event codes are loaded before the event is created and backed up, so each form opens on a
  // stored, backed-up event.
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    InitialiseEventCodes();
    QVERIFY(CreateEvent(n_));
    QVERIFY(BackupEvent(n_));
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // A new event opens on the first tab. It starts with England among 133 countries, its normal
  // club code, an empty item at year position 28, the date shown, session 1 and the name "Sect"
  // plus the slot number.
  void opensOnTheClubTabWithTheListsOfANewEvent() {
    frmEventDetails form;
    QCOMPARE(Control<QTabWidget>(form, "tabDetails")->currentIndex(), 0);
    auto* country = Control<QComboBox>(form, "cboCountry");
    QCOMPARE(country->count(), 133);
    QCOMPARE(country->currentText(), QString("England"));
    QCOMPARE(Control<QLabel>(form, "lblEventCode")->text(), QString("Zeltan UMS Rate"));
    QCOMPARE(Control<QComboBox>(form, "cboEventCode")->currentText(), QString("10 Normal Club Session"));
    QCOMPARE(Control<QComboBox>(form, "cboYear")->itemText(28), QString(""));
    QCOMPARE(Control<QComboBox>(form, "cboDay")->currentText() + Control<QComboBox>(form, "cboMonth")->currentText() +
                 Control<QComboBox>(form, "cboYear")->currentText(),
             QString("13Dec2026"));
    QCOMPARE(Control<QLineEdit>(form, "txtEventName")->text(), QString("Sect%1").arg(n_));
    QCOMPARE(Control<QComboBox>(form, "cboSession")->currentText(), QString("1"));
    // The BridgeWebs code is hidden as a password and capped at 20 characters. The contact email
    // is capped at 60.
    QCOMPARE(Control<QLineEdit>(form, "txtBridgeWebsCode")->echoMode(), QLineEdit::Password);
    QCOMPARE(Control<QLineEdit>(form, "txtBridgeWebsCode")->maxLength(), 20);
    QCOMPARE(Control<QLineEdit>(form, "txtContactEmail")->maxLength(), 60);
    QVERIFY(Control<QPushButton>(form, "cmdMasterpoints")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "cmdSetPrizes")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "cmdImportDeal")->isEnabled());
  }

  // Prizes opens modally, so Click does not return until it closes. A zero-delay timer inspects it
  // from inside that modal loop.
  void setPrizesOpensThePrizesScreenInPlaceOfThisOne() {
    frmEventDetails form;
    form.show();
    QString failure;
    QTimer::singleShot(0, this, [&] {
      // A wrong or missing dialog is rejected so that Click returns, and the failure is reported
      // afterwards instead of the test hanging.
      auto* prizes = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!prizes || prizes->objectName() != "frmPrizes") {
        failure = "no prizes screen";
        if (prizes) prizes->reject();
        return;
      }
      // While prizes is open the details form must be hidden. After prizes is cancelled, the form
      // must be visible again.
      if (form.isVisible()) failure = "event details still shown";
      QTest::mouseClick(prizes->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    Click(form, "cmdSetPrizes");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(form.isVisible());
  }

  // Choosing a country replaces the code list and its caption. Code "20" is chosen first to show
  // that Australia's new list starts again at index 0, Wales has just "Unused", and Cyprus has 13
  // codes.
  void countryChoosesTheEventCodeList() {
    frmEventDetails form;
    auto* country = Control<QComboBox>(form, "cboCountry");
    auto* codes = Control<QComboBox>(form, "cboEventCode");
    auto* label = Control<QLabel>(form, "lblEventCode");
    Choose(codes, "20 County Event");
    Choose(country, "Australia");
    QCOMPARE(label->text(), QString("ABF Grade"));
    QCOMPARE(Items(codes), (QStringList{"0E Basic Duplicates (Green Points)", "0F Supervised Duplicates (Blue/Green Points)",
                                       "B4 Special Duplicates (Red Points)", "B5 InterClub Tournaments (Red Points)"}));
    QCOMPARE(codes->currentIndex(), 0);
    Choose(country, "Wales");
    QCOMPARE(label->text(), QString("Event Id"));
    QCOMPARE(Items(codes), QStringList{"Unused"});
    Choose(country, "Cyprus");
    QCOMPARE(label->text(), QString("CBF Event Id"));
    QCOMPARE(codes->count(), 13);
  }

  // Enter takes the director from field to field, across the tabs, and never onto a button where
  // the next thing typed would be lost and the next Enter would confirm the screen.
  void enterMovesToTheNextField() {
    // The window must be active, or the Enter presses would not reach the focused widget.
    frmEventDetails form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* tabs = Control<QTabWidget>(form, "tabDetails");
    auto focus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // Clears a line edit, types into whichever widget has focus, then presses Return on whatever
    // holds focus after the typing.
    auto type = [](const QString& text) {
      QWidget* w = QApplication::focusWidget();
      if (auto* t = qobject_cast<QLineEdit*>(w)) t->clear();
      QTest::keyClicks(w, text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    QCOMPARE(focus(), QString("txtClubName"));
    type("Abbey BC");
    QCOMPARE(focus(), QString("txtClubNumber"));
    type("123");
    QCOMPARE(focus(), QString("cboCountry"));
    // Return on the country list with nothing typed moves on to the contact name. The next three
    // calls fill the contact fields in order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    type("Ann");
    type("0123");
    type("ann@abbey.invalid");
    QCOMPARE(focus(), QString("txtWebSite"));
    type("abbey.invalid");
    // The last field of a tab leads to the first field of the next.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(focus(), QString("txtEventName"));
    QVERIFY(form.isVisible());

    // The test jumps straight to tab 3 and its first BridgeWebs field to check the end of the
    // chain.
    tabs->setCurrentIndex(3);
    Control<QLineEdit>(form, "txtBridgeWebsClub")->setFocus();
    type("abbey");
    QCOMPARE(focus(), QString("txtBridgeWebsCode"));
    type("pw");
    // After the last field the next Enter confirms.
    QCOMPARE(focus(), QString("cmdOK"));
    QVERIFY(form.isVisible());
    QCOMPARE(Control<QLineEdit>(form, "txtClubNumber")->text(), QString("123"));
    QCOMPARE(Control<QLineEdit>(form, "txtWebSite")->text(), QString("abbey.invalid"));
    // Return on OK accepts. The stored record holds what was typed across both tabs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const EventRecord r = Store().ReadSlot(n_);
    QCOMPARE(r.ClubName, std::string("Abbey BC"));
    QCOMPARE(r.ClubNumber, std::string("123"));
    QCOMPARE(r.ContactName, std::string("Ann"));
    QCOMPARE(r.BridgeWebsClub, std::string("abbey"));
    QCOMPARE(r.BridgeWebsCode, std::string("pw"));
  }

  // Every field, lists and ticks included, passes Enter on to the next one; neither Return nor the
  // keypad's Enter presses OK before the last field.
  void enterVisitsEveryFieldInOrder() {
    // The order list ends with cmdOK. The loop presses a key on every entry but the last and
    // checks that focus lands on each in turn.
    frmEventDetails form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const char* order[] = {"txtClubName", "txtClubNumber", "cboCountry", "txtContactName", "txtContactPhone",
                           "txtContactEmail", "txtWebSite", "txtEventName", "cboDay", "cboMonth", "cboYear",
                           "cboSession", "txtSectionName", "txtDirector", "txtScorer", "cboEventCode", "cboScoring",
                           "cboButlerDrops", "chkSimpleMPs", "chkOneWinnerOverride", "chkInSection",
                           "txtBridgeWebsClub", "txtBridgeWebsCode", "cmdOK"};
    auto* tabs = Control<QTabWidget>(form, "tabDetails");
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      QWidget* w = QApplication::focusWidget();
      QVERIFY(w);
      QCOMPARE(w->objectName(), QString(order[i]));
      QVERIFY2(tabs->currentWidget()->isAncestorOf(w), order[i]);  // its tab is the one shown
      // Odd steps use the keypad's Enter and even steps use Return, so both keys are covered
      // throughout the chain.
      if (i % 2) QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
      else QTest::keyClick(w, Qt::Key_Return);
      // A result of 0 means the dialog has been neither accepted nor rejected yet.
      QVERIFY2(form.isVisible() && form.result() == 0, order[i]);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdOK"));
  }

  // Alt and a letter reaches one control: no two shortcut letters among the tabs, the buttons below
  // them and the captions of the tab shown.
  void shortcutLettersDoNotClash() {
    // Each tab is checked on its own. Hidden tabs' controls are not visible, so they are not
    // counted against the tab being shown.
    frmEventDetails form;
    form.show();
    auto* tabs = Control<QTabWidget>(form, "tabDetails");
    for (int t = 0; t < tabs->count(); ++t) {
      tabs->setCurrentIndex(t);
      QMap<int, QString> seen;
      auto note = [&](const QString& caption) {
        // Gives the key of the caption's & letter, or 0 when there is none. Such captions are
        // skipped.
        const int key = QKeySequence::mnemonic(caption)[0].toCombined();
        if (key == 0) return;
        QVERIFY2(!seen.contains(key), qPrintable(seen.value(key) + " and " + caption));
        seen[key] = caption;
      };
      for (int i = 0; i < tabs->count(); ++i) note(tabs->tabText(i));
      for (auto* l : form.findChildren<QLabel*>())
        if (l->isVisible()) {
          note(l->text());
          // A label with a shortcut letter needs a buddy, or Alt and that letter would reach
          // nothing.
          if (!QKeySequence::mnemonic(l->text()).isEmpty()) QVERIFY2(l->buddy(), qPrintable(l->text()));
        }
      for (auto* b : form.findChildren<QAbstractButton*>())
        if (b->isVisible()) note(b->text());
      // The tab titles alone make tabs->count() keys. More than that proves some captions from the
      // shown tab were counted.
      QVERIFY(seen.size() > tabs->count());  // the tab's own captions were seen
    }
  }

  // Forty-five characters are typed, but the field keeps 40, and exactly those 40 are stored by
  // OK.
  void theEventNameTakesItsWholeField() {
    frmEventDetails form;
    form.show();
    auto* name = Control<QLineEdit>(form, "txtEventName");
    name->clear();
    QTest::keyClicks(name, QString(45, 'x'));
    QCOMPARE(name->text(), QString(40, 'x'));
    Click(form, "cmdOK");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Store().ReadSlot(n_).EventName, std::string(40, 'x'));
  }

  // A Scottish club has its own events: the list follows the club name typed, as it follows the
  // club chosen in the lookup.
  void aTypedClubNameChoosesAScottishClubsEvents() {
    // Each row of the events file holds a code, a name and a club. "All Clubs" rows appear for any
    // club, so Abbey BC gets Abbey Pairs and Open Pairs. InitialiseEventCodes runs again once the
    // file exists.
    std::filesystem::create_directories(home_->system().common);
    WriteFileAtomic(ScottishEventsFile(),
                    "MEMPAD events list\nS01,Abbey Pairs,Abbey BC\nS02,Open Pairs,All Clubs\nS03,Beacon Night,Beacon BC\n");
    InitialiseEventCodes();
    frmEventDetails form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* name = Control<QLineEdit>(form, "txtClubName");
    auto* codes = Control<QComboBox>(form, "cboEventCode");
    // Setting the text without Enter is enough here. Choosing Scotland builds the list from the
    // name already in the field.
    name->setText("Abbey BC");
    Choose(Control<QComboBox>(form, "cboCountry"), "Scotland");
    QCOMPARE(Items(codes), (QStringList{"Abbey Pairs", "Open Pairs"}));
    codes->setCurrentIndex(1);
    name->setFocus();
    name->selectAll();
    // A new club typed and confirmed with Return rebuilds the list and resets the choice to index
    // 0.
    QTest::keyClicks(name, "Beacon BC");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(Items(codes), (QStringList{"Open Pairs", "Beacon Night"}));
    QCOMPARE(codes->currentIndex(), 0);
    codes->setCurrentIndex(1);
    // The same club again, in other case: the event chosen stays.
    name->setFocus();
    name->selectAll();
    // The same club in other case leaves the choice at index 1. OK stores the code of Beacon
    // Night, S03.
    QTest::keyClicks(name, "beacon bc");
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(codes->currentIndex(), 1);
    Click(form, "cmdOK");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Store().ReadSlot(n_).EventCode, std::string("S03"));
  }

  // OK refuses twice, showing a message each time, then accepts the third try.
  void okRefusesThenStoresAndCloses() {
    frmEventDetails form;
    form.show();
    Control<QLineEdit>(form, "txtClubName")->setText("Abbey BC");
    Control<QLineEdit>(form, "txtSectionName")->clear();
    // 31 Feb 2026 is not a date, so OK shows "Invalid date" and the form stays open.
    Choose(Control<QComboBox>(form, "cboDay"), "31");
    Choose(Control<QComboBox>(form, "cboMonth"), "Feb");
    Choose(Control<QComboBox>(form, "cboYear"), "2026");
    // This is a snapshot of the record in memory. Comparing against it proves that each refused OK
    // changed nothing.
    const std::string before = EncodeEventRecord(Events(n_));
    Click(form, "cmdOK");
    QCOMPARE(LastMessage(), std::string("Invalid date"));
    QVERIFY(form.isVisible());
    QCOMPARE(EncodeEventRecord(Events(n_)), before);

    Choose(Control<QComboBox>(form, "cboDay"), "28");
    // The "Multi" session has no number, so OK asks for one.
    Choose(Control<QComboBox>(form, "cboSession"), "Multi");
    Click(form, "cmdOK");
    QCOMPARE(LastMessage(), std::string("Please set a Session Number"));
    QVERIFY(form.isVisible());
    QCOMPARE(EncodeEventRecord(Events(n_)), before);

    Choose(Control<QComboBox>(form, "cboSession"), "3");
    Choose(Control<QComboBox>(form, "cboScoring"), "Butler Pairs");
    Control<QCheckBox>(form, "chkInSection")->setChecked(true);
    Control<QLineEdit>(form, "txtBridgeWebsCode")->setText("pw");
    Click(form, "cmdOK");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const EventRecord r = Store().ReadSlot(n_);
    // The date is stored as dd/mm/yyyy. The section name that was cleared is stored as "A", Butler
    // Pairs is stored as scoring 5, and the title puts the parts together with "ButlerF
    // (InSection)".
    QCOMPARE(r.EventDate, std::string("28/02/2026"));
    QCOMPARE(r.SectionName, std::string("A"));
    QCOMPARE(r.EventCode, std::string("10"));
    QCOMPARE(int(r.SessionNo), 3);
    QCOMPARE(int(r.Scoring), 5);
    QCOMPARE(r.BridgeWebsCode, std::string("pw"));
    QCOMPARE(EventTitle(), "Event " + std::to_string(n_) + ": Abbey BC Sect" + std::to_string(n_) +
                               " 28/02/2026 Session 3 Section A ButlerF (InSection)");
  }

  // Cancel rejects the form. Neither the slot nor the saved club name gets the typed text.
  void cancelStoresNothing() {
    frmEventDetails form;
    form.show();
    Control<QLineEdit>(form, "txtClubName")->setText("Never kept");
    Click(form, "cmdCancel");
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(Store().ReadSlot(n_).ClubName, std::string(""));
    QCOMPARE(ReadSetting("Folder", "Event Details", "ClubName"), std::string(""));
  }

  // Store and Restore each ask for confirmation, answered Yes beforehand. The block makes the
  // first form go out of scope before a new event opens.
  void clubDefaultsAndNormalDefaults() {
    {
      frmEventDetails form;
      form.show();
      Control<QLineEdit>(form, "txtClubName")->setText("Abbey BC");
      Control<QLineEdit>(form, "txtDirector")->setText("Dee");
      Choose(Control<QComboBox>(form, "cboCountry"), "Cyprus");
      Choose(Control<QComboBox>(form, "cboEventCode"), "03 Swiss Pairs");
      Choose(Control<QComboBox>(form, "cboScoring"), "Aggregate Pairs");
      // The answer is queued before the click, because the question is shown while the click is
      // being handled.
      script().Answer(Answer::Yes);
      Click(form, "cmdStoreDefaults");
      QCOMPARE(LastMessage(), std::string("Confirm you wish to store these as the Normal default Club/Event Details?"));
      // Storing writes the club details to the settings right away, before OK.
      QCOMPARE(ReadSetting("Folder", "Club Defaults", "Director"), std::string("Dee"));

      // The screen is changed, then restored.
      Control<QLineEdit>(form, "txtClubName")->setText("Other");
      Control<QLineEdit>(form, "txtEventName")->setText("Kept");
      Choose(Control<QComboBox>(form, "cboCountry"), "Wales");
      script().Answer(Answer::Yes);
      // Restore brings back the club, the country with its code list and caption, the code and the
      // scoring, but leaves the event name typed just before.
      Click(form, "cmdRestoreDefaults");
      QCOMPARE(Control<QLineEdit>(form, "txtClubName")->text(), QString("Abbey BC"));
      QCOMPARE(Control<QComboBox>(form, "cboCountry")->currentText(), QString("Cyprus"));
      QCOMPARE(Control<QLabel>(form, "lblEventCode")->text(), QString("CBF Event Id"));
      QCOMPARE(Control<QComboBox>(form, "cboEventCode")->currentText(), QString("03 Swiss Pairs"));
      QCOMPARE(Control<QComboBox>(form, "cboScoring")->currentText(), QString("Aggregate Pairs"));
      QCOMPARE(Control<QLineEdit>(form, "txtEventName")->text(), QString("Kept"));
      Click(form, "cmdOK");
      QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    // A new event opens with the normal defaults that OK wrote.
    int next = 0;
    // A second event shows the club, event name, country and scoring the first one left.
    QVERIFY(CreateEvent(next));
    QVERIFY(BackupEvent(next));
    frmEventDetails form;
    QCOMPARE(Control<QLineEdit>(form, "txtClubName")->text(), QString("Abbey BC"));
    QCOMPARE(Control<QLineEdit>(form, "txtEventName")->text(), QString("Kept"));
    QCOMPARE(Control<QComboBox>(form, "cboCountry")->currentText(), QString("Cyprus"));
    QCOMPARE(Control<QComboBox>(form, "cboScoring")->currentText(), QString("Aggregate Pairs"));
  }

  // Club lookup is refused outside the three named countries. With no club file for Wales, a
  // message says why and no lookup opens.
  void clubLookup() {
    frmEventDetails form;
    form.show();
    Choose(Control<QComboBox>(form, "cboCountry"), "Ireland");
    Click(form, "cmdClubLookup");
    QCOMPARE(LastMessage(), std::string("Lookup only available if Country = England, Scotland or Wales!"));

    // No list to choose from: the message says why and no empty lookup opens.
    Choose(Control<QComboBox>(form, "cboCountry"), "Wales");
    // A 10 ms poll catches any modal dialog that opens while Click runs. It notes the dialog and
    // rejects it so Click can return.
    bool opened = false;
    QTimer guard;
    connect(&guard, &QTimer::timeout, this, [&] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = true;
        d->reject();
      }
    });
    guard.start(10);
    Click(form, "cmdClubLookup");
    guard.stop();
    QVERIFY(!opened);
    QVERIFY2(LastMessage().find("was not found, so there are no clubs to look up") != std::string::npos,
             LastMessage().c_str());

    std::filesystem::create_directories(home_->system().common);
    // Two clubs are written with a blank line between them. The list is expected to hold exactly
    // two, and Beacon BC's number "0456" comes back as "456".
    WriteFileAtomic(home_->system().common / "ClubsWBU.csv", "Abbey BC,Town,00123\n\nBeacon BC,x,0456\n");
    Choose(Control<QComboBox>(form, "cboCountry"), "Wales");
    QString failure;
    // The lookup dialog is modal: drive it once it is up.
    QTimer::singleShot(0, this, [&] {
      auto* lookup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!lookup || lookup->windowTitle() != "Club Lookup") {
        failure = "no Club Lookup dialog";
        if (lookup) lookup->reject();
        return;
      }
      auto* clubs = lookup->findChild<QComboBox*>("cboClubs");
      if (clubs->count() != 2 || clubs->currentText() != "Abbey BC") failure = "list not loaded";
      // An unknown name is refused with "Invalid Club Name" and the lookup stays open.
      clubs->setEditText("zz");
      QTest::mouseClick(lookup->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      if (LastMessage() != "Invalid Club Name" || !lookup->isVisible()) failure = "invalid name accepted";
      clubs->setEditText("");
      // Typing "bea" completes to Beacon BC and selects the filled-in tail "con BC".
      QTest::keyClicks(clubs->lineEdit(), "bea");
      if (clubs->currentText() != "Beacon BC" || clubs->lineEdit()->selectedText() != "con BC")
        failure = "no completion: " + clubs->currentText();
      // Backspace removes the filled-in tail and fills in nothing.
      QTest::keyClick(clubs->lineEdit(), Qt::Key_Backspace);
      if (clubs->currentText() != "Bea") failure = "Backspace: " + clubs->currentText();
      QTest::keyClicks(clubs->lineEdit(), "c");
      if (clubs->currentText() != "Beacon BC") failure = "no completion after Backspace: " + clubs->currentText();
      // Return accepts the club. The details form then gets its name and number.
      QTest::keyClick(clubs->lineEdit(), Qt::Key_Return);
    });
    Click(form, "cmdClubLookup");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(Control<QLineEdit>(form, "txtClubName")->text(), QString("Beacon BC"));
    QCOMPARE(Control<QLineEdit>(form, "txtClubNumber")->text(), QString("456"));
  }

  // Not a check: pictures of each tab for a person to look at (MARVOLT_GRAB=folder).
  void grabScreens() {
    QByteArray dir = qgetenv("MARVOLT_GRAB");
    if (dir.isEmpty()) QSKIP("set MARVOLT_GRAB to a folder to save pictures of the screens");
    frmEventDetails form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* tabs = Control<QTabWidget>(form, "tabDetails");
    for (int t = 0; t < tabs->count(); ++t) {
      tabs->setCurrentIndex(t);
      form.grab().save(dir + QString("/frmEventDetails-%1.png").arg(t).toUtf8());
    }
  }
};

QTEST_MAIN(tst_frmEventDetails)
#include "tst_frmEventDetails.moc"
