/*
 * A link label whose Open builds a "mailto:" url from its address. The constructor shows the
 * default address as the caption and sets a tooltip.
 */
#include "ui/controls/VekMailLabel.h"

TVekMailLabel::TVekMailLabel(QWidget *parent)
    : TVekLinkLabel(parent)
    , m_mailAdress(QStringLiteral("info@zandivo.de"))
{
    setText(m_mailAdress);
    setToolTip(QStringLiteral("Schreiben Sie uns eine E-Mail"));
}

QUrl TVekMailLabel::MailUrl() const
{
    const QLatin1String Scheme("mailto:");
    if (m_mailAdress.startsWith(Scheme, Qt::CaseInsensitive))
        return QUrl(m_mailAdress);
    return QUrl(Scheme + m_mailAdress);
}

void TVekMailLabel::Open()
{
    OpenTarget(MailUrl());
}
