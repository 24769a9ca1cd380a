/*
 * MakeGiroCode turns a TGiroCodeInput into a payment payload of newline-separated lines starting
 * with "BCD". When a field breaks a limit it instead gives an empty payload and a German Note
 * naming the field. GiroCodeModules lays a payload out as a QR module image, and DrawGiroCode
 * paints that image into a rectangle. The tests pin the line order, the character and byte limits,
 * the reading of German amounts and the quiet zone. Where zbarimg is installed, they also require
 * the decoder to return the rendered payload byte for byte.
 */
#include "core/output/GiroCode.h"

#include "support/QtPrinters.h"
#include "support/ZbarDecode.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A valid German IBAN, written with blanks as people do.
const QString SampleIban = QStringLiteral("DE02 1203 0000 0000 2020 51");

TGiroCodeInput Sample()
{
    // Every field is within its limits; the amount is written in German notation with a thousands
    // point, and the two purpose parts end up joined by one blank.
    return {QStringLiteral("Städtische Wasserwerke Öhringen"),
            SampleIban,
            QStringLiteral("BYLA DEM1 001"),
            QStringLiteral("1.250,00"),
            QStringLiteral("Kundennummer 4711"),
            QStringLiteral("Abschlag März")};
}

// The code drawn as a program draws it, a few pixels a module.
QImage Rendered(const QByteArray &payload)
{
    const QImage modules = GiroCodeModules(payload);
    // Six pixels per module on a white picture exactly six times the size of the module image,
    // which DrawGiroCode paints over the whole picture.
    QImage picture(modules.width() * 6, modules.height() * 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawGiroCode(painter, QRectF(picture.rect()), modules);
    return picture;
}

TEST(GiroCode, PayloadLinesFollowTheFields)
{
    const TGiroCode code = MakeGiroCode(Sample());
    ASSERT_TRUE(code.IsValid()) << code.Note.toStdString();
    const QStringList lines = QString::fromUtf8(code.Payload).split(QLatin1Char('\n'));
    // Eleven lines in a fixed order: BIC and IBAN lose their blanks, the amount becomes "EUR" with
    // a decimal point, and two empty lines keep the purpose text in the last place.
    const QStringList expected = {
        QStringLiteral("BCD"),
        QStringLiteral("002"),
        QStringLiteral("1"),
        QStringLiteral("SCT"),
        QStringLiteral("BYLADEM1001"),   // blanks gone
        QStringLiteral("Städtische Wasserwerke Öhringen"),
        QStringLiteral("DE02120300000000202051"),
        QStringLiteral("EUR1250.00"),
        QString(),   // purpose code
        QString(),   // structured reference
        QStringLiteral("Kundennummer 4711 Abschlag März"),
    };
    EXPECT_EQ(lines, expected);
    // Lines are split on LF alone, so a CR anywhere in the payload would stay hidden inside a
    // line; this check rules that out.
    EXPECT_FALSE(code.Payload.contains('\r'));
}

TEST(GiroCode, ZbarReadsThePayloadBackLineByLineWithUmlauts)
{
    const TGiroCode code = MakeGiroCode(Sample());
    ASSERT_TRUE(code.IsValid());
    const std::optional<QByteArray> read = DecodeQrWithZbar(Rendered(code.Payload));
    // DecodeQrWithZbar returning no value is taken to mean zbarimg is not available, so the test
    // is skipped rather than failed.
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    const QStringList lines = QString::fromUtf8(*read).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11) << read->toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("Städtische Wasserwerke Öhringen"));
    EXPECT_EQ(lines[6], QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(lines[7], QStringLiteral("EUR1250.00"));
    EXPECT_EQ(lines[10], QStringLiteral("Kundennummer 4711 Abschlag März"));
    EXPECT_EQ(*read, code.Payload);
}

TEST(GiroCode, LongestPayloadStillDecodes)
{
    TGiroCodeInput input = Sample();
    // Each ß takes two bytes in UTF-8, so the name reaches its character limit with twice as many
    // bytes.
    input.Name = QString(GiroCodeMaxName, QChar(u'ß'));
    // 203 bytes before the purpose: with 128 more the payload is full.
    input.Purpose1 = QString(64, QLatin1Char('x'));
    input.Purpose2 = QString(63, QLatin1Char('y'));
    const TGiroCode code = MakeGiroCode(input);
    ASSERT_TRUE(code.IsValid()) << code.Note.toStdString();
    // The payload lands exactly on GiroCodeMaxBytes, so the largest code the limits allow must
    // still decode.
    EXPECT_EQ(code.Payload.size(), GiroCodeMaxBytes);
    const std::optional<QByteArray> read = DecodeQrWithZbar(Rendered(code.Payload));
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*read, code.Payload);
}

