#include "commandLine.h"
#include "deviceModels.h"
#include "dravelMainWindow.h"

#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt-gui1/QtSingleApplication.h>

#include <QIcon>

int main(int argc, char** argv) {
    const bool clearConfig = dravel::clearConfigRequested(argc, argv);

    vorn_common_qt_gui::QtSingleApplication app(hestrel::context_t::defaultAppName, argc, argv,
                                                vorn_common_qt_gui::QtSingleApplication::GuiClient);
    if (app.sendMessage(QStringLiteral("Wake up!"), 5000)) {
        // Not qFatal: a second start is an operator's slip, not a crash to dump core for.
        qCritical("Another instance of the application is already running");
        return 1;
    }
    app.initialize(true);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Dravel.png")));
    // Before the window: its pages look the device kinds up.
    dravel::registerDeviceModels();

    auto* context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", clearConfig, "resource/LXgeodesy");
    auto* window = new dravelMainWindow_t(context);
    QObject::connect(&app, &vorn_common_qt_gui::QtSingleApplication::messageReceived, window,
                     [window](const QString& message) {
                         qInfo("Message from another start: %s", qPrintable(message));
                         window->showNormal();
                         window->raise();
                         window->activateWindow();
                     });
    window->initialize();
    window->createMmsSystemOnce();
    // The engine may start before or after the console: the controller keeps trying.
    context->controllerContext()->controller()->connectToEngine();

    const int result = app.exec();
    delete window;
    delete context;
    return result;
}
