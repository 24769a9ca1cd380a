/*
 * Turns a print request into finished pages: the mode picks the orientation, page 1 is opened, the
 * mode's drawing runs, and Finish numbers and closes the pages before they are returned. The
 * window caption is built from the mode and the title.
 */
#include "core/output/PrintContent.h"

#include "core/output/Totals.h"

TPageOrientation PrintOrientation(TPrintMode mode)
{
    return mode == TPrintMode::Diagram ? TPageOrientation::Landscape : TPageOrientation::Portrait;
}

TPrintPages BuildPrintPages(const TAccTable &table, const TPrintContent &content, const TFormatSettings &format)
{
    TPrintPages pages(PrintOrientation(content.Mode));
    pages.NewPrintPage();
    switch (content.Mode) {
    case TPrintMode::Overview:
        DrawOverview(pages, table, content.Title, content.Selection);
        break;
    case TPrintMode::Totals:
        DrawTotals(pages, table, content.Title, format);
        break;
    case TPrintMode::Diagram:
        DrawDiagram(pages, table, content.Title, format, content.Diagram);
        break;
    }
    pages.Finish();
    return pages;
}

QString PrintWindowCaption(TPrintMode mode, const QString &title)
{
    QString word;
    switch (mode) {
    case TPrintMode::Overview:
        word = QStringLiteral("Drucken");
        break;
    case TPrintMode::Totals:
        word = QStringLiteral("Berechnen");
        break;
    case TPrintMode::Diagram:
        word = QStringLiteral("Diagramm");
        break;
    }
    // For Diagram and the title x this gives Diagramm "x".
    return word + QStringLiteral(" \"") + title + u'"';
}
