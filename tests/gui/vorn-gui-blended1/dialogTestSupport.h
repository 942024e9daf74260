#pragma once
// Shared pieces of the blended source dialog tests: engine devices on the
// fixture's controller, the warning box an action opens (read and closed),
// named children and offscreen screenshots.

#include "blendedFixture.h"

#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace blendedTest {

// An engine device of a kind with the capabilities and type name.
inline void addSensor(remoteController_t& controller, unsigned port, uint32_t capabilities, const char* type = "sensor")
{
    deviceInfo_t info;
    info.typeName = info.deviceName = QString::fromLatin1(type);
    info.displayName = QStringLiteral("Sensor %1").arg(port);
    info.capabilities = capabilities;
    controller.addDevice(port, QStringLiteral("COM%1").arg(port), info);
}

// The text of the warning box that the action opens ("" when none opens).
inline QString reported(const std::function<void()>& action)
{
    QString text;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->done(0);
        }
    });
    poll.start();
    action();
    poll.stop();
    return text;
}

template <class T>
T* child(const QObject& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Answers the confirmation with its Delete button.
inline void clickDelete(confirmDeleteDialog_t* confirm)
{
    for (QAbstractButton* b : confirm->buttons())
        if (b->text() == "Delete")
            b->click();
}

inline void screenshot(QWidget& w, const char* name)
{
    QDir().mkpath(SCREENSHOT_DIR);
    w.grab().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name)));
}

}
