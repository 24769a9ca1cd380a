#include "ui/help/FormInfo.h"

#include "ui/common/DialogParts.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekMailLabel.h"
#include "ui/controls/VekUrlLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormInfo::TFormInfo(QWidget *parent)
    : QDialog(parent)
{
    PrepareDialog(*this, QStringLiteral("FormInfo"), QStringLiteral("Information"), QSize(314, 201));
    auto *header = MakeDialogHeader(this, QStringLiteral("Zandivo – Rechnungen mit festen Zahlungsterminen verwalten."),
                                    QStringLiteral(":/icons/zandivo.svg"));

    auto *version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(ZANDIVO_VERSION)), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    auto *web = new TVekUrlLabel(this);
    web->setObjectName(QStringLiteral("UrlLabel"));
    auto *mail = new TVekMailLabel(this);
    mail->setObjectName(QStringLiteral("MailLabel"));
    for (TVekLinkLabel *link : {static_cast<TVekLinkLabel *>(web), static_cast<TVekLinkLabel *>(mail)}) {
        connect(link, &TVekLinkLabel::OpenFailed, this, [this] {
            MessageDlg(this, QStringLiteral("Das externe Programm konnte nicht gestartet werden!"), TMsgSymbol::Error);
        });
    }

    auto *ok = MakeTextButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->setFixedWidth(80);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(6);
    body->addWidget(version);
    body->addWidget(web);
    body->addWidget(mail);
    body->addStretch();
    body->addLayout(buttons);

    StackHeaderAndBody(*this, header, body);
}
