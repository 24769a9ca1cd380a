/*
 * Drives the transfer window built from a fixed invoice record and up to two own accounts. The
 * tests check the amount shown, that choosing an own account fills only the payer fields, the
 * focus colouring, the GiroCode beside the slip, and the hints for text that would print
 * condensed. PrintedSlip prints the slip to a PDF and inspects it with poppler's pdftotext and
 * pdftoppm and with zbar, skipping when those tools are absent. Positions on the page are compared
 * as shares of SlipPageSize, so the printer's resolution does not matter.
 */
#include "ui/banking/FormTransfer.h"
#include "ui/banking/GiroCodeView.h"

#include "support/ModalAnswerer.h"
#include "support/PixelAssertions.h"
#include "support/QtPrinters.h"
#include "support/ZbarDecode.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString NoHelp = QStringLiteral("/nirgends/VekRech.html");

// The payee side of the slip comes from this record, and its AccName appears in the window title.
TAccRecord Invoice()
{
    TAccRecord r = EmptyAccRecord();
    r.AccName.SetText(QStringLiteral("Miete"));
    r.BankHolder.SetText(QStringLiteral("Hausverwaltung Weiß"));
    r.BankIBAN.SetText(QStringLiteral("DE02120300000000202051"));
    r.BankBIC.SetText(QStringLiteral("BYLADEM1001"));
    r.BankUse1.SetText(QStringLiteral("Mieternummer 4711"));
    r.BankUse2.SetText(QStringLiteral("Gärtnerstraße"));
    return r;
}

TOwnBankRecord Account(const QString &name, const QString &holder, const QString &iban)
{
    TOwnBankRecord a;
    a.OwnName.SetText(name);
    a.OwnHolder.SetText(holder);
    a.OwnBank.SetText(QStringLiteral("Bank von ") + name);
    a.OwnIBAN.SetText(iban);
    a.OwnBIC.SetText(QStringLiteral("GENODED1PAX"));
    return a;
}

// Slots after the first two keep their default, unused state.
TOwnAccounts TwoAccounts()
{
    TOwnAccounts accounts{};
    accounts[0] = Account(QStringLiteral("Girokonto"), QStringLiteral("Jürgen Muster"),
                          QStringLiteral("DE89370400440532013000"));
    accounts[1] = Account(QStringLiteral("Tagesgeld"), QStringLiteral("Jürgen und Anna Muster"),
                          QStringLiteral("DE75512108001245126199"));
    return accounts;
}

std::unique_ptr<TFormTransfer> Window(const QString &termAmount, const TOwnAccounts &accounts = TwoAccounts())
{
    return std::make_unique<TFormTransfer>(Invoice(), termAmount, accounts, 0, NoHelp);
}

QString Text(const TFormTransfer &w, TSlipField field)
{
    return w.Field(field)->text();
}

// Chooses list entry k the way the keyboard does: from nothing selected,
// k + 1 steps down.
void ChooseOwnAccount(TFormTransfer &w, int entry)
{
    auto *combo = w.findChild<QComboBox *>(QStringLiteral("ComboOwnBank"));
    // Focus lets the Down keys reach the combo box, and resetting to -1 makes the number of
    // presses independent of any earlier choice.
    combo->setFocus();
    combo->setCurrentIndex(-1);
    for (int i = 0; i <= entry; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

TEST(FormTransfer, OpensWithTheTermsAmount)
{
    const struct
    {
        const char16_t *Stored;
        const char16_t *Shown;
    } cases[] = {{u"1250.00 €", u"1250,00"}, {u"", u"0,00"}, {u" €", u"0,00"}};
    for (const auto &c : cases) {
        const auto w = Window(QString::fromUtf16(c.Stored));
        EXPECT_EQ(Text(*w, TSlipField::Amount), QString::fromUtf16(c.Shown));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Überweisung - Miete"));
        EXPECT_EQ(Text(*w, TSlipField::PayeeName), QStringLiteral("Hausverwaltung Weiß"));
        EXPECT_EQ(Text(*w, TSlipField::Purpose2), QStringLiteral("Gärtnerstraße"));
        // The amount field is the line edit named Edit6.
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("Edit6")), w->Field(TSlipField::Amount));
    }
}

