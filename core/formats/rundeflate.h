#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

// A zlib stream made of one fixed-Huffman deflate block whose only matches are runs of one
// byte. PNG rows filtered with "Up" are long runs of zeros wherever the picture repeats the row
// above, so this costs a pass over the bytes yet packs about as well as general deflate.
class RunDeflater {
public:
    RunDeflater();
    void add(const std::uint8_t* data, std::size_t size);
    // The whole stream, with its header and Adler-32 checksum.
    std::string finish();

private:
    void bits(std::uint32_t value, int count); // least significant bit first
    void code(std::uint32_t code, int length); // a Huffman code, most significant bit first
    void literal(std::uint8_t byte);
    void run(std::size_t length); // repeats of the byte just written, at distance 1

    std::string out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
    std::uint32_t s1_ = 1, s2_ = 0; // Adler-32
};

} // namespace core
