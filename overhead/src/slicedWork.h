#pragma once
// Long work on the GUI thread (making or deleting the map items or list rows
// of a large project) done in slices, with the event loop turning between
// them so that the window never stalls long. A slice takes steps until the
// work is done or, after the first `minimumSteps`, until its time is spent.
// The first slice runs at once and takes only about `minimumSteps` steps: work
// of up to that many is done when start() returns, as if it had not been
// sliced, and several long works started by one change do not add their
// slices up into one stall. Nor do their later slices: the slices of all
// works take turns, one per turn of the event loop. GUI thread only.

#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace hestrel::overhead {

// Has the allocator merge the small blocks freed so far now. glibc defers
// that until a large block is asked for or freed, and then merges every block
// freed since in one go: a long deletion would pay for all its slices in one
// later step. Called after each slice of a deletion.
void settleFreedMemory();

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

// Deletes what it is handed a slice at a time, in the order handed over,
// whatever was handed over before first. Up to minimumSteps handed over while
// nothing waits are deleted at once, as if it were not sliced. Whatever is
// left when it is destroyed is deleted then. What it is handed is kept as it
// came, not copied: a large list copied on the GUI thread costs page faults.
template <typename item_t> class slicedDelete_t {
public:
    slicedDelete_t() = default;
    ~slicedDelete_t() { work_.finish(); }
    slicedDelete_t(const slicedDelete_t&) = delete;
    slicedDelete_t& operator=(const slicedDelete_t&) = delete;

    void add(std::vector<item_t*> items) {
        if (items.empty())
            return;
        if (!work_.busy() && items.size() <= size_t(slicedWork_t::minimumSteps)) {
            for (item_t* i : items)
                delete i;
            return;
        }
        waiting_.push_back(std::move(items));
        if (work_.busy())
            return;
        work_.start(
            [this] {
                if (waiting_.empty())
                    return false;
                std::vector<item_t*>& batch = waiting_.front();
                delete batch[next_++];
                if (next_ == batch.size()) {
                    waiting_.pop_front();
                    next_ = 0;
                }
                return true;
            },
            {}, settleFreedMemory);
    }
    bool busy() const { return work_.busy(); }
    void finish() { work_.finish(); }

private:
    std::deque<std::vector<item_t*>> waiting_;
    size_t next_ = 0;   // in the first batch
    slicedWork_t work_;
};

}