TEST(GiroCode, EmptyFieldsAtTheEndAreLeftOffAndAnEmptyBicStays)
{
    TGiroCodeInput input = Sample();
    input.BIC.clear();
    input.Purpose1.clear();
    input.Purpose2.clear();
    const TGiroCode code = MakeGiroCode(input);
    ASSERT_TRUE(code.IsValid());
    // The empty BIC keeps its empty line so that later fields keep their places. The empty lines
    // after the amount are dropped together with their separators, leaving eight lines and no
    // trailing LF.
    EXPECT_EQ(code.Payload, QStringLiteral("BCD\n002\n1\nSCT\n\nStädtische Wasserwerke Öhringen\n"
                                           "DE02120300000000202051\nEUR1250.00")
                                .toUtf8());
}

TEST(GiroCode, LineBreaksInAFieldCannotShiftTheOtherFields)
{
    TGiroCodeInput input = Sample();
    // A line break in the name would add a line and push a fake amount into the amount's place; it
    // has to become a blank instead.
    input.Name = QStringLiteral("Stadtkasse\nEUR9999.00");
    input.Purpose1 = QStringLiteral("Zeile\r\neins\tzwei");
    const TGiroCode code = MakeGiroCode(input);
    ASSERT_TRUE(code.IsValid());
    const QStringList lines = QString::fromUtf8(code.Payload).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[5], QStringLiteral("Stadtkasse EUR9999.00"));
    EXPECT_EQ(lines[7], QStringLiteral("EUR1250.00"));
    EXPECT_FALSE(lines[10].contains(QLatin1Char('\r')));
}

struct TRefusalCase
{
    const char *Why;
    void (*Change)(TGiroCodeInput &);
    const char16_t *Note;   // empty: the code is made
};

// Limits are counted in characters, not UTF-8 bytes, as the 70 umlauts show. A zero or empty
// amount passes, an IBAN with a wrong check digit is refused while small letters pass, and only
// countries outside the SEPA area are refused: a Swiss IBAN passes, Brazil and Turkey do not.
const TRefusalCase RefusalCases[] = {
    {"payee of 71 characters", [](TGiroCodeInput &in) { in.Name = QString(71, QLatin1Char('a')); },
     u"Kein GiroCode: Der Empfänger ist länger als 70 Zeichen. Bitte kürzen."},
    {"70 umlauts are 70 characters, not 140", [](TGiroCodeInput &in) { in.Name = QString(70, QChar(u'ä')); }, u""},
    {"no payee", [](TGiroCodeInput &in) { in.Name = QStringLiteral("  "); },
     u"Kein GiroCode: Bitte den Empfänger eintragen."},
    {"amount above the largest", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("1.000.000.000,00"); },
     u"Kein GiroCode: Der Betrag ist höher als 999.999.999,99 Euro."},
    {"largest amount", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("999.999.999,99"); }, u""},
    {"amount of twenty digits does not overflow",
     [](TGiroCodeInput &in) { in.Amount = QStringLiteral("99999999999999999999"); },
     u"Kein GiroCode: Der Betrag ist höher als 999.999.999,99 Euro."},
    {"zero amount: the banking app asks", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("0,00"); }, u""},
    {"empty amount: the banking app asks", [](TGiroCodeInput &in) { in.Amount.clear(); }, u""},
    {"smallest amount", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("0,01"); }, u""},
    {"amount that is no number", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("zwölf"); },
     u"Kein GiroCode: Der Betrag ist keine Zahl wie 1250,00."},
    {"negative amount", [](TGiroCodeInput &in) { in.Amount = QStringLiteral("-5,00"); },
     u"Kein GiroCode: Der Betrag ist keine Zahl wie 1250,00."},
    {"no IBAN", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral(" "); },
     u"Kein GiroCode: Bitte die IBAN des Empfängers eintragen."},
    {"IBAN with one digit changed", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("DE02120300000000202052"); },
     u"Kein GiroCode: Die IBAN des Empfängers ist ungültig. Bitte prüfen."},
    {"IBAN in small letters", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("de02120300000000202051"); }, u""},
    {"BIC of nine characters", [](TGiroCodeInput &in) { in.BIC = QStringLiteral("BYLADEM10"); },
     u"Kein GiroCode: Die BIC des Empfängers muss 8 oder 11 Stellen haben."},
    {"BIC of eight characters", [](TGiroCodeInput &in) { in.BIC = QStringLiteral("BYLADEMM"); }, u""},
    {"BIC whose country part is no two letters", [](TGiroCodeInput &in) { in.BIC = QStringLiteral("COBA1EFF"); },
     u"Kein GiroCode: Die BIC des Empfängers ist ungültig: 4 Buchstaben für die Bank, 2 für das Land, dann 2 oder 5 "
     u"Buchstaben oder Ziffern."},
    {"Dutch payee", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("NL91 ABNA 0417 1643 00"); }, u""},
    {"Swiss payee, outside the EU", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("CH9300762011623852957"); },
     u""},
    {"Dutch IBAN of 15 characters", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("NL27VOTG5541837"); },
     u"Kein GiroCode: Die IBAN des Empfängers ist ungültig. Bitte prüfen."},
    {"Brazilian payee", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("BR1800360305000010009795493C1"); },
     u"Kein GiroCode: Das Konto des Empfängers (BR) liegt außerhalb des SEPA-Raums; eine SEPA-Überweisung erreicht "
     u"es nicht."},
    {"Turkish payee", [](TGiroCodeInput &in) { in.IBAN = QStringLiteral("TR330006100519786457841326"); },
     u"Kein GiroCode: Das Konto des Empfängers (TR) liegt außerhalb des SEPA-Raums; eine SEPA-Überweisung erreicht "
     u"es nicht."},
    {"purpose of 141 characters",
     [](TGiroCodeInput &in) {
         in.Purpose1 = QString(70, QLatin1Char('a'));
         in.Purpose2 = QString(70, QLatin1Char('b'));   // 141 with the joining blank
     },
     u"Kein GiroCode: Der Verwendungszweck ist länger als 140 Zeichen. Bitte kürzen."},
    {"fields within their limits but too many bytes together",
     [](TGiroCodeInput &in) {
         in.Name = QString(GiroCodeMaxName, QChar(u'€'));   // three bytes each
         // Name and purpose each sit at their character limit, yet the three-byte euro signs make
         // the joined payload larger than one code may hold.
         in.Purpose1 = QString(GiroCodeMaxPurpose, QLatin1Char('x'));
         in.Purpose2.clear();
     },
     u"Kein GiroCode: Empfänger und Verwendungszweck sind zusammen zu lang. Bitte kürzen."},
};

