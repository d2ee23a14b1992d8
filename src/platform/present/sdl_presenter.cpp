#include "platform/present/sdl_presenter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/files/pictures_folder.h"
#include "platform/files/png_writer.h"
#include "platform/input/input_map.h"
#include "platform/present/present_trace.h"
#include "platform/present/sdl_window_plan.h"
#include "platform/present/town_surroundings.h"
#include "platform/present/view_overlay.h"
#include "platform/present/window_surface.h"

namespace platform {
namespace {

void DestroyTexture(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

void SwapRedAndBlue(ColourTable& table) {
  for (uint32_t& colour : table.argb) {
    colour = (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
  }
}

void DesktopSize(int& width, int& height) {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    width = desktop.w;
    height = desktop.h;
  }
}

// The size a window opens at: the one asked for where it fits the desktop's usable area with
// room for a title bar, else the largest 4:3 size that does.
void FitWindowSize(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  constexpr int kFrameRoom = 64;  // title bar and borders, as window managers draw them
  const int room_w = usable.w - kFrameRoom / 2;
  const int room_h = usable.h - kFrameRoom;
  if (width <= room_w && height <= room_h) return;
  height = std::max(room_h, 150);
  width = height * 4 / 3;
  if (width > room_w) {
    width = std::max(room_w, 200);
    height = width * 3 / 4;
  }
}

// The largest 4:3 rectangle that fits the output, centred; the rest stays black.
SDL_Rect LetterboxRect(int out_w, int out_h, int width, int height) {
  SDL_Rect target{0, 0, out_w, out_h};
  if (out_w * height > out_h * width) {
    target.w = out_h * width / height;
    target.x = (out_w - target.w) / 2;
  } else {
    target.h = out_w * height / width;
    target.y = (out_h - target.h) / 2;
  }
  return target;
}

// The index of the render driver called `name`, or -1 (SDL's own choice) when there is none or
// the user named one in SDL_RENDER_DRIVER.
int RendererIndex(const char* name) {
  if (!name || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return -1;
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, name) == 0) {
      return index;
    }
  }
  return -1;
}

// A renderer that draws with the CPU anyway: SDL's own, or OpenGL on a software rasteriser.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const auto* name = reinterpret_cast<const char*>(get_string(0x1F01));  // GL_RENDERER
  if (!name) return false;
  for (const char* software :
       {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "GDI Generic"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
}

}  // namespace

bool SdlPresenter::Open(const char* title, const MachineSettings& settings) {
  // Made for OpenGL from the start where a renderer is wanted, so the renderer need not build
  // the window a second time.
  const SdlWindowPlan plan = WindowPlan();
  int width = 800;
  int height = 600;
  int x = 0;
  int y = 0;
  Uint32 flags = plan.flags;
  const bool windowed = plan.desktop_sized && !settings.fullscreen;
  if (windowed) {
    // An ordinary window, with its title bar on the screen: it can be moved, resized,
    // maximised and closed with the mouse.
    width = settings.window_width;
    height = settings.window_height;
    FitWindowSize(width, height);
    x = y = SDL_WINDOWPOS_CENTERED;
    flags = (flags & ~SDL_WINDOW_BORDERLESS) | SDL_WINDOW_RESIZABLE;
  } else if (plan.desktop_sized) {
    DesktopSize(width, height);
  }
  if (plan.try_renderer) {
    window_ = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
  }
  if (!window_) window_ = SDL_CreateWindow(title, x, y, width, height, flags);
  fullscreen_pending_ = window_ != nullptr && plan.full_screen_after_first_picture && !windowed;
  fullscreen_ = fullscreen_pending_;
  if (window_ && windowed) SDL_SetWindowMinimumSize(window_, kLeastWindowSide, kLeastWindowSide);
  if (!window_) {
    std::fprintf(stderr, "corvellan: cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  if (!plan.try_renderer) {
    UseCpuPath();
    return true;
  }
  const int first_choice = RendererIndex(plan.preferred_renderer);
  renderer_ = SDL_CreateRenderer(window_, first_choice,
                                 SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_ && first_choice >= 0) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "corvellan: cannot draw into the window: %s\n", SDL_GetError());
    Close();
    return false;
  }
  screen_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
  if (!screen_) {
    std::fprintf(stderr, "corvellan: cannot create the screen texture: %s\n", SDL_GetError());
    Close();
    return false;
  }
  if (IsSoftwareRenderer(renderer_)) {
    UseCpuPath();
    return true;
  }
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);  // opaque: copying beats blending
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::UseCpuPath() {
  DestroyTexture(upscaled_);
  DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // The window's own surface, not one more texture through the same software rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  cpu_path_ = true;
}

