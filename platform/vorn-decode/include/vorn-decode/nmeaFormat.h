#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The recogniser's numbers for the sentences the engine knows; any other
// well-formed sentence is nmeaOther.
enum nmeaType_t : int {
    nmeaOther = 0,
    nmeaGga = 1,
    nmeaGst = 5,
    nmeaDbt = 2,
    nmeaDpt = 3,
    nmeaHdt = 7,
    nmeaRmc = 8,
    nmeaVtg = 9,
    nmeaZda = 10,
    nmeaMwv = 12,
    nmeaMwd = 13,
    nmeaVdm = 17,
    nmeaVdo = 18,
    nmeaLblPosition = 23,    // $PSIMLBP
    nmeaUsblPosition = 24,   // $PSIMSSB
};

// Classifies one line as an NMEA 0183 sentence: '$' or '!', an address, comma
// separated fields, '*' and two hexadecimal digits of the XOR checksum, an
// optional CR LF. A line without checksum, with a wrong one or with a
// character outside printable ASCII is not valid.
class nmeaFormat_t {
public:
    nmeaFormat_t(const char* line, size_t length);
    nmeaFormat_t(const nmeaFormat_t&) = delete;   // fields point into the text
    nmeaFormat_t& operator=(const nmeaFormat_t&) = delete;

    bool isValid() const { return valid_; }
    int type() const { return type_; }
    std::string_view sentenceId() const { return id_; }       // "DBT", "PSIMSSB", ...
    const std::vector<std::string_view>& fields() const { return fields_; }   // after the address

private:
    std::string text_;
    std::string_view id_;
    std::vector<std::string_view> fields_;
    int type_ = nmeaOther;
    bool valid_ = false;
};
}
