// Any bytes as a message, read by a sequence of reads that the first bytes
// choose: no read passes the end, a failed read changes nothing, and a failed
// decoder stays failed. Whatever decoded encodes back to the same bytes.
#include <vorn-codec/decoder.h>
#include <vorn-codec/encoder.h>

#include <cstdlib>
#include <cstring>

namespace {
enum class kind_t : uint8_t { a, b, c, d };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t ops = std::min<size_t>(data[0], size - 1);
    const uint8_t* program = data + 1;
    vorn::codec::decoder_t d(data + 1 + ops, size - 1 - ops);
    vorn::codec::encoder_t e;
    bool failed = false;
    for (size_t i = 0; i < ops; ++i) {
        const size_t before = d.position();
        bool ok = false;
        switch (program[i] % 9) {
        case 0: { uint8_t v = 0x5A; ok = d.getU8(v); if (ok) e.putU8(v); else if (v != 0x5A) std::abort(); break; }
        case 1: { bool v = true; ok = d.getBool(v); if (ok) e.putBool(v); else if (!v) std::abort(); break; }
        case 2: { uint32_t v = 7; ok = d.getU32(v); if (ok) e.putU32(v); else if (v != 7) std::abort(); break; }
        case 3: { int32_t v = -7; ok = d.getI32(v); if (ok) e.putI32(v); else if (v != -7) std::abort(); break; }
        case 4: { float v = 1.5f; ok = d.getF32(v); if (ok) e.putF32(v); else if (v != 1.5f) std::abort(); break; }
        case 5: { double v = 2.5; ok = d.getF64(v); if (ok) e.putF64(v); else if (v != 2.5) std::abort(); break; }
        case 6: { std::string v = "x"; ok = d.getString(v); if (ok) e.putString(v); else if (v != "x") std::abort(); break; }
        case 7: { size_t n = 300; ok = d.getCount(n); if (ok) e.putCount(n); else if (n != 300) std::abort(); break; }
        case 8: { kind_t k = kind_t::b; ok = d.getEnum(k, 3); if (ok) e.putEnum(k); else if (k != kind_t::b) std::abort(); break; }
        }
        if (d.position() > d.bytes().size() || (failed && ok) || (!ok && d.ok()))
            std::abort();
        if (!ok && d.position() < before)
            std::abort();
        failed = failed || !ok;
    }
    // What was read encodes to exactly the bytes it was read from.
    if (!e.ok() || e.size() > d.position()
        || (e.size() && std::memcmp(e.bytes().data(), d.bytes().data(), e.size()) != 0))
        std::abort();
    if (!failed && e.size() != d.position())
        std::abort();
    return 0;
}
