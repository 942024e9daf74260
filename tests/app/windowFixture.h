#pragma once
// A fresh context and recording window per test, over an empty settings file,
// with the console's device kinds registered as the console registers them.
#include "deviceModels.h"
#include "recordingWindow.h"

#include <gtest/gtest.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel1/context.h>
#include <hestrel1/deviceStore.h>

#include <QFile>
#include <QTemporaryDir>

// The overhead prompts of a window test: every directory question is answered
// with the test's projects folder, every warning is noted and passed over.
struct windowPrompts_t : hestrel::overhead::operatorPrompts_t {
    explicit windowPrompts_t(const QString& projectsDir) : projectsDir(projectsDir) { install(this); }
    ~windowPrompts_t() override { install(nullptr); }
    void warning(const QString& title, const QString&) override { warnings << title; }
    bool question(const QString&, const QString&) override { return true; }
    QString chooseDirectory(const QString&) override { return projectsDir; }
    QString projectsDir;
    QStringList warnings;
};

class windowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dravel::registerDeviceModels();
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

    QTemporaryDir projects;
    windowPrompts_t prompts{projects.path()};
    hestrel::context_t* context = nullptr;
    recordingWindow_t* window = nullptr;
};
