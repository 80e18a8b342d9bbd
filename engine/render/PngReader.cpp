/*
 * Decodes a PNG held in memory with libpng's simplified API: the header is read first, its size
 * checked, and only then are the pixels allocated and read.
 */
#include "engine/render/PngReader.h"

#include <png.h>

namespace engine {

std::optional<DecodedImage> PngReader::Decode(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<DecodedImage> {
    if (error) *error = why;
    return std::nullopt;
  };
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return fail(std::string("not a readable PNG: ") + image.message);
  }
  // Checked before the buffer is sized, so a tiny file that declares a huge picture cannot force a
  // huge allocation.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return fail("a PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels is refused (at most " + std::to_string(kMaxSide) + " a side)");
  }
  image.format = PNG_FORMAT_RGBA;
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    // The message lives inside image, so it is copied before image is freed.
    const std::string why = image.message;
    png_image_free(&image);
    return fail("a broken PNG: " + why);
  }
  return out;
}

}  // namespace engine
