/*
 * Checks the bank statement readers for CAMT XML, MT940 and CSV. Each is exercised through
 * ReadStatement, which picks the format from the bytes, and through its own reader, from a byte
 * array or from an open QIODevice. Every successful read is judged by ExpectBookings against the
 * bookings the fixture files hold. Every refused input must give IsRead false, no bookings and a
 * German reason in Error. Further cases pin down CAMT versions and statuses, the MT940 statement
 * line, CSV separators, quoting and code pages, the amount and date parsers, the currency report,
 * and the size limit on a device that never ends.
 */
#include "support/StatementFixtures.h"

#include "core/statement/CamtReader.h"
#include "core/statement/CsvStatementReader.h"
#include "core/statement/Mt940Reader.h"
#include "core/statement/StatementReader.h"
#include "core/statement/StatementText.h"
#include "core/storage/Cp1252.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QDate Day(int year, int month, int day)
{
    return QDate(year, month, day);
}

void ExpectBookings(const TStatement &statement, const QList<TBooking> &expected, const char *what)
{
    // Failing here prints the reader's Error, and the ASSERTs stop the test before the loop can
    // index past the read bookings.
    ASSERT_TRUE(statement.IsRead()) << what << ": " << statement.Error.toStdString();
    ASSERT_EQ(statement.Bookings.size(), expected.size()) << what;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TBooking &got = statement.Bookings[i];
        const TBooking &want = expected[i];
        EXPECT_EQ(got.Date, want.Date) << what << " booking " << i;
        EXPECT_EQ(got.Cents, want.Cents) << what << " booking " << i;
        EXPECT_EQ(got.Currency, want.Currency) << what << " booking " << i;
        // Strings are compared as std::string so that a mismatch prints readable text.
        EXPECT_EQ(got.Name.toStdString(), want.Name.toStdString()) << what << " booking " << i;
        EXPECT_EQ(got.Iban.toStdString(), want.Iban.toStdString()) << what << " booking " << i;
        EXPECT_EQ(got.Purpose.toStdString(), want.Purpose.toStdString()) << what << " booking " << i;
        EXPECT_EQ(got.Reversal, want.Reversal) << what << " booking " << i;
    }
}

// These IBANs are compact, as the CAMT, MT940 and UTF-8 CSV fixtures give them. The cp1252 CSV
// expects the grouped form, so readers keep an IBAN as it is written.
const QString StadtwerkeIban = QStringLiteral("DE89370400440532013000");
const QString HanseIban = QStringLiteral("DE02120300000000202051");
const QString WohnbauIban = QStringLiteral("DE12500105170648489890");

struct FixtureCase
{
    const char *File;
    // The format StatementFormatOf must report from the file's bytes alone.
    TStatementFormat Format;
    QList<TBooking> Expected;
};