TEST(GiroCode, RefusesFieldsThatBreakTheStandardWithANoteNamingTheField)
{
    // For every case three rules hold together: the note matches, the code is valid exactly when
    // the note is empty, and the payload is empty exactly when the code is invalid.
    for (const TRefusalCase &c : RefusalCases) {
        TGiroCodeInput input = Sample();
        c.Change(input);
        const TGiroCode code = MakeGiroCode(input);
        EXPECT_EQ(code.Note, QString::fromUtf16(c.Note)) << c.Why;
        EXPECT_EQ(code.IsValid(), code.Note.isEmpty()) << c.Why;
        EXPECT_EQ(code.Payload.isEmpty(), !code.IsValid()) << c.Why;
    }
}

TEST(GiroCode, NoAmountLeavesTheAmountLineEmpty)
{
    // An empty text, a zero with cents and a bare zero all leave the amount line empty; the
    // purpose still stands in the eleventh line because the empty lines in between are kept.
    for (const char *amount : {"", "0,00", "0"}) {
        TGiroCodeInput input = Sample();
        input.Amount = QString::fromLatin1(amount);
        const TGiroCode code = MakeGiroCode(input);
        ASSERT_TRUE(code.IsValid()) << '"' << amount << "\": " << code.Note.toStdString();
        const QStringList lines = QString::fromUtf8(code.Payload).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 11) << amount;
        EXPECT_EQ(lines[7], QString()) << amount;
        EXPECT_EQ(lines[10], QStringLiteral("Kundennummer 4711 Abschlag März")) << amount;
    }
}

struct TAmountCase
{
    const char16_t *Text;
    // No value means the text is refused as an amount; otherwise this holds the amount in cents,
    // so "1.250,00" gives 125000.
    std::optional<qint64> Cents;
};

// A point or comma before one or two digits is the decimal mark, while a point or blank before
// three digits groups thousands, so "1.250" is 1250 euros and "12,345" is refused. Groups need
// three digits, a sign or a missing whole part is refused, and blanks, "€" or "EUR" around the
// number are ignored.
const TAmountCase AmountCases[] = {
    {u"1250,00", 125000},       {u"1.250,00", 125000},      {u"1250", 125000},          {u"1.250", 125000},
    {u"1250.5", 125050},        {u"12.50", 1250},           {u"12,5", 1250},            {u"0,01", 1},
    {u" 12,00 € ", 1200},       {u"12,00 EUR", 1200},       {u"1 250,00", 125000},      {u"007,10", 710},
    {u"12,345", std::nullopt},  {u"1,2,3", std::nullopt},  {u"12.34.56", std::nullopt}, {u"abc", std::nullopt},
    {u"-1,00", std::nullopt},   {u",50", std::nullopt},     {u"1.25,00", std::nullopt}, {u"€", std::nullopt},
};

TEST(GiroCode, AmountsAreReadAsGermanUsersWriteThem)
{
    for (const TAmountCase &c : AmountCases)
        EXPECT_EQ(ParseAmountCents(QString::fromUtf16(c.Text)), c.Cents) << QString::fromUtf16(c.Text).toStdString();
}

TEST(GiroCode, ModulesHaveTheQuietZoneAndNothingForNoPayload)
{
    EXPECT_TRUE(GiroCodeModules(QByteArray()).isNull());
    const QImage modules = GiroCodeModules(MakeGiroCode(Sample()).Payload);
    ASSERT_FALSE(modules.isNull());
    EXPECT_EQ(modules.width(), modules.height());
    // Four white modules round the code, then the finder pattern's corner.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(qGray(modules.pixel(i, 10)), 255);
        EXPECT_EQ(qGray(modules.pixel(10, i)), 255);
    }
    EXPECT_EQ(qGray(modules.pixel(4, 4)), 0);
}

} // namespace
