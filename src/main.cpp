#include "AppViews.h"
#include "KRLaunch.h"
#include "KRSelfTest.h"
#include "KRSetup.h"
#include "KRSnapshot.h"
#include "KRDispatch.h"

#include <QString>
#include <QStringList>

int main(int argc, char **argv)
{
    // The command line is read here, before any Qt application object exists
    // and could take options out of it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    KRSetup::setIdentity();
    AppViews::install();

    KRDispatch::Modes modes;
    modes.child = KRSelfTest::handleChild;
    modes.snapshot = KRSnapshot::handle;
    modes.selfTest = KRSelfTest::run;
    modes.window = [&argc, argv] { return KRLaunch::run(argc, argv); };
    // The command-line modes print their lines on standard output and nothing
    // on standard error, Qt's own warnings included.
    modes.quietMessages = KRSelfTest::quietMessages;
    return KRDispatch::run(arguments, modes);
}
