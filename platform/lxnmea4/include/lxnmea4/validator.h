#pragma once
// lxnmea::validator_t: whether bytes are one well-framed sentence ('$' or '!',
// printable body, '*' and the right XOR checksum, optional CR LF). Stateless;
// any thread. Never reads past the given bytes.

#include <string_view>

namespace lxnmea {

class validator_t {
public:
    bool validate(std::string_view sentence) const;
};

}
