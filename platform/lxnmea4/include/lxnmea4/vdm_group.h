#pragma once
// lxnmea::vdm_group_t: joins the fragments of multi-sentence AIS messages.
//
// Fragments of one message share fragment count, sequential id and channel
// and must arrive in order 1, 2, ..., n. A fragment out of order, one that
// follows a gap, or a count that changes drops the message being built; a
// first fragment starts a new one in place of any unfinished message of the
// same id and channel. An unfinished message is dropped once it is older than
// maxAge seconds of the caller's clock, and at most maxPending are kept (the
// oldest goes first), so a stream of lone first fragments cannot grow memory.
// Not shared between threads.

#include <lxnmea4/vdm.h>

#include <cstddef>
#include <string>
#include <vector>

namespace lxnmea {

class vdm_group_t {
public:
    static constexpr double maxAge = 10.0;      // seconds
    static constexpr size_t maxPending = 8;

    // Adds one decoded sentence received at `time` (seconds). Afterwards
    // group_complete says whether it finished a message.
    void add_message(const vdm_t& sentence, double time);
    bool group_complete() const { return complete_; }
    // The finished message's whole payload and the fill bits of its last fragment.
    const std::string& encapsulated_ais() const { return payload_; }
    unsigned fill_bits() const { return fillBits_; }

    size_t pendingCount() const { return pending_.size(); }
    void clear();

private:
    struct pending_t {
        char channel;
        int sequentialId;
        unsigned fragmentCount;
        unsigned nextFragment;
        double started;
        std::string payload;
    };
    void dropExpired(double time);
    std::vector<pending_t> pending_;
    std::string payload_;
    unsigned fillBits_ = 0;
    bool complete_ = false;
};

}