std::vector<FixtureCase> FixtureCases()
{
    const QString stadtwerke = QStringLiteral("Stadtwerke Nordheide GmbH");
    const QString hanse = QStringLiteral("Hanse Versicherung AG");
    // All four files share the same five core bookings, including a cent-off insurance payment and
    // a rent payment eleven days late. CAMT splits its batch booking into two transfers and leaves
    // out the pending entry. MT940 adds a card payment with no name or IBAN. The UTF-8 CSV keeps a
    // semicolon inside a quoted purpose, and the cp1252 CSV keeps grouped IBANs.
    return {
        {"statement.camt053.xml",
         TStatementFormat::Camt,
         {
             MakeBooking(Day(2024, 1, 17), -5800, stadtwerke, StadtwerkeIban, QStringLiteral("Abschlag Strom Januar")),
             MakeBooking(Day(2024, 1, 16), -12049, hanse, HanseIban, QStringLiteral("Beitrag 2024")),
             MakeBooking(Day(2024, 2, 12), -75000, QStringLiteral("Wohnungsbau Süd eG"), WohnbauIban,
                         QStringLiteral("Miete Februar")),
             MakeBooking(Day(2024, 1, 31), -75000, QStringLiteral("WOHNUNGSBAU SÜD"), WohnbauIban,
                         QStringLiteral("Miete Februar Wohnung 3 links")),
             MakeBooking(Day(2024, 1, 15), 5800, stadtwerke, StadtwerkeIban,
                         QStringLiteral("Gutschrift Jahresabrechnung")),
             // The batch booking of 170.50, split into its two transfers.
             MakeBooking(Day(2024, 1, 12), -12050, hanse, HanseIban, QStringLiteral("Beitrag Januar")),
             MakeBooking(Day(2024, 1, 12), -5000, QStringLiteral("Müller & Söhne"),
                         QStringLiteral("DE44500105175407324931"), QStringLiteral("Rechnung 4711 für Gartenarbeit")),
             // The pending entry is left out.
         }},
        {"statement.sta",
         TStatementFormat::Mt940,
         {
             MakeBooking(Day(2024, 1, 17), -5800, stadtwerke, StadtwerkeIban,
                         QStringLiteral("Abschlag fuer Strom Januar 2024")),
             MakeBooking(Day(2024, 1, 16), -12049, hanse, HanseIban, QStringLiteral("Beitrag 2024")),
             MakeBooking(Day(2024, 2, 12), -75000, QStringLiteral("Wohnungsbau Süd eG"), WohnbauIban,
                         QStringLiteral("Miete Februar")),
             MakeBooking(Day(2024, 1, 31), -75000, QStringLiteral("WOHNUNGSBAU SÜD"), WohnbauIban,
                         QStringLiteral("Miete Februar Wohnung 3 links")),
             MakeBooking(Day(2024, 1, 15), 5800, stadtwerke, StadtwerkeIban,
                         QStringLiteral("Gutschrift Jahresabrechnung")),
             MakeBooking(Day(2024, 1, 2), -1230, QString(), QString(), QStringLiteral("Kartenzahlung Bäckerei Kühn")),
         }},
        {"statement-utf8.csv",
         TStatementFormat::Csv,
         {
             MakeBooking(Day(2024, 1, 17), -5800, stadtwerke, StadtwerkeIban, QStringLiteral("Abschlag Strom Januar")),
             MakeBooking(Day(2024, 1, 16), -12049, hanse, HanseIban, QStringLiteral("Beitrag 2024")),
             MakeBooking(Day(2024, 2, 12), -75000, QStringLiteral("Wohnungsbau Süd eG"), WohnbauIban,
                         QStringLiteral("Miete Februar")),
             MakeBooking(Day(2024, 1, 31), -75000, QStringLiteral("WOHNUNGSBAU SÜD"), WohnbauIban,
                         QStringLiteral("Miete Februar; Wohnung 3 links")),
             MakeBooking(Day(2024, 1, 15), 5800, stadtwerke, StadtwerkeIban,
                         QStringLiteral("Gutschrift Jahresabrechnung")),
         }},
        {"statement-cp1252.csv",
         TStatementFormat::Csv,
         {
             MakeBooking(Day(2024, 1, 17), -5800, stadtwerke, QStringLiteral("DE89 3704 0044 0532 0130 00"),
                         QStringLiteral("Abschlag Strom Januar")),
             MakeBooking(Day(2024, 1, 16), -12049, hanse, QStringLiteral("DE02 1203 0000 0000 2020 51"),
                         QStringLiteral("Beitrag 2024")),
             MakeBooking(Day(2024, 2, 12), -75000, QStringLiteral("Wohnungsbau Süd eG"),
                         QStringLiteral("DE12 5001 0517 0648 4898 90"), QStringLiteral("Miete Februar")),
             MakeBooking(Day(2024, 1, 31), -75000, QStringLiteral("WOHNUNGSBAU SÜD"),
                         QStringLiteral("DE12 5001 0517 0648 4898 90"), QStringLiteral("Miete Februar Wohnung 3 links")),
             // A credit names its payer, from the payer's own column.
             MakeBooking(Day(2024, 1, 15), 5800, stadtwerke, QStringLiteral("DE89 3704 0044 0532 0130 00"),
                         QStringLiteral("Gutschrift Jahresabrechnung")),
         }},
    };
}

