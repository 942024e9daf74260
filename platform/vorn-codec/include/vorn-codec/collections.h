#pragma once
// Collections and whole values on the wire, for both faces of the codec
// (any encoder or decoder with << / >> for the element types).
//
//   collection  count byte, then every element in the collection's order
//   map         count byte, then (key, value) per entry in key order
// A writer refuses more than 255 elements (the encoder fails, nothing is
// sent). A reader fills a fresh collection and hands it over only when every
// element decoded; a map entry read twice keeps the last value.

#include <cstddef>
#include <utility>

namespace vorn::codec {

template <class Enc, class C>
Enc& writeCollection(Enc& enc, const C& c)
{
    if (enc.putCount(c.size()))
        for (const auto& e : c)
            enc << e;
    return enc;
}

template <class Dec, class C>
Dec& readCollection(Dec& dec, C& c)
{
    C fresh;
    size_t n = 0;
    dec.getCount(n);
    for (size_t i = 0; i < n && dec.ok(); ++i) {
        typename C::value_type e{};
        dec >> e;
        fresh.insert(fresh.end(), std::move(e));
    }
    if (dec.ok())
        c = std::move(fresh);
    return dec;
}

template <class Enc, class M>
Enc& writeMap(Enc& enc, const M& m)
{
    if (enc.putCount(m.size()))
        for (const auto& [k, v] : m)
            enc << k << v;
    return enc;
}

template <class Dec, class M>
Dec& readMap(Dec& dec, M& m)
{
    M fresh;
    size_t n = 0;
    dec.getCount(n);
    for (size_t i = 0; i < n && dec.ok(); ++i) {
        typename M::key_type k{};
        typename M::mapped_type v{};
        dec >> k >> v;
        fresh[k] = std::move(v);
    }
    if (dec.ok())
        m = std::move(fresh);
    return dec;
}

// Reads a value with read(fresh) and hands it over only when it decoded whole.
template <class Dec, class T, class F>
Dec& readWhole(Dec& dec, T& v, F read)
{
    T fresh{};
    read(fresh);
    if (dec.ok())
        v = std::move(fresh);
    return dec;
}

}
