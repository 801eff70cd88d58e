// The Qt printing service: lines per page from the printer and the font, and a PDF offered when
// no printer is installed.
#include <QtTest>

#include "platform/files.h"
#include "platform/qt/QtPrinting.h"
#include "support/TestHome.h"

using namespace marvolt;

class tst_QtPrinting : public QObject {
  Q_OBJECT

 private slots:
  // The 10-point portrait page must give 40 to 90 lines; landscape must give fewer, and doubling
  // the size to 20 points must cut the count below two thirds, so p = 60 needs g under 40.
  void linesPerPageFollowTheFontAndOrientation() {
    test::TestHome home;
    QtPrinting printing;
    TextLayout portrait{"Courier New", 10, 1, 0.1, true};
    TextLayout landscape = portrait;
    landscape.orientation = 2;
    TextLayout large = portrait;
    large.size = 20;
    const int p = printing.LinesPerPage(portrait), l = printing.LinesPerPage(landscape),
              g = printing.LinesPerPage(large);
    QVERIFY2(p > 40 && p < 90, qPrintable(QString::number(p)));
    QVERIFY(l < p);
    QVERIFY(g < p / 1.5);
  }

  void withoutAPrinterPrintingOffersAPdf() {
    test::TestHome home;
    QtPrinting printing;
    // The PDF path is only taken when no printer is installed, so a machine with one skips the
    // test.
    if (!printing.Printers().empty()) QSKIP("this machine has a printer installed");
    QCOMPARE(printing.CurrentPrinter(), std::string());
    TextPages pages = {{"Ranks", "1 Ann"}, {"2 Bob"}, {"3 Cy"}};
    TextLayout layout;
    // Cancelling the file dialog is not an error and writes nothing.
    home.dialogs().FileAnswer(std::nullopt);
    QCOMPARE(printing.PrintPages(pages, layout, "/r/Ranks3.txt"), PrintOutcome::Cancelled);
    auto pdf = home.home() / "Ranks3.pdf";
    home.dialogs().FileAnswer(pdf);
    QCOMPARE(printing.PrintPages(pages, layout, "/r/Ranks3.txt"), PrintOutcome::SavedAsPdf);
    const auto& shown = home.dialogs().shown();
    // Both calls showed a dialog, the cancelled one and the accepted one, and the second was a
    // save dialog for the chosen name.
    QCOMPARE(shown.size(), std::size_t(2));
    QCOMPARE(shown[1].kind, std::string("save"));
    QCOMPARE(shown[1].file.fileName, std::string("Ranks3.pdf"));
    std::string bytes = ReadFileBytes(pdf);
    // rfind from position 0 only matches at the start, so this tests the prefix.
    QVERIFY(bytes.rfind("%PDF", 0) == 0);
    int count = 0;
    // The terminating newline or space keeps "/Type /Pages" out of the count; the three entries in
    // pages must give three pages.
    for (auto at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1)) ++count;
    if (count == 0)
      for (auto at = bytes.find("/Type /Page "); at != std::string::npos; at = bytes.find("/Type /Page ", at + 1)) ++count;
    QCOMPARE(count, 3);
  }
};

QTEST_MAIN(tst_QtPrinting)
#include "tst_QtPrinting.moc"
