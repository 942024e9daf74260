#pragma once
// LXConfig: the engine's settings store, the same key=value file as
// lxconfig::config_t with the engine's typed get / set.
//
//   get<T>(key, value): parses the key's text into value and returns true; a
//     missing key or a text that does not parse returns false and leaves value.
//   set<T>(key, value): replaces the key's text, or appends the key.
//
// Floating-point values are written with the shortest text that reads back
// exactly. Other types go through an lxConfigEncode / lxConfigDecode pair found
// by argument-dependent lookup, so a library adds its own enumeration by
// declaring, in the enumeration's namespace,
//   std::string lxConfigEncode(myEnum_t);
//   bool lxConfigDecode(const std::string&, myEnum_t&);

#include <lxconfig4/config.h>

#include <type_traits>

namespace lxconfig {

class LXConfig : public config_t {
public:
    using config_t::config_t;

    template <typename T>
    bool get(const std::string& key, T& value) const
    {
        std::string text;
        if (!getValue(key, text))
            return false;
        return lxConfigDecode(text, value);
    }

    template <typename T>
    void set(const std::string& key, const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
            setValue(key, lxConfigEncode(value, -1));
        else
            setValue(key, lxConfigEncode(value));
    }
};

}

using lxconfig::LXConfig;
