#pragma once
// vorn::codec::fieldMessage_t: a device message whose body is a list of
// fields, for either face of the codec. The message class D lists its body
// fields once, in wire order:
//   template <class F> void fields(F&& f) { f(a); f(b); ... }
// and encoding and decoding both follow that list, so the two directions
// cannot drift apart. A body that does not decode whole leaves the message as
// it was. Base is the face's message class (built from category and id, third
// word 255); Enc and Dec its encoder and decoder.

#include <vorn-codec/messageHeader.h>

#include <cstdint>

namespace vorn::codec {

template <class Base, class Enc, class Dec, class D, uint32_t Id>
class fieldMessage_t : public Base {
public:
    static constexpr uint32_t msgId = Id;
    fieldMessage_t() : Base(deviceMessageCategory, Id) {}
    void encodeContents(Enc& enc) const override
    {
        const_cast<D&>(static_cast<const D&>(*this)).fields([&](auto& f) { enc << f; });
    }
    void decodeContents(Dec& dec) override
    {
        D tmp(static_cast<const D&>(*this));
        tmp.fields([&](auto& f) { dec >> f; });
        if (dec.ok())
            static_cast<D&>(*this) = tmp;
    }
};

}
