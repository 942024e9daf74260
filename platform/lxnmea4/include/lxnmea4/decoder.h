#pragma once
// lxnmea::decoder_t: reads the fields of one VDM sentence into a vdm_t it
// keeps (reused between calls, so steady decoding does not allocate).
//
// Only a sentence whose every field is well formed decodes: talker and "VDM",
// a fragment count 1 to 9 and a number within it, an empty or one-digit
// sequential id, an empty or one-character channel, a payload of armouring
// characters only (at most one AIS message long) and a fill-bit count 0 to 5.
// The checksum is the validator's business. On failure the held sentence is
// unspecified and decode returns false. Not shared between threads.

#include <lxnmea4/vdm.h>

#include <string_view>

namespace lxnmea {

class decoder_t {
public:
    bool decode(std::string_view sentence);
    const vdm_t& sentence() const { return vdm_; }

private:
    vdm_t vdm_;
};

}
