/*
 * Keeps one process-wide registry of device descriptions, one per device name, each in its own
 * heap allocation so that references handed out stay valid while the list grows.
 */
#include <vorn-common-qt1/allDeviceInfo.h>

namespace vorn_common_qt {

allDeviceInfo_t& allDeviceInfo_t::instance()
{
    static allDeviceInfo_t* all = new allDeviceInfo_t;   // lives until the process ends
    return *all;
}

const deviceInfo_t& allDeviceInfo_t::add(const deviceInfo_t& info)
{
    for (auto& kept : infos_) {
        // A known name has its entry overwritten in place, so references returned earlier see the
        // new description.
        if (kept->deviceName == info.deviceName) {
            *kept = info;
            return *kept;
        }
    }
    infos_.push_back(std::make_unique<deviceInfo_t>(info));
    return *infos_.back();
}

const deviceInfo_t* allDeviceInfo_t::findByNewType(const QString& deviceName) const
{
    for (const auto& kept : infos_)
        if (kept->deviceName == deviceName)
            return kept.get();
    return nullptr;
}

std::vector<const deviceInfo_t*> allDeviceInfo_t::all() const
{
    std::vector<const deviceInfo_t*> out;
    for (const auto& kept : infos_)
        out.push_back(kept.get());
    return out;
}

}