TEST(FormTransfer, OwnAccountFillsExactlyThePayerFieldsAndKeepsEdits)
{
    const auto w = Window(QStringLiteral("750.00 €"));
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("ComboOwnBank"));
    // The two named accounts give two entries, and the empty slots add none.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Tagesgeld"));
    // Nothing is chosen at first, so the payer fields start as the invoice leaves them.
    EXPECT_EQ(combo->currentIndex(), -1);

    QTest::keyClick(w->Field(TSlipField::Purpose1), Qt::Key_End);
    QTest::keyClicks(w->Field(TSlipField::Purpose1), QStringLiteral(" Mai"));
    w->Field(TSlipField::Amount)->setText(QStringLiteral("800,00"));
    // The slip is taken after the edits, so the comparison below also proves that the typed
    // purpose and amount survive the choice.
    const TTransferSlip before = w->Slip();
    // Two Down presses from no selection choose entry 1, "Tagesgeld".
    ChooseOwnAccount(*w, 1);

    EXPECT_EQ(Text(*w, TSlipField::PayerBank), QStringLiteral("Bank von Tagesgeld"));
    EXPECT_EQ(Text(*w, TSlipField::PayerBIC), QStringLiteral("GENODED1PAX"));
    EXPECT_EQ(Text(*w, TSlipField::PayerHolder), QStringLiteral("Jürgen und Anna Muster"));
    EXPECT_EQ(Text(*w, TSlipField::PayerIBAN), QStringLiteral("DE75512108001245126199"));
    for (TSlipField other : {TSlipField::PayeeName, TSlipField::PayeeIBAN, TSlipField::PayeeBIC, TSlipField::Amount,
                             TSlipField::Purpose1, TSlipField::Purpose2})
        EXPECT_EQ(Text(*w, other), before[other]);
    EXPECT_EQ(Text(*w, TSlipField::Purpose1), QStringLiteral("Mieternummer 4711 Mai"));
}

TEST(FormTransfer, NoOwnAccountsLeaveTheListAndThePayerEmpty)
{
    const auto w = Window(QStringLiteral("750.00 €"), TOwnAccounts{});
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("ComboOwnBank"));
    // With no named accounts the list is empty, and the Down keys choose nothing.
    EXPECT_EQ(combo->count(), 0);
    ChooseOwnAccount(*w, 0);
    for (TSlipField payer : {TSlipField::PayerBank, TSlipField::PayerBIC, TSlipField::PayerHolder,
                             TSlipField::PayerIBAN})
        EXPECT_TRUE(Text(*w, payer).isEmpty());
}

TEST(FormTransfer, FocusedFieldTurnsBlueAndWhiteAgainWhenLeft)
{
    const auto w = Window(QStringLiteral("750.00 €"));
    w->show();
    w->activateWindow();
    // Waiting until the window is active lets the focus changes below reach the fields.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit *payee = w->Field(TSlipField::PayeeName);
    QLineEdit *iban = w->Field(TSlipField::PayeeIBAN);
    payee->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The focused field's base colour becomes this light blue, while the others stay white.
    EXPECT_EQ(payee->palette().color(QPalette::Base), QColor(0xC5, 0xE2, 0xF3));
    EXPECT_EQ(iban->palette().color(QPalette::Base), QColor(Qt::white));
    // Tab moves focus to the payee IBAN, and the colours follow it.
    QTest::keyClick(payee, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), iban);
    EXPECT_EQ(payee->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(iban->palette().color(QPalette::Base), QColor(0xC5, 0xE2, 0xF3));
}

TEST(FormTransfer, OnlyTheFocusedFieldIsBlueWhenTheFocusMovesBeforeTheWindowIsActive)
{
    const auto w = Window(QStringLiteral("750.00 €"));
    w->show();   // the dialog hands its first field a focus-in of its own
    // Focus is moved before the window is active, after the dialog has already given focus to its
    // first field.
    w->Field(TSlipField::PayeeName)->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->Field(TSlipField::PayeeName));
    // Every field is checked, so a field left blue by the early focus-in fails the test.
    for (int i = 0; i < SlipFieldCount; ++i) {
        QLineEdit *edit = w->Field(static_cast<TSlipField>(i));
        EXPECT_EQ(edit->palette().color(QPalette::Base),
                  edit->hasFocus() ? QColor(0xC5, 0xE2, 0xF3) : QColor(Qt::white))
            << edit->objectName().toStdString();
    }
}

