#pragma once

// A self-test run that collects its report lines instead of printing them, for
// the tests that run one section in the test program.

#include "KRTestRun.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Collected {
    QStringList lines;
    KRTestRun run{[this](const QString &line) { lines.append(line); }};

    // The check lines, without the section line.
    QStringList checks() const { return lines.mid(1); }
    // 1-based numbers of the failed checks.
    QList<int> failed() const
    {
        QList<int> numbers;
        const QStringList all = checks();
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).startsWith(QStringLiteral("FAIL  ")))
                numbers.append(i + 1);
        }
        return numbers;
    }
    // The text of check `number` (1-based), without its "PASS  " or "FAIL  ".
    QString text(int number) const { return checks().value(number - 1).mid(6); }
};
