#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/output/Diagram.h"
#include "core/output/Overview.h"
#include "core/output/PrintPages.h"
#include "core/storage/AccFile.h"

#include <QString>

// What the print window shows, and the pages it builds for it.

enum class TPrintMode { Overview = 1, Totals = 2, Diagram = 3 };

struct TPrintContent
{
    TPrintMode Mode = TPrintMode::Overview;
    QString Title;                                          // AccFileNameOf the current invoice file
    TPrintSelection Selection = AllInvoicesSelected();      // the overview's only
    TDiagramOptions Diagram;                                // the diagram's only
};

// The diagram prints in landscape, everything else in portrait.
TPageOrientation PrintOrientation(TPrintMode mode);

// The pages of the mode, finished and ready to be replayed: page 1 made,
// the mode's drawing, the page numbers.
TPrintPages BuildPrintPages(const TAccTable &table, const TPrintContent &content, const TFormatSettings &format);

// The window's caption: "Drucken", "Berechnen" or "Diagramm", a blank and
// the title in double quotation marks.
QString PrintWindowCaption(TPrintMode mode, const QString &title);
