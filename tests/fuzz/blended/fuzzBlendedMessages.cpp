// Feeds arbitrary bytes to the blended message decoders of both sides and to
// the engine's data-item decoder. Whatever decodes must encode again, and the
// two sides must agree on it byte for byte.
#include <blended_protocol/messages.h>
#include <vorn-message-blended1/blendedMessages.h>

#include <vorn/data_item.h>
#include <vorn/msg_decoder.h>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vorn::msg_decoder_t engineDec(data, size);
    std::unique_ptr<vorn::msg_t> engine(vorn::blended::decodeMessage(engineDec));
    std::unique_ptr<vorn::data_item_t> item(vorn::decodeDataItem(engineDec));

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vorn_common_qt::msgDecoder_t consoleDec(bytes);
    std::unique_ptr<vorn_common_qt::msg_t> console(vorn_common_qt::decodeBlendedMessage(consoleDec));

    if (bool(engine) != bool(console))
        std::abort();
    if (engine) {
        const std::vector<uint8_t> again = vorn::encodeMessage(*engine);
        const QByteArray consoleAgain = console->toBytes();
        if (again.empty() || again != std::vector<uint8_t>(consoleAgain.begin(), consoleAgain.end()))
            std::abort();
    }
    if (item && vorn::encodeMessage(*item).empty())
        std::abort();
    return 0;
}
