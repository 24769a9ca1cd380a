#include "core/model/PinItems.h"

#include "core/storage/IoError.h"

#include <algorithm>
#include <utility>

namespace {

// Sets the flag for as long as the guard lives, also when a slot throws.
class TFlagGuard
{
public:
    explicit TFlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~TFlagGuard() { m_flag = false; }
    TFlagGuard(const TFlagGuard &) = delete;
    TFlagGuard &operator=(const TFlagGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

TPinItems::TPinItems(QObject *parent)
    : QObject(parent)
{
}

QString TPinItems::Line(int index) const
{
    return IsIndex(index) ? m_lines.at(index) : QString();
}

int TPinItems::ShownCount() const
{
    return std::min(Count(), PinsMaxCount);
}

bool TPinItems::IsBlankLine(int index) const
{
    return TrimPinLine(Line(index)).isEmpty();
}

TPinNote TPinItems::Note(int index) const
{
    return PinNoteOf(Line(index));
}

bool TPinItems::CanAdd() const
{
    return !m_readFailed && Count() < PinsMaxCount;
}

bool TPinItems::Add(const QString &line)
{
    if (!CanAdd())
        return false;
    QStringList lines = m_lines;
    lines.append(StorablePinLine(line));
    RequireSavable(lines);
    m_lines = std::move(lines);
    Modify();
    return true;
}

bool TPinItems::Replace(int index, const QString &line)
{
    if (!IsIndex(index))
        return false;
    QString storable = StorablePinLine(line);
    if (storable == m_lines.at(index))
        return false;
    QStringList lines = m_lines;
    lines[index] = std::move(storable);
    RequireSavable(lines);
    m_lines = std::move(lines);
    Modify();
    return true;
}

bool TPinItems::Delete(int index)
{
    if (!IsIndex(index))
        return false;
    m_lines.removeAt(index);
    Modify();
    return true;
}

bool TPinItems::Clear()
{
    if (m_lines.isEmpty())
        return false;
    m_lines.clear();
    Modify();
    return true;
}

bool TPinItems::StorePinPosition(int index, int left, int top)
{
    if (!IsIndex(index))
        return false;
    const QString &old = m_lines.at(index);
    // The tail is taken as it stands rather than as field 3, which ends at
    // the next '#': a moved note keeps all of its text. The characters are
    // made storable because they move to other positions of the line.
    const QString line = StorablePinText(SplitPinLine(old)[PinFieldPin]) + u'#' + QString::number(left) + u'#'
                         + QString::number(top) + u'#' + StorablePinText(PinLineTail(old));
    if (line == old)
        return false;
    QStringList lines = m_lines;
    lines[index] = line;
    RequireSavable(lines);
    m_lines = std::move(lines);
    const TFlagGuard dragMode(m_dragMode);
    Modify();
    return true;
}

void TPinItems::ReadPinBoardFile(const QString &fileName)
{
    m_notesPath = fileName;
    m_modified = false;
    QStringList lines;
    try {
        lines = ::ReadPinBoardFile(fileName);
    } catch (...) {
        m_readFailed = true;
        SetLines({});
        throw;
    }
    m_readFailed = false;
    SetLines(std::move(lines));
}

void TPinItems::SavePinBoardFile()
{
    if (m_readFailed || m_notesPath.trimmed().isEmpty())
        return;
    try {
        ::SavePinBoardFile(m_notesPath, m_lines);
    } catch (...) {
        m_modified = true;
        throw;
    }
    m_modified = false;
}

void TPinItems::SavePinsIfModified()
{
    if (m_modified)
        SavePinBoardFile();
}

void TPinItems::SetLines(QStringList lines)
{
    m_lines = std::move(lines);
    emit Changed();
}

void TPinItems::RequireSavable(const QStringList &lines) const
{
    // Only a change that makes the file larger is held to the limit: a list
    // read from a file of bare LF may be over it as it stands, and deleting
    // from it must stay possible.
    const qsizetype after = EncodePinBoard(lines).size();
    if (after > MaxPinBoardFileSize && after > EncodePinBoard(m_lines).size())
        throw EInOutError::Damaged(PinBoardTooLargeText());
}

void TPinItems::Modify()
{
    m_modified = true;
    emit Changed();
}
