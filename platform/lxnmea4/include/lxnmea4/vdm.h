#pragma once
// lxnmea::vdm_t: the fields of one AIS VDM sentence,
//   !ccVDM,<fragments>,<fragment number>,<sequential id>,<channel>,<payload>,<fill bits>*hh
// The payload is the six-bit armoured text of this fragment only.

#include <string>

namespace lxnmea {

struct vdm_t {
    unsigned fragmentCount = 0;    // 1 to 9
    unsigned fragmentNumber = 0;   // 1 to fragmentCount
    int sequentialId = -1;         // 0 to 9; -1 when the field is empty
    char channel = 0;              // radio channel letter or digit; 0 when empty
    std::string payload;
    unsigned fillBits = 0;         // 0 to 5
};

}