TEST(StatementReader, ReadsTheFixtureOfEachFormatFromBytesAndFromADevice)
{
    for (const FixtureCase &c : FixtureCases()) {
        const QByteArray bytes = StatementFixture(c.File);
        EXPECT_EQ(StatementFormatOf(bytes), c.Format) << c.File;
        // Reading from the bytes and from the opened file must give the same bookings.
        ExpectBookings(ReadStatement(bytes), c.Expected, c.File);
        QFile file(StatementFixturePath(c.File));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ExpectBookings(ReadStatement(&file), c.Expected, c.File);
    }
}

TEST(StatementReader, EachReaderTakesADevice)
{
    const struct
    {
        const char *File;
        TStatement (*Read)(QIODevice *);
    } cases[] = {
        {"statement.camt053.xml", &ReadCamt},
        {"statement.sta", &ReadMt940},
        {"statement-cp1252.csv", &ReadCsvStatement},
    };
    for (const auto &c : cases) {
        QByteArray bytes = StatementFixture(c.File);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const TStatement read = c.Read(&buffer);
        EXPECT_TRUE(read.IsRead()) << c.File << ": " << read.Error.toStdString();
        // Each reader's device overload must produce exactly the bookings ReadStatement gets from
        // the same bytes.
        EXPECT_EQ(read.Bookings, ReadStatement(bytes).Bookings) << c.File;
    }
}

// The same entry in every version and in both kinds of CAMT document.
QByteArray CamtDocument(const char *kind, int version, const QByteArray &entry)
{
    // Kind "052" gets the report wrappers, and any other kind the statement wrappers. Kind and
    // version go into the namespace: "053" with version 2 gives camt.053.001.02. Only one version
    // digit follows the "0", so versions stop at 9.
    const bool report = std::strcmp(kind, "052") == 0;
    const QByteArray outer = report ? "BkToCstmrAcctRpt" : "BkToCstmrStmt";
    const QByteArray inner = report ? "Rpt" : "Stmt";
    return "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt." + QByteArray(kind)
           + ".001.0" + QByteArray::number(version) + "\"><" + outer + "><" + inner
           + "><Acct><Id><IBAN>DE75512108001245126199</IBAN></Id><Ccy>EUR</Ccy></Acct>" + entry + "</" + inner
           + "></" + outer + "></Document>";
}

// The amount has a single decimal, the status is plain text and the day is a Dt element, so with
// DBIT this entry reads as -123450 cents.
const QByteArray PlainEntry =
    "<Ntry><Amt Ccy=\"EUR\">1234.5</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>"
    "<BookgDt><Dt>2024-03-05</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><Cdtr><Nm>Gärtnerei Ölmann</Nm></Cdtr>"
    "<CdtrAcct><Id><IBAN>DE44500105175407324931</IBAN></Id></CdtrAcct></RltdPties>"
    "<RmtInf><Ustrd>Hecke</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
// Version 08's form: the status as a code, the party inside "Pty", the
// booking day with a time.
const QByteArray Version8Entry =
    "<Ntry><Amt Ccy=\"EUR\">1234.50</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
    "<BookgDt><DtTm>2024-03-05T09:30:00+01:00</DtTm></BookgDt><NtryDtls><TxDtls><Amt Ccy=\"EUR\">1234.50</Amt>"
    "<CdtDbtInd>DBIT</CdtDbtInd><RltdPties><Cdtr><Pty><Nm>Gärtnerei Ölmann</Nm></Pty></Cdtr>"
    "<CdtrAcct><Id><IBAN>DE44500105175407324931</IBAN></Id></CdtrAcct></RltdPties>"
    "<RmtInf><Ustrd>Hecke</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";

