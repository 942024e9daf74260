#pragma once
// Helpers of the survey data suite: a project directory of the test's own and
// waiting for a manager's worker thread without sleeping.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <vector>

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

// Runs events until the manager's load or import has been taken in and its
// last save written and reported.
template <typename manager_t> bool waitIdle(manager_t& m) {
    auto busy = [&] {
        if constexpr (requires { m.isWriting(); })
            return m.isThreadRunning() || m.isWriting();
        else
            return m.isThreadRunning();
    };
    QElapsedTimer t;
    t.start();
    while (busy() && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return !busy();
}

template <typename item_t> std::vector<std::string> namesOf(const std::vector<item_t*>& items) {
    std::vector<std::string> n;
    for (const item_t* i : items)
        n.push_back(i->name().toStdString());
    return n;
}

// Writes the CSV text into `file`, imports it through `start` and waits; the
// import must finish exactly once. Returns the import's messages.
template <typename manager_t, typename start_t, typename signal_t>
QStringList importCsv(manager_t& m, const QString& file, const QByteArray& csv, start_t start, signal_t finishedSignal) {
    writeFile(file, csv);
    QSignalSpy finished(&m, finishedSignal);
    start(file);
    EXPECT_TRUE(waitIdle(m));
    EXPECT_EQ(finished.count(), 1);
    return m.importErrors();
}

// One table row of a CSV import: the file, its messages and the names it adds.
struct csvImportCase {
    const char* label;
    const char* csv;
    std::vector<const char*> errors;
    std::vector<const char*> names;
};

}
