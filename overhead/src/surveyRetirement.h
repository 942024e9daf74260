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

#include <algorithm>
#include <functional>
#include <vector>

namespace hestrel::overhead {

template <typename item_t> class surveyRetirement_t {
public:
    // Takes over what `list` empties; `announce` emits the owner's list change.
    // The owner calls announced() whenever it emits that change itself.
    void install(surveyList_t<item_t>& list, QObject* owner, std::function<void()> announce) {
        list.retire = [this, owner, announce = std::move(announce)](std::vector<item_t*> gone) {
            gone.erase(std::remove_if(gone.begin(), gone.end(),
                                      [](item_t* i) {
                                          if (!i->isFollowed())
                                              return false;
                                          delete i;
                                          return true;
                                      }),
                       gone.end());
            const bool sliced = deleter_.busy() || gone.size() > size_t(slicedWork_t::minimumSteps);
            deleter_.add(std::move(gone));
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

private:
    slicedDelete_t<item_t> deleter_;
    bool unannounced_ = false;
};

}
