/*
 * Checks the plain texts copied to the clipboard for bank details, contact details, notes and the
 * next-terms box. Every line is expected to end in CR LF, and each label is written even when its
 * field is empty. The last test fills a QTextDocument with FillNextTerms and reads it back with
 * NextTermsClipText, so both must agree on the box's layout.
 */
#include "core/output/ClipboardTexts.h"
#include "core/terms/NextTerms.h"

#include "ExportFixtures.h"
#include "support/QtPrinters.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(ClipboardTexts, BankWithoutDataIsNineLabelledLines)
{
    // An empty record gives seven labelled lines plus two empty lines for the two purpose fields,
    // nine CR LF in all.
    const QString text = BankClipText(EmptyAccRecord());
    EXPECT_EQ(text, QStringLiteral("Empfänger: \r\n"
                                   "Konto-Nr.: \r\n"
                                   "Bankleitzahl: \r\n"
                                   "IBAN: \r\n"
                                   "BIC: \r\n"
                                   "Kreditinstitut: \r\n"
                                   "Kunden-Referenznummer - Verwendungszweck: \r\n"
                                   "\r\n"
                                   "\r\n"));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 9);
    // Equal counts of CR LF and of line feeds prove every line feed belongs to a CR LF pair.
    EXPECT_EQ(text.count(u'\n'), 9) << "no bare line feed";
}

TEST(ClipboardTexts, BankFieldsFollowTheirLabels)
{
    TAccRecord r = EmptyAccRecord();
    r.BankHolder.SetText(QStringLiteral("Stadtwerke Müllheim"));
    r.BankNumber.SetText(QStringLiteral("1234567"));
    r.BankCode.SetText(QStringLiteral("68051207"));
    r.BankIBAN.SetText(QStringLiteral("DE12680512070001234567"));
    r.BankBIC.SetText(QStringLiteral("SOLADES1MGL"));
    r.BankName.SetText(QStringLiteral("Sparkasse"));
    r.BankUse1.SetText(QStringLiteral("Kd.-Nr. 4711"));
    r.BankUse2.SetText(QStringLiteral("Abschlag Strom"));
    // The two purpose fields follow on their own lines; the purpose label's own line stays empty.
    EXPECT_EQ(BankClipText(r), QStringLiteral("Empfänger: Stadtwerke Müllheim\r\n"
                                              "Konto-Nr.: 1234567\r\n"
                                              "Bankleitzahl: 68051207\r\n"
                                              "IBAN: DE12680512070001234567\r\n"
                                              "BIC: SOLADES1MGL\r\n"
                                              "Kreditinstitut: Sparkasse\r\n"
                                              "Kunden-Referenznummer - Verwendungszweck: \r\n"
                                              "Kd.-Nr. 4711\r\n"
                                              "Abschlag Strom\r\n"));
}

TEST(ClipboardTexts, Contact)
{
    TAccRecord r = EmptyAccRecord();
    r.ContactName.SetText(QStringLiteral("Stadtwerke"));
    r.ContactPerson.SetText(QStringLiteral("Frau Beispiel"));
    r.ContactStreet.SetText(QStringLiteral("Hauptstraße 1"));
    r.ContactCity.SetText(QStringLiteral("79379 Müllheim"));
    r.ContactPhone.SetText(QStringLiteral("07631 123"));
    r.ContactEMail.SetText(QStringLiteral("info@example.de"));
    r.ContactInternet.SetText(QStringLiteral("www.example.de"));
    // The fax line is written with an empty value because that field was never set.
    EXPECT_EQ(ContactClipText(r), QStringLiteral("Name/Firma: Stadtwerke\r\n"
                                                 "Ansprechpartner: Frau Beispiel\r\n"
                                                 "Straße: Hauptstraße 1\r\n"
                                                 "Plz/Ort: 79379 Müllheim\r\n"
                                                 "Tel.: 07631 123\r\n"
                                                 "Fax: \r\n"
                                                 "E-Mail: info@example.de\r\n"
                                                 "Internet: www.example.de\r\n"));
}

TEST(ClipboardTexts, NoteAsTypedWithCrLfBreaks)
{
    struct Case
    {
        QString Typed;
        QString Expected;
        const char *Why;
    };
    // Line feed, U+2029 paragraph separator and U+2028 line separator each become one CR LF; an
    // existing CR LF is not doubled, no break is appended and blanks are kept.
    const Case cases[] = {
        {QString(), QString(), "empty stays empty"},
        {QStringLiteral("Zählerstand 4711"), QStringLiteral("Zählerstand 4711"), "one line, nothing appended"},
        {QStringLiteral("Zeile 1\nZeile 2\n"), QStringLiteral("Zeile 1\r\nZeile 2\r\n"), "the note box's line feeds"},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb"), "stored CR LF stays one break"},
        {QStringLiteral("a\u2029b\u2028c"), QStringLiteral("a\r\nb\r\nc"), "rich-text separators"},
        {QStringLiteral("  eingerückt\t "), QStringLiteral("  eingerückt\t "), "blanks stay"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteClipText(c.Typed), c.Expected) << c.Why;
}

TEST(ClipboardTexts, NextTermsAsTheBoxShowsThem)
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Miete"), QStringLiteral("Wohnung"),
               {{QStringLiteral("01.12.2017"), QStringLiteral("500"), {}}});
    AddInvoice(table, QStringLiteral("Strom"), QString(), {{QStringLiteral("01.10.2017"), QStringLiteral("1234.50"), {}}});
    QTextDocument box;
    // With 9.11.2017 as reference date the box lists Strom (1.10.2017) before Miete (1.12.2017);
    // Strom has no second text line since its text is empty, and each block ends in an empty line.
    FillNextTerms(box, table, QDate(2017, 11, 9));
    EXPECT_EQ(NextTermsClipText(box), QStringLiteral("Strom\r\n"
                                                     "01.10.2017 (1234,50 €)\r\n"
                                                     "\r\n"
                                                     "Miete\r\n"
                                                     "Wohnung\r\n"
                                                     "01.12.2017 (500 €)\r\n"
                                                     "\r\n"));

    // Refilling the same document with an empty table replaces its content, so the clip text must
    // be empty.
    FillNextTerms(box, EmptyTable(), QDate(2017, 11, 9));
    EXPECT_EQ(NextTermsClipText(box), QString()) << "an empty box gives no text";
}

} // namespace
