#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// A dialog whose name box is answered from a script: each answer is taken
// in turn, and nothing (or a script run out) is the user cancelling. The
// box's titles and the names it proposed are kept for the test.
template <typename TDialog>
class TScriptedNames : public TDialog
{
public:
    using TDialog::TDialog;

    std::deque<std::optional<QString>> Answers;
    QStringList Titles;
    QStringList Proposals;

protected:
    bool AskName(const QString &title, QString &name) override
    {
        Titles << title;
        Proposals << name;
        if (Answers.empty())
            return false;
        const std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        if (!answer)
            return false;
        name = *answer;
        return true;
    }
};
