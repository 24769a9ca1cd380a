#pragma once

#include "core/storage/AccFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The payment terms of all invoices as a worksheet of text cells: the
// invoice-file name, then per invoice its name, short description, a header
// row and one row per term (date, amount with a decimal comma, completion
// note). Dates and amounts stay texts, exactly as the invoice holds them.

struct TExportCell
{
    int Col = 0;
    int Row = 0;
    QString Text;

    bool operator==(const TExportCell &) const = default;
};

// The cells in the order they are written. accFileTitle is the invoice
// file's name without ".rcc" (AccFileNameOf).
std::vector<TExportCell> ExcelExportCells(const TAccTable &table, const QString &accFileTitle);

// The whole .xls file.
QByteArray ExcelExportBytes(const TAccTable &table, const QString &accFileTitle);

// Writes the .xls file to path in one step: a failed write leaves no half
// file and an existing one whole. Throws EInOutError.
void ExportExcel(const QString &path, const TAccTable &table, const QString &accFileTitle);
