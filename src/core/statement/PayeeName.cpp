/*
 * Reduces payee names to a form in which spellings of the same party compare equal. Transliterated
 * folds German umlauts and ß into two letters, strips other accents, lowercases letters and
 * digits, and turns every other character into a blank. ComparableName splits the result into
 * words, drops legal-form words and the pairs "e v", "e g" and "e k", and joins the rest.
 * SamePayee compares two such forms.
 */
#include "core/statement/PayeeName.h"

#include <QStringList>

namespace {

// Legal forms as they stand once punctuation is a blank: "e.V." is "e v",
// "GmbH & Co. KG" is "gmbh co kg".
bool IsLegalFormWord(const QString &word)
{
    // Entries are lowercase and already transliterated, because they are compared with words that
    // have been through Transliterated.
    static const QStringList forms = {
        QStringLiteral("gmbh"), QStringLiteral("mbh"),  QStringLiteral("ag"),   QStringLiteral("eg"),
        QStringLiteral("kg"),   QStringLiteral("kgaa"), QStringLiteral("ohg"),  QStringLiteral("gbr"),
        QStringLiteral("ug"),   QStringLiteral("se"),   QStringLiteral("ev"),   QStringLiteral("co"),
        QStringLiteral("ltd"),  QStringLiteral("inc"),  QStringLiteral("haftungsbeschraenkt"),
        QStringLiteral("ggmbh"), QStringLiteral("kdoer"), QStringLiteral("aoer"),
    };
    return forms.contains(word);
}

QString Transliterated(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        // The switch tests the lowercase character, so "Ä" also becomes "ae".
        switch (ch.toLower().unicode()) {
        case u'ä': out += QLatin1String("ae"); continue;
        case u'ö': out += QLatin1String("oe"); continue;
        case u'ü': out += QLatin1String("ue"); continue;
        case u'ß': out += QLatin1String("ss"); continue;
        default: break;
        }
        // Other accents: the base letter of the decomposed form.
        const QString plain = QString(ch).normalized(QString::NormalizationForm_D);
        // Decomposition puts the base letter first, so "é" gives "e"; a character that is no
        // letter or digit, such as "&", becomes a blank.
        const QChar base = plain.isEmpty() ? ch : plain.front();
        out += base.isLetterOrNumber() ? base.toLower() : QLatin1Char(' ');
    }
    return out;
}

} // namespace

QString ComparableName(QStringView name)
{
    const QStringList words = Transliterated(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList kept;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // "e. V." and "e.V." both arrive as "e v".
        if (words[i] == QLatin1String("e") && i + 1 < words.size()
            && (words[i + 1] == QLatin1String("v") || words[i + 1] == QLatin1String("g") || words[i + 1] == QLatin1String("k"))) {
            ++i;
            continue;
        }
        // "Müller GmbH & Co. KG" arrives as "mueller gmbh co kg" and keeps only "mueller".
        if (!IsLegalFormWord(words[i]))
            kept += words[i];
    }
    return kept.join(QLatin1Char(' '));
}

bool SamePayee(QStringView a, QStringView b)
{
    const QString left = ComparableName(a);
    // An empty form never matches, even another empty one, so two names made only of legal forms
    // such as "GmbH" are not the same payee.
    return !left.isEmpty() && left == ComparableName(b);
}
