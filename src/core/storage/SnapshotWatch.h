#pragma once

#include "core/storage/AccFileStore.h"

#include <array>
#include <QtGlobal>

// Tells whether an invoice file, its notes or its documents were written
// since the watch started on them: each save replaces the file, so its
// identity, size or time differs afterwards (a rename changes none of them). Nothing is read but the files'
// status, so watching costs nothing however large the documents grow.
class TSnapshotWatch
{
public:
    // Notes the present state of the three files.
    void Start(const TAccFilePaths &files);
    // Forgets them: Changed() is false until the next Start().
    void Stop();
    bool Watching() const { return m_watching; }

    // Whether any of the files now at these paths differs from what Start()
    // saw; the paths may differ from those at the start when the invoice
    // file was renamed meanwhile.
    bool Changed(const TAccFilePaths &files) const;

    struct TFileState
    {
        bool Exists = false;
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 Size = 0;
        qint64 ModifiedNs = 0;
        bool operator==(const TFileState &) const = default;
    };

private:
    static std::array<TFileState, 3> StatesOf(const TAccFilePaths &files);

    bool m_watching = false;
    std::array<TFileState, 3> m_states;
};
