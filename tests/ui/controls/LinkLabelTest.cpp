/*
 * Tests the clickable link labels (web address, mail address and plain caption). Each test swaps
 * the label's opener for a TRecorder, so activating a label only logs "clicked" and the target it
 * would open, in the order they happen. The cases check that mouse, Return and Space all report
 * the click before opening, that a changed target is opened while the caption stays, that a false
 * result from the opener raises OpenFailed, and that the label is blue with a pointing hand and
 * underlined only while the pointer is over it.
 */
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "ListsTestSupport.h"
#include "ui/controls/VekLinkLabel.h"
#include "ui/controls/VekMailLabel.h"
#include "ui/controls/VekUrlLabel.h"
#include "support/ModalAnswerer.h"

#include <QEnterEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace {

enum class TWay
{
    Mouse,
    Return,
    Space,
};

// Drives the label the way a user would. The mouse click lands on the label's centre, and the key
// clicks go straight to the label, so nothing else needs focus.
void Activate(TVekLinkLabel &label, TWay way)
{
    switch (way) {
    case TWay::Mouse:
        QTest::mouseClick(&label, Qt::LeftButton, {}, label.rect().center());
        break;
    case TWay::Return:
        QTest::keyClick(&label, Qt::Key_Return);
        break;
    case TWay::Space:
        QTest::keyClick(&label, Qt::Key_Space);
        break;
    }
}

// Records what a label did: "clicked" and "open <url>", in order.
struct TRecorder
{
    // The opener's return value is what the label takes as success, so passing false makes every
    // start fail. The lambdas capture this, so the recorder must outlive every activation of the
    // label.
    explicit TRecorder(TVekLinkLabel &label, bool opens = true)
    {
        QObject::connect(&label, &TVekLinkLabel::clicked, [this] { Events << QStringLiteral("clicked"); });
        label.SetOpener([this, opens](const QUrl &url) {
            Events << QStringLiteral("open ") + url.toString();
            return opens;
        });
    }

    QStringList Events;
};

struct TLabelCase
{
    const char *Name;
    std::function<std::unique_ptr<TVekLinkLabel>()> Make;
    const char *Caption;
    const char *Opened; // nullptr: the label opens nothing
    TWay Way;
};

class LinkLabelTest : public ::testing::TestWithParam<TLabelCase>
{
};

// The expected log always starts with "clicked". The open entry is added only when the case names
// a target, so the plain label must log the click alone.
TEST_P(LinkLabelTest, ClickReportsThenOpensTheTarget)
{
    const TLabelCase &c = GetParam();
    const std::unique_ptr<TVekLinkLabel> label = c.Make();
    label->show();
    // Attached after show and before activation, so every event that activation causes is
    // recorded.
    TRecorder recorder(*label);
    EXPECT_EQ(label->text(), c.Caption);

    Activate(*label, c.Way);

    QStringList expected{QStringLiteral("clicked")};
    if (c.Opened)
        expected << QStringLiteral("open ") + QString::fromUtf8(c.Opened);
    EXPECT_EQ(recorder.Events, expected);
}

std::unique_ptr<TVekLinkLabel> UrlLabel()
{
    return std::make_unique<TVekUrlLabel>();
}

std::unique_ptr<TVekLinkLabel> MailLabel()
{
    return std::make_unique<TVekMailLabel>();
}

std::unique_ptr<TVekLinkLabel> PlainLabel()
{
    return std::make_unique<TVekLinkLabel>(QStringLiteral("Lizenz"));
}

// The name generator uses each case's Name, so a failure reads as, for example, MailBySpace rather
// than an index.
INSTANTIATE_TEST_SUITE_P(
    Labels, LinkLabelTest,
    ::testing::Values(
        TLabelCase{"UrlByMouse", UrlLabel, "https://www.zandivo.de", "https://www.zandivo.de", TWay::Mouse},
        TLabelCase{"UrlByReturn", UrlLabel, "https://www.zandivo.de", "https://www.zandivo.de", TWay::Return},
        TLabelCase{"MailByMouse", MailLabel, "info@zandivo.de", "mailto:info@zandivo.de", TWay::Mouse},
        TLabelCase{"MailBySpace", MailLabel, "info@zandivo.de", "mailto:info@zandivo.de", TWay::Space},
        TLabelCase{"PlainByMouse", PlainLabel, "Lizenz", nullptr, TWay::Mouse}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LinkLabelTargetTest, ChangedTargetIsOpenedAndTheCaptionStays)
{
    TVekUrlLabel url;
    TRecorder urlRecorder(url);
    url.SetUrl(QStringLiteral("https://www.zandivo.de/hilfe"));
    url.Activate();
    // The caption keeps the default address even though the opened target is the new one.
    EXPECT_EQ(url.text(), "https://www.zandivo.de");
    EXPECT_EQ(urlRecorder.Events.last(), "open https://www.zandivo.de/hilfe");

    TVekMailLabel mail;
    TRecorder mailRecorder(mail);
    // A bare address and one that already has the mailto: prefix must both open the same URL, so
    // the prefix is added only when it is missing.
    for (const QString &address : {QStringLiteral("support@zandivo.de"), QStringLiteral("mailto:support@zandivo.de")}) {
        mail.SetMailAdress(address);
        mail.Activate();
        EXPECT_EQ(mailRecorder.Events.last(), "open mailto:support@zandivo.de") << address.toStdString();
    }
}

TEST(LinkLabelTargetTest, FailedStartIsSignalled)
{
    TVekUrlLabel label;
    TRecorder recorder(label, false);
    QList<QUrl> failed;
    QObject::connect(&label, &TVekLinkLabel::OpenFailed, [&](const QUrl &url) { failed << url; });
    label.Activate();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.front(), QUrl(QStringLiteral("https://www.zandivo.de")));

    // A start that works says nothing.
    TRecorder working(label, true);
    // The second recorder replaces the opener with one that reports success, so the failure count
    // must stay at one.
    label.Activate();
    EXPECT_EQ(failed.size(), 1);
}

TEST(LinkLabelLookTest, BlueUnderlinedOnlyWhileHovered)
{
    TVekMailLabel label;
    label.show();
    EXPECT_EQ(label.palette().color(QPalette::WindowText).name(), "#0000ff");
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label.font().bold());
    EXPECT_FALSE(label.font().underline());

    const QPointF centre = QRectF(label.rect()).center();
    // The enter event is sent by hand so the hover underline does not depend on where the real
    // pointer is. The leave event must take the underline away again.
    QEnterEvent enter(centre, centre, label.mapToGlobal(centre));
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
}

} // namespace
