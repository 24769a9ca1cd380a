#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QIODevice;

// A minimal spreadsheet writer: a BIFF worksheet stream of a BOF record, the
// code page (Windows-1252) with one font, number format and cell format,
// one record per cell, and an EOF record. No dimensions, widths or styles;
// spreadsheet programs open it as plain cells.
// Rows and columns count from 0 and must fit 16 bits.
class TXLSExport
{
public:
    // Writes the BOF record and the records every cell relies on to the
    // open device.
    explicit TXLSExport(QIODevice &device);

    TXLSExport(const TXLSExport &) = delete;
    TXLSExport &operator=(const TXLSExport &) = delete;

    // A text cell (LABEL) in Windows-1252, one byte per character; a
    // character outside the code page becomes '?'. Texts are cut to the 255
    // characters a cell of this format holds.
    void Write(int col, int row, const QString &value);
    // An integer cell (RK). A value outside the 30 bits an RK number holds
    // is written as a NUMBER cell, so it keeps its value.
    void Write(int col, int row, qint32 value);
    // A floating-point cell (NUMBER).
    void Write(int col, int row, double value);

    // Writes the EOF record; no cell may follow.
    void Destroy();

private:
    void Put(QByteArrayView bytes);

    QIODevice &m_device;
    bool m_closed = false;
};

inline constexpr int XlsMaxLabelLength = 255;
