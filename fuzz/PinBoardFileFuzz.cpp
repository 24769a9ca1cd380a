// Feeds any bytes to the notes-file reader and checks what the program
// relies on: reading never fails, the lines written back read as the same
// lines and give the same bytes with CR LF line ends, a line made storable
// survives a write, and every note lies within the coordinate limit.
#include "core/storage/PinBoardFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The input with every line end (CR LF, lone CR, lone LF) made CR LF and
// one added after a last line without it.
QByteArray WithCrLfEnds(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() * 2 + 2);
    bool open = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == '\r' || b == '\n') {
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out.append("\r\n", 2);
            open = false;
        } else {
            out.append(b);
            open = true;
        }
    }
    if (open)
        out.append("\r\n", 2);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodePinBoard(bytes);

    const QByteArray written = EncodePinBoard(lines);
    Require(written == WithCrLfEnds(bytes));
    Require(DecodePinBoard(written) == lines);

    for (const QString &line : lines) {
        const TPinNote note = PinNoteOf(line);
        Require(std::abs(note.Left) <= PinCoordinateLimit && std::abs(note.Top) <= PinCoordinateLimit);

        const QString storable = StorablePinLine(line);
        Require(DecodePinBoard(EncodePinBoard({storable})) == QStringList{storable});

        TPinFields fields = SplitPinLine(line);
        fields[PinFieldText] = PinEditText(line);
        const QString composed = ComposePinLine(fields);
        Require(composed.count(u'#') == PinFieldCount - 1);
        Require(DecodePinBoard(EncodePinBoard({composed})) == QStringList{composed});
    }
    return 0;
}