TEST(CamtReader, ReadsVersionsTwoToEightOfStatementsAndReports)
{
    const TBooking expected = MakeBooking(Day(2024, 3, 5), -123450, QStringLiteral("Gärtnerei Ölmann"),
                                          QStringLiteral("DE44500105175407324931"), QStringLiteral("Hecke"));
    // Two kinds, seven versions and two entry forms make 28 documents, and each must yield the
    // same single booking. The failure label does not say which entry form failed.
    for (const char *kind : {"052", "053"}) {
        for (int version = 2; version <= 8; ++version) {
            for (const QByteArray &entry : {PlainEntry, Version8Entry}) {
                const std::string what = std::string("camt.") + kind + " version " + std::to_string(version);
                ExpectBookings(ReadCamt(CamtDocument(kind, version, entry)), {expected}, what.c_str());
            }
        }
    }
}

TEST(CamtReader, LeavesOutWhatIsNotBookedAndMarksReversals)
{
    struct Case
    {
        const char *Why;
        QByteArray Entry;
        int Bookings;
        bool Reversal;
    };
    // Pending and information-only entries are left out, an entry with no status counts as booked,
    // and RvslInd marks a reversal.
    const Case cases[] = {
        {"pending", "<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>PDNG</Sts></Ntry>", 0, false},
        {"pending, as a code",
         "<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>PDNG</Cd></Sts></Ntry>", 0, false},
        {"information only",
         "<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>INFO</Sts></Ntry>", 0, false},
        {"no status: booked",
         "<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>",
         1, false},
        {"a returned debit",
         "<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><RvslInd>true</RvslInd><Sts>BOOK</Sts>"
         "<BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>",
         1, true},
    };
    for (const Case &c : cases) {
        const TStatement read = ReadCamt(CamtDocument("053", 2, c.Entry));
        ASSERT_TRUE(read.IsRead()) << c.Why << ": " << read.Error.toStdString();
        ASSERT_EQ(read.Bookings.size(), c.Bookings) << c.Why;
        if (c.Bookings > 0) {
            EXPECT_EQ(read.Bookings.first().Reversal, c.Reversal) << c.Why;
            // A reversed DBIT entry must not come out as a debit.
            EXPECT_FALSE(read.Bookings.first().IsDebit() && c.Reversal) << c.Why;
        }
    }
}

TEST(Mt940Reader, ReadsStatementLines)
{
    struct Case
    {
        const char *Line;
        QDate Date;
        qint64 Cents;
        bool Reversal;
        const char *Why;
    };
    // A statement line starts with the value date as YYMMDD and may add an entry date as MMDD,
    // which then becomes the booking day across a year end: 231229 with 0102 gives 2 January 2024,
    // and 240102 with 1229 gives 29 December 2023. Then comes D or C, prefixed by R for a
    // reversal, which flips the sign, so RC is negative and RD positive; a letter after the mark
    // is a funds code. Amounts use a decimal comma with zero to two decimals, and the year 99
    // reads as 1999.
    const Case cases[] = {
        {"2403050305D12,50NTRFNONREF", Day(2024, 3, 5), -1250, false, "debit"},
        {"2403050305C12,5NTRFNONREF", Day(2024, 3, 5), 1250, false, "credit, one decimal"},
        {"240305D12,NTRFNONREF", Day(2024, 3, 5), -1200, false, "no entry date, no decimals"},
        {"2403050306DR1000,00NTRF", Day(2024, 3, 6), -100000, false, "funds code after the mark"},
        {"2312290102D7,00NTRF", Day(2024, 1, 2), -700, false, "booked after new year"},
        {"2401021229D7,00NTRF", Day(2023, 12, 29), -700, false, "booked before new year"},
        {"2403050305RC5,00NTRF", Day(2024, 3, 5), -500, true, "a credit taken back"},
        {"2403050305RD5,00NTRF", Day(2024, 3, 5), 500, true, "a debit taken back"},
        {"990305D5,00NTRF", Day(1999, 3, 5), -500, false, "last century"},
    };
    for (const Case &c : cases) {
        // The smallest frame that still reads: a :20: line and an opening balance, which the
        // refusal cases show to be required. The :86: text becomes the purpose.
        const QByteArray text = ":20:X\r\n:60F:C240301EUR0,00\r\n:61:" + QByteArray(c.Line) + "\r\n:86:Test\r\n";
        const TStatement read = ReadMt940(text);
        ASSERT_TRUE(read.IsRead()) << c.Why << ": " << read.Error.toStdString();
        ASSERT_EQ(read.Bookings.size(), 1) << c.Why;
        EXPECT_EQ(read.Bookings[0].Date, c.Date) << c.Why;
        EXPECT_EQ(read.Bookings[0].Cents, c.Cents) << c.Why;
        EXPECT_EQ(read.Bookings[0].Reversal, c.Reversal) << c.Why;
        EXPECT_EQ(read.Bookings[0].Purpose, QStringLiteral("Test")) << c.Why;
    }
}

