#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a file was when it was read: enough to tell later whether another
// program (or another computer on a share) has written it since.
struct TFileStamp
{
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;   // modification time, nanoseconds since the epoch
    QByteArray Hash;         // SHA-256 of the content

    bool operator==(const TFileStamp &) const = default;
};

// The stamp of the file as it is now; a file that is not there has
// Exists false. The hash covers the first maxBytes, all a reader of the
// file takes; the size tells a longer file. Throws EInOutError when the
// file is there but cannot be read.
TFileStamp StampOf(const QString &path, qsizetype maxBytes);

// The stamp of content just written to path, as StampOf would give it,
// without reading the file back.
TFileStamp StampOfWritten(const QString &path, const QByteArray &content);
