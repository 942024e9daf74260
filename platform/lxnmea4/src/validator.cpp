/*
 * A sentence is accepted exactly when checkFrame reports frameOk, and the body it finds is
 * discarded.
 */
#include <lxnmea4/validator.h>

#include <vorn-decode/nmeaFrame.h>

namespace lxnmea {

bool validator_t::validate(std::string_view sentence) const
{
    std::string_view body;
    return vorn::nmea::checkFrame(sentence, body) == vorn::nmea::frameOk;
}

}