TEST(FormTransfer, GiroCodeBesideTheSlipReadsAsTheFieldsWithUmlauts)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    auto *view = w->findChild<TGiroCodeView *>();
    ASSERT_NE(view, nullptr);
    w->show();
    // Scaled up as a camera would see it on a screen.
    const QImage shown = Grab(*view).scaled(view->width() * 3, view->height() * 3);
    // A nullopt result means the decoder could not run.
    const std::optional<QByteArray> read = DecodeQrWithZbar(shown);
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    const QStringList lines = QString::fromUtf8(*read).split(QLatin1Char('\n'));
    // After the fixed header lines, the code carries the BIC, the payee name, the IBAN, the amount
    // as "EUR" with a dot, two empty lines, and both purpose lines joined by a space.
    const QStringList expected = {QStringLiteral("BCD"),
                                  QStringLiteral("002"),
                                  QStringLiteral("1"),
                                  QStringLiteral("SCT"),
                                  Text(*w, TSlipField::PayeeBIC),
                                  Text(*w, TSlipField::PayeeName),
                                  Text(*w, TSlipField::PayeeIBAN),
                                  QStringLiteral("EUR1250.00"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("Mieternummer 4711 Gärtnerstraße")};
    EXPECT_EQ(lines, expected);
}

TEST(FormTransfer, GiroCodeFollowsEveryEditAndGivesWayToANote)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    auto *view = w->findChild<TGiroCodeView *>();
    // The code starts out valid with the invoice's data.
    ASSERT_TRUE(view->Code().IsValid());

    // Each case breaks the code through one field and names the expected note; the name case uses
    // 71 characters, one more than the limit the note gives.
    const struct
    {
        TSlipField Field;
        QString Typed;
        const char16_t *Note;
    } cases[] = {
        {TSlipField::PayeeName, QString(71, QLatin1Char('x')),
         u"Kein GiroCode: Der Empfänger ist länger als 70 Zeichen. Bitte kürzen."},
        {TSlipField::Amount, QStringLiteral("1.000.000.000,00"),
         u"Kein GiroCode: Der Betrag ist höher als 999.999.999,99 Euro."},
        {TSlipField::PayeeIBAN, QStringLiteral("BR18 0036 0305 0000 1000 9795 493C 1"),
         u"Kein GiroCode: Das Konto des Empfängers (BR) liegt außerhalb des SEPA-Raums; eine SEPA-Überweisung "
         u"erreicht es nicht."},
        {TSlipField::PayeeBIC, QStringLiteral("COBA1EFF"),
         u"Kein GiroCode: Die BIC des Empfängers ist ungültig: 4 Buchstaben für die Bank, 2 für das Land, dann 2 oder "
         u"5 Buchstaben oder Ziffern."},
        {TSlipField::PayeeIBAN, QString(), u"Kein GiroCode: Bitte die IBAN des Empfängers eintragen."},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = w->Field(c.Field);
        const QString kept = edit->text();
        // Selecting all makes the typed text replace the field's text; the empty case is typed as
        // Delete.
        edit->selectAll();
        if (c.Typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, c.Typed);
        // An invalid code shows its note both as Code().Note and as the view's accessible name,
        // and no modules are drawn.
        EXPECT_EQ(view->Code().Note, QString::fromUtf16(c.Note));
        EXPECT_EQ(view->accessibleName(), QString::fromUtf16(c.Note));
        EXPECT_TRUE(view->Modules().isNull());
        // Restoring the kept text must bring back a valid code before the next case runs.
        edit->setText(kept);
        EXPECT_TRUE(view->Code().IsValid()) << view->Code().Note.toStdString();
        EXPECT_EQ(view->accessibleName(), QStringLiteral("GiroCode"));
    }
    // The payer's fields are not part of the code.
    const QByteArray payload = view->Code().Payload;
    // Choosing an own account changes only the payer fields, so the payload must stay exactly the
    // same.
    ChooseOwnAccount(*w, 0);
    EXPECT_EQ(view->Code().Payload, payload);
}

