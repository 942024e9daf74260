#pragma once
// Waiting in a GoogleTest body for something the event loop brings about.
// Qt's QTRY_* macros report through QTest and, under GoogleTest, only return
// from the body when they time out, so the test passes; these fail it.
// GUI thread only; timeouts in milliseconds, generous for a loaded machine.

#include <QElapsedTimer>
#include <QTest>

namespace dravelTest {

constexpr int waitTimeoutMs = 20000;

// Turns the event loop until condition() holds or timeoutMs has passed;
// returns condition() as it stands then.
template <class condition_t>
bool waitFor(condition_t&& condition, int timeoutMs = waitTimeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QTest::qWait(20);
    return condition();
}

}

// Fails the test, and leaves its body, when the condition is still false
// after the timeout.
#define ASSERT_EVENTUALLY_WITHIN(condition, timeoutMs)                                      \
    ASSERT_TRUE(::dravelTest::waitFor([&] { return bool(condition); }, (timeoutMs)))         \
        << "still false after " << (timeoutMs) << " ms: " #condition
#define ASSERT_EVENTUALLY(condition) ASSERT_EVENTUALLY_WITHIN(condition, ::dravelTest::waitTimeoutMs)
