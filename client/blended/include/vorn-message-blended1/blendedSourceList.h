#pragma once
// blendedSourceList_t: a blender's ordered list of its mirror sources, in the
// order the engine created them, with the look-ups every blender offers and
// the changes the engine's reports make. Each source is a QObject child of
// its blender; a source the list removes is deleted. The blender B has the
// signals sourceAdded (S*), sourceRemoved (uint32_t) and messageGenerated,
// which carries the sources' own requests. GUI thread only.

#include <QObject>

#include <cstdint>
#include <vector>

namespace vorn_common_qt {

template <class S>
class blendedSourceList_t {
public:
    unsigned count() const { return unsigned(sources_.size()); }
    // Null beyond the end.
    S* at(unsigned index) const { return index < sources_.size() ? sources_[index] : nullptr; }
    // The first source in list order fed by the port, or null.
    S* forPort(uint8_t port) const
    {
        for (S* s : sources_)
            if (s->portId() == port)
                return s;
        return nullptr;
    }
    S* forId(uint32_t id) const
    {
        for (S* s : sources_)
            if (s->sourceId() == id)
                return s;
        return nullptr;
    }
    // -1 when the source is not in the list.
    int indexOf(const S* source) const
    {
        for (size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i] == source)
                return int(i);
        return -1;
    }
    const std::vector<S*>& all() const { return sources_; }

    // Appends a source the engine reported and announces it.
    template <class B>
    void add(B* blender, S* source)
    {
        QObject::connect(source, &S::messageGenerated, blender, &B::messageGenerated);
        sources_.push_back(source);
        emit blender->sourceAdded(source);
    }
    // Deletes the source with the id and announces it; false for an unknown id.
    template <class B>
    bool remove(B* blender, uint32_t id)
    {
        for (auto it = sources_.begin(); it != sources_.end(); ++it) {
            if ((*it)->sourceId() == id) {
                S* s = *it;
                sources_.erase(it);
                delete s;
                emit blender->sourceRemoved(id);
                return true;
            }
        }
        return false;
    }
    // Removes every source from the front, one announcement each.
    template <class B>
    void clear(B* blender)
    {
        while (!sources_.empty())
            remove(blender, uint32_t(sources_.front()->sourceId()));
    }

private:
    std::vector<S*> sources_;
};

}