TEST(FormTransfer, CodeForADutchPayeeNoneForABrazilianOneAndOneWithoutAmount)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    auto *view = w->findChild<TGiroCodeView *>();
    const struct
    {
        const char *Iban;
        const char *Amount;
        bool Code;
        const char *Why;
    } cases[] = {
        {"NL91 ABNA 0417 1643 00", "1250,00", true, "Dutch payee"},
        {"BR18 0036 0305 0000 1000 9795 493C 1", "1250,00", false, "Brazilian payee: no SEPA transfer"},
        {"NL27 VOTG 5541 837", "1250,00", false, "Dutch IBAN three characters short"},
        {"NL91 ABNA 0417 1643 00", "0,00", true, "no amount: the banking app asks"},
    };
    for (const auto &c : cases) {
        // The BIC and the amount are set after the IBAN in each case, so the checks see all three
        // values of that case.
        w->Field(TSlipField::PayeeIBAN)->setText(QString::fromLatin1(c.Iban));
        w->Field(TSlipField::PayeeBIC)->setText(QStringLiteral("ABNANL2A"));
        w->Field(TSlipField::Amount)->setText(QString::fromLatin1(c.Amount));
        // A zero amount still gives a code, while the short Dutch IBAN and the Brazilian one give
        // none.
        EXPECT_EQ(view->Code().IsValid(), c.Code) << c.Why << ": " << view->Code().Note.toStdString();
        EXPECT_EQ(view->Modules().isNull(), !c.Code) << c.Why;
        if (c.Code) {
            // The IBAN goes into the payload without its spaces.
            EXPECT_TRUE(view->Code().Payload.contains("\nNL91ABNA0417164300\n")) << c.Why;
        }
    }
}

TEST(FormTransfer, HintUnderAFieldWhoseTextWouldBePrintedHardToRead)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    // The window is shown so that the hint's isVisible reflects its real state.
    w->show();
    const struct
    {
        TSlipField Field;
        QString Text;
        bool Hint;
        const char *Why;
    } cases[] = {
        {TSlipField::PayeeName, QStringLiteral("Hausverwaltung Weiß"), false, "fits its box"},
        {TSlipField::PayeeName, QStringLiteral("Wohnungsbaugenossenschaft Musterstadt-Nord eG Hausverwaltung Abt. 7"),
         false, "condensed, but above 70 %"},
        {TSlipField::PayeeName, QString(110, QLatin1Char('W')), true, "would be condensed far below 70 %"},
        {TSlipField::Purpose2, QString(90, QLatin1Char('M')), true, "second purpose line"},
        {TSlipField::Purpose2, QString(), false, "emptied again"},
        {TSlipField::PayeeBIC, QStringLiteral("BYLADEM1001XXXXXXXXXXXXXXXXXXXX"), true, "the narrow BIC box"},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = w->Field(c.Field);
        edit->setText(c.Text);
        // Each field's hint label is named after its edit with "Hint" appended.
        auto *hint = w->findChild<QLabel *>(edit->objectName() + QStringLiteral("Hint"));
        ASSERT_NE(hint, nullptr) << c.Why;
        EXPECT_EQ(hint->isVisible(), c.Hint) << c.Why;
        EXPECT_EQ(hint->text(), QStringLiteral("Text wird verkleinert gedruckt"));
        // The hint shows exactly when the computed print scale falls below SlipReadableScale; the
        // long cooperative name is condensed but stays above that scale.
        EXPECT_EQ(SlipTextScale(c.Field, c.Text) < SlipReadableScale, c.Hint) << c.Why;
    }
}

