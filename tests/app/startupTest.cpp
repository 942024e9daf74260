// Start-up: the "-clearConfig" flag and the single running instance.
#include "commandLine.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/QtSingleApplication.h>

#include <vector>

namespace {

// argv holds the arguments as main receives them, with the program path first; its size serves as
// argc.
struct clearConfigCase {
    const char* what;
    std::vector<const char*> argv;
    bool flag;
};

class ClearConfigFlag : public ::testing::TestWithParam<clearConfigCase> {};

// Only arguments after argv[0] count, and a match must be the exact word "-clearConfig": case,
// dashes and suffixes all matter.
TEST_P(ClearConfigFlag, MatchesWholeWordAfterProgramPath) {
    const auto& c = GetParam();
    EXPECT_EQ(dravel::clearConfigRequested(int(c.argv.size()), c.argv.data()), c.flag) << c.what;
}

// Repeating the flag still counts; the flag given only as the program path never does.
INSTANTIATE_TEST_SUITE_P(
    , ClearConfigFlag,
    ::testing::Values(clearConfigCase{"alone", {"dravel", "-clearConfig"}, true},
                      clearConfigCase{"among others", {"dravel", "-x", "-clearConfig", "file.ini"}, true},
                      clearConfigCase{"twice", {"dravel", "-clearConfig", "-clearConfig"}, true},
                      clearConfigCase{"no arguments", {"dravel"}, false},
                      clearConfigCase{"other case", {"dravel", "-ClearConfig"}, false},
                      clearConfigCase{"all capitals", {"dravel", "-CLEARCONFIG"}, false},
                      clearConfigCase{"double dash", {"dravel", "--clearConfig"}, false},
                      clearConfigCase{"text appended", {"dravel", "-clearConfigX"}, false},
                      clearConfigCase{"value appended", {"dravel", "-clearConfig=1"}, false},
                      clearConfigCase{"no dash", {"dravel", "clearConfig"}, false},
                      clearConfigCase{"program path", {"-clearConfig"}, false},
                      clearConfigCase{"program path and other", {"-clearConfig", "x"}, false}));

// Waits until the running console listens for later starts.
bool waitForListener(QProcess& first) {
    // The first instance is taken to be listening once the socket file named after the
    // application's server path exists.
    const QString sock = vorn_common_qt_gui::QtSingleApplication::serverPath(hestrel::context_t::defaultAppName) +
                         QStringLiteral(".sock");
    QDeadlineTimer deadline(60000);
    // Polls every 100 ms for up to 60 s and gives up early if the first process exits.
    while (!deadline.hasExpired() && first.state() == QProcess::Running) {
        if (QFileInfo::exists(sock))
            return true;
        first.waitForReadyRead(100);
    }
    return false;
}

// A second start, even with -clearConfig, must exit normally with code 1 and its message, while
// the first receives "Wake up!" on its error output and keeps running.
TEST(SingleInstance, SecondStartWakesFirstAndEndsWithCodeOne) {
    QProcess first;
    first.setProcessChannelMode(QProcess::SeparateChannels);
    first.start(QStringLiteral(DRAVEL_EXE), {});
    ASSERT_TRUE(first.waitForStarted(30000));
    ASSERT_TRUE(waitForListener(first)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.start(QStringLiteral(DRAVEL_EXE), {QStringLiteral("-clearConfig")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);   // no abort, no core
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("Another instance of the application is already running"));

    QByteArray firstErr;
    QDeadlineTimer deadline(30000);
    // The first process's error output is gathered in pieces until "Wake up!" appears or 30 s
    // pass.
    while (!firstErr.contains("Wake up!") && !deadline.hasExpired()) {
        first.waitForReadyRead(200);
        firstErr += first.readAllStandardError();
    }
    EXPECT_TRUE(firstErr.contains("Wake up!"));
    EXPECT_EQ(first.state(), QProcess::Running);

    // Asks the first process to end, and kills it if it has not finished within 30 s.
    first.terminate();
    if (!first.waitForFinished(30000)) {
        first.kill();
        first.waitForFinished(10000);
    }
}

}
