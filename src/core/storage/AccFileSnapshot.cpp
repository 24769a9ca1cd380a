/*
 * Reads an invoice file for a snapshot more strictly than ReadAccFile: the file must not change
 * while it is read, must hold all 31 records, and every text field's length byte must fit its
 * capacity, or an EInOutError is thrown. Only then is the data decoded into a table.
 */
#include "core/storage/AccFileSnapshot.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

struct TFileStamp
{
    off_t Size = 0;
    timespec Modified{};

    bool operator==(const TFileStamp &other) const
    {
        return Size == other.Size && Modified.tv_sec == other.Modified.tv_sec
               && Modified.tv_nsec == other.Modified.tv_nsec;
    }
};

TFileStamp StampOf(const QByteArray &nativePath)
{
    struct stat status {};
    if (::stat(nativePath.constData(), &status) != 0)
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    return {status.st_size, status.st_mtim};
}

// A length byte beyond its field's width never comes from a save.
bool LengthsFit(TAccRecord record)
{
    bool fit = true;
    record.ForEachText([&fit](const auto &field) {
        if (field.Len > field.Capacity)
            fit = false;
    });
    return fit;
}

} // namespace

TAccTable ReadAccFileSnapshot(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const TFileStamp before = StampOf(native);
    const std::optional<QByteArray> data = ReadFileStart(path, AccFileSize);
    // StampOf would already have thrown for a file missing before the read, so this covers a file
    // gone between stat and read.
    if (!data)
        throw EInOutError::FromErrno(ENOENT);
    // A change in size or modification time between the two stat calls refuses the data.
    if (!(StampOf(native) == before))
        throw EInOutError::Damaged(QStringLiteral("Die Datei wurde während des Lesens geändert"));
    if (data->size() < AccFileSize)
        throw EInOutError::Damaged(
            QStringLiteral("Die Datei ist unvollständig (%1 von %2 Bytes)").arg(data->size()).arg(AccFileSize));

    for (qsizetype slot = 0; slot < MaxAccSlots; ++slot) {
        TAccRecord raw;
        std::memcpy(&raw, data->constData() + slot * static_cast<qsizetype>(AccRecordSize), AccRecordSize);
        if (!LengthsFit(raw))
            throw EInOutError::Damaged(QStringLiteral("Die Datei ist beschädigt"));
    }
    // The data holds all 31 records, so DecodeAccTable finishes its loop without its end-of-file
    // throw.
    TAccTable table;
    DecodeAccTable(*data, table);
    return table;
}