class PrintedSlip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        m_pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        // Both tools are needed, so the whole fixture's tests skip when either one is missing.
        if (m_pdftotext.isEmpty() || m_pdftoppm.isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    std::shared_ptr<QPrinter> PdfPrinter()
    {
        // A4 with zero margins means the slip's place on the page depends only on the printing
        // code.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_dir.filePath(QStringLiteral("slip.pdf")));
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(0, 0, 0, 0));
        return printer;
    }

    QByteArray Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // The wait is at most 30 seconds; on timeout the test fails, but whatever output has
        // arrived is still returned.
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.readAllStandardOutput();
    }

    // Word boxes of the page as shares of its width and height.
    QMap<QString, QRectF> Words(const QString &pdf)
    {
        // With -bbox, pdftotext writes HTML that holds the page size and a box for each word; both
        // are parsed below with regular expressions.
        const QString html = QString::fromUtf8(Run(m_pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                 QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
        const QRegularExpression pageSize(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        const auto size = pageSize.match(html);
        QMap<QString, QRectF> words;
        // Without a page size no share can be computed, so the map stays empty and the callers'
        // contains checks fail.
        if (!size.hasMatch())
            return words;
        const double w = size.captured(1).toDouble();
        const double h = size.captured(2).toDouble();
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                     "yMax=\"([0-9.]+)\">([^<]*)</word>"));
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            // Each coordinate is divided by the page width or height, so xMin 297.6 on a page
            // 595.2 wide gives 0.5; a word that occurs twice keeps only its last box, because
            // QMap::insert replaces.
            words.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble() / w, m.captured(2).toDouble() / h),
                                               QPointF(m.captured(3).toDouble() / w, m.captured(4).toDouble() / h)));
        }
        return words;
    }

    QImage Render(const QString &pdf, int dpi)
    {
        const QString base = m_dir.filePath(QStringLiteral("page"));
        // With -singlefile, pdftoppm writes the single file named base plus ".png", which is
        // loaded below.
        Run(m_pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                         pdf, base});
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    QString m_pdftotext;
    QString m_pdftoppm;
    QTemporaryDir m_dir;
};

TEST_F(PrintedSlip, EveryFieldsTextStandsInsideItsBox)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    // One word each, so that pdftotext names them one by one.
    const QString words[SlipFieldCount] = {
        QStringLiteral("Volksbank"),      QStringLiteral("GENODED1PAX"),       QStringLiteral("Weißmüller"),
        QStringLiteral("DE02120300000000202051"), QStringLiteral("BYLADEM1001"), QStringLiteral("1250,00"),
        QStringLiteral("Mieternummer"),   QStringLiteral("Gärtnerstraße"),      QStringLiteral("Musterfrau"),
        QStringLiteral("DE89370400440532013000")};
    // Field i gets word i, so a word found on the page identifies its field.
    for (int i = 0; i < SlipFieldCount; ++i)
        w->Field(static_cast<TSlipField>(i))->setText(words[i]);
    const auto printer = PdfPrinter();
    w->PrintSlipOn(*printer);

    const QMap<QString, QRectF> found = Words(printer->outputFileName());
    for (int i = 0; i < SlipFieldCount; ++i) {
        ASSERT_TRUE(found.contains(words[i])) << words[i].toStdString();
        const QRect box = SlipFieldPlace(static_cast<TSlipField>(i)).Box;
        // The field's box in slip units is turned into shares of the slip page, to match the
        // shares that Words returns.
        const QRectF share(box.x() / double(SlipPageSize.width()), box.y() / double(SlipPageSize.height()),
                           box.width() / double(SlipPageSize.width()), box.height() / double(SlipPageSize.height()));
        const QRectF word = found.value(words[i]);
        EXPECT_TRUE(share.contains(word)) << "Edit" << i + 1 << " " << words[i].toStdString() << " at " << word.x()
                                          << "," << word.y() << " – " << word.right() << "," << word.bottom();
    }
}

