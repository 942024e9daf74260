#pragma once
// Where a survey data manager's emptied list goes (a reload, a project
// change, a "clear first" import, "Delete All"). The items anything follows
// (the current point and its followers, a bearing line's point) are deleted
// at once, so that their followers hear it at once; the others a slice at a
// time, so that a large project leaves no stall. A list emptied that way is
// announced once the event loop turns, unless the manager announced its list
// meanwhile: no page or map keeps showing the former items while, say, the
// next project loads. GUI thread only.

#include "slicedWork.h"

#include <hestrel-overhead1/surveyList.h>

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace hestrel::overhead {

template <typename item_t> class surveyRetirement_t {
public:
    // Takes over what `list` empties; `announce` emits the owner's list change.
    // The owner calls announced() whenever it emits that change itself.
    void install(surveyList_t<item_t>& list, QObject* owner, std::function<void()> announce) {
        list.retire = [this, owner, announce = std::move(announce)](const std::vector<item_t*>& gone) {
            std::vector<item_t*> later;
            later.reserve(gone.size());
            for (item_t* i : gone) {
                if (i->isFollowed())
                    delete i;
                else
                    later.push_back(i);
            }
            const bool sliced = deleter_.busy() || later.size() > size_t(slicedWork_t::minimumSteps);
            deleter_.add(later);
            if (!sliced || unannounced_)
                return;
            unannounced_ = true;
            QTimer::singleShot(0, owner, [this, announce] {
                if (!unannounced_)
                    return;
                unannounced_ = false;
                announce();
            });
        };
    }
    void announced() { unannounced_ = false; }
    // Whether former items are still being deleted.
    bool busy() const { return deleter_.busy(); }

private:
    slicedDelete_t<item_t> deleter_;
    bool unannounced_ = false;
};

}
