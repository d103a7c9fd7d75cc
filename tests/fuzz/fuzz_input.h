#pragma once
// Turns a fuzzer's bytes into typed values. Every read takes what is left and gives a
// defined value (zero, empty) once the bytes are used up, so every input decodes.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "host/types.h"

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    bool flag() { return byte() & 1; }

    // The next sizeof(T) bytes as T (missing bytes are zero).
    template <typename T>
    T raw()
    {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // A whole number in [low, high].
    int between(int low, int high)
    {
        auto span = static_cast<std::uint32_t>(high - low) + 1;
        std::uint32_t n = span <= 256 ? byte() : raw<std::uint16_t>();
        return low + static_cast<int>(n % span);
    }

    // Mostly the values code meets (small whole numbers, edges of the types), sometimes any
    // bit pattern at all: NaN, infinities, denormals, 3.4e38.
    float single() { return static_cast<float>(number(true)); }
    double real() { return number(false); }

    // Bytes, up to most of them, as a length then the bytes.
    std::string bytes(std::size_t most)
    {
        std::size_t length = std::min<std::size_t>(byte(), most);
        std::string out;
        while (out.size() < length && !empty()) out += static_cast<char>(byte());
        return out;
    }

    // A UTF-16 text: mostly printable ASCII, sometimes any code unit (lone surrogates,
    // U+FFFE, control characters).
    host::String text(std::size_t most)
    {
        std::size_t length = std::min<std::size_t>(byte(), most);
        host::String out;
        while (out.size() < length && !empty()) {
            std::uint8_t b = byte();
            if (b < 0xE0) out += static_cast<char16_t>(0x20 + b % 0x5F);
            else out += raw<char16_t>();
        }
        return out;
    }

private:
    double number(bool single)
    {
        switch (byte() % 8) {
        case 0: return static_cast<std::int8_t>(byte());
        case 1: return raw<std::int16_t>();
        case 2: return raw<std::int32_t>();
        case 3: return raw<std::int16_t>() / 16.0;
        case 4: {
            static constexpr double kEdges[] = {0.0, -0.0, 0.5, -0.5, 2.5, 3.4e38, -3.4e38, 1e39, 1e308,
                                                32767, 32768, -32768, -32769, 2147483647, 2147483648.0,
                                                std::numeric_limits<double>::infinity(),
                                                -std::numeric_limits<double>::infinity(),
                                                std::numeric_limits<double>::quiet_NaN(), 1e-45, 5e-324};
            return kEdges[byte() % std::size(kEdges)];
        }
        default: return single ? raw<float>() : raw<double>();
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
