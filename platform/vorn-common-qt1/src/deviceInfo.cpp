#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

deviceInfo_t::deviceInfo_t() = default;
deviceInfo_t::~deviceInfo_t() = default;

void deviceInfo_t::addAlarm(bool flag, const QString& text) { alarms.push_back({flag, text}); }

}
