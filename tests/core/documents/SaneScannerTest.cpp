/*
 * Tests the SANE scanner wrapper against the SANE test backend, which SaneTestBackend switches on
 * or off between sessions. A TSaneSession lists devices; a TSaneScanner opened on one of them by
 * name reports its offer, takes settings through Apply and Options, and ReadPage returns the
 * scanned page as an RGB32 QImage or a null one when cancelled. Naming, scanner-type,
 * resolution-step and quality-setting helpers are checked without any device. Scans that end in an
 * error run in a child process through InChild, for the reason given above it.
 */
#include "core/documents/SaneDevice.h"
#include "core/documents/SaneError.h"
#include "core/documents/SaneScanner.h"
#include "core/documents/SaneSession.h"

#include "support/ChildProcess.h"
#include "support/SaneTestBackend.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// SANE's test device cancels its reader thread asynchronously. Under the
// address sanitizer a cancel that lands in that thread's first allocation
// leaves the allocator locked, and the next allocation of the same size
// hangs the process. Scans that end in an error (and so in a cancel at once)
// therefore run in a child process; one that hung before it could answer is
// tried again.
QString InChild(const std::function<QString()> &work)
{
    // Holds the last answer, so after three hangs in a row the caller receives ChildHung itself
    // and its comparison fails.
    QString answer;
    // Only ChildHung leads to another attempt; any other answer, whatever it reports, is returned
    // at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        answer = RunInChild(work, std::chrono::seconds(10));
        if (answer != ChildHung)
            break;
    }
    return answer;
}

class SaneScanner : public ::testing::Test
{
protected:
    // Each fixture test starts with the test devices installed, since one test switches to no
    // devices and back.
    void SetUp() override { SaneTestBackend::UseTestDevices(); }

    QImage Scan(TSaneScanner &scanner)
    {
        // The flag is never set, so ReadPage reads the whole page.
        const std::atomic<bool> cancel{false};
        return scanner.ReadPage(cancel);
    }
};

// Samples every third pixel in each direction, which keeps the set small on large pages and still
// tells grey from colour.
QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST_F(SaneScanner, ListsTheDevicesWithProductNames)
{
    const TSaneSession session;
    ASSERT_TRUE(session.IsAvailable());
    const std::vector<TSaneDevice> devices = session.Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].Name, QStringLiteral("test:0"));
    EXPECT_EQ(devices[1].Name, QStringLiteral("test:1"));
    // The product name joins vendor and model with a space; the device name in brackets is added
    // only when two devices share a product name.
    EXPECT_EQ(devices[0].ProductName(), QStringLiteral("Noname frontend-tester"));
    // Two devices of one kind stay apart in the list.
    EXPECT_EQ(ProductNames(devices), QStringList({QStringLiteral("Noname frontend-tester (test:0)"),
                                                  QStringLiteral("Noname frontend-tester (test:1)")}));
    EXPECT_TRUE(IsScannerType(devices[0].Type));
}

TEST_F(SaneScanner, FindsNoDeviceWithoutDriverAndFindsThemAgainLater)
{
    // Sessions created after switching the backend see the new device set, so the device list is
    // not kept from one session to the next.
    SaneTestBackend::UseNoDevices();
    {
        const TSaneSession session;
        EXPECT_TRUE(session.Devices().empty());
    }
    SaneTestBackend::UseTestDevices();
    const TSaneSession session;
    EXPECT_EQ(session.Devices().size(), 2u);
}

TEST(SaneDevice, NamesAndTypes)
{
    // The fallbacks: the model alone when there is no vendor, the vendor alone when there is no
    // model, the device name when both are empty.
    EXPECT_EQ((TSaneDevice{"x:1", "", "Model 3", "flatbed scanner"}).ProductName(), QStringLiteral("Model 3"));
    EXPECT_EQ((TSaneDevice{"x:1", "Vendor", "", "flatbed scanner"}).ProductName(), QStringLiteral("Vendor"));
    EXPECT_EQ((TSaneDevice{"x:1", "", "", ""}).ProductName(), QStringLiteral("x:1"));
    // Different models under one vendor need no device name to stay apart.
    EXPECT_EQ(ProductNames({{"a:1", "V", "One", ""}, {"a:2", "V", "Two", ""}}),
              QStringList({QStringLiteral("V One"), QStringLiteral("V Two")}));
    // A virtual device counts as a scanner, cameras do not, whatever the case of the type.
    for (const char *type : {"flatbed scanner", "sheetfed scanner", "multi-function peripheral", "virtual device"})
        EXPECT_TRUE(IsScannerType(QString::fromLatin1(type))) << type;
    for (const char *type : {"still camera", "video camera", "Webcam"})
        EXPECT_FALSE(IsScannerType(QString::fromLatin1(type))) << type;
}

