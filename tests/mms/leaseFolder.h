/*
 * Gives each test its own temporary lease-data folder: write creates the needed subfolders and
 * stores exact bytes, read returns a file's bytes or a marker, and copyFrom copies a fixture tree
 * one folder level deep, optionally turning LF into CR LF. The QTemporaryDir member deletes the
 * whole tree when the object goes. fixture and readFixture resolve paths under the test-data root,
 * and degrees turns degree pairs into radians for coordLL_t.
 */
#pragma once

// A throw-away lease-data folder for the reader tests.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lxgeodesy1/coordLL.h>

#include <cmath>
#include <string>

class leaseFolder_t {
public:
    // A failed temporary directory is reported, but the object is still built.
    leaseFolder_t() { EXPECT_TRUE(dir_.isValid()); }

    std::string path() const { return dir_.path().toStdString(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

    // Writes relative ("Blocks/blocks.data") with exactly these bytes.
    void write(const QString& relative, const std::string& bytes) const {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT here leaves only write, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), qint64(bytes.size()));
    }

    std::string read(const QString& relative) const {
        QFile f(dir_.filePath(relative));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }

    // Copies a fixture folder, with LF or CR LF line ends.
    void copyFrom(const QString& source, bool crlf = false) const {
        QDir from(source);
        // Only files one folder down are copied; top-level files and deeper folders are ignored.
        for (const QString& sub : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& name : QDir(from.filePath(sub)).entryList(QDir::Files)) {
                QFile f(from.filePath(sub + "/" + name));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                QByteArray bytes = f.readAll();
                if (crlf)
                    bytes.replace("\n", "\r\n");
                write(sub + "/" + name, bytes.toStdString());
            }
        }
    }

private:
    QTemporaryDir dir_;
};

inline QString fixture(const char* relative) { return QStringLiteral(DRAVEL_TEST_DATA "/mms/") + relative; }

inline std::string readFixture(const char* relative) {
    QFile f(fixture(relative));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing fixture>";
    return f.readAll().toStdString();
}

constexpr double degree = 3.141592653589793 / 180;

inline lxgeodesy::coordLL_t degrees(double lon, double lat) { return {lon * degree, lat * degree}; }
