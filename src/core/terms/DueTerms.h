#pragma once

#include "core/storage/AccFile.h"

#include <QDate>
#include <QString>

#include <vector>

// A term that is not done and has a date that reads as one.
struct TOpenTerm
{
    int Slot = 0;   // the invoice's slot in the table
    int Term = 0;   // 0 … 15
    QDate Payable;
};

// Every open term of the table, in table and term order.
std::vector<TOpenTerm> OpenTerms(const TAccTable &table);

// An open term that a reminder names: due within the days ahead, or overdue.
struct TDueTerm
{
    int Slot = 0;       // the invoice's slot in the table
    int Term = 0;       // 0 … 15
    QDate Payable;
    int DaysLeft = 0;   // 0 today, 1 tomorrow, negative when overdue
};

// The open terms of the table (not done, with a date that reads as one)
// due from today up to daysAhead days on, and every overdue one; the
// earliest date first, then in table and term order. A negative daysAhead
// counts as 0.
std::vector<TDueTerm> FindDueTerms(const TAccTable &table, QDate today, int daysAhead);

// When a term is due, as a reminder says it: "heute fällig",
// "morgen fällig", "in 3 Tagen fällig", "seit 1 Tag überfällig",
// "seit 5 Tagen überfällig".
QString DueWhenText(int daysLeft);
