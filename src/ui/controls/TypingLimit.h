#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Limits what the user can type or paste into a line edit to a number of
// characters without cutting a longer stored text: such a text is shown
// whole, may be shortened, but never grows. (QLineEdit::setMaxLength would
// cut the shown text, and with the next keystroke the stored one.) Set as
// the edit's validator; owned by the edit.
class TTypingLimit : public QValidator
{
    Q_OBJECT

public:
    TTypingLimit(QLineEdit *edit, int limit);

    int Limit() const { return m_limit; }

    // The text an edit from before to after leaves: the inserted part is cut
    // so that the text is no longer than the limit, or than before when
    // before was already longer. insertEnd receives the end of the kept
    // insertion.
    static QString Limited(const QString &before, const QString &after, int limit, int *insertEnd = nullptr);

    State validate(QString &input, int &pos) const override;

    // The text the next change starts from.
    void SetBase(const QString &text) { m_last = text; }

private:
    int m_limit;
    // The text the edit showed before the change being validated.
    QString m_last;
};

// Gives the edit a typing limit.
void LimitTyping(QLineEdit *edit, int limit);

// Shows a stored text whole in an edit with a typing limit.
void ShowStoredText(QLineEdit *edit, const QString &text);
