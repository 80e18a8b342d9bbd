#pragma once
// Reads back the PNGs our writer makes (8-bit RGBA, one fixed-Huffman or
// stored deflate stream), so tests can check what a screenshot holds.
#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
};

DecodedPng DecodePng(const std::string& bytes);

}  // namespace rendertest
