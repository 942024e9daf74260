#pragma once
// Moves an owner's watch from one followed object (the sensor offset, the
// current point) to another: the owner hears when the object's details
// change and forgets it when it goes. Main thread only.

#include <QObject>
#include <QPointer>

namespace hestrel::overhead {

// Points `followed` at `now`, moving the owner's connections; false (and
// nothing touched) when it already follows `now`.
template <typename object_t, typename owner_t>
bool followObject(QPointer<object_t>& followed, object_t* now, owner_t* owner, void (owner_t::*changed)(),
                  void (owner_t::*gone)()) {
    if (now == followed)
        return false;
    if (followed)
        QObject::disconnect(followed, nullptr, owner, nullptr);
    followed = now;
    if (now) {
        QObject::connect(now, &object_t::detailsChanged, owner, changed);
        QObject::connect(now, &QObject::destroyed, owner, gone);
    }
    return true;
}

}
