#pragma once

#include <QByteArray>

// The records every exported worksheet starts with, spelled out byte by byte.
inline QByteArray XlsHeader()
{
    return QByteArray::fromHex("0908 0800 0000 1000 0100 0000"   // BOF: worksheet
                               "4200 0200 e404"                  // CODEPAGE 1252
                               "3100 0a00 c800 0000 05 417269616c"   // FONT 10 pt "Arial"
                               "1e00 0800 07 47656e6572616c"     // FORMAT "General"
                               "4300 0400 00 00 00 00");         // XF 0: font 0, format 0
}