TEST(StatementReader, RefusesADamagedOrForeignFileWithAReason)
{
    QByteArray camt = StatementFixture("statement.camt053.xml");
    const QByteArray mt940 = StatementFixture("statement.sta");
    struct Case
    {
        const char *Why;
        QByteArray Bytes;
        const char *Reason;
    };
    const Case cases[] = {
        {"CAMT cut off", camt.left(camt.size() / 2), "die XML-Struktur ist in Zeile"},
        {"other XML", "<?xml version=\"1.0\"?><html><body/></html>", "kein Kontoauszug im Format CAMT"},
        {"camt.054", CamtDocument("054", 2, PlainEntry), "kein Kontoauszug im Format CAMT"},
        {"CAMT with a decimal comma", CamtDocument("053", 2, QByteArray(PlainEntry).replace("1234.5", "1234,5")),
         "Buchung 1 hat keinen lesbaren Betrag („1234,5“)"},
        {"CAMT without booking day", CamtDocument("053", 2, QByteArray(PlainEntry).replace("2024-03-05", "5.3.2024")),
         "Buchung 1 hat kein lesbares Buchungsdatum"},
        {"CAMT with a document type",
         "<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY a \"aaaa\">]><Document/>", "Dokumenttyp-Definition"},
        {"MT940 with a broken statement line",
         ":20:X\r\n:60F:C240301EUR0,00\r\n:61:24030D12,50NTRF\r\n", "Zeile 3 ist keine lesbare Umsatzzeile"},
        {"MT940 with a day that does not exist",
         ":20:X\r\n:60F:C240301EUR0,00\r\n:61:240230D12,50NTRF\r\n", "Zeile 3 hat kein lesbares Valutadatum"},
        {"MT940 without opening balance", ":20:X\r\n:61:240305D12,50NTRF\r\n", "fehlt der Anfangssaldo"},
        {"MT940 cut inside the opening balance", mt940.left(mt940.indexOf(":60F:") + 9), "Anfangssaldo in Zeile 5"},
        {"CSV without amount column", "Buchungstag;Name;IBAN\n01.02.2024;A;DE1\n", "die Spalte „Betrag“ fehlt"},
        {"CSV without any known column", "a;b;c\n1;2;3\n",
         "die Spalten „Buchungstag“ oder „Buchungsdatum“, „Betrag“ und „IBAN“ oder der Name des Empfängers fehlen"},
        {"CSV with a broken amount", "Buchungstag;Betrag;IBAN\n01.02.2024;-12,5x;DE1\n",
         "in Zeile 2 ist „-12,5x“ kein Betrag"},
        {"CSV with a broken day", "x\nBuchungstag;Betrag;IBAN\n\n31.02.2024;-12,50;DE1\n",
         "in Zeile 4 ist „31.02.2024“ kein Datum"},
        {"empty", "  \r\n", "die Datei ist leer"},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "die Datei enthält keinen Text"},
        {"a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", "die Datei ist ein PDF-Dokument"},
    };
    // The PNG bytes are built with an explicit length of 16 so that their NUL bytes stay in the
    // array.
    for (const Case &c : cases) {
        const TStatement read = ReadStatement(c.Bytes);
        EXPECT_FALSE(read.IsRead()) << c.Why;
        EXPECT_TRUE(read.Bookings.isEmpty()) << c.Why;
        // Only containment is checked, so a reason may carry more context around the expected
        // words.
        EXPECT_TRUE(read.Error.contains(QString::fromUtf8(c.Reason))) << c.Why << ": " << read.Error.toStdString();
    }
}