TEST_F(SaneScanner, OffersResolutionModeAndArea)
{
    const TSaneSession session;
    TSaneScanner scanner(session, QStringLiteral("test:0"));
    const TScanOffer offer = scanner.Offer();
    // The test device's defaults: 50 dpi, colour, and an area of 80×100 within 400×400; the scan
    // below shows these are millimetres.
    EXPECT_EQ(offer.Resolution, 50);
    EXPECT_EQ(offer.Resolutions, (std::vector<int>{50, 75, 100, 150, 200, 240, 300, 400, 600, 1200}));
    EXPECT_EQ(offer.Modes, QStringList({QStringLiteral("Gray"), QStringLiteral("Color")}));
    EXPECT_EQ(offer.Mode, QStringLiteral("Color"));
    ASSERT_TRUE(offer.HasArea);
    EXPECT_EQ(offer.MaxArea, QRectF(0, 0, 400, 400));
    EXPECT_EQ(offer.Area, QRectF(0, 0, 80, 100));
}

TEST(SaneResolutions, StepsInARange)
{
    // With step 0 the result is the standard values within the range, the same values the test
    // device offers, ends included.
    EXPECT_EQ(ResolutionsInRange(100, 600, 0), (std::vector<int>{100, 150, 200, 240, 300, 400, 600}));
    // Only what the step width reaches from the lower end.
    EXPECT_EQ(ResolutionsInRange(100, 600, 100), (std::vector<int>{100, 200, 300, 400, 600}));
    // The lower end is kept although it is no standard value, and no standard value between 55 and
    // 70 is reachable.
    EXPECT_EQ(ResolutionsInRange(55, 70, 1), (std::vector<int>{55}));
}

TEST_F(SaneScanner, ScansAColourPageOfTheChosenSize)
{
    const TSaneSession session;
    TSaneScanner scanner(session, QStringLiteral("test:0"));
    // 50.85 mm is 2.002 inches and 25.45 mm is 1.002 inches, so at 100 dpi the area covers 200.2 ×
    // 100.2 pixels and the device delivers 200×100.
    scanner.Apply({100, QStringLiteral("Color"), QRectF(10, 10, 50.85, 25.45)});
    const QImage page = Scan(scanner);
    // 2 × 1 inches at 100 dpi (a little more: the device cuts at whole pixels).
    ASSERT_EQ(page.size(), QSize(200, 100));
    ASSERT_EQ(page.format(), QImage::Format_RGB32);
    const QSet<QRgb> colours = Colours(page);
    // More than three sampled colours and at least one non-grey one, so the page really is in
    // colour.
    EXPECT_GT(colours.size(), 3);
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                            [](QRgb c) { return qRed(c) != qGreen(c) || qGreen(c) != qBlue(c); }));
}

TEST_F(SaneScanner, GreyAndThreePassPages)
{
    const TSaneSession session;
    TSaneScanner scanner(session, QStringLiteral("test:0"));
    // With no area given, the device keeps the area it has.
    scanner.Apply({50, QStringLiteral("Gray"), std::nullopt});
    const QImage grey = Scan(scanner);
    ASSERT_FALSE(grey.isNull());
    for (QRgb c : Colours(grey))
        ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));

    scanner.Apply({50, QStringLiteral("Color"), std::nullopt});
    const QImage onePass = Scan(scanner);
    // A three-pass scan arrives as separate red, green and blue frames and must assemble into
    // exactly the one-pass picture.
    scanner.Options().SetBool("three-pass", true);
    const QImage threePass = Scan(scanner);
    EXPECT_EQ(threePass, onePass);
}

