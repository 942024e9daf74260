// Drives one blended device with arbitrary console messages and data items,
// then asks it for its whole state, its snapshot and a settings round trip.
// Input: records of a kind byte, a length byte and that many bytes; an even
// kind is a console message, an odd one a data item of another device (kind
// 3 that holds no item deletes the port its last byte names).
#include "blendedDevice.h"

#include <lxconfig4/LXConfig.h>

#include <vorn/data_item.h>
#include <vorn/dev_controller.h>
#include <vorn/deviceInfo.h>
#include <vorn/msg_decoder.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

namespace {
class kind_t : public vorn::deviceInfo_t {
public:
    kind_t(const char* type, uint32_t caps)
    {
        typeName = type;
        displayName = type;
        capabilities = caps;
    }
};

class other_t : public vorn::device_t {
public:
    other_t(vorn::dev_controller_t* c, const kind_t& k) : device_t(c), kind_(k) {}
    const vorn::deviceInfo_t& deviceInfo() const override { return kind_; }

private:
    const kind_t& kind_;
};

void run(vorn::blended::blended_device_t& device, const uint8_t* data, size_t size)
{
    vorn::msg_list_t out;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t kind = data[at];
        const size_t len = std::min<size_t>(data[at + 1], size - at - 2);
        vorn::msg_decoder_t dec(data + at + 2, len);
        at += 2 + len;
        if (kind % 2 == 0) {
            device.handle_ui_msg(dec, out);
        } else if (std::unique_ptr<vorn::data_item_t> item(vorn::decodeDataItem(dec)); item) {
            device.handle_data_msg(*item, out);
        } else if (kind == 3) {
            device.handle_port_delete(data[at - 1], out);
        }
        vorn::deleteMessages(out);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kind_t kinds[] = {{"gnss", 0x6006}, {"motion", 0x6100}, {"gyro", 0x6200},
                                   {"rb", 0x6800}, {"usbl", 0x6000}, {"lbl", 0x6000}};
    vorn::dev_controller_t controller;
    std::vector<std::unique_ptr<other_t>> others;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        others.push_back(std::make_unique<other_t>(&controller, kinds[i]));
        controller.attach(uint32_t(i + 1), others.back().get());
    }
    vorn::blended::blended_device_t device(&controller);
    controller.attach(9, &device);
    run(device, data, size);

    vorn::msg_list_t out;
    device.query(out);
    std::ostringstream html;
    device.save_snapshot("fuzz", "", html, false);
    LXConfig cfg;
    device.settings_save(cfg);
    vorn::blended::blended_device_t loaded(&controller);
    loaded.settings_load(cfg, out);
    vorn::deleteMessages(out);
    return 0;
}