TEST(StatementReader, TellsTheCurrencyOfEachFormat)
{
    const struct
    {
        const char *Why;
        QByteArray Bytes;
        const char *Foreign;
    } cases[] = {
        {"CAMT in euro", CamtDocument("053", 2, PlainEntry), ""},
        {"CAMT in francs", CamtDocument("053", 2, QByteArray(PlainEntry).replace("Ccy=\"EUR\"", "Ccy=\"CHF\"")), "CHF"},
        {"MT940 in dollars", ":20:X\r\n:60F:C240301USD0,00\r\n:61:240305D12,50NTRF\r\n", "USD"},
        {"CSV without currency column", "Buchungstag;Betrag;Name\n05.03.2024;-1,00;A\n", ""},
        {"CSV in pounds", "Buchungstag;Betrag;Währung;Name\n05.03.2024;-1,00;GBP;A\n", "GBP"},
    };
    for (const auto &c : cases) {
        const TStatement read = ReadStatement(c.Bytes);
        ASSERT_TRUE(read.IsRead()) << c.Why << ": " << read.Error.toStdString();
        // ForeignCurrency is empty for euro and when no currency is given at all; otherwise it
        // returns the currency code as written.
        EXPECT_EQ(read.ForeignCurrency(), QString::fromLatin1(c.Foreign)) << c.Why;
    }
}

TEST(CsvStatementReader, FindsColumnsSeparatorsAndSigns)
{
    struct Case
    {
        const char *Why;
        QByteArray Bytes;
        TBooking Expected;
    };
    const TBooking plain = MakeBooking(Day(2024, 3, 5), -123456, QStringLiteral("Ölmann"), QStringLiteral("DE1"),
                                       QStringLiteral("Hecke, Beet"));
    // These cases cover comma separation with every field quoted and ISO days; an amount with
    // thousands dot, decimal comma and trailing euro sign; a quoted purpose whose line break
    // becomes a blank; an unsigned amount made a debit by S in a Soll/Haben column; and a doubled
    // quote inside a quoted field standing for a single quote.
    const Case cases[] = {
        {"commas, quoted amounts, ISO days",
         "\"Buchungsdatum\",\"Betrag\",\"IBAN\",\"Name\",\"Verwendungszweck\"\n"
         "\"2024-03-05\",\"-1.234,56\",\"DE1\",\"Ölmann\",\"Hecke, Beet\"\n",
         plain},
        {"a purpose over two lines",
         "Buchungstag;Betrag;IBAN;Name;Verwendungszweck\n05.03.2024;-1234,56 €;DE1;Ölmann;\"Hecke,\nBeet\"\n", plain},
        {"debit and credit in a column of its own",
         "Buchungstag;Betrag;Soll/Haben;IBAN;Name;Verwendungszweck\n05.03.2024;1.234,56;S;DE1;Ölmann;Hecke, Beet\n",
         plain},
        {"doubled quotes",
         "Buchungstag;Betrag;IBAN;Name;Verwendungszweck\n05.03.2024;-1234,56;DE1;\"Ölmann\";\"Hecke, \"\"Beet\"\"\"\n",
         MakeBooking(Day(2024, 3, 5), -123456, QStringLiteral("Ölmann"), QStringLiteral("DE1"),
                     QStringLiteral("Hecke, \"Beet\""))},
    };
    for (const Case &c : cases) {
        ExpectBookings(ReadCsvStatement(c.Bytes), {c.Expected}, c.Why);
        // The same in the code page of the other banks.
        ExpectBookings(ReadCsvStatement(ToCp1252(QString::fromUtf8(c.Bytes))), {c.Expected}, c.Why);
    }
}

