#pragma once
// The copy of a survey data manager's list that a save hands to its writer,
// taken a slice at a time on the GUI thread: copying every item of a large
// project at once (its records and strings all cold) stalls the window.
//
// What the writer gets is the list as it stands when the last slice is done:
// - a save asked meanwhile starts the copy afresh, so the latest change wins
//   and no save is lost;
// - items appended meanwhile are copied too (the walk follows the list);
// - a removal meanwhile starts the copy afresh, and no item passed before is
//   touched again, so a deleted item is never read;
// - before the whole list is emptied (a project change or reload, a close,
//   a "clear first" import) the copy is finished at once: what was asked for
//   is written to the file of the project it was asked in.
// Up to minimumSteps items are copied at once, as if it were not sliced.
// GUI thread only.

#include "slicedWork.h"

#include <hestrel-overhead1/surveyList.h>

#include <functional>
#include <utility>
#include <vector>

namespace hestrel::overhead {

template <typename item_t, typename record_t> class surveySnapshot_t {
public:
    // Appends what the file keeps of an item, if anything, to the records.
    using copy_t = std::function<void(const item_t&, std::vector<record_t>&)>;
    // Hears the finished copy.
    using done_t = std::function<void(std::vector<record_t>)>;

    explicit surveySnapshot_t(surveyList_t<item_t>& list) : list_(list) {
        list_.emptying = [this] { finish(); };
    }
    ~surveySnapshot_t() { list_.emptying = nullptr; }
    surveySnapshot_t(const surveySnapshot_t&) = delete;
    surveySnapshot_t& operator=(const surveySnapshot_t&) = delete;

    // Drops the copy in hand, if any, and starts one of the list as it is.
    void start(copy_t copy, done_t done) {
        copy_ = std::move(copy);
        done_ = std::move(done);
        restart();
        // The record vector's memory is only reserved here; its pages are
        // touched a slice at a time.
        records_.reserve(list_.items.size());
        work_.start([this] { return step(); },
                    [this] {
                        const done_t done = std::move(done_);
                        std::vector<record_t> records;
                        records.swap(records_);
                        copy_ = nullptr;
                        done(std::move(records));
                    });
    }
    // Copies what is left now and hands the copy over.
    void finish() { work_.finish(); }
    bool busy() const { return work_.busy(); }

private:
    void restart() {
        records_.clear();
        next_ = 0;
        removals_ = list_.removals;
    }
    bool step() {
        if (list_.removals != removals_)
            restart();
        if (next_ >= list_.items.size())
            return false;
        copy_(*list_.items[next_++], records_);
        return true;
    }

    surveyList_t<item_t>& list_;
    copy_t copy_;
    done_t done_;
    std::vector<record_t> records_;
    size_t next_ = 0;
    unsigned long removals_ = 0;
    slicedWork_t work_;
};

}
