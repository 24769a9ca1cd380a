/*
 * Drives the scan window against a SANE test backend. Each test builds a TFormScan on a fresh
 * temporary document path, answers its modal dialogs through a TModalAnswerer, and checks the
 * status caption, the buttons, the scanned image, the preview and what is stored. StartScan
 * installs a dialog handler before it clicks the start button, because the settings dialog opens
 * modally from that click and only the handler can fill it in and accept it. ScanAndWait adds a
 * wait for the scan to end with a new image. SlowDown throttles the device's reads so that a test
 * can watch or cancel a running scan.
 */
#include "core/documents/DocuContainer.h"
#include "core/documents/SaneScanner.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/scan/FormDirectScan.h"
#include "ui/scan/FormScan.h"
#include "ui/scan/FormScanSettings.h"
#include "ui/scan/FormSelectSource.h"
#include "ui/scan/ScanPreview.h"

#include "support/ModalAnswerer.h"
#include "support/SaneTestBackend.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Upper bound in milliseconds for every wait on a scan; when it passes, qWaitFor returns false and
// the ASSERT around it fails.
constexpr int ScanWait = 30000;

class FormScan : public ::testing::Test
{
protected:
    // Runs before every test, so each test starts with the test devices; the no-device test
    // switches to none after this.
    void SetUp() override { SaneTestBackend::UseTestDevices(); }

    TFormScan::TInput Input() const
    {
        // The document lies in the fixture's own temporary directory, so every test starts without
        // a stored file, and each call names the same document.
        return {m_dir.filePath(QStringLiteral("Haushalt.rcd")), QStringLiteral("004"), QString()};
    }

    static TTesselButton *Button(QWidget &dialog, const char *name)
    {
        // A missing button is reported by name but the function still returns. gtest's ASSERT
        // macros only work in functions that return void, so EXPECT is used here.
        auto *button = dialog.findChild<TTesselButton *>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    static QString Status(TFormScan &form)
    {
        return form.findChild<TVistaGradPanel *>(QStringLiteral("PanelStatus"))->Caption();
    }

    // Starts a scan from the window; `prepare` sees the settings dialog
    // (with the device open) before it is accepted.
    static void StartScan(TFormScan &form, TModalAnswerer &answerer,
                          std::function<void(TFormScanSettings &)> prepare = {})
    {
        // The handler is set before the click because the settings dialog runs modally inside it;
        // prepare is captured by value so the handler keeps its own copy.
        answerer.SetDialogHandler([prepare](QDialog *dialog) {
            auto *settings = qobject_cast<TFormScanSettings *>(dialog);
            // When a dialog other than the settings dialog appears, this ASSERT ends only the
            // handler, and the failure names that dialog by its title.
            ASSERT_NE(settings, nullptr) << dialog->windowTitle().toStdString();
            if (prepare)
                prepare(*settings);
            settings->accept();
        });
        Button(form, "btnScanStart")->click();
    }

    static void ScanAndWait(TFormScan &form, TModalAnswerer &answerer,
                            std::function<void(TFormScanSettings &)> prepare = {})
    {
        // cacheKey changes whenever a new image replaces the old one, so a rescan of equal size
        // still counts as new.
        const qint64 before = form.ScanBitmap().cacheKey();
        StartScan(form, answerer, std::move(prepare));
        // Waits until no scan is running and the bitmap differs from the one before the start; a
        // scan that ends without a new image times out after ScanWait and fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ScanAction() && form.ScanBitmap().cacheKey() != before; },
                                    ScanWait));
    }

    QTemporaryDir m_dir;
};

TEST_F(FormScan, ShowsTheFirstDeviceAndWaitsForAScan)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    // Opening with devices present shows no message box.
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_EQ(form.SelectIndex(), 0);
    EXPECT_EQ(Status(form), QStringLiteral("Quellgerät: Noname frontend-tester (test:0)"));
    EXPECT_TRUE(Button(form, "btnScanStart")->isEnabled());
    EXPECT_FALSE(Button(form, "btnTakeOver")->isEnabled());
    EXPECT_EQ(Button(form, "btnDirectScan")->toolTip(), QStringLiteral("Gerät wählen und sofort scannen"));
    EXPECT_FALSE(form.Preview()->HasScan());
}