TEST_F(PrintedSlip, LongPayeeAndPurposeArePrintedWholeInsideTheirBoxes)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    const struct
    {
        TSlipField Field;
        QString Text;
    } cases[] = {
        {TSlipField::PayeeName, QStringLiteral("Wohnungsbaugenossenschaft Musterstadt-Nord eG Hausverwaltung Abt. 7")},
        {TSlipField::Purpose1, QStringLiteral("Miete Dezember 2026 Wohnung 3. OG links Mieternummer 4711-0815")},
    };
    for (const auto &c : cases)
        w->Field(c.Field)->setText(c.Text);
    const auto printer = PdfPrinter();
    w->PrintSlipOn(*printer);

    // simplified collapses line breaks and runs of spaces, so a field printed over several lines
    // still matches as one string.
    const QString text = QString::fromUtf8(Run(m_pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                             printer->outputFileName(), QStringLiteral("-")}))
                             .simplified();
    const QMap<QString, QRectF> found = Words(printer->outputFileName());
    for (const auto &c : cases) {
        EXPECT_TRUE(text.contains(c.Text)) << c.Text.toStdString() << " not whole in: " << text.toStdString();
        const QRect box = SlipFieldPlace(c.Field).Box;
        const QRectF share(box.x() / double(SlipPageSize.width()), box.y() / double(SlipPageSize.height()),
                           box.width() / double(SlipPageSize.width()), box.height() / double(SlipPageSize.height()));
        // Each word must lie within the field's box even though the text is printed condensed.
        for (const QString &word : c.Text.split(u' ')) {
            ASSERT_TRUE(found.contains(word)) << word.toStdString();
            const QRectF at = found.value(word);
            EXPECT_TRUE(share.contains(at)) << word.toStdString() << " at " << at.x() << "," << at.y() << " – "
                                            << at.right() << "," << at.bottom();
        }
    }
}

TEST_F(PrintedSlip, FormFillsTheUpperLeftSixtyNinePercentAndTheCodeTheMargin)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    const auto printer = PdfPrinter();
    w->PrintSlipOn(*printer);
    const QImage page = Render(printer->outputFileName(), 150);
    ASSERT_FALSE(page.isNull());

    // Below the code and within the form: the form's last coloured column.
    const int y = page.height() * 1000 / SlipPageSize.height();
    // Row y lies 1000 slip units down the page, and the rightmost pixel on it darker than grey 250
    // marks the form's right edge.
    int lastInk = -1;
    for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 250)
            lastInk = x;
    // That edge must fall at 69 % of the page width, within one percentage point.
    EXPECT_NEAR(double(lastInk + 1) / page.width(), 0.69, 0.01);
    // Under the form the sheet stays white.
    const int below = page.height() * 1300 / SlipPageSize.height();
    // The row 1300 slip units down is sampled at every fifth pixel.
    for (int x = 0; x < page.width(); x += 5)
        ASSERT_GE(qGray(page.pixel(x, below)), 250) << x;

    // The code in the margin reads as the code on the screen.
    const std::optional<QByteArray> read = DecodeQrWithZbar(
        page.copy(page.width() * 1713 / SlipPageSize.width(), 0, page.width() * (SlipPageSize.width() - 1713) /
                                                                          SlipPageSize.width(),
                  page.height() * 900 / SlipPageSize.height()));
    // The crop given to the decoder runs from slip x 1713 to the right edge over the top 900 slip
    // units; a nullopt result skips the rest.
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    // The printed payload must equal one built afresh from the window's current slip.
    EXPECT_EQ(*read, MakeGiroCode(SlipGiroCodeInput(w->Slip())).Payload);
}

TEST_F(PrintedSlip, AJobThatCannotStartIsReportedAndTheWindowStays)
{
    const auto w = Window(QStringLiteral("1250.00 €"));
    auto printer = PdfPrinter();
    // The output folder does not exist, so the PDF job cannot start.
    printer->setOutputFileName(QStringLiteral("/nirgends/ordner/slip.pdf"));
    // The printer choice is replaced, so no print dialog opens and this printer is used.
    w->SetPrinterChoice([printer](QWidget *) { return printer; });
    TModalAnswerer answerer;
    w->PrintSlip();
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Zandivo"));
    EXPECT_TRUE(answerer.Seen()[0].Text.startsWith(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden")));
    // The window stays open with its fields unchanged.
    EXPECT_EQ(Text(*w, TSlipField::Amount), QStringLiteral("1250,00"));
}

} // namespace
