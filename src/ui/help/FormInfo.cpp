/*
 * Builds the information dialog from top to bottom: the shared header, the program name in large
 * bold type, the version and licence, two link labels with their captions, a framed table with one
 * row per entry of LibraryVersions, and an OK button. StackHeaderAndBody joins the header and the
 * body. If either link label reports OpenFailed, an error message opens over the dialog.
 */
#include "ui/help/FormInfo.h"

#include "ui/common/DialogParts.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekMailLabel.h"
#include "ui/controls/VekUrlLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/VistaGroupBox.h"
#include "ui/help/LibraryVersions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormInfo::TFormInfo(QWidget *parent)
    : QDialog(parent)
{
    // The object name, the title and a size of 360 by 352 go to the shared dialog setup.
    PrepareDialog(*this, QStringLiteral("FormInfo"), QStringLiteral("Information"), QSize(360, 352));
    auto *header = MakeDialogHeader(this, QStringLiteral("Zandivo – Rechnungen mit festen Zahlungsterminen verwalten."),
                                    QStringLiteral(":/icons/zandivo.svg"));

    auto *name = new QLabel(QStringLiteral("Zandivo"), this);
    name->setObjectName(QStringLiteral("LabelName"));
    // A copy of the label's own font, so only the size and weight change and the family stays.
    QFont big = name->font();
    big.setPointSize(14);
    big.setBold(true);
    name->setFont(big);
    auto *version = new QLabel(QStringLiteral("Version %1").arg(Version()), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    // Selectable so the version can be copied with the mouse.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *licence = new QLabel(QStringLiteral("Lizenz: GNU General Public License, Version 3 oder neuer"), this);
    licence->setObjectName(QStringLiteral("LabelLicence"));
    licence->setWordWrap(true);

    auto *web = new TVekUrlLabel(this);
    web->setObjectName(QStringLiteral("UrlLabel"));
    auto *mail = new TVekMailLabel(this);
    mail->setObjectName(QStringLiteral("MailLabel"));
    // Cast to the common base so one loop can connect the failure signal of both labels.
    for (TVekLinkLabel *link : {static_cast<TVekLinkLabel *>(web), static_cast<TVekLinkLabel *>(mail)}) {
        connect(link, &TVekLinkLabel::OpenFailed, this, [this] {
            MessageDlg(this, QStringLiteral("Das externe Programm konnte nicht gestartet werden!"), TMsgSymbol::Error);
        });
    }
    auto *links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->setVerticalSpacing(2);
    auto *webCaption = new QLabel(QStringLiteral("Internet:"), this);
    webCaption->setBuddy(web);
    auto *mailCaption = new QLabel(QStringLiteral("E-Mail:"), this);
    mailCaption->setBuddy(mail);
    links->addWidget(webCaption, 0, 0);
    links->addWidget(web, 0, 1);
    links->addWidget(mailCaption, 1, 0);
    links->addWidget(mail, 1, 1);
    // Only the link column stretches, so the captions keep their width and both links start at the
    // same place.
    links->setColumnStretch(1, 1);

    // The libraries in a framed box, name left, version right.
    auto *libraries = new TVistaGroupBox(this);
    libraries->setObjectName(QStringLiteral("GroupLibraries"));
    libraries->SetCaption(QStringLiteral(" Verwendete Bibliotheken "));
    auto *table = new QGridLayout(libraries);
    table->setContentsMargins(12, 20, 12, 8);
    table->setHorizontalSpacing(16);
    table->setVerticalSpacing(2);
    int row = 0;
    for (const TLibraryVersion &library : LibraryVersions()) {
        auto *libraryName = new QLabel(library.Name, libraries);
        auto *libraryVersion = new QLabel(library.Version, libraries);
        // Each version label is named after its library, for example LabelLibrary_Qt with the
        // accessible name Qt, so one library's version can be found by name.
        libraryVersion->setObjectName(QStringLiteral("LabelLibrary_") + library.Name);
        libraryVersion->setAccessibleName(library.Name);
        table->addWidget(libraryName, row, 0);
        table->addWidget(libraryVersion, row, 1);
        ++row;
    }
    table->setColumnStretch(1, 1);

    auto *ok = MakeTextButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    // Marked as both the default and the cancel button; a click accepts the dialog.
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->setFixedWidth(80);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(4);
    body->addWidget(name);
    body->addWidget(version);
    body->addWidget(licence);
    body->addSpacing(6);
    body->addLayout(links);
    body->addSpacing(8);
    body->addWidget(libraries);
    // The stretch keeps the button row at the bottom when the dialog is taller than its content.
    body->addStretch();
    body->addLayout(buttons);

    StackHeaderAndBody(*this, header, body);
}

QString TFormInfo::Version()
{
    // The build must define ZANDIVO_VERSION as a string literal, since QStringLiteral accepts
    // nothing else; without it this does not compile.
    return QStringLiteral(ZANDIVO_VERSION);
}
