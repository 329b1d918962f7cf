#pragma once

#include <QSet>
#include <QString>

// Faults the self-test plants on purpose, to prove that its checks can fail.
// The self-test fills the set from KR_SELFTEST_MUTATE; everywhere else it stays
// empty, so every switch answers no and nothing changes.
//
// Names asked today: "calendar" (the calendar builder leaves day 30 empty),
// "banned" (the wording checks search a text with a promise in it), "themes"
// (the look checks count a seventh theme) and "help-id" (the look checks read
// a misspelt help topic id for the Jobs & Clients screen).
namespace KRMutation {

// The names of a comma-separated list: each piece trimmed of spaces and tabs,
// pieces that are then empty dropped.
QSet<QString> parse(const QString &raw);

// The names in force for the rest of the process (main thread only).
const QSet<QString> &active();
void setActive(const QSet<QString> &names);

// Whether the fault `name` is planted.
bool on(const QString &name);

} // namespace KRMutation
