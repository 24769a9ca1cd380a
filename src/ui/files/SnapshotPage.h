#pragma once

#include "core/storage/Snapshots.h"

#include <QWidget>

#include <optional>

class QLabel;
class TTesselListView;
class TVekDsgListBox;

// The backup dialog's page of automatic snapshots: the invoice files that
// have some at the left, the chosen file's snapshots (date, time, size,
// number of invoices), newest first, at the right.
class TSnapshotPage : public QWidget
{
    Q_OBJECT

public:
    TSnapshotPage(const QString &snapshotFolder, QWidget *parent = nullptr);

    // Reads the snapshot folder anew; the first file and its newest
    // snapshot are chosen.
    void Reload();

    // The invoice file's name and the snapshot chosen, if any.
    QString ChosenName() const;
    std::optional<TSnapshotInfo> ChosenSnapshot() const;

signals:
    void ChoiceChanged();

private:
    void ShowSnapshotsOfChosenName();

    QString m_folder;
    TVekDsgListBox *m_names;
    TTesselListView *m_snapshots;
    QLabel *m_empty;
    QList<TSnapshotInfo> m_shown;
};