TEST_F(FormScan, WithoutDeviceTellsSoAndCannotScan)
{
    // Set after SetUp, so only this test sees an empty device list.
    SaneTestBackend::UseNoDevices();
    TModalAnswerer answerer;
    TFormScan form(Input());
    // Exactly one message appears, and it appears while the window is being constructed.
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Text,
              QStringLiteral("Es wurde kein Scanner (SANE) gefunden! Bitte überprüfen Sie Ihren Scanner und rufen "
                             "Sie diese Funktion erneut auf.\r\n\r\nAlternativ können Sie versuchen, über den "
                             "Direkt-Scan auf das Gerät zuzugreifen."));
    EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Information);
    // -1 means that no device is chosen.
    EXPECT_EQ(form.SelectIndex(), -1);
    EXPECT_EQ(Status(form), QStringLiteral("Kein Quellgerät gefunden"));
    EXPECT_FALSE(Button(form, "btnScanStart")->isEnabled());
}

TEST_F(FormScan, ChosenSourceBecomesTheStatus)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    // The handler picks the second entry in the source chooser and confirms it; SelectIndex and
    // the status then follow that row.
    answerer.SetDialogHandler([](QDialog *dialog) {
        auto *chooser = qobject_cast<TFormSelectSource *>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->List()->setCurrentRow(1);
        chooser->accept();
    });
    Button(form, "btnSelectSource")->click();
    EXPECT_EQ(form.SelectIndex(), 1);
    EXPECT_EQ(Status(form), QStringLiteral("Quellgerät: Noname frontend-tester (test:1)"));
}

TEST(FormSelectSource, OkOnlyWithAnEntryChosen)
{
    // A starting index of -1 preselects nothing, so OK starts disabled.
    TFormSelectSource chooser({QStringLiteral("Scanner A"), QStringLiteral("Scanner B")}, -1);
    auto *ok = chooser.findChild<TTesselButton *>(QStringLiteral("btnOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(chooser.GetSelectIndex(), -1);
    chooser.List()->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(chooser.GetSelectIndex(), 1);
    chooser.List()->clearSelection();
    EXPECT_FALSE(ok->isEnabled());

    TModalAnswerer answerer;
    // An empty source list shows NoSourceText as soon as the chooser is built, and OK stays
    // disabled even though index 0 was asked for.
    TFormSelectSource empty({}, 0);
    EXPECT_EQ(answerer.Texts(), QStringList({NoSourceText()}));
    EXPECT_FALSE(empty.findChild<TTesselButton *>(QStringLiteral("btnOK"))->isEnabled());
}

TEST_F(FormScan, ColourPageInThePreviewIsStoredAsAPage)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    ScanAndWait(form, answerer);
    const QImage &scan = form.ScanBitmap();
    ASSERT_EQ(scan.size(), QSize(157, 196));
    QSet<QRgb> colours;
    // Samples every fourth pixel in each direction; more than three distinct colours shows a
    // colour image rather than a few flat tones.
    for (int y = 0; y < scan.height(); y += 4)
        for (int x = 0; x < scan.width(); x += 4)
            colours.insert(scan.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
    // The preview shows the scan by the fitting rule: small enough to stay
    // unscaled, in the middle of white.
    ASSERT_TRUE(form.Preview()->HasScan());
    const QImage &shown = form.Preview()->Picture();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
    // The offsets assume a 340 × 475 picture with the scan centred; with integer division, 170 −
    // 78 = 92 and 237 − 98 = 139 give its top left corner.
    EXPECT_EQ(shown.copy(340 / 2 - 157 / 2, 475 / 2 - 196 / 2, 157, 196), scan);
    ASSERT_TRUE(Button(form, "btnTakeOver")->isEnabled());

    // Taking over accepts the window and writes the scan into the document at the path and ID from
    // Input.
    Button(form, "btnTakeOver")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::optional<QImage> stored = LoadDocu(Input().DocuPath, Input().ScanIDNr, TJpegScale::Full);
    ASSERT_TRUE(stored.has_value());
    // The stored page has this size whatever size was scanned; the A4 test expects the same.
    EXPECT_EQ(stored->size(), QSize(880, 1220));
}

TEST_F(FormScan, CancelStoresNothing)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    ScanAndWait(form, answerer);
    Button(form, "btnCancel")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(Input().DocuPath));
}

