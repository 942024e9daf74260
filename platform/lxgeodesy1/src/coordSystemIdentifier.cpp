/*
 * Builds an identifier from a datum id, a zone id and a number, moving both strings in.
 */
#include <lxgeodesy1/coordSystemIdentifier.h>

#include <utility>

namespace lxgeodesy {

coordSystemIdentifier_t::coordSystemIdentifier_t(std::string datumId, std::string zoneId, double number)
    : datum_(std::move(datumId)), zone_(std::move(zoneId)), number_(number) {}

}  // namespace lxgeodesy
