/*
 * Manages plain pixel blocks. CreateBitmapImage allocates a zeroed block and records where it
 * goes. LoadBitmapImage fills the block from a picture, and DrawBitmapImage copies it into a
 * locked pixel area, clipped to that area's size. Drawing is refused until a load has set
 * IMAGE_LOADED, so Create and then Load must come first. ShowPicture chains these steps to put
 * shared_picture on the visible surface and then releases the picture.
 */
#include "engine/bitmap_image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/block_copy.h"
#include "platform/platform.h"

int32_t CreateBitmapImage(BitmapImage* image, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t bits_per_pixel) {
  if (!image || width < 0 || height < 0 || bits_per_pixel < 0) return 0;
  // Bytes per pixel is bits_per_pixel >> 3, so 8 bits gives 1 byte and anything below 8 gives a
  // zero-byte block. For example, 800 x 600 at 8 bits is 480000 bytes.
  const int64_t size = static_cast<int64_t>(width) * height * (bits_per_pixel >> 3);
  if (size > INT32_MAX) return 0;
  // The trailing () zeroes the block, so any part a later load does not cover stays colour 0. A
  // size of zero still allocates, and the call succeeds.
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
  if (!pixels) return 0;
  image->pixels = std::move(pixels);
  image->status = 1;
  // Clearing flags drops IMAGE_LOADED, so a recreated image must be loaded again before it can be
  // drawn.
  image->flags = 0;
  image->x = x;
  image->y = y;
  image->width = width;
  image->height = height;
  image->bits_per_pixel = bits_per_pixel;
  image->size_bytes = static_cast<int32_t>(size);
  return 1;
}

int32_t LoadBitmapImage(BitmapImage* image, const BitmapFile& picture, int32_t column,
                        int32_t row) {
  if (!image || !image->pixels) return 0;
  const PictureView view = ViewPicture(picture);
  if (!view.pixels) return 0;
  // The image's rows are packed, so its row length serves as both pitch and row length.
  const int32_t row_bytes = image->width * (image->bits_per_pixel >> 3);
  CopyBlockFromPicture(view, column, row, image->pixels.get(), row_bytes, row_bytes, image->height);
  // The flag is set even when the block lies wholly outside the picture and nothing was copied.
  image->flags |= IMAGE_LOADED;
  return 1;
}

int32_t DrawBitmapImage(BitmapImage* image, uint8_t* destination, int32_t pitch,
                        int32_t destination_width, int32_t destination_height) {
  if (!image || !(image->flags & IMAGE_LOADED) || !image->pixels || !destination) return 0;
  const int64_t depth = image->bits_per_pixel >> 3;
  const int64_t row_bytes = image->width * depth;
  // Work in bytes so that deeper images clip at whole pixels too.
  const int64_t left = std::max<int64_t>(image->x, 0);
  // Clipping is done in pixels. Example: x = -10, width 100 and destination width 800 give left 0
  // and right 90, and each row is read starting 10 pixels into the image.
  const int64_t right =
      std::min<int64_t>(static_cast<int64_t>(image->x) + image->width, destination_width);
  const int64_t top = std::max<int64_t>(image->y, 0);
  const int64_t bottom =
      std::min<int64_t>(static_cast<int64_t>(image->y) + image->height, destination_height);
  // An image lying wholly outside the area still counts as drawn and returns 1.
  if (left >= right || top >= bottom) return 1;
  const size_t bytes = static_cast<size_t>((right - left) * depth);
  for (int64_t y = top; y < bottom; ++y) {
    const uint8_t* from =
        image->pixels.get() + (y - image->y) * row_bytes + (left - image->x) * depth;
    std::memcpy(destination + y * pitch + left * depth, from, bytes);
  }
  return 1;
}

int32_t DestroyBitmapImage(BitmapImage* image) {
  if (!image || !image->pixels) return 0;
  *image = BitmapImage();
  return 1;
}

void ShowPicture(BitmapImage* /*image: the caller's record is left as it is*/) {
  const PictureView view = ViewPicture(shared_picture);
  // A picture that failed to load leaves the screen and its colours as they were.
  if (!view.pixels) return;
  const std::string file_name = shared_picture.file_name;
  BitmapImage scratch;
  // A picture smaller than the screen covers only its own area.
  if (CreateBitmapImage(&scratch, 0, 0, std::min(view.width, 800), std::min(view.height, 600), 8)) {
    LoadBitmapImage(&scratch, shared_picture, 0, 0);
    SetDisplayPalette(shared_picture.palette);
    if (LockPrimarySurface()) {
      DrawBitmapImage(&scratch, primary_pixels, primary_pitch, primary_surface->width,
                      primary_surface->height);
      UnlockPrimarySurface();
      platform::NoteShownPicture(file_name);
    }
  }
  // The picture is unloaded whether or not it was drawn.
  UnloadBitmapFile(shared_picture);
  DestroyBitmapImage(&scratch);
}
