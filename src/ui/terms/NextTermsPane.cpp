/*
 * Builds the read-only pane of upcoming terms. The constructor styles a frameless QTextEdit,
 * stacks it under its section label and ties Refresh to the model's ScheduleChanged signal.
 * Refresh rewrites the whole document from the model's table and today's date, then scrolls back
 * to the top.
 */
#include "ui/terms/NextTermsPane.h"

#include "core/model/AccFileModel.h"
#include "core/system/Clock.h"
#include "core/terms/NextTerms.h"
#include "ui/common/SectionPane.h"

#include <QTextEdit>

TNextTermsPane::TNextTermsPane(const TAccFileModel &model, const TClock &clock, QWidget *parent)
    : QWidget(parent), m_model(model), m_clock(clock), m_text(new QTextEdit)
{
    setObjectName(QStringLiteral("PanelNextTerms"));
    m_text->setObjectName(QStringLiteral("RichEditNextTerms"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(QFont(QStringLiteral("Arial"), 9));
    m_text->document()->setDocumentMargin(5);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, QColor(0xF1, 0xEF, 0xE7));
    m_text->setPalette(palette);
    // The viewport gets the palette too, because it is the widget that paints the text area's
    // background.
    m_text->viewport()->setPalette(palette);
    StackSectionLabel(this, QStringLiteral("Nächste Termine"), m_text);
    // Nothing is filled here, so the text stays empty until the first ScheduleChanged or an
    // explicit Refresh.
    connect(&m_model, &TAccFileModel::ScheduleChanged, this, &TNextTermsPane::Refresh);
}

void TNextTermsPane::Refresh()
{
    FillNextTerms(*m_text->document(), m_model.Table(), m_clock.Today());
    m_text->moveCursor(QTextCursor::Start);
    m_text->ensureCursorVisible();
}
