#pragma once
// A fresh context and recording window per test, over an empty settings file.
#include "recordingWindow.h"

#include <gtest/gtest.h>

#include <hestrel1/context.h>
#include <hestrel1/deviceStore.h>

#include <QFile>

class windowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        QFile::remove(context->currentSettingsFile());
    }
    void TearDown() override {
        delete window;
        delete context;
        ASSERT_TRUE(hestrel::deviceStore_t::instance().devices().isEmpty());
    }
    // Puts a fixture in place as the settings file, then builds the window.
    void start(const char* settingsFixture = nullptr) {
        if (settingsFixture) {
            ASSERT_TRUE(QFile::copy(dataFile(settingsFixture), context->currentSettingsFile()));
        }
        window = new recordingWindow_t(context);
        window->initialize();
    }
    static QString dataFile(const char* name) {
        return QStringLiteral(DRAVEL_TEST_DATA "/app/") + QString::fromLatin1(name);
    }
    static QByteArray bytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    hestrel::context_t* context = nullptr;
    recordingWindow_t* window = nullptr;
};
