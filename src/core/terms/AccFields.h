#pragma once

#include "core/storage/AccRecord.h"

#include <QString>

// The texts of an invoice that the main window edits in place: the bank
// connection, the contact and the note.
enum class TAccField
{
    BankHolder,
    BankName,
    BankCode,
    BankNumber,
    BankIBAN,
    BankBIC,
    BankUse1,
    BankUse2,
    ContactName,
    ContactPerson,
    ContactStreet,
    ContactCity,
    ContactPhone,
    ContactFax,
    ContactEMail,
    ContactInternet,
    AccNote,
};

inline constexpr TAccField BankFields[] = {
    TAccField::BankHolder, TAccField::BankName, TAccField::BankCode, TAccField::BankNumber,
    TAccField::BankIBAN,   TAccField::BankBIC,  TAccField::BankUse1, TAccField::BankUse2,
};

inline constexpr TAccField ContactFields[] = {
    TAccField::ContactName,  TAccField::ContactPerson, TAccField::ContactStreet, TAccField::ContactCity,
    TAccField::ContactPhone, TAccField::ContactFax,    TAccField::ContactEMail,  TAccField::ContactInternet,
};

QString FieldText(const TAccRecord &record, TAccField field);

// Stores the text, cut to the field's width.
void SetFieldText(TAccRecord &record, TAccField field, const QString &text);