// Whether the notice or the overlay goes over the picture now, which needs a 32-bit copy of it.
bool SdlPresenter::LaidOver(uint32_t now, uint64_t now64) const {
  return notice_.Visible(now) || !ViewOverlayEmpty(now64);
}

void SdlPresenter::PresentOnCpu(const DisplaySource& source, bool whole) {
  // Only the rows that changed are drawn into the last picture when that picture is still in
  // the window's surface, at the same place, as it was drawn.
  const CpuPicture last = cpu_picture_;
  cpu_picture_ = CpuPicture{};  // until this one is drawn
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int out_w = surface->w;
  const int out_h = surface->h;
  const SDL_Rect target = LetterboxRect(out_w, out_h, source.width, source.height);
  if (target.w <= 0 || target.h <= 0) return;
  const Uint32 format = surface->format->format;
  const bool red_first = format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
  const bool direct =
      red_first || format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  const CpuPicture now_drawn{surface, out_w, out_h, target};
  if (!direct || !now_drawn.SamePlaceAs(last)) whole = true;
  SDL_Surface* canvas = surface;
  SDL_Surface* converted = nullptr;
  if (!direct) {
    converted = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!converted) return;
    canvas = converted;
  }
  if (SDL_MUSTLOCK(canvas)) SDL_LockSurface(canvas);
  if (whole) SDL_FillRect(canvas, nullptr, 0);  // the bars, after a resize
  auto* pixels = static_cast<uint32_t*>(canvas->pixels);
  const int32_t pitch = canvas->pitch / 4;
  uint32_t* origin = pixels + static_cast<intptr_t>(target.y) * pitch + target.x;
  BuildColourTable(source.palette_rgbx, colours_);
  if (red_first) SwapRedAndBlue(colours_);  // a web canvas's byte order
  const uint8_t* changed = whole ? nullptr : changed_rows_.data();
  // The notice and the overlay go over a whole 32-bit picture; without them, the 8-bit picture
  // is scaled straight through its colours.
  const uint32_t now = SDL_GetTicks();
  const uint64_t now64 = SDL_GetTicks64();
  const bool laid_over = LaidOver(now, now64);
  const bool over_town = ShownPicture().empty();
  bands_.clear();
  if (target.w == source.width && target.h == source.height) {
    if (laid_over) {
      ConvertToArgb(source.pixels, source.pitch, source.width, source.height, colours_, origin,
                    pitch);
      notice_.DrawOver(origin, pitch, source.width, source.height, now, over_town);
      DrawViewOverlay(origin, pitch, source.width, source.height, now64, red_first);
    } else {
      notice_.DrawOver(nullptr, pitch, source.width, source.height, now);  // notes its absence
    }
    for (int32_t y = 0; y < source.height; ++y) {
      if (changed && !changed[y]) continue;
      if (!laid_over) {
        ConvertToArgb(source.pixels + static_cast<intptr_t>(y) * source.pitch, source.pitch,
                      source.width, 1, colours_, origin + static_cast<intptr_t>(y) * pitch, pitch);
      }
      AddRowToBands(bands_, y);
    }
  } else {
    scaler_.Prepare(source.width, source.height, target.w, target.h);
    if (laid_over) {
      argb_.resize(static_cast<size_t>(source.width) * source.height);
      ConvertToArgb(source.pixels, source.pitch, source.width, source.height, colours_,
                    argb_.data(), source.width);
      notice_.DrawOver(argb_.data(), source.width, source.width, source.height, now, over_town);
      DrawViewOverlay(argb_.data(), source.width, source.width, source.height, now64, red_first);
      scaler_.Scale(argb_.data(), source.width, origin, pitch, changed, &bands_);
    } else {
      notice_.DrawOver(nullptr, source.width, source.width, source.height, now);
      scaler_.ScaleIndexed(source.pixels, source.pitch, colours_.argb, origin, pitch, changed,
                           &bands_);
    }
  }
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  if (converted) {
    SDL_BlitSurface(converted, nullptr, surface, nullptr);
    SDL_FreeSurface(converted);
  } else {
    cpu_picture_ = now_drawn;
  }
  last_present_whole_ = whole;
  if (whole) {
    ShowWindowSurface(window_);
    return;
  }
  if (bands_.empty()) return;
  rects_.clear();
  for (const RowBand& band : bands_) {
    rects_.push_back(SDL_Rect{target.x, target.y + band.first, target.w, band.last - band.first});
  }
  ShowWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlPresenter::Close() {
  DestroyTexture(upscaled_);
  DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool SdlPresenter::ToggleFullscreen(int window_width, int window_height) {
  if (!window_) return fullscreen_;
  const bool full = fullscreen_pending_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  fullscreen_pending_ = false;
  if (!full) {
    maximised_before_full_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    int width = 800;
    int height = 600;
    DesktopSize(width, height);
    if (!maximised_before_full_) SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (maximised_before_full_) {
    // Back as it was: maximised, its own size kept for when it is restored.
    maximised_before_full_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowMinimumSize(window_, kLeastWindowSide, kLeastWindowSide);
    SDL_MaximizeWindow(window_);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RestoreWindow(window_);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowMinimumSize(window_, kLeastWindowSide, kLeastWindowSide);
    FitWindowSize(window_width, window_height);
    SDL_SetWindowSize(window_, window_width, window_height);
    // Centred, so that the title bar is on the screen (at the corner it lay above its edge).
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  fullscreen_ = !full;
  Invalidate();
  return fullscreen_;
}

bool SdlPresenter::OrdinaryWindowSize(int& width, int& height) const {
  if (!window_ || fullscreen_) return false;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return false;
  SDL_GetWindowSize(window_, &width, &height);
  return width >= kLeastWindowSide && height >= kLeastWindowSide;
}

void SdlPresenter::ShowNotice(std::string text, std::string topic, uint32_t show_ms) {
  notice_.Show(std::move(text), SDL_GetTicks(), std::move(topic), show_ms);
}

std::string SdlPresenter::NoticeShown() const {
  return notice_.Text(SDL_GetTicks());
}

uint32_t SdlPresenter::MsUntilNoticeGoes() const {
  const uint32_t now = SDL_GetTicks();
  return notice_.Visible(now) ? notice_.MsLeft(now) : UINT32_MAX;
}

bool SdlPresenter::PresentIfChanged(const DisplaySource* game_source) {
  if ((!renderer_ && !cpu_path_) || !game_source || !game_source->pixels ||
      !game_source->palette_rgbx) {
    return false;
  }
  if (notice_.Changed(SDL_GetTicks())) Invalidate();  // a notice comes or goes
  const uint64_t overlay = ViewOverlayFingerprint(SDL_GetTicks64());
  if (overlay != overlay_drawn_) Invalidate();  // buttons, glyphs or the question changed
  overlay_drawn_ = overlay;
  const bool drawn_again = game_source->drawn != drawn_seen_;
  drawn_seen_ = game_source->drawn;
  if (game_source->generation == presented_generation_ &&
      game_source->pixels == presented_pixels_) {
    // The game drew the very picture on screen once more (a town frame in which nothing moved):
    // it is on screen on time all the same.
    if (drawn_again) NotePresent();
    return false;
  }
  // A town frame shows the town's surroundings where the view reaches past the town: composed
  // only for a picture that is new, as it costs a copy of the whole screen.
  const DisplaySource* source = &WithTownSurroundings(*game_source, composed_pixels_, composed_);
  const bool changed = NoteChangedRows(*source);
  if (!forced_ && !changed) {  // a town frame in which nothing moved
    presented_generation_ = source->generation;
    presented_pixels_ = game_source->pixels;
    NotePresent();  // on screen on time all the same: the picture is already there
    return false;
  }
  Present(*source);
  presented_pixels_ = game_source->pixels;  // the game's own surface, whatever was composed
  return true;
}

bool SdlPresenter::EnsureUpscaleTarget(int factor) {
  if (upscaled_ && upscale_factor_ == factor) return true;
  DestroyTexture(upscaled_);
  upscale_factor_ = 0;
  upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width_ * factor, height_ * factor);
  if (!upscaled_) return false;
  SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(upscaled_, SDL_BLENDMODE_NONE);
  upscale_factor_ = factor;
  return true;
}

// Marks each row of the picture that differs from the one on screen (all of them when the size
// or the colours changed) and keeps the picture as the one on screen. Returns whether any did.
bool SdlPresenter::NoteChangedRows(const DisplaySource& source) {
  const size_t row = static_cast<size_t>(source.width);
  const bool all = shown_pixels_.size() != row * source.height ||
                   std::memcmp(shown_palette_, source.palette_rgbx, sizeof shown_palette_) != 0;
  shown_pixels_.resize(row * source.height);
  changed_rows_.assign(static_cast<size_t>(source.height), all ? 1 : 0);
  bool any = all;
  for (int32_t y = 0; y < source.height; ++y) {
    uint8_t* shown = &shown_pixels_[row * y];
    const uint8_t* now = source.pixels + static_cast<size_t>(y) * source.pitch;
    if (all || std::memcmp(shown, now, row) != 0) {
      std::memcpy(shown, now, row);
      changed_rows_[y] = 1;
      any = true;
    }
  }
  std::memcpy(shown_palette_, source.palette_rgbx, sizeof shown_palette_);
  return any;
}

void SdlPresenter::Present(const DisplaySource& source) {
  NotePresent();  // the moment the frame is handed over, before the copy to the screen
  last_present_whole_ = true;
  if (cpu_path_) {
    PresentOnCpu(source, forced_);
  } else {
    PresentOnGpu(source);  // the texture goes to the whole window each time
  }
  forced_ = false;
  presented_generation_ = source.generation;
  presented_pixels_ = source.pixels;
  if (fullscreen_pending_) {
    fullscreen_pending_ = false;
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    Invalidate();  // the window's surface may be new: show the picture again
  }
}

void SdlPresenter::PresentOnGpu(const DisplaySource& source) {
  // The texture keeps the last picture: without anything laid over, only the rows that changed
  // are converted and sent.
  const uint32_t now = SDL_GetTicks();
  const uint64_t now64 = SDL_GetTicks64();
  const bool laid_over = LaidOver(now, now64);
  const bool over_town = ShownPicture().empty();
  const bool whole = forced_ || laid_over || source.width != width_ || source.height != height_;
  width_ = source.width;
  height_ = source.height;
  argb_.resize(static_cast<size_t>(width_) * height_);
  BuildColourTable(source.palette_rgbx, colours_);
  int32_t first = 0;
  int32_t last = height_;
  if (!whole) {
    while (first < last && !changed_rows_[first]) ++first;
    while (last > first && !changed_rows_[last - 1]) --last;
  }
  for (int32_t y = first; y < last; ++y) {
    if (!whole && !changed_rows_[y]) continue;
    ConvertToArgb(source.pixels + static_cast<intptr_t>(y) * source.pitch, source.pitch, width_, 1,
                  colours_, argb_.data() + static_cast<intptr_t>(y) * width_, width_);
  }
  notice_.DrawOver(argb_.data(), width_, width_, height_, now, over_town);
  DrawViewOverlay(argb_.data(), width_, width_, height_, now64);
  if (first < last) {
    const SDL_Rect rows{0, first, width_, last - first};
    SDL_UpdateTexture(screen_, &rows, argb_.data() + static_cast<intptr_t>(first) * width_,
                      width_ * 4);
  }

  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const SDL_Rect target = LetterboxRect(out_w, out_h, width_, height_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const int factor = (target.w + width_ - 1) / width_;
  if (target.w == width_ * factor && target.h == height_ * factor) {
    SDL_RenderCopy(renderer_, screen_, nullptr, &target);  // an exact multiple: nearest only
  } else if (factor > 1 && EnsureUpscaleTarget(factor)) {
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, upscaled_, nullptr, &target);
  } else {
    SDL_RenderCopy(renderer_, screen_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void SdlPresenter::SaveScreenshot() {
  const DisplaySource* source = GetDisplaySource();
  if (!source || !source->pixels || !source->palette_rgbx) return;
  ColourTable colours;
  BuildColourTable(source->palette_rgbx, colours);
  std::vector<uint32_t> argb(static_cast<size_t>(source->width) * source->height);
  ConvertToArgb(source->pixels, source->pitch, source->width, source->height, colours, argb.data(),
                source->width);
  std::error_code error;
  const std::filesystem::path folder = PicturesFolder();
  std::filesystem::create_directories(folder, error);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path path = folder / ("corvellan-" + std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(path) && n < 100; ++n) {
    path = folder / ("corvellan-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  if (WritePng(path.string(), source->width, source->height, argb)) {
    std::fprintf(stderr, "corvellan: screenshot saved to %s\n", path.string().c_str());
    notice_.Show("Screenshot saved: " + path.string(), SDL_GetTicks(), "screenshot");
  } else {
    std::fprintf(stderr, "corvellan: cannot save a screenshot to %s\n", path.string().c_str());
    notice_.Show("Screenshot not saved: cannot write " + path.string(), SDL_GetTicks(),
                 "screenshot");
  }
}

}  // namespace platform
