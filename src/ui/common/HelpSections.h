#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;

// One heading of the help file with the text up to the next heading.
struct THelpSection
{
    QString Anchor;   // the heading's anchor name, without '#'
    QString Title;
    int Level = 0;    // 1 for the title, 2 for a topic, 3 for a part of one
    QString Text;     // title and body as plain text
};

// The headings of levels 1 to 3 that carry an anchor, in the order of the
// document.
std::vector<THelpSection> HelpSections(const QTextDocument &document);

// The words of a search text, split at blanks.
QStringList SearchWords(const QString &text);

// True when the section's text holds every word, regardless of case.
// No words match every section.
bool SectionMatches(const THelpSection &section, const QStringList &words);
