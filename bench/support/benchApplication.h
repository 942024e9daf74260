#pragma once
// One offscreen QApplication for a benchmark that builds widgets, made on first use and kept
// to the end of the process (benchmark bodies run many times).

#include <QApplication>
#include <QtGlobal>

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "dravelBench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* app = new QApplication(argc, argv);
    (void)app;
}
