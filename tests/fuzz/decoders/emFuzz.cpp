// The EM attitude input driver fed as the engine feeds it. Random bytes almost
// never hold the sync byte at the right place, so most inputs are read as
// datagrams to frame: the first byte picks the chunk size and whether the
// rest is a raw stream (high bit set) or a run of 9-byte records (status byte
// and the 8 value bytes) that get the sync byte put between them. That keeps
// the fuzzer on the datagram decoding, the range checks and the items.
#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/deviceFactory.h>

#include <memory>
#include <sstream>
#include <vector>

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory();

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    if (size < 1)
        return 0;
    static std::unique_ptr<vorn::deviceFactory_t> factory(createDeviceFactory());
    vorn::dev_controller_t controller;
    std::unique_ptr<vorn::device_t> device(factory->createDevice(&controller));
    vorn::msg_list_t out;
    device->init(out);

    const size_t chunk = 1 + (data[0] & 0x0f);
    std::vector<uint8_t> stream;
    if (data[0] & 0x80) {
        stream.assign(data + 1, data + size);
    } else {
        for (size_t i = 1; i < size; i += 9) {
            stream.push_back(data[i]);
            stream.push_back(0x90);
            for (size_t j = i + 1; j < i + 9 && j < size; ++j)
                stream.push_back(data[j]);
        }
    }
    double time = 1000.0;
    for (size_t offset = 0; offset < stream.size(); offset += chunk) {
        const size_t n = std::min(chunk, stream.size() - offset);
        device->decode(time, uint32_t(n), stream.data() + offset, out);
        vorn::deleteMessages(out);
        time += 0.01;
    }
    std::ostringstream snapshot;
    device->save_snapshot("EM", "", snapshot, false);
    device->shutdown(out);
    vorn::deleteMessages(out);
    return 0;
}
