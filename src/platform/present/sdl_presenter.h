// The game window and the path from the visible 8-bit surface to the screen: a colour table
// lookup into a 32-bit texture, a nearest-neighbour upscale to the next integer multiple and a
// smooth scale down to the window, with black bars keeping the 4:3 aspect. Where the only GPU is
// a software one (llvmpipe and the like, as under Xvfb), the same picture is made on the CPU into
// the window's own surface, which costs a fraction of going through software OpenGL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/colour_convert.h"
#include "platform/present/display_source.h"
#include "platform/present/screen_notice.h"
#include "platform/present/sharp_scaler.h"
#include "platform/settings/settings.h"

namespace platform {

class SdlPresenter {
 public:
  SdlPresenter() = default;
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;
  ~SdlPresenter() { Close(); }

  // Full screen, or a window of the given size centred on the desktop, as the settings say.
  bool Open(const char* title, const MachineSettings& settings);
  void Close();
  SDL_Window* Window() const { return window_; }

  // Alt+Enter: from full screen to a centred window of the given size, or back. Returns whether
  // the picture now fills the screen.
  bool ToggleFullscreen(int window_width, int window_height);
  // The size of the window when it is an ordinary one (neither full screen nor maximised).
  bool OrdinaryWindowSize(int& width, int& height) const;
  // A line over the picture for a while (ScreenNotice), and how long until the next one goes.
  void ShowNotice(std::string text, std::string topic = std::string(),
                  uint32_t show_ms = ScreenNotice::kShowMs);
  uint32_t MsUntilNoticeGoes() const;
  // The notice's text while it is over the picture, else "".
  std::string NoticeShown() const;
  void Invalidate() {
    presented_generation_ = ~uint64_t{0};
    forced_ = true;
  }
  // Returns true when it drew a picture into the window.
  bool PresentIfChanged(const DisplaySource* source);
  // Whether the last picture drawn repainted the whole window, not only the rows that changed.
  bool LastPresentWasWhole() const { return last_present_whole_; }
  // F12: the visible screen as a PNG in the user's pictures folder, and a notice over the
  // picture saying where.
  void SaveScreenshot();

 private:
  void Present(const DisplaySource& source);
  bool NoteChangedRows(const DisplaySource& source);
  bool EnsureUpscaleTarget(int factor);
  bool LaidOver(uint32_t now, uint64_t now64) const;
  void PresentOnCpu(const DisplaySource& source, bool whole);
  void PresentOnGpu(const DisplaySource& source);
  void UseCpuPath();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;    // 800 x 600, nearest
  SDL_Texture* upscaled_ = nullptr;  // an integer multiple of the screen, smoothed when shown
  int upscale_factor_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint64_t presented_generation_ = ~uint64_t{0};
  const uint8_t* presented_pixels_ = nullptr;
  uint64_t drawn_seen_ = 0;
  ColourTable colours_{};
  std::vector<uint32_t> argb_;
  std::vector<uint8_t> shown_pixels_;  // the 8-bit picture on screen, to skip repeats
  std::vector<uint8_t> changed_rows_;  // which of its rows the picture being shown changes
  uint8_t shown_palette_[1024] = {};
  bool forced_ = true;
  bool last_present_whole_ = true;
  bool cpu_path_ = false;
  bool fullscreen_pending_ = false;
  bool fullscreen_ = false;
  bool maximised_before_full_ = false;  // full screen was entered from a maximised window
  SharpScaler scaler_;
  // Where the CPU path last drew the picture straight into the window's surface, which keeps it.
  struct CpuPicture {
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    SDL_Rect target{};
    bool SamePlaceAs(const CpuPicture& other) const {
      return surface && surface == other.surface && width == other.width &&
             height == other.height && target.x == other.target.x && target.y == other.target.y &&
             target.w == other.target.w && target.h == other.target.h;
    }
  };
  CpuPicture cpu_picture_;
  std::vector<RowBand> bands_;
  std::vector<SDL_Rect> rects_;
  ScreenNotice notice_;
  uint64_t overlay_drawn_ = 0;
  std::vector<uint8_t> composed_pixels_;  // a town frame with its surroundings
  DisplaySource composed_;
};

}  // namespace platform