TEST(StatementText, ReadsAmountsAndDays)
{
    struct AmountCase
    {
        const char *Text;
        char Mark;
        char Group;
        std::optional<qint64> Cents;
    };
    // ParseCents takes the decimal mark and an optional group separator, a null QChar meaning
    // none. Extra decimals pass only when they are zero, so "12,500" gives 1250 but "12,505"
    // fails. Groups must have three digits: with '.' as the separator, "1.234" is 123400, while
    // "12.34" and "1.23,00" fail. The largest amount accepted is 99999999999999 cents; thirteen
    // integer digits fail. A lone sign, a missing integer part, a second mark and an inner blank
    // fail too.
    const AmountCase amounts[] = {
        {"1.234,56", ',', '.', 123456},  {"-12,5", ',', '.', -1250},     {"+7", ',', '.', 700},
        {"12,500", ',', '.', 1250},      {"12,505", ',', '.', {}},        {"1.23,00", ',', '.', {}},
        {"1234.56", '.', 0, 123456},     {"1.234", ',', '.', 123400},     {"12.34", ',', '.', {}},
        {"999999999999,99", ',', 0, 99999999999999}, {"1000000000000", ',', 0, {}},
        {"", ',', 0, {}},                {"-", ',', 0, {}},               {",50", ',', 0, {}},
        {"1,2,3", ',', 0, {}},           {"12 ,50", ',', 0, {}},
    };
    for (const AmountCase &c : amounts) {
        const QChar group = c.Group ? QChar(QLatin1Char(c.Group)) : QChar();
        EXPECT_EQ(ParseCents(QString::fromLatin1(c.Text), QLatin1Char(c.Mark), group), c.Cents) << c.Text;
    }
    const struct
    {
        const char *Text;
        QDate Date;
    } days[] = {
        {"05.03.2024", Day(2024, 3, 5)}, {"05.03.24", Day(2024, 3, 5)}, {"2024-03-05", Day(2024, 3, 5)},
        {"29.02.2023", QDate()},         {"5.3.2024", QDate()},         {"2024-3-5", QDate()},
        {"05.03.2024 10:00", QDate()},   {"", QDate()},
    };
    // ParseStatementDate takes dd.MM.yyyy, dd.MM.yy with "24" read as 2024, and yyyy-MM-dd, each
    // with two-digit day and month. Single digits, a time after the day, an impossible day and an
    // empty text all give an invalid QDate.
    for (const auto &c : days)
        EXPECT_EQ(ParseStatementDate(QString::fromLatin1(c.Text)), c.Date) << c.Text;
}

// Hands out "a" for ever, as a pipe might.
class TEndlessDevice : public QIODevice
{
public:
    // Being sequential, the device offers no total size up front, so a reader can only find the
    // end by reading.
    bool isSequential() const override { return true; }

protected:
    // Every request is filled in full and neither end nor error is ever reported, so a reader
    // stops only at a limit of its own.
    qint64 readData(char *data, qint64 maxSize) override
    {
        std::memset(data, 'a', static_cast<std::size_t>(maxSize));
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST(StatementReader, StopsReadingADeviceThatDoesNotEnd)
{
    TEndlessDevice device;
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // ReadStatement must give up at its 32 MB limit with that reason rather than read forever.
    const TStatement read = ReadStatement(&device);
    EXPECT_FALSE(read.IsRead());
    EXPECT_EQ(read.Error, QStringLiteral("die Datei ist größer als 32 MB"));
}

} // namespace