TEST_F(SaneScanner, LineArtIsBlackWhereTheScannerSaysSo)
{
    const TSaneSession session;
    TSaneScanner scanner(session, QStringLiteral("test:0"));
    scanner.Apply({50, QStringLiteral("Gray"), std::nullopt});
    // Grey at a depth of 1 bit is line art: every sample must be pure black or pure white.
    scanner.Options().SetNumber("depth", 1);
    for (const auto &[picture, expected] : {std::pair{"Solid black", qRgb(0, 0, 0)},
                                            std::pair{"Solid white", qRgb(255, 255, 255)}}) {
        scanner.Options().SetText("test-picture", QString::fromLatin1(picture));
        const QImage page = Scan(scanner);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(Colours(page), QSet<QRgb>{expected}) << picture;
    }
}

TEST_F(SaneScanner, CancelGivesNoPageAndNoError)
{
    const auto report = InChild([this] {
        const TSaneSession session;
        TSaneScanner scanner(session, QStringLiteral("test:0"));
        QString seen;
        // Already set before the read, so ReadPage stops at once and returns a null page without
        // throwing.
        const std::atomic<bool> cancelled{true};
        seen += scanner.ReadPage(cancelled).isNull() ? QStringLiteral("no page") : QStringLiteral("a page");
        // The device itself reports the user's cancel.
        scanner.Options().SetText("read-return-value", QStringLiteral("SANE_STATUS_CANCELLED"));
        seen += Scan(scanner).isNull() ? QStringLiteral(", no page") : QStringLiteral(", a page");
        // And the device is ready for the next page.
        scanner.Options().SetText("read-return-value", QStringLiteral("Default"));
        const QSize next = Scan(scanner).size();
        seen += QStringLiteral(", %1x%2").arg(next.width()).arg(next.height());
        return seen;
    });
    // The last scan uses the default area at 50 dpi: 80 mm is 157.48 pixels and 100 mm is 196.85,
    // cut to 157×196.
    EXPECT_EQ(report, QStringLiteral("no page, no page, 157x196"));
}

TEST_F(SaneScanner, DeviceFailuresCarryGermanTexts)
{
    const auto report = InChild([this] {
        const TSaneSession session;
        TSaneScanner scanner(session, QStringLiteral("test:0"));
        // The device reports a paper jam while reading; the error must be a Failure carrying the
        // German text.
        scanner.Options().SetText("read-return-value", QStringLiteral("SANE_STATUS_JAMMED"));
        try {
            Scan(scanner);
            return QStringLiteral("no error");
        } catch (const ESaneError &e) {
            return e.Message() + (e.Kind() == ESaneError::TKind::Failure ? QStringLiteral(" (failure)") : QStringLiteral(" (format)"));
        }
    });
    EXPECT_EQ(report, QStringLiteral("Papierstau im Scanner (failure)"));

    // These refusals come before any reading, so they run in this process.
    const TSaneSession session;
    TSaneScanner scanner(session, QStringLiteral("test:0"));
    // An unknown device name throws from the constructor, an unknown mode from Apply, an unknown
    // option name from SetNumber.
    EXPECT_THROW(TSaneScanner(session, QStringLiteral("test:99")), ESaneError);
    EXPECT_THROW(scanner.Apply({0, QStringLiteral("Sepia"), std::nullopt}), ESaneError);
    EXPECT_THROW(scanner.Options().SetNumber("no-such-option", 1), ESaneError);
}

} // namespace

namespace {

// Colour is chosen from the modes, and of the resolutions the nearest to 300: 280 is 20 away and
// beats 330 at 30; the area stays unset.
TEST(SaneQualitySettings, ColourNearThreeHundredDpi)
{
    TScanOffer offer;
    offer.Modes = QStringList({QStringLiteral("Lineart"), QStringLiteral("Gray"), QStringLiteral("Color")});
    offer.Resolutions = {75, 150, 280, 330, 600};
    TScanSettings settings = QualitySettings(offer);
    EXPECT_EQ(settings.Mode, QStringLiteral("Color"));
    EXPECT_EQ(settings.Resolution, 280);
    EXPECT_FALSE(settings.Area.has_value());

    // A grey-only device with no resolution choice keeps what it has.
    offer.Modes = QStringList({QStringLiteral("Gray")});
    // Without a colour mode or any resolution the settings stay empty and 0, so the device keeps
    // its own values.
    offer.Resolutions.clear();
    settings = QualitySettings(offer);
    EXPECT_TRUE(settings.Mode.isEmpty());
    EXPECT_EQ(settings.Resolution, 0);
}

} // namespace
