// The player database screen driven as a club director would drive it, offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "players/forms/frmMembers.h"
#include "players/modMembers.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "reports/forms/frmFlex.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

class tst_frmMembers : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;

  // Uses QAbstractButton::click, so it works on a form that was never shown or activated. Tests
  // that need real focus movement use QTest::mouseClick on a shown form instead.
  static void Click(QWidget& form, const char* name) { Control<QPushButton>(form, name)->click(); }
  // The model behind the player list, which changes its rows when a letter button filters or a
  // heading sorts. Row numbers are therefore only meaningful right after the step that set them.
  static QAbstractItemModel* List(QWidget& form) { return Control<QTableView>(form, "lvwMembers")->model(); }
  static int Rows(QWidget& form) { return List(form)->rowCount(); }
  // The player ID comes from Qt::UserRole of column 0, not from the displayed text, which is
  // padded (PID 1 shows as "   1").
  static int PIDAt(QWidget& form, int row) { return List(form)->index(row, 0).data(Qt::UserRole).toInt(); }
  // Stands in for a click without needing the form shown. It makes the row current and selects the
  // whole row through the selection model, and the form is expected to follow that change.
  static void ClickRow(QWidget& form, int row) {
    auto* view = Control<QTableView>(form, "lvwMembers");
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // A real press and release on a row's surname, as the mouse gives them.
  static void MouseClickRow(QWidget& form, int row) {
    // Aims at the centre of the surname cell (column 2). visualRect is only useful once the view
    // is laid out, so callers show the form first with ShowActive.
    auto* view = Control<QTableView>(form, "lvwMembers");
    const QRect cell = view->visualRect(view->model()->index(row, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Returns 0 unless exactly one row is selected, so an empty or doubled selection fails any
  // comparison with a real PID.
  static int SelectedPID(QWidget& form) {
    const auto rows = Control<QTableView>(form, "lvwMembers")->selectionModel()->selectedRows();
    return rows.size() == 1 ? PIDAt(form, rows.first().row()) : 0;
  }
  // Types into a value of the details as the user does: a click chooses the value, typing opens
  // it with the first key and replaces it, Return ends the edit.
  static void TypeDetail(QWidget& form, int row, const QString& text) {
    // Value cells are column 1 and column 0 holds the captions. The click goes to the grid's
    // viewport, as the mouse would.
    auto* grid = Control<QTableWidget>(form, "msgDetails");
    // Rows far down the 19-row grid, such as the notes at 13, may lie outside the viewport.
    // Without scrolling, the click point would miss the item.
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
    // qFatal stops the whole run rather than failing one check, because keys sent to the wrong
    // widget would edit something else and confuse every later comparison.
    if (QApplication::focusWidget() != grid || grid->currentRow() != row) qFatal("detail row %d not chosen", row);
    Type(text);
    // Confirms that the first keystroke opened a line editor in the cell rather than being
    // swallowed by the grid.
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) qFatal("typing opened no editor on row %d", row);
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();  // the edit is committed from the event loop
  }
  // Reads the value column. The caption column is read directly where the captions themselves are
  // checked.
  static QString Detail(QWidget& form, int row) {
    return Control<QTableWidget>(form, "msgDetails")->item(row, 1)->text();
  }
  // Writes the item text with no editor involved, so the form sees only an item change. Tests that
  // use this never exercise the keyboard path that TypeDetail follows.
  static void SetDetail(QWidget& form, int row, const QString& text) {
    Control<QTableWidget>(form, "msgDetails")->item(row, 1)->setText(text);
  }
  // Keys go where a typist's would: to whatever has the focus at each stroke.
  static void Type(const QString& text) {
    // Focus is looked up again for every character because the first key can move focus into a new
    // cell editor. Only Latin-1 characters can be sent this way.
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // Key and mouse helpers send events to QApplication::focusWidget, which is only meaningful when
  // this form is the active window.
  static void ShowActive(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    // A form that never becomes active would make every later key go nowhere, so the run stops
    // here.
    if (!QTest::qWaitForWindowActive(&form)) qFatal("the screen did not become active");
  }
  ScriptedDialogs& script() { return home_->dialogs(); }
  // The messages the scripted dialogs showed, in order. Tests compare the whole list to prove no
  // other question was asked.
  QStringList Texts() {
    QStringList t;
    for (const auto& s : script().Texts()) t << QString::fromStdString(s);
    return t;
  }
  // Only PID is set before GetMember, which fills the remaining fields from the player store.
  static MemberRecord Read(int pid) {
    MemberRecord r;
    r.PID = pid;
    GetMember(r);
    return r;
  }
  // InitialiseMember gives every other field its default before the names are set. ClubMember "Y"
  // is what later shows as a checked box in the details.
  static void Add(const char* first, const char* surname) {
    MemberRecord r;
    InitialiseMember(r);
    r.FirstName = first;
    r.Surname = surname;
    r.ClubMember = "Y";
    AddMember(r);
  }

  // Rows of the details grid.
  enum {
    // Named rows of the 19-row details grid that the tests touch; rows 8 to 12 and those past 14
    // are not used here. First name, surname, number and county are consecutive, which the Tab
    // test relies on.
    rowPlayerID = 0, rowClubMember = 1, rowTag = 2, rowFirstName = 3, rowSurname = 4, rowNumber = 5, rowCounty = 6,
    rowHouse = 7, rowNotes = 13, rowHandicap = 14
  };

 private slots:
  // Every slot starts from a fresh home. The hook is set before anything can raise a dialog, and
  // the three players added get PIDs 1, 2 and 3 in that order, a file order that differs from
  // surname order.
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    Add("Ann", "Able");
    Add("Bob", "Brown");
    Add("Ben", "Baker");
  }
  void cleanup() {
    // Checked before the home is released, so an unanswered dialog is reported against the test
    // that caused it.
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void opensWithEveryPlayerAndTheOrganisationsHeadings() {
    frmMembers form;
    QCOMPARE(form.windowTitle(), QString("Player Database"));
    QCOMPARE(Rows(form), 3);
    QCOMPARE(Control<QLineEdit>(form, "txtEntries")->text(), QString("3"));
    // Column 4 of the list is the national number, headed with the organisation's code.
    QCOMPARE(List(form)->headerData(4, Qt::Horizontal).toString(), QString("ZeltanNo"));
    QCOMPARE(List(form)->index(0, 0).data().toString(), QString("   1"));
    QCOMPARE(Control<QTableWidget>(form, "msgDetails")->item(rowNumber, 0)->text(), QString("Zeltan No"));
    QCOMPARE(Control<QTableWidget>(form, "msgDetails")->rowCount(), 19);
    QVERIFY(Control<QPushButton>(form, "cmdPrint")->isEnabled());

    // Another organisation renames what carries its code and offers its ranks.
    auto* nbo = Control<QComboBox>(form, "cboNBO");
    // Chosen by item data, the organisation code. The choice is written to the settings at once,
    // and the headings, the caption, the rank list and the download button all follow it.
    nbo->setCurrentIndex(nbo->findData("SBU"));
    QCOMPARE(ReadSetting("QRN", "Members", "NBO"), std::string("SBU"));
    QCOMPARE(List(form)->headerData(4, Qt::Horizontal).toString(), QString("SBUNo"));
    QCOMPARE(Control<QTableWidget>(form, "msgDetails")->item(rowNumber, 0)->text(), QString("SBU No"));
    QCOMPARE(Control<QComboBox>(form, "cboRank")->count(), 22);
    QCOMPARE(Control<QPushButton>(form, "cmdDownload")->text(), QString("Download SBU Database"));
  }

  // Under B the list keeps file order, PID 2 before PID 3. Z matches nobody and gives an empty
  // list rather than an error.
  void letterButtonsFilterTheList() {
    frmMembers form;
    Click(form, "cmdLetterB");
    QCOMPARE(Rows(form), 2);
    QCOMPARE(PIDAt(form, 0), 2);
    QCOMPARE(PIDAt(form, 1), 3);
    QCOMPARE(Control<QLineEdit>(form, "txtEntries")->text(), QString("2"));
    Click(form, "cmdLetterZ");
    QCOMPARE(Rows(form), 0);
    Click(form, "cmdLetterAll");
    QCOMPARE(Rows(form), 3);
  }

  void aLetterFiltersTheListAndKeepsTheDetailsBeingTyped() {
    frmMembers form;
    // The secretary starts a new player, then looks under C for one of that name.
    Click(form, "cmdNewPlayer");
    // The new player was given PID 4, the next after the three added in init().
    SetDetail(form, rowFirstName, "Cat");
    SetDetail(form, rowSurname, "Cole");
    // Strategy index 2 is stored as the letter C, as the later Read(4) shows.
    Control<QComboBox>(form, "cboStrat")->setCurrentIndex(2);
    // The letter shows no rows because PID 4 is not yet saved, yet the half-typed details must
    // survive the redisplay.
    Click(form, "cmdLetterC");
    QCOMPARE(Rows(form), 0);
    QCOMPARE(Detail(form, rowPlayerID), QString("4"));
    QCOMPARE(Detail(form, rowSurname), QString("Cole"));
    QVERIFY(form.detailsChanged());
    script().Answer(Answer::Yes);
    Click(form, "cmdSavePlayer");
    QCOMPARE(Read(4).Surname, std::string("Cole"));
    QCOMPARE(Read(4).Strat, std::string("C"));
    QCOMPARE(Rows(form), 1);
    QCOMPARE(PIDAt(form, 0), 4);

    // A player shown before the letter changed is still the one saved.
    ClickRow(form, 0);
    Click(form, "cmdLetterA");
    SetDetail(form, rowNotes, "Joined in May");
    script().Answer(Answer::Yes);
    Click(form, "cmdSavePlayer");
    QCOMPARE(Read(4).Notes, std::string("Joined in May"));
    QCOMPARE(Read(1).Notes, std::string());
  }

  void surnameHeadingSortsAndReverses() {
    frmMembers form;
    auto* header = Control<QTableView>(form, "lvwMembers")->horizontalHeader();
    // The signal is emitted directly, so no mouse or shown window is needed. Ascending by surname
    // puts PID 1, then PID 3, then PID 2.
    emit header->sectionClicked(2);
    QCOMPARE(PIDAt(form, 0), 1);  // Able, Baker, Brown
    QCOMPARE(PIDAt(form, 1), 3);
    // A second click on the same heading reverses the order, so PID 2 comes first.
    emit header->sectionClicked(2);
    QCOMPARE(PIDAt(form, 0), 2);
  }

  void aRedisplayedListNoLongerClaimsASortOrder() {
    frmMembers form;
    auto* header = Control<QTableView>(form, "lvwMembers")->horizontalHeader();
    // Two clicks leave the list in descending order with the indicator shown.
    emit header->sectionClicked(2);
    emit header->sectionClicked(2);
    QVERIFY(header->isSortIndicatorShown());
    // A new player saved redisplays the list in file order.
    Click(form, "cmdNewPlayer");
    SetDetail(form, rowFirstName, "Cat");
    SetDetail(form, rowSurname, "Cole");
    script().Answer(Answer::Yes);
    Click(form, "cmdSavePlayer");
    QCOMPARE(PIDAt(form, 0), 1);
    // After the redisplay the indicator is hidden. The next heading click must therefore start
    // ascending again instead of toggling from descending.
    QVERIFY(!header->isSortIndicatorShown());
    emit header->sectionClicked(2);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(PIDAt(form, 0), 1);  // Able
  }

  void clickingAPlayerShowsAndSaveStoresHisDetails() {
    frmMembers form;
    ClickRow(form, 1);
    QCOMPARE(Detail(form, rowPlayerID), QString("2"));
    QCOMPARE(Detail(form, rowSurname), QString("Brown"));
    QCOMPARE(Control<QTableWidget>(form, "msgDetails")->item(rowClubMember, 1)->checkState(), Qt::Checked);
    SetDetail(form, rowNotes, "Plays Tuesdays");
    SetDetail(form, rowSurname, "Browne");
    // Rank index 5 is stored as MPRank 5.
    Control<QComboBox>(form, "cboRank")->setCurrentIndex(5);
    QVERIFY(form.detailsChanged());
    script().Answer(Answer::Yes);
    Click(form, "cmdSavePlayer");
    // The question uses the edited surname, not the one on file.
    QCOMPARE(Texts(), QStringList{"Save Bob Browne Details ?"});
    QVERIFY(!form.detailsChanged());
    QCOMPARE(Read(2).Notes, std::string("Plays Tuesdays"));
    QCOMPARE(Read(2).MPRank, int16_t(5));
    // The list row is refreshed in place, without another selection.
    QCOMPARE(List(form)->index(1, 2).data().toString(), QString("Browne"));
  }

  // Clicked with the mouse, from the first click after opening on: the details are those of the
  // player clicked, he is the one selected, and Save Player saves him.
  void aMouseClickShowsAndSavesThePlayerClicked() {
    frmMembers form;
    // Real mouse presses and key strokes below need a shown, active form.
    ShowActive(form);
    const struct {
      int row;
      const char* surname;
    } clicks[] = {{1, "Brown"}, {2, "Baker"}, {0, "Able"}, {0, "Able"}, {2, "Baker"}};
    for (const auto& c : clicks) {
      MouseClickRow(form, c.row);
      QCOMPARE(Detail(form, rowSurname), QString(c.surname));
      QCOMPARE(SelectedPID(form), PIDAt(form, c.row));
    }
    MouseClickRow(form, 1);
    TypeDetail(form, rowNotes, "Plays Tuesdays");
    script().Answer(Answer::Yes);
    // A real mouse press on the button, unlike click(), moves focus out of the grid the way a
    // user's press would.
    QTest::mouseClick(Control<QPushButton>(form, "cmdSavePlayer"), Qt::LeftButton);
    QCOMPARE(Texts(), QStringList{"Save Bob Brown Details ?"});
    QCOMPARE(Read(2).Notes, std::string("Plays Tuesdays"));
    // PID 3, shown just before PID 2, must be untouched.
    QCOMPARE(Read(3).Notes, std::string());

    // The arrow keys from there move the details and the selection together.
    Control<QTableView>(form, "lvwMembers")->setFocus();
    Press(Qt::Key_Down);
    QCOMPARE(Detail(form, rowSurname), QString("Baker"));
    QCOMPARE(SelectedPID(form), 3);
  }

  // Whatever detail is typed into is offered for saving before the screen is left or another
  // player is shown; No lets it go, Yes stores it on the player who was shown.
  void typedDetailsAreOfferedBeforeTheyAreLost_data() {
    QTest::addColumn<int>("row");
    // Each row pairs a detail with a way of losing it and an answer, covering both exits and both
    // answers.
    QTest::addColumn<bool>("leave");  // Return to the menu, else a click on another player
    QTest::addColumn<bool>("save");
    QTest::newRow("notes, Return, Yes") << int(rowNotes) << true << true;
    QTest::newRow("county, Return, No") << int(rowCounty) << true << false;
    QTest::newRow("house, another player, Yes") << int(rowHouse) << false << true;
    QTest::newRow("first name, another player, No") << int(rowFirstName) << false << false;
  }
  void typedDetailsAreOfferedBeforeTheyAreLost() {
    QFETCH(int, row);
    QFETCH(bool, leave);
    QFETCH(bool, save);
    // On the heap and watched by a QPointer because leaving through Return may close and delete
    // the form. The pointer then becomes null instead of dangling.
    QPointer<frmMembers> form = new frmMembers;
    ShowActive(*form);
    MouseClickRow(*form, 1);
    TypeDetail(*form, row, "Zed");
    QVERIFY(form->detailsChanged());
    script().Answer(save ? Answer::Yes : Answer::No);
    if (leave) QTest::mouseClick(Control<QPushButton>(*form, "cmdReturn"), Qt::LeftButton);
    else MouseClickRow(*form, 0);
    // The question is built from the shown details, so a changed first name shows in it ("Zed
    // Brown").
    const QString name = row == rowFirstName ? "Zed Brown" : "Bob Brown";
    QCOMPARE(Texts(), QStringList{"Save the changes for " + name + "?"});
    const MemberRecord bob = Read(2);
    // Picks out the stored field that matches the grid row that was typed into.
    const std::string stored = row == rowNotes ? bob.Notes : row == rowCounty ? bob.County
                               : row == rowHouse ? bob.House : bob.FirstName;
    // Of the four details used, only the first name held a value before the edit; the others were
    // empty.
    const std::string before = row == rowFirstName ? "Bob" : "";
    QCOMPARE(stored, save ? std::string("Zed") : before);
    if (leave) {
      // Closing happens from the event loop, hence the retrying check that also accepts a form
      // already deleted.
      QTRY_VERIFY(!form || !form->isVisible());
    } else {
      QCOMPARE(Detail(*form, rowSurname), QString("Able"));
      QVERIFY(!form->detailsChanged());
    }
    // If the form was already deleted, data() is null and deleting null does nothing.
    delete form.data();
  }

  void changedChoicesAreOfferedForSavingOnAnotherClick() {
    frmMembers form;
    ClickRow(form, 0);
    Control<QComboBox>(form, "cboStrat")->setCurrentIndex(3);
    script().Answer(Answer::Yes);
    // Switching rows with a changed choice asks first. Yes saves strategy index 3, stored as D, on
    // PID 1, the player shown before the switch.
    ClickRow(form, 2);
    QCOMPARE(Texts(), QStringList{"Save the changes for Ann Able?"});
    QCOMPARE(Read(1).Strat, std::string("D"));
    QCOMPARE(Detail(form, rowSurname), QString("Baker"));
  }

  // A save that did not happen keeps the changed choices on offer, unless the user said he did
  // not want them saved.
  void aRefusedSaveKeepsTheChangesOnOffer_data() {
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("stillOffered");
    // "aa" is treated as clashing with the tag "AA" set on PID 1. No to the follow-up question
    // stops the save.
    QTest::newRow("tag in use, not confirmed") << "Bob" << "aa" << "" << QList<int>{int(Answer::No)} << true;
    // "0777" is refused against PID 1's "777": a leading zero does not make a number distinct (the
    // Tab test stores "0123" as "123").
    QTest::newRow("national number in use") << "Bob" << "" << "0777" << QList<int>{} << true;
    QTest::newRow("names missing") << "" << "" << "" << QList<int>{} << true;
    // The only case where the changes are dropped: the user answered No to saving them.
    QTest::newRow("save declined") << "Bob" << "" << "" << QList<int>{int(Answer::No)} << false;
  }
  void aRefusedSaveKeepsTheChangesOnOffer() {
    QFETCH(QString, firstName);
    QFETCH(QString, tag);
    QFETCH(QString, number);
    QFETCH(QList<int>, answers);
    QFETCH(bool, stillOffered);
    // PID 1's tag and number are stored before the form opens, so its list and checks already know
    // them.
    MemberRecord able = Read(1);
    able.Tag = "AA";
    able.NBONo = "777";
    SaveMember(able);
    frmMembers form;
    ClickRow(form, 1);
    Control<QComboBox>(form, "cboRank")->setCurrentIndex(5);
    SetDetail(form, rowTag, tag);
    SetDetail(form, rowNumber, number);
    SetDetail(form, rowFirstName, firstName);
    for (int a : answers) script().Answer(Answer(a));
    Click(form, "cmdSavePlayer");
    // Rank 5 was chosen, so MPRank still 0 shows that nothing was written in any case.
    QCOMPARE(Read(2).MPRank, int16_t(0));
    QCOMPARE(form.detailsChanged(), stillOffered);
    // The names are restored so that the question on the next row change has fixed wording, even
    // after the empty-name case.
    SetDetail(form, rowFirstName, "Bob");  // the question names the player
    // Clears earlier messages so Texts() holds only what the row change asks.
    script().Clear();
    // An answer is queued only when a question is expected; an unneeded question would land in
    // unexpected_ and fail cleanup.
    if (stillOffered) script().Answer(Answer::No);
    ClickRow(form, 2);
    QCOMPARE(Texts(), stillOffered ? QStringList{"Save the changes for Bob Brown?"} : QStringList{});
    QCOMPARE(Detail(form, rowSurname), QString("Baker"));
  }

  void newPlayerIsWrittenWhenSaved() {
    frmMembers form;
    Click(form, "cmdNewPlayer");
    QCOMPARE(Detail(form, rowPlayerID), QString("4"));
    QCOMPARE(Detail(form, rowSurname), QString());
    SetDetail(form, rowFirstName, "Cat");
    SetDetail(form, rowSurname, "Cole");
    script().Answer(Answer::Yes);
    Click(form, "cmdSavePlayer");
    // The saved player joins the list as a fourth row and is left as the single selected row.
    QCOMPARE(Rows(form), 4);
    QCOMPARE(Read(4).Surname, std::string("Cole"));
    const auto selected = Control<QTableView>(form, "lvwMembers")->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(PIDAt(form, selected.first().row()), 4);

    // Without names nothing is saved.
    script().Clear();
    Click(form, "cmdNewPlayer");
    // A fresh new player with both names empty is refused with a message and no confirmation
    // question.
    Click(form, "cmdSavePlayer");
    QCOMPARE(Texts(), QStringList{"Please supply Surname and Firstname"});
  }

  void aNewPlayerIsTypedFieldAfterFieldWithTab() {
    frmMembers form;
    ShowActive(form);
    QTest::mouseClick(Control<QPushButton>(form, "cmdNewPlayer"), Qt::LeftButton);
    // The new player's first name row has the focus and takes typing directly. Each Tab moves on
    // to the next value row: surname, number, county.
    Type("Cat");
    Press(Qt::Key_Tab);
    Type("Cole");
    Press(Qt::Key_Tab);
    Type("0123");
    Press(Qt::Key_Tab);
    Type("Kent");
    // Back a field and on again: the captions are never a stop.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Type("Cathy");
    Press(Qt::Key_Tab);
    // One Tab from first name lands on the surname row.
    QCOMPARE(Control<QTableWidget>(form, "msgDetails")->currentRow(), int(rowSurname));
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdSavePlayer"), Qt::LeftButton);
    QCOMPARE(Texts(), QStringList{"Save Cathy Cole Details ?"});
    const MemberRecord r = Read(4);
    QCOMPARE(r.FirstName, std::string("Cathy"));
    QCOMPARE(r.Surname, std::string("Cole"));
    // The number typed as "0123" is stored without its leading zero.
    QCOMPARE(r.NBONo, std::string("123"));
    QCOMPARE(r.County, std::string("Kent"));
  }

  void deletePlayerShowsTheNextEntry() {
    frmMembers form;
    ClickRow(form, 1);
    script().Answer(Answer::Yes);
    // Deleting the middle row shows the entry that moved into its place, PID 3, and updates the
    // count.
    Click(form, "cmdDeletePlayer");
    QCOMPARE(Texts(), QStringList{"Delete Bob Brown from the Player's Database?"});
    QCOMPARE(Rows(form), 2);
    QCOMPARE(Control<QLineEdit>(form, "txtEntries")->text(), QString("2"));
    QCOMPARE(Detail(form, rowSurname), QString("Baker"));
    QVERIFY(!InUse(Read(2)));
    // The last row deleted: the details are cleared.
    script().Answer(Answer::Yes);
    Click(form, "cmdDeletePlayer");
    QCOMPARE(Rows(form), 1);
    QCOMPARE(Detail(form, rowPlayerID), QString());
  }

  void thePlayersFollowTheEventChosenWithTheArrowKeys() {
    // Fills the event slot n in memory, then BackupEvent stores it where the screen reads events
    // from.
    auto makeEvent = [](int n, const char* date, std::vector<std::string> players) {
      EventRecord& e = Events(n);
      e.EventNo = static_cast<int16_t>(n);
      e.EventKind = kKindOneWinner;
      e.EventDate = date;
      e.SessionNo = 1;
      e.ComponentCount = 1;
      e.Components[1] = static_cast<int16_t>(n);
      e.PlayerCount = static_cast<int16_t>(players.size());
      for (std::size_t p = 0; p < players.size(); ++p) e.PlayerNames[p + 1] = players[p];
      QVERIFY(BackupEvent(n));
    };
    // Each event lists one registered player and one name not on file.
    makeEvent(1, "01/02/2025", {"Ann Able", "Zed Young"});
    makeEvent(2, "05/03/2026", {"Bob Brown", "Kim Kerr"});
    frmMembers form;
    ShowActive(form);
    // Tab 2 holds the event lists.
    Control<QTabWidget>(form, "tabMembers")->setCurrentIndex(2);
    auto* events = Control<QTreeWidget>(form, "lvwEvents");
    auto* nonMembers = Control<QTreeWidget>(form, "lvwNonMembers");
    // A real click both selects the first event and gives the tree the focus, so the Down key that
    // follows goes to it.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualItemRect(events->topLevelItem(0)).center());
    QCOMPARE(nonMembers->topLevelItemCount(), 2);
    QCOMPARE(nonMembers->topLevelItem(1)->text(0), QString("Zed Young"));
    // Moving to the next event with the key must refill the non-member list from that event.
    Press(Qt::Key_Down);
    QCOMPARE(events->currentItem(), events->topLevelItem(1));
    QCOMPARE(nonMembers->topLevelItem(1)->text(0), QString("Kim Kerr"));
  }

  void returnStoresTheOptions() {
    // On the heap because cmdReturn may delete the form through deleteLater.
    auto* form = new frmMembers;
    Control<QCheckBox>(*form, "chkNBOInput")->setChecked(true);
    Click(*form, "cmdReturn");
    QCOMPARE(ReadSetting("KV", "Names", "chkNBOInput"), std::string("1"));
    // A strategy option the test never touched is written too, so Return stores the options as a
    // whole.
    QCOMPARE(ReadSetting("QRN", "Members", "StratB"), std::string("48"));
    QTest::qWait(0);
    // Runs the pending deferred deletion now, so the form is gone before cleanup releases the
    // home.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void printDataFollowsTheList() {
    frmMembers form;
    Click(form, "cmdLetterB");
    Control<QCheckBox>(form, "chkRank")->setChecked(true);
    // The print grid is built from the filtered list, so only the two B rows are present. chkRank
    // adds a RANK column at index 6.
    PrintGrid g = form.PlayerListToPrint();
    QCOMPARE(int(g.rows.size()), 2);
    QCOMPARE(g.rows[0][2], std::string("Brown"));
    QCOMPARE(g.columns[6], std::string("RANK"));

    // The button shows the same grid in the viewer.
    Click(form, "cmdPrint");
    frmFlex* flex = frmFlex::Current();
    QVERIFY(flex);
    QCOMPARE(flex->windowTitle(), QString("Player List"));
    const FlexTable& t = flex->table();
    QVERIFY(t.Text(0, 0).rfind("Player List ", 0) == 0);
    QCOMPARE(t.Text(1, 2), std::string("SURNAME"));
    QCOMPARE(t.Text(1, 6), std::string("RANK"));
    // The viewer table has the title row and the heading row before the two players.
    QCOMPARE(t.Rows(), 2 + 2);
    QCOMPARE(t.Text(2, 2), std::string("Brown"));
    QCOMPARE(t.Text(3, 2), std::string("Baker"));
    delete flex;
  }

  void printMemberListsShowTheListsOfTheEventChosen() {
    MemberRecord cy;
    InitialiseMember(cy);
    cy.FirstName = "Cy";
    cy.Surname = "Cole";
    cy.NBONo = "4321";
    cy.ClubMember = "Y";
    // A registered member whose name matches the first player of the event.
    AddMember(cy);
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.EventKind = kKindOneWinner;
    e.EventDate = "05/03/2026";
    e.SessionNo = 1;
    e.ComponentCount = 1;
    e.Components[1] = 1;
    e.PlayerCount = 3;
    e.PlayerNames[1] = "Cy Cole";
    e.PlayerNames[2] = "Zed Young";
    e.PlayerNames[3] = "Kim Kerr";
    QVERIFY(BackupEvent(1));
    frmMembers form;
    ShowActive(form);
    Control<QTabWidget>(form, "tabMembers")->setCurrentIndex(2);
    auto* events = Control<QTreeWidget>(form, "lvwEvents");
    // Selecting the event fills both the member list and the non-member list.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualItemRect(events->topLevelItem(0)).center());
    auto* members = Control<QTreeWidget>(form, "lvwMemberList");
    auto* nonMembers = Control<QTreeWidget>(form, "lvwNonMembers");
    QCOMPARE(nonMembers->topLevelItemCount(), 2);

    struct Case {
      const char* button;
      const char* title;
      const char* stem;
      QTreeWidget* list;
    } cases[] = {{"cmdPrintMembers", "Members List", "Members", members},
                 {"cmdPrintNonMembers", "NonMembers List", "NonMembers", nonMembers}};
    // Both buttons must copy their list into the viewer: heading, row count and every cell.
    for (const Case& c : cases) {
      Click(form, c.button);
      frmFlex* flex = frmFlex::Current();
      QVERIFY(flex);
      QCOMPARE(flex->windowTitle(), QString(c.title));
      const FlexTable& t = flex->table();
      QCOMPARE(t.GridFileName, std::string(c.stem));
      QCOMPARE(QString::fromStdString(t.Text(1, 0)), c.list->headerItem()->text(0));
      QCOMPARE(t.Rows(), 2 + c.list->topLevelItemCount());
      for (int i = 0; i < c.list->topLevelItemCount(); ++i)
        for (int col = 0; col < t.Cols(); ++col)
          QCOMPARE(QString::fromStdString(t.Text(2 + i, col)), c.list->topLevelItem(i)->text(col).trimmed());
    }
    // After the loop the current viewer is the non-member one. Its first heading includes the
    // organisation's name.
    QCOMPARE(frmFlex::Current()->table().Text(1, 0), std::string("Non-Zeltan Member"));
    delete frmFlex::Current();
  }

  // Not a check: it saves pictures of the three tabs to /tmp for inspection.
  void looksRight() {
    MemberRecord r;
    r.PID = 1;
    GetMember(r);
    frmMembers form;
    form.show();
    ClickRow(form, 0);
    // Grabbing before the window is exposed could picture an unlaid-out form.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab().save("/tmp/frmMembers.png");
    Control<QTabWidget>(form, "tabMembers")->setCurrentIndex(1);
    form.grab().save("/tmp/frmMembers-management.png");
    Control<QTabWidget>(form, "tabMembers")->setCurrentIndex(2);
    form.grab().save("/tmp/frmMembers-lists.png");
  }
};

// QTEST_MAIN builds the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_frmMembers)
#include "tst_frmMembers.moc"
