// The console link's framing against hand-written frames, and the reader's
// refusal of frames a peer could use to make it buffer without bound.
#include "goldenFixture.h"

#include <vorn-codec/linkFrame.h>

#include <gtest/gtest.h>

using namespace vorn::link;

namespace {
// Wraps the payload into one frame in a fresh buffer; if appendFrame refuses it, the current test
// fails but still compares whatever bytes the buffer holds.
std::vector<uint8_t> frame(frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(appendFrame(out, kind, port, payload.data(), payload.size()));
    return out;
}

TEST(LinkFrames, MatchTheHandWrittenBytes)
{
    const auto golden = loadGoldenMessages("link/frames.hex");
    // The hello frame fed after the malformed cases, {2,0,0,0,1,255}, shows the layout: a
    // four-byte little-endian length counting kind, port and payload, then the kind and port
    // bytes.
    EXPECT_EQ(frame(frameHello, 255, {}), golden.at("hello"));

    deviceListEntry_t ais;
    ais.port = 1;
    ais.typeName = "ais";
    ais.displayName = "AIS";
    ais.portName = "P1";
    ais.capabilities = 0x6000;
    ais.connection = connectionReplay;
    EXPECT_EQ(frame(frameDeviceList, 255, encodeDeviceList({ais})), golden.at("deviceList"));

    // Goes through unchanged as the payload of a device message on port 3; the reader test expects
    // these 13 bytes back.
    const std::vector<uint8_t> query = {4, 0, 0, 0, 1, 0, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(frame(frameDeviceMessage, 3, query), golden.at("deviceMessage"));
}

TEST(LinkFrames, ReaderTakesFramesByteByByte)
{
    const auto golden = loadGoldenMessages("link/frames.hex");
    std::vector<uint8_t> stream;
    for (const char* name : {"hello", "deviceList", "deviceMessage"})
        stream.insert(stream.end(), golden.at(name).begin(), golden.at(name).end());
    frameReader_t reader;
    std::vector<frame_t> frames;
    frame_t f;
    // Feeding one byte at a time splits every frame across feeds, and draining next() after each
    // byte keeps a frame from being missed when that byte completes it.
    for (uint8_t b : stream) {
        reader.feed(&b, 1);
        while (reader.next(f) == frameReader_t::gotFrame)
            frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].kind, frameHello);
    EXPECT_TRUE(frames[0].payload.empty());
    std::vector<deviceListEntry_t> list;
    ASSERT_TRUE(decodeDeviceList(frames[1].payload, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].typeName, "ais");
    EXPECT_EQ(list[0].portName, "P1");
    EXPECT_EQ(list[0].connection, connectionReplay);
    EXPECT_EQ(frames[2].kind, frameDeviceMessage);
    EXPECT_EQ(frames[2].port, 3);
    EXPECT_EQ(frames[2].payload.size(), 13u);
    EXPECT_EQ(reader.buffered(), 0u);
}

struct malformedCase {
    const char* name;
    std::vector<uint8_t> bytes;
};
class MalformedFrame : public ::testing::TestWithParam<malformedCase> {};

// A malformed frame stops the reader for good: the well-formed hello fed after it, length 2, kind
// 1, port 255, still reports malformed.
TEST_P(MalformedFrame, StopsTheReaderForGood)
{
    frameReader_t reader;
    reader.feed(GetParam().bytes.data(), GetParam().bytes.size());
    frame_t f;
    EXPECT_EQ(reader.next(f), frameReader_t::malformed);
    const uint8_t hello[] = {2, 0, 0, 0, 1, 255};
    reader.feed(hello, sizeof hello);
    EXPECT_EQ(reader.next(f), frameReader_t::malformed);
}

// HugeLength and UnknownKindBeforeItsBody send a header without the body it announces, so the
// reader must refuse on length or kind alone rather than buffer while waiting; NoPort's length 1
// leaves room for the kind but not the port.
INSTANTIATE_TEST_SUITE_P(, MalformedFrame, ::testing::Values(
    malformedCase{"EmptyLength", {0, 0, 0, 0}},
    malformedCase{"NoPort", {1, 0, 0, 0, 1}},
    malformedCase{"HugeLength", {0xff, 0xff, 0xff, 0xff, 3, 1}},
    malformedCase{"JustOverTheBound", {3, 0, 0x10, 0, 3, 1}},
    malformedCase{"KindZero", {2, 0, 0, 0, 0, 1}},
    malformedCase{"UnknownKindBeforeItsBody", {9, 0, 0, 0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkFrames, DeviceListThatDoesNotDecodeWholeIsRefused)
{
    const auto golden = loadGoldenMessages("link/frames.hex");
    // Drops the six header bytes, four of length plus kind and port, to keep only the encoded
    // list.
    const std::vector<uint8_t> payload(golden.at("deviceList").begin() + 6, golden.at("deviceList").end());
    std::vector<deviceListEntry_t> list(1);
    list[0].typeName = "kept";
    auto shortPayload = payload;
    shortPayload.pop_back();
    auto longPayload = payload;
    longPayload.push_back(0);
    auto badConnection = payload;
    badConnection.back() = 5;   // one past the last connection
    // Each refused payload leaves the list as it was, so decodeDeviceList writes it only once the
    // whole payload decodes.
    for (const auto& bad : {shortPayload, longPayload, badConnection}) {
        EXPECT_FALSE(decodeDeviceList(bad, list));
        EXPECT_EQ(list[0].typeName, "kept");
    }
    EXPECT_TRUE(decodeDeviceList(payload, list));
}

TEST(LinkFrames, PayloadAboveTheBoundIsNotFramed)
{
    std::vector<uint8_t> out;
    // As the length field also counts kind and port, a payload of maxFrameLength - 1 bytes is over
    // the bound and maxFrameLength - 2 just fits.
    std::vector<uint8_t> big(maxFrameLength - 1);
    EXPECT_FALSE(appendFrame(out, frameDataItem, 1, big.data(), big.size()));
    EXPECT_TRUE(out.empty());
    big.pop_back();
    EXPECT_TRUE(appendFrame(out, frameDataItem, 1, big.data(), big.size()));
}
}
