#include "ui/controls/TypingLimit.h"

#include <QLineEdit>

#include <algorithm>

TTypingLimit::TTypingLimit(QLineEdit *edit, int limit)
    : QValidator(edit), m_limit(limit), m_last(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
}

QString TTypingLimit::Limited(const QString &before, const QString &after, int limit, int *insertEnd)
{
    const qsizetype allowed = std::max<qsizetype>(limit, before.size());
    if (after.size() <= allowed) {
        if (insertEnd != nullptr)
            *insertEnd = -1;
        return after;
    }
    // The edit replaced a middle part of before by a longer one: keep the
    // common start and end, cut the inserted part.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype room = std::max<qsizetype>(0, allowed - prefix - suffix);
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix).left(room);
    if (insertEnd != nullptr)
        *insertEnd = static_cast<int>(prefix + inserted.size());
    return after.left(prefix) + inserted + after.right(suffix);
}

QValidator::State TTypingLimit::validate(QString &input, int &pos) const
{
    int end = -1;
    const QString limited = Limited(m_last, input, m_limit, &end);
    if (limited != input) {
        input = limited;
        pos = end;
    }
    return Acceptable;
}

void LimitTyping(QLineEdit *edit, int limit)
{
    edit->setValidator(new TTypingLimit(edit, limit));
}

void ShowStoredText(QLineEdit *edit, const QString &text)
{
    // setText is validated too: the stored text must be the base the limit
    // compares with, or a long text would be cut on showing.
    if (auto *limit = edit->findChild<TTypingLimit *>(QString(), Qt::FindDirectChildrenOnly))
        limit->SetBase(text);
    edit->setText(text);
}
