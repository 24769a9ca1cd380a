#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// Reads a QR code the way a phone would: the picture goes to zbarimg, an
// independent decoder, and its bytes come back unchanged. Nothing when
// zbarimg is not installed; an empty result when it found no code.
inline std::optional<QByteArray> DecodeQrWithZbar(const QImage &picture)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!dir.isValid() || !picture.save(path))
        return QByteArray();
    QProcess process;
    // Binary mode hands the payload over as bytes, with no guessing of its
    // character set.
    process.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), path});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    QByteArray out = process.readAllStandardOutput();
    // zbarimg ends its output with a line break of its own.
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}
