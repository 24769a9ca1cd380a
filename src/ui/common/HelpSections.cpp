#include "ui/common/HelpSections.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The first anchor name inside a block: the heading's "<a name>".
QString FirstAnchor(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QStringList names = it.fragment().charFormat().anchorNames();
        if (!names.isEmpty())
            return names.first();
    }
    return QString();
}

} // namespace

std::vector<THelpSection> HelpSections(const QTextDocument &document)
{
    std::vector<THelpSection> sections;
    THelpSection *open = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level >= 1 && level <= 3) {
            const QString anchor = FirstAnchor(block);
            if (!anchor.isEmpty()) {
                const QString title = block.text().simplified();
                sections.push_back({anchor, title, level, title});
                open = &sections.back();
                continue;
            }
        }
        // A heading of another level, or one without an anchor, belongs
        // to the text of the section above it.
        if (open != nullptr)
            open->Text += u'\n' + block.text();
    }
    return sections;
}

QStringList SearchWords(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

bool SectionMatches(const THelpSection &section, const QStringList &words)
{
    for (const QString &word : words) {
        if (!section.Text.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}
