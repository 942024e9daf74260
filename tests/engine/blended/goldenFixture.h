/*
 * Parses a golden byte file into a map from message name to bytes, read line by line from the test
 * data directory. Blank lines, comment lines and lines without '=' are skipped. Only hex digits
 * after '=' are kept and paired into bytes.
 */
#pragma once
// Reads hand-written message bytes (tests/data/blended/messages.hex by default,
// or another file under tests/data): "name = hex ..." per line, '#' starts a
// comment, '|' and spaces separate fields.

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

inline std::map<std::string, std::vector<uint8_t>> loadGoldenMessages(const std::string& file = "blended/messages.hex")
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/" + file);
    // An unreadable file throws instead of returning an empty map.
    if (!in)
        throw std::runtime_error(file + " missing");
    std::map<std::string, std::vector<uint8_t>> out;
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        std::string name = line.substr(0, eq);
        // Only trailing whitespace is trimmed from the name; leading spaces stay part of the key.
        while (!name.empty() && std::isspace(uint8_t(name.back())))
            name.pop_back();
        std::string hex;
        // Every character that is not a hex digit, such as '|' or a space, is dropped.
        for (char c : line.substr(eq + 1))
            if (std::isxdigit(uint8_t(c)))
                hex += c;
        std::vector<uint8_t> bytes;
        // Digits are taken in pairs, so an odd trailing digit is ignored: "abc" gives the single
        // byte 0xab.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
        // A name repeated on a later line replaces the earlier bytes.
        out[name] = bytes;
    }
    return out;
}
