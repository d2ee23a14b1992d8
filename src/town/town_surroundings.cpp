/*
 * Loads the surroundings bitmap and copies its pixels into a platform record, with the town placed
 * inside it and the stretched size it is drawn at. The picture goes to the platform only if the
 * checks pass; otherwise a line goes to stderr. shared_picture is unloaded on both paths.
 * NoteTownDrawn then reports the town sprite's position for each frame.
 */
#include "town/town_surroundings.h"

#include <cstdio>
#include <utility>

#include "engine/bitmap_file.h"
#include "platform/platform.h"
#include "town/main_frame.h"
#include "town/town_sprites.h"

void LoadTownSurroundings() {
  // The town picture's own size, from its sprite.
  const int32_t town_width = town_sprite.width;
  const int32_t town_height = town_sprite.height;
  // A picture smaller than the town sprite could not hold the town inside it, so it is refused.
  if (!LoadBitmapFile(shared_picture, TOWN_SURROUNDINGS_FILE) || !shared_picture.pixels ||
      shared_picture.pixels_depth != 1 || town_width <= 0 || town_height <= 0 ||
      shared_picture.pixels_width < town_width || shared_picture.pixels_height < town_height) {
    std::fprintf(stderr,
                 "corvellan: %s is missing or unusable; the view shows black beyond the town\n",
                 TOWN_SURROUNDINGS_FILE);
    UnloadBitmapFile(shared_picture);
    return;
  }
  platform::TownSurroundings around;
  around.width = shared_picture.pixels_width;
  around.height = shared_picture.pixels_height;
  // Copies width times height bytes, one per pixel as the depth check requires, so the record
  // outlives shared_picture.
  around.pixels.assign(
      shared_picture.pixels.get(),
      shared_picture.pixels.get() + static_cast<size_t>(around.width) * around.height);
  // The town picture lies in the middle, as the generator draws them.
  around.town_left = (around.width - town_width) / 2;
  around.town_top = (around.height - town_height) / 2;
  around.town_width = town_width;
  around.town_height = town_height;
  around.drawn_width = TOWN_DRAWN_WIDTH;
  around.drawn_height = TOWN_DRAWN_HEIGHT;
  // The town shows above the panel and beside its status tab (DrawPanelFrame).
  around.play_area = {{0, 0, 0, 800, 465}, {0, 0, 465, 193, 19}, {0, 607, 465, 193, 19}};
  platform::SetTownSurroundings(std::move(around));
  UnloadBitmapFile(shared_picture);
}

void NoteTownDrawn() {
  platform::NoteTownDrawnAt(static_cast<int32_t>(town_sprite.x),
                            static_cast<int32_t>(town_sprite.y));
}
