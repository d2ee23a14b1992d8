// PNG output used by captures, tools and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint32_t>& rgba);  // 0xAARRGGBB per pixel, row-major
// The bytes WritePng writes, in memory.
std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& rgba);
// The same with the alpha byte kept (icons).
bool WritePngWithAlpha(const std::string& path, int32_t width, int32_t height,
                       const std::vector<uint32_t>& argb);
std::vector<uint8_t> EncodePngWithAlpha(int32_t width, int32_t height,
                                        const std::vector<uint32_t>& argb);

}  // namespace platform
