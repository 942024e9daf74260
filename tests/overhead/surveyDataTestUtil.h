#pragma once
// Helpers of the survey data suite: a project directory of the test's own and
// waiting for a manager's worker thread without sleeping.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <string>

namespace surveyDataTest {

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray fixture(const char* name) {
    return readFile(QStringLiteral(DRAVEL_TEST_DATA "/overhead/") + QString::fromLatin1(name));
}

// Runs events until the manager's load or import has been taken in.
template <typename manager_t> bool waitIdle(manager_t& m) {
    QElapsedTimer t;
    t.start();
    while (m.isThreadRunning() && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return !m.isThreadRunning();
}

}
