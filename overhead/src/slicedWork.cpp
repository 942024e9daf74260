#include "slicedWork.h"

#include <QElapsedTimer>

#include <cstdlib>

#include <utility>

namespace hestrel::overhead {

void settleFreedMemory() {
    // A request above the allocator's small sizes (1 KB) merges the freed
    // small blocks first; the block itself goes straight back. Through a
    // volatile pointer, which the compiler cannot drop as unused.
    static constexpr size_t largeRequest = 4096;
    void* volatile block = std::malloc(largeRequest);
    std::free(block);
}

slicedWork_t::slicedWork_t() {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { slice(); });
}

slicedWork_t::~slicedWork_t() = default;

void slicedWork_t::start(step_t step, std::function<void()> done, std::function<void()> paused) {
    cancel();
    step_ = std::make_shared<step_t>(std::move(step));
    done_ = std::move(done);
    paused_ = std::move(paused);
    if (busy())
        runSteps(0);
}

void slicedWork_t::finish() {
    if (busy())
        runSteps(-1);
}

void slicedWork_t::cancel() {
    timer_.stop();
    step_.reset();
    done_ = nullptr;
    paused_ = nullptr;
}

bool slicedWork_t::busy() const { return step_ != nullptr; }

namespace {
// The GUI thread's clock, and when the last slice of any work ended on it.
QElapsedTimer& sliceClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}
qint64 lastSliceEndNs = -1;
// A slice due sooner than this after another work's slice ended came in the
// same turn of the event loop, whose timers all ran at once.
constexpr qint64 sameTurnNs = 1000000;
}

void slicedWork_t::slice() {
    if (!busy())
        return;
    const qint64 now = sliceClock().nsecsElapsed();
    if (lastSliceEndNs >= 0 && now - lastSliceEndNs < sameTurnNs) {
        timer_.start();   // the next turn, after what waits for the thread
        return;
    }
    runSteps(sliceMs);
    lastSliceEndNs = sliceClock().nsecsElapsed();
}

// Steps until the work is done, or (with a budget, not negative) until
// minimumSteps steps are taken and the budget is spent and the next slice is
// due; stops at once when a step replaced the work.
void slicedWork_t::runSteps(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<step_t> step = step_;
    for (int n = 1;; ++n) {
        const bool more = (*step)();
        if (step_ != step)
            return;
        if (!more) {
            const std::function<void()> done = std::move(done_);
            cancel();
            if (done)
                done();
            return;
        }
        if (budgetMs >= 0 && n >= minimumSteps && n % 64 == 0 && clock.elapsed() >= budgetMs) {
            if (paused_)
                paused_();
            if (step_ == step)
                timer_.start();
            return;
        }
    }
}

}
