/*
 * Joins VDM fragment payloads. Each call first drops expired pending messages. A single-fragment
 * sentence then finishes at once; any other sentence starts, extends or drops the pending entry
 * keyed by channel and sequential id.
 */
#include <lxnmea4/vdm_group.h>

#include <lxnmea4/encapsulated.h>

#include <algorithm>

namespace lxnmea {

void vdm_group_t::clear()
{
    pending_.clear();
    complete_ = false;
}

void vdm_group_t::dropExpired(double time)
{
    // A clock that went back also ends a message: its age is unknown.
    std::erase_if(pending_, [&](const pending_t& p) { return !(time - p.started <= maxAge && time >= p.started); });
}

void vdm_group_t::add_message(const vdm_t& s, double time)
{
    // complete_ speaks only for this call, while payload_ and fillBits_ keep the last finished
    // message until another one completes.
    complete_ = false;
    dropExpired(time);
    if (s.fragmentCount == 0 || s.fragmentNumber == 0 || s.fragmentNumber > s.fragmentCount)
        return;
    if (s.fragmentCount == 1) {
        payload_ = s.payload;
        fillBits_ = s.fillBits;
        complete_ = true;
        return;
    }
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const pending_t& p) {
        return p.channel == s.channel && p.sequentialId == s.sequentialId;
    });
    const bool last = s.fragmentNumber == s.fragmentCount;
    if (s.fragmentNumber == 1) {
        if (same != pending_.end())
            pending_.erase(same);
        // Fill bits belong at the end of the message only.
        if (s.fillBits != 0)
            return;
        if (pending_.size() >= maxPending)
            pending_.erase(std::min_element(pending_.begin(), pending_.end(),
                                            [](const pending_t& a, const pending_t& b) { return a.started < b.started; }));
        // nextFragment starts at 2. For a count of 3, fragment 2 appends its payload and moves it
        // to 3, and fragment 3 then finishes the message.
        pending_.push_back({s.channel, s.sequentialId, s.fragmentCount, 2, time, s.payload});
        return;
    }
    if (same == pending_.end())
        return;   // its first fragment never came
    // Any mismatch discards the whole pending message, including one whose joined payload would
    // exceed maxPayloadLength.
    if (same->fragmentCount != s.fragmentCount || same->nextFragment != s.fragmentNumber || (!last && s.fillBits != 0)
        || same->payload.size() + s.payload.size() > encapsulated_t::maxPayloadLength) {
        pending_.erase(same);
        return;
    }
    same->payload += s.payload;
    ++same->nextFragment;
    if (!last)
        return;
    // The payload is moved out before the entry is erased on the next line.
    payload_ = std::move(same->payload);
    fillBits_ = s.fillBits;
    pending_.erase(same);
    complete_ = true;
}

}