TEST_F(FormScan, A4At300DpiIsStoredAsAPage)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    ScanAndWait(form, answerer, [](TFormScanSettings &settings) {
        auto *resolution = settings.findChild<QComboBox *>(QStringLiteral("ComboResolution"));
        // findData selects the entry whose item data is the number 300.
        resolution->setCurrentIndex(resolution->findData(300));
        settings.findChild<QDoubleSpinBox *>(QStringLiteral("EditLeft"))->setValue(0);
        settings.findChild<QDoubleSpinBox *>(QStringLiteral("EditTop"))->setValue(0);
        settings.findChild<QDoubleSpinBox *>(QStringLiteral("EditRight"))->setValue(210);
        // The device cuts at whole pixels: 297.05 mm are 3508 of them.
        settings.findChild<QDoubleSpinBox *>(QStringLiteral("EditBottom"))->setValue(297.05);
    });
    // At 300 dpi, 210 mm give 210 / 25.4 × 300 ≈ 2480.3 pixels and 297.05 mm give ≈ 3508.5, both
    // cut down to whole pixels.
    ASSERT_EQ(form.ScanBitmap().size(), QSize(2480, 3508));
    Button(form, "btnTakeOver")->click();
    const std::optional<QImage> stored = LoadDocu(Input().DocuPath, Input().ScanIDNr, TJpegScale::Full);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), QSize(880, 1220));
}

// Slows the device down: every read waits and brings few bytes.
void SlowDown(TFormScan &form, int delayMicroseconds, int bytesPerRead)
{
    // Uses the window's open scanner, so it is called from a prepare callback; each throttle is
    // switched on and then given its value.
    TSaneOptions &options = form.Scanner()->Options();
    options.SetBool("read-delay", true);
    options.SetNumber("read-delay-duration", delayMicroseconds);
    options.SetBool("read-limit", true);
    options.SetNumber("read-limit-size", bytesPerRead);
}

TEST_F(FormScan, EventLoopRunsWhileTheScannerReads)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    int ticksWhileScanning = 0;
    QTimer ticker;
    // Counts only the ticks that fire while a scan is running; a scan that blocked the event loop
    // would leave this at zero.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileScanning += form.ScanAction() ? 1 : 0; });
    ticker.start(1);
    // 5000 µs per read at 4096 bytes each spreads the scan over many turns of the event loop.
    ScanAndWait(form, answerer, [&](TFormScanSettings &) { SlowDown(form, 5000, 4096); });
    EXPECT_GT(ticksWhileScanning, 0);
    EXPECT_EQ(form.ScanBitmap().size(), QSize(157, 196));
}

TEST_F(FormScan, StoppedScanKeepsThePreviewAndIsNoError)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    // Shown so that isVisible can later tell whether stopping the scan closed the window.
    form.show();
    ScanAndWait(form, answerer);
    const QImage firstScan = form.ScanBitmap();
    const QImage firstPreview = form.Preview()->Picture();

    // One byte every 200000 µs keeps the scan running; no wait follows StartScan, so the scan is
    // still active on the next line.
    StartScan(form, answerer, [&](TFormScanSettings &) { SlowDown(form, 200000, 1); });
    ASSERT_TRUE(form.ScanAction());
    EXPECT_FALSE(Button(form, "btnScanStart")->isEnabled());
    // Cancel during a scan stops the scan instead of rejecting the window.
    Button(form, "btnCancel")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ScanAction(); }, ScanWait));

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(answerer.Seen().isEmpty());
    // The image and preview stay those of the first, finished scan, which can still be taken over;
    // nothing has been stored yet.
    EXPECT_EQ(form.ScanBitmap(), firstScan);
    EXPECT_EQ(form.Preview()->Picture(), firstPreview);
    EXPECT_TRUE(Button(form, "btnTakeOver")->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(Input().DocuPath));
}

TEST_F(FormScan, DirectScanPicksTheDeviceAndScansAtOnce)
{
    TModalAnswerer answerer;
    TFormScan form(Input());
    bool clicked = false;
    // The handler may see the direct-scan dialog more than once; only the first time does it pick
    // the second device and press OK.
    answerer.SetDialogHandler([&](QDialog *dialog) {
        auto *direct = qobject_cast<TFormDirectScan *>(dialog);
        ASSERT_NE(direct, nullptr);
        if (!clicked) {
            clicked = true;
            direct->List()->setCurrentRow(1);
            direct->findChild<TTesselButton *>(QStringLiteral("btnOK"))->click();
        }
    });
    // No wait follows the click, so the direct scan has finished by the time the click returns.
    Button(form, "btnDirectScan")->click();
    // Colour at 300 dpi over the device's area of 80 × 100 mm.
    EXPECT_EQ(form.ScanBitmap().size(), QSize(944, 1181));
    EXPECT_TRUE(form.Preview()->HasScan());
    EXPECT_TRUE(Button(form, "btnTakeOver")->isEnabled());
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

} // namespace
