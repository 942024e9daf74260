// Golden bytes are written by hand from the encodings: little-endian integers,
// IEEE-754 bit patterns (1.0f = 0x3F800000, -2.5f = 0xC0200000,
// 1.0 = 0x3FF0000000000000, 0.1 = 0x3FB999999999999A), strings as a u32 byte
// count and the bytes, counts and enumerations as one byte.
#include <vorn-codec/decoder.h>
#include <vorn-codec/encoder.h>

#include <gtest/gtest.h>

#include <functional>

using namespace vorn::codec;
using bytes_t = std::vector<uint8_t>;

namespace {
// The encoder passes itself as the template argument, so streamEncoder_t's operators work on enc_t
// directly.
struct enc_t : streamEncoder_t<enc_t> {};
struct dec_t : streamDecoder_t<dec_t> {
    using streamDecoder_t::streamDecoder_t;
};
// Blue has the value 2, the largest enumerator, which is the bound the tests pass to getEnum.
enum class colour_t : uint8_t { red, green, blue };

// One value written, its bytes, and a read that must give it back.
struct goldenCase {
    const char* name;
    std::function<void(enc_t&)> write;
    bytes_t bytes;
    std::function<bool(dec_t&)> readsBack;   // reads into a local and compares
};

// The reader decodes one T into a value-initialised local and passes only when the decoder stays
// ok and the value matches, so a truncated input fails on either test.
template <typename T>
std::function<bool(dec_t&)> readsAs(T expected)
{
    return [expected](dec_t& d) {
        T v{};
        d >> v;
        return d.ok() && v == expected;
    };
}

const std::vector<goldenCase>& goldenCases()
{
    // The table is built once and shared by the round-trip and truncation tests; the header case
    // writes three u32 words, giving 12 bytes.
    static const std::vector<goldenCase> cases = {
        {"u8", [](enc_t& e) { e << uint8_t(0xAB); }, {0xAB}, readsAs(uint8_t(0xAB))},
        {"bool", [](enc_t& e) { e << true << false; }, {0x01, 0x00},
         [](dec_t& d) { bool a = false, b = true; d >> a >> b; return d.ok() && a && !b; }},
        {"u32", [](enc_t& e) { e << uint32_t(0x12345678); }, {0x78, 0x56, 0x34, 0x12}, readsAs(uint32_t(0x12345678))},
        {"i32", [](enc_t& e) { e << int32_t(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}, readsAs(int32_t(-2))},
        {"f32", [](enc_t& e) { e << 1.0f << -2.5f; }, {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0},
         [](dec_t& d) { float a = 0, b = 0; d >> a >> b; return d.ok() && a == 1.0f && b == -2.5f; }},
        {"f64 1.0", [](enc_t& e) { e << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, readsAs(1.0)},
        {"f64 0.1", [](enc_t& e) { e << 0.1; }, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, readsAs(0.1)},
        {"string", [](enc_t& e) { e << "ab"; }, {0x02, 0, 0, 0, 'a', 'b'}, readsAs(std::string("ab"))},
        {"empty string", [](enc_t& e) { e << std::string(); }, {0, 0, 0, 0}, readsAs(std::string())},
        {"bytes with a zero", [](enc_t& e) { e << std::string("\0\xff", 2); }, {0x02, 0, 0, 0, 0x00, 0xFF},
         readsAs(std::string("\0\xff", 2))},
        {"count", [](enc_t& e) { e.putCount(255); }, {0xFF},
         [](dec_t& d) { size_t n = 0; return d.getCount(n) && n == 255; }},
        {"enumeration", [](enc_t& e) { e.putEnum(colour_t::blue); }, {0x02},
         [](dec_t& d) { colour_t c = colour_t::red; return d.getEnum(c, 2) && c == colour_t::blue; }},
        {"header", [](enc_t& e) { e.putHeader({4, 10, 255}); }, {4, 0, 0, 0, 10, 0, 0, 0, 0xFF, 0, 0, 0},
         [](dec_t& d) {
             messageHeader_t h;
             return d.getHeader(h) && h.category == 4 && h.id == 10 && h.thirdWord == 255;
         }},
    };
    return cases;
}
}

TEST(Codec, GoldenBytesAndRoundTrip)
{
    // Each case is encoded, its bytes compared, then decoded from those same bytes, and atEnd
    // requires that the read used every byte.
    for (const goldenCase& c : goldenCases()) {
        enc_t e;
        c.write(e);
        EXPECT_TRUE(e.ok()) << c.name;
        EXPECT_EQ(e.bytes(), c.bytes) << c.name;
        dec_t d(c.bytes);
        EXPECT_TRUE(c.readsBack(d)) << c.name;
        EXPECT_TRUE(d.atEnd()) << c.name;
    }
}

// Every proper prefix of every golden value fails to read, and the reader's
// values stay as they were.
TEST(Codec, TruncatedReadsFailWithoutEffect)
{
    for (const goldenCase& c : goldenCases()) {
        // The prefixes run from empty up to one byte short, so a u32 is tried at 0 to 3 bytes; for
        // "bool" the 1-byte prefix reads a but fails on b.
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            dec_t d(bytes_t(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_FALSE(c.readsBack(d)) << c.name << " cut to " << n;
            EXPECT_FALSE(d.ok()) << c.name << " cut to " << n;
        }
    }
    // Three bytes are too few for the u32, so the first read fails and the double and string reads
    // after it do nothing, leaving the seeded values.
    dec_t d(bytes_t{0x01, 0x02, 0x03});
    uint32_t u = 7;
    double f = 7;
    std::string s = "kept";
    d >> u >> f >> s;
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(f, 7.0);
    EXPECT_EQ(s, "kept");
    // A failed decoder stays failed even where bytes are left.
    uint8_t b = 9;
    // One byte would fit here, but the decoder's failed state blocks the read.
    d >> b;
    EXPECT_EQ(b, 9);
}

TEST(Codec, MalformedValuesFail)
{
    struct badCase { const char* name; bytes_t bytes; std::function<bool(dec_t&)> read; };
    // The cases are a string length of 5 with 2 bytes present, a length of 0xFFFFFFFF with one
    // byte present, a bool byte other than 0 or 1, and an enumerator of 3 against the bound 2.
    const badCase cases[] = {
        {"string longer than the message", {0x05, 0, 0, 0, 'a', 'b'},
         [](dec_t& d) { std::string s = "x"; d >> s; return s == "x"; }},
        {"string length near 2^32", {0xFF, 0xFF, 0xFF, 0xFF, 'a'},
         [](dec_t& d) { std::string s = "x"; d >> s; return s == "x"; }},
        {"bool byte 2", {0x02}, [](dec_t& d) { bool b = true; d >> b; return b; }},
        {"enumerator above the largest", {0x03},
         [](dec_t& d) { colour_t c = colour_t::green; d.getEnum(c, 2); return c == colour_t::green; }},
    };
    for (const badCase& c : cases) {
        dec_t d(c.bytes);
        // Each read returns true when the target kept its prior value.
        EXPECT_TRUE(c.read(d)) << c.name;
        EXPECT_FALSE(d.ok()) << c.name;
    }
}

TEST(Codec, EncoderRefusesWhatDoesNotFit)
{
    // Both enumerators lie outside one unsigned byte: 256 is too large and -1 is negative.
    enum class wide_t : int { low = -1, big = 256 };
    const std::function<bool(enc_t&)> refusals[] = {
        [](enc_t& e) { return e.putCount(256); },
        [](enc_t& e) { return e.putEnum(wide_t::big); },
        [](enc_t& e) { return e.putEnum(wide_t::low); },
    };
    for (const auto& refuse : refusals) {
        enc_t e;
        // One byte goes in before the refusal, and it is the only byte left in the output
        // afterwards.
        e << uint8_t(1);
        EXPECT_FALSE(refuse(e));
        EXPECT_FALSE(e.ok());
        // After a refusal the encoder stays failed, so later writes add nothing.
        e << uint32_t(5);   // ignored after the refusal
        EXPECT_EQ(e.bytes(), bytes_t{1});
        // clear brings the ok state back, so the next refusal starts from a working encoder.
        e.clear();
        EXPECT_TRUE(e.ok());
    }
}

TEST(Codec, PeekHeaderLeavesThePosition)
{
    // The three header words 4, 30 and 7 are followed by one more byte.
    dec_t d(bytes_t{4, 0, 0, 0, 30, 0, 0, 0, 7, 0, 0, 0, 0xAA});
    messageHeader_t h;
    EXPECT_TRUE(d.peekHeader(h));
    EXPECT_EQ(h.id, 30u);
    EXPECT_EQ(h.thirdWord, 7u);
    // Peeking decodes the header without moving the read position.
    EXPECT_EQ(d.position(), 0u);
    // The five bytes fall short of the 12 a header needs.
    dec_t shortOne(bytes_t{4, 0, 0, 0, 30});
    EXPECT_FALSE(shortOne.peekHeader(h));
    // The failed peek leaves h as the first peek set it.
    EXPECT_EQ(h.id, 30u);
}
