#pragma once

#include "core/storage/PinBoardFile.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The note list of the current invoice file: the only model of the pin
// board. The board builds its notes from it after every Changed; the list
// changes only through the operations below. Every change that alters the
// list sets PinsModified; reading the notes file and a successful save
// clear it.
class TPinItems : public QObject
{
    Q_OBJECT

public:
    // The notes the board shows and the user may create; lines beyond the
    // twentieth come only from a file and are kept, not shown.
    static constexpr int PinsMaxCount = 20;

    explicit TPinItems(QObject *parent = nullptr);

    const QStringList &Lines() const { return m_lines; }
    int Count() const { return static_cast<int>(m_lines.size()); }
    // Empty outside 0 … Count() − 1.
    QString Line(int index) const;

    // FPinCount: the note slots a build fills, min(Count(), PinsMaxCount).
    // A slot whose line is blank after trimming stays empty.
    int ShownCount() const;
    bool IsBlankLine(int index) const;
    // The note of line index as the board places and draws it.
    TPinNote Note(int index) const;

    // Whether a new note may be made: fewer than PinsMaxCount lines, and the
    // notes file was read (a file that failed to read is never written over).
    bool CanAdd() const;

    // Each operation returns whether it changed the list; one that changes
    // nothing (an index outside the list, the same line again, clearing an
    // empty list) neither sets PinsModified nor emits Changed. Add, Replace
    // and StorePinPosition throw EInOutError ("Die Notizdatei ist zu groß")
    // and change nothing when they would make the notes file larger than
    // it may be saved.

    // Appends a line made storable (StorablePinLine); refused when CanAdd()
    // is false.
    bool Add(const QString &line);
    // Puts a storable form of line in place of line index.
    bool Replace(int index, const QString &line);
    // Later lines move one index down, so their numbers change.
    bool Delete(int index);
    // Removes every line, those beyond the twentieth as well.
    bool Clear();

    // After a note was dragged: line index gets left and top as its fields 1
    // and 2 and keeps the rest of its text whole, '#' included. Changed is
    // emitted with FDragMode() set, so the board keeps its notes as they lie.
    bool StorePinPosition(int index, int left, int top);

    // True only while StorePinPosition announces its change: the board then
    // does not build its notes again.
    bool FDragMode() const { return m_dragMode; }

    bool PinsModified() const { return m_modified; }

    // The notes file the list belongs to: set by ReadPinBoardFile, moved by
    // SetNotesPath when the invoice file is renamed.
    const QString &NotesPath() const { return m_notesPath; }
    void SetNotesPath(const QString &path) { m_notesPath = path; }

    // Makes the notes file at fileName current: reads it whole, then takes
    // its lines in one change (an empty list when there is no file) and
    // clears PinsModified. When it cannot be read the list is left empty,
    // nothing can be added or saved until a file is read, and the error is
    // passed on.
    void ReadPinBoardFile(const QString &fileName);

    // Writes every line to NotesPath() and clears PinsModified. Writes
    // nothing while there is no path or the file failed to read. When the
    // write fails, the file keeps its previous content, PinsModified is set
    // and the error is passed on.
    void SavePinBoardFile();

    // SavePinBoardFile when PinsModified is set; otherwise nothing is
    // written.
    void SavePinsIfModified();

signals:
    // After every change of the list, reading included.
    void Changed();

private:
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    void SetLines(QStringList lines);
    void RequireSavable(const QStringList &lines) const;
    void Modify();

    QStringList m_lines;
    QString m_notesPath;
    bool m_modified = false;
    bool m_dragMode = false;
    bool m_readFailed = false;
};
