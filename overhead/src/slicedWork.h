#pragma once
// Long work on the GUI thread (making or deleting the map items or list rows
// of a large project) done in slices, with the event loop turning between
// them so that the window never stalls long. A slice takes steps until the
// work is done or, after the first `minimumSteps`, until its time is spent.
// The first slice runs at once and takes only about `minimumSteps` steps: work
// of up to that many is done when start() returns, as if it had not been
// sliced, and several long works started by one change do not add their
// slices up into one stall. GUI thread only.

#include <QTimer>

#include <functional>
#include <memory>

namespace hestrel::overhead {

class slicedWork_t {
public:
    // One step of the work; false when nothing was left to do.
    using step_t = std::function<bool()>;

    static constexpr int minimumSteps = 1000;
    static constexpr int sliceMs = 10;

    slicedWork_t();
    ~slicedWork_t();
    slicedWork_t(const slicedWork_t&) = delete;
    slicedWork_t& operator=(const slicedWork_t&) = delete;

    // Drops the work in hand unfinished, then starts `step`; `done` runs once
    // the last step has been taken (not when the work is dropped), `paused`
    // at the end of every slice that leaves steps for the next.
    void start(step_t step, std::function<void()> done = {}, std::function<void()> paused = {});
    // Takes every step left now.
    void finish();
    // Drops the work in hand.
    void cancel();
    bool busy() const;

private:
    void slice();
    void runSteps(int budgetMs);
    QTimer timer_;
    // Shared with a running slice, so that a step that starts other work
    // does not destroy itself.
    std::shared_ptr<step_t> step_;
    std::function<void()> done_;
    std::function<void()> paused_;
};

}
