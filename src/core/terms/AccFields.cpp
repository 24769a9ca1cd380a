/*
 * Maps each TAccField to its stored text in a TAccRecord, so reading and writing a field share a
 * single switch. FieldText reads the field's Text through it, and SetFieldText writes through the
 * field's SetText.
 */
#include "core/terms/AccFields.h"

namespace {

// Calls f with the stored text the field stands for.
template <typename Record, typename F>
decltype(auto) WithField(Record &record, TAccField field, F &&f)
{
    // Record may be const or not, and f gets the field by reference, so the same switch serves
    // reading and writing.
    switch (field) {
    case TAccField::BankHolder: return f(record.BankHolder);
    case TAccField::BankName: return f(record.BankName);
    case TAccField::BankCode: return f(record.BankCode);
    case TAccField::BankNumber: return f(record.BankNumber);
    case TAccField::BankIBAN: return f(record.BankIBAN);
    case TAccField::BankBIC: return f(record.BankBIC);
    case TAccField::BankUse1: return f(record.BankUse1);
    case TAccField::BankUse2: return f(record.BankUse2);
    case TAccField::ContactName: return f(record.ContactName);
    case TAccField::ContactPerson: return f(record.ContactPerson);
    case TAccField::ContactStreet: return f(record.ContactStreet);
    case TAccField::ContactCity: return f(record.ContactCity);
    case TAccField::ContactPhone: return f(record.ContactPhone);
    case TAccField::ContactFax: return f(record.ContactFax);
    case TAccField::ContactEMail: return f(record.ContactEMail);
    case TAccField::ContactInternet: return f(record.ContactInternet);
    case TAccField::AccNote: return f(record.AccNote);
    }
    // This is reached only for a value outside the enumerators, which then falls back to the note
    // field.
    return f(record.AccNote);
}

} // namespace

QString FieldText(const TAccRecord &record, TAccField field)
{
    return WithField(record, field, [](const auto &text) { return text.Text(); });
}

void SetFieldText(TAccRecord &record, TAccField field, const QString &text)
{
    // The lambda returns nothing, so WithField returns void here.
    WithField(record, field, [&](auto &stored) { stored.SetText(text); });
}
