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

void slicedWork_t::slice() {
    if (busy())
        runSteps(sliceMs);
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
