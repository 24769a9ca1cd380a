#pragma once

// Topic numbers of the help file; each is an anchor "#<number>" in
// VekRech.html with a heading of its own.
namespace HelpTopic {
inline constexpr int Contents = 1000;
// The manager with no invoice file yet: the first steps of a new user.
inline constexpr int AccManagerEmpty = 1001;
inline constexpr int AccManager = 1002;
// The invoice dialog, and the takeover of bank or contact data.
inline constexpr int AccDialog = 1003;
inline constexpr int TermDialog = 1004;
inline constexpr int PrintWindow = 1005;
inline constexpr int PinNote = 1006;
// Documents: preview, viewer and scanning.
inline constexpr int Documents = 1007;
inline constexpr int PrintChoice = 1008;
inline constexpr int DiagramSettings = 1009;
inline constexpr int TransferSlip = 1010;
inline constexpr int OwnAccounts = 1011;
inline constexpr int Backup = 1012;
inline constexpr int Region = 1013;
inline constexpr int Printer = 1014;
inline constexpr int DataPath = 1016;
// Ticking off paid terms from a bank statement.
inline constexpr int Statement = 1017;
// The desktop reminder, and the calendar file of the open terms.
inline constexpr int Reminder = 1018;
inline constexpr int CalendarExport = 1019;
} // namespace HelpTopic
