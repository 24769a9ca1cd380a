/*
 * Reads and writes a SANE device's options by name. Each access first looks the name up among the
 * active options with Find, then fetches the descriptor, checks type and size, and only then calls
 * the backend. Getters answer with nothing (nullopt, an empty list, false) when the option is
 * missing, inactive or of another type. Setters throw ESaneError instead, and they also require
 * the option to be settable.
 */
#include "core/documents/SaneOptions.h"

#include "core/documents/SaneError.h"
#include "core/documents/SaneLibrary.h"

#include <cmath>

namespace {

// Index 0 is SANE's option count and -1 is Find's miss, so both give no descriptor.
const SANE_Option_Descriptor *Descriptor(void *handle, int index)
{
    return index > 0 ? TSaneLibrary::Get().GetOptionDescriptor(handle, index) : nullptr;
}

bool IsNumber(const SANE_Option_Descriptor &d)
{
    // Only single-word options count as numbers; an option larger than one word holds an array and
    // is left out.
    return (d.type == SANE_TYPE_INT || d.type == SANE_TYPE_FIXED) && d.size == sizeof(SANE_Word);
}

double FromWord(const SANE_Option_Descriptor &d, SANE_Word word)
{
    // Fixed values are 16.16 fixed point: the word 65536 reads as 1.0.
    return d.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

SANE_Word ToWord(const SANE_Option_Descriptor &d, double value)
{
    // Integer options round to the nearest value: 299.6 becomes 300.
    return d.type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
}

ESaneError NoSuchOption(const QByteArray &name)
{
    return ESaneError(QStringLiteral("Der Scanner kennt die Einstellung \"%1\" nicht")
                          .arg(QString::fromLatin1(name)));
}

} // namespace

int TSaneOptions::Find(const QByteArray &name) const
{
    SANE_Int count = 0;
    // Option 0 holds how many options there are, itself included; if it cannot be read, every
    // lookup misses.
    if (TSaneLibrary::Get().ControlOption(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    // Returns the first active option with this name; inactive options are treated as missing.
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = TSaneLibrary::Get().GetOptionDescriptor(m_handle, i);
        if (d != nullptr && d->name != nullptr && name == d->name && SANE_OPTION_IS_ACTIVE(d->cap))
            return i;
    }
    return -1;
}

int TSaneOptions::FindSettable(const QByteArray &name) const
{
    const int index = Find(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    // Options without SANE's soft-select capability, which the frontend may not set, count as
    // missing for the setters.
    return d != nullptr && SANE_OPTION_IS_SETTABLE(d->cap) ? index : -1;
}

bool TSaneOptions::Has(const QByteArray &name) const
{
    // Find returns an index of 1 or more, or -1, so > 0 means the option was found and is
    // settable.
    return FindSettable(name) > 0;
}

std::optional<double> TSaneOptions::Number(const QByteArray &name) const
{
    const int index = Find(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    if (d == nullptr || !IsNumber(*d))
        return std::nullopt;
    SANE_Word word = 0;
    if (TSaneLibrary::Get().ControlOption(m_handle, index, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return FromWord(*d, word);
}

std::optional<TSaneOptions::TRange> TSaneOptions::Range(const QByteArray &name) const
{
    const SANE_Option_Descriptor *d = Descriptor(m_handle, Find(name));
    // Only a range constraint gives an answer; a word list or no constraint yields nullopt.
    if (d == nullptr || !IsNumber(*d) || d->constraint_type != SANE_CONSTRAINT_RANGE || d->constraint.range == nullptr)
        return std::nullopt;
    const SANE_Range &r = *d->constraint.range;
    // quant is the step between allowed values; SANE uses 0 for no step.
    return TRange{FromWord(*d, r.min), FromWord(*d, r.max), FromWord(*d, r.quant)};
}

std::vector<double> TSaneOptions::NumberList(const QByteArray &name) const
{
    std::vector<double> values;
    const SANE_Option_Descriptor *d = Descriptor(m_handle, Find(name));
    if (d == nullptr || !IsNumber(*d) || d->constraint_type != SANE_CONSTRAINT_WORD_LIST
        || d->constraint.word_list == nullptr)
        return values;
    // The first word is the number of values that follow.
    const SANE_Word *list = d->constraint.word_list;
    // A list {3, 75, 150, 300} gives 75, 150 and 300.
    for (SANE_Word i = 1; i <= list[0]; ++i)
        values.push_back(FromWord(*d, list[i]));
    return values;
}

bool TSaneOptions::InMillimetres(const QByteArray &name) const
{
    const SANE_Option_Descriptor *d = Descriptor(m_handle, Find(name));
    // A missing option is reported as not in millimetres.
    return d != nullptr && d->unit == SANE_UNIT_MM;
}

std::optional<QString> TSaneOptions::Text(const QByteArray &name) const
{
    const int index = Find(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    if (d == nullptr || d->type != SANE_TYPE_STRING || d->size <= 0)
        return std::nullopt;
    // One byte beyond the option's size keeps the text zero-terminated even if the backend fills
    // the whole size.
    QByteArray value(d->size + 1, '\0');
    if (TSaneLibrary::Get().ControlOption(m_handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return QString::fromUtf8(value.constData());
}

QStringList TSaneOptions::TextList(const QByteArray &name) const
{
    QStringList values;
    const SANE_Option_Descriptor *d = Descriptor(m_handle, Find(name));
    if (d == nullptr || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST
        || d->constraint.string_list == nullptr)
        return values;
    // SANE ends the list with a null pointer.
    for (const SANE_String_Const *s = d->constraint.string_list; *s != nullptr; ++s)
        values << QString::fromUtf8(*s);
    return values;
}

void TSaneOptions::Set(int index, void *value)
{
    SANE_Int info = 0;
    // The info flags the backend reports are not examined here.
    const SANE_Status status = TSaneLibrary::Get().ControlOption(m_handle, index, SANE_ACTION_SET_VALUE, value, &info);
    if (status != SANE_STATUS_GOOD)
        throw ESaneError::FromStatus(status);
}

void TSaneOptions::SetNumber(const QByteArray &name, double value)
{
    const int index = FindSettable(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    // Missing, inactive, unsettable and non-number options all end here as an unknown setting.
    if (d == nullptr || !IsNumber(*d))
        throw NoSuchOption(name);
    SANE_Word word = ToWord(*d, value);
    Set(index, &word);
}

void TSaneOptions::SetText(const QByteArray &name, const QString &value)
{
    const int index = FindSettable(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    if (d == nullptr || d->type != SANE_TYPE_STRING || d->size <= 0)
        throw NoSuchOption(name);
    const QByteArray utf8 = value.toUtf8();
    // The value plus its terminating zero must fit the option's size: with a size of 16, at most
    // 15 bytes of UTF-8 fit.
    if (utf8.size() >= d->size)
        throw ESaneError::FromStatus(SANE_STATUS_INVAL);
    // The backend may read the option's whole size.
    QByteArray buffer(d->size, '\0');
    // The text goes into a zero-filled buffer of the full size, so everything past the text is
    // zeros.
    std::copy(utf8.begin(), utf8.end(), buffer.begin());
    Set(index, buffer.data());
}

void TSaneOptions::SetBool(const QByteArray &name, bool value)
{
    const int index = FindSettable(name);
    const SANE_Option_Descriptor *d = Descriptor(m_handle, index);
    if (d == nullptr || d->type != SANE_TYPE_BOOL)
        throw NoSuchOption(name);
    // SANE booleans are words holding SANE_TRUE or SANE_FALSE.
    SANE_Bool word = value ? SANE_TRUE : SANE_FALSE;
    Set(index, &word);
}
