#pragma once

#include <QDialog>
#include <QStringList>

class QTimer;
class TTesselButton;
class TVekDsgListBox;

// Chooses the scanner the scan window works with, from the names of the
// devices found now. OK stays disabled until an entry is selected.
class TFormSelectSource : public QDialog
{
    Q_OBJECT

public:
    // selectIndex: the entry selected at first; -1 or an index past the
    // list selects none. Without devices, tells the user so on creation.
    TFormSelectSource(const QStringList &sourceNames, int selectIndex, QWidget *parent = nullptr);

    // The selected entry's index, -1 for none.
    int GetSelectIndex() const;

    TVekDsgListBox *List() const { return m_list; }

private:
    void UpdateButtons();

    TVekDsgListBox *m_list;
    TTesselButton *m_btnOK;
    QTimer *m_timer;
};

// Told when no scanner is found.
QString NoSourceText();
