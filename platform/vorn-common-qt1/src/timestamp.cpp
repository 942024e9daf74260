/*
 * Supplies timestamps in seconds since the epoch. dataTimestamp uses a clock that setDataClock can
 * replace, guarded by a mutex, and falls back to system time when none is set. The remaining
 * helpers test how old data is and pump Qt events when an application object exists.
 */
#include <vorn-common-qt1/timestamp.h>

#include <QCoreApplication>
#include <QDateTime>
#include <mutex>

namespace vorn_common_qt {

namespace {
std::mutex clockMutex;
dataClock_t& clockOverride()
{
    static dataClock_t clock;
    return clock;
}
}

double systemTimestamp()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

double dataTimestamp()
{
    std::lock_guard<std::mutex> lock(clockMutex);
    const dataClock_t& clock = clockOverride();
    return clock ? clock() : systemTimestamp();
}

void setDataClock(dataClock_t clock)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    clockOverride() = std::move(clock);
}

bool isDataRecent(double time, double now, double window)
{
    return now - time <= window;   // false for NaN on either side
}

void processUi(int n)
{
    if (!QCoreApplication::instance())
        return;
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

}
