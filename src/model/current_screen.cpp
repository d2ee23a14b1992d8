/*
 * Holds the screen that has the keyboard, starting at the intro, and turns each ScreenId into the
 * lowercase name the state dumps print.
 */
#include "model/current_screen.h"

ScreenId current_screen = ScreenId::Intro;

const char* ScreenName(ScreenId id) {
  switch (id) {
    case ScreenId::Intro:
      return "intro";
    case ScreenId::Town:
      return "town";
    case ScreenId::Hoe:
      return "hoe";
    case ScreenId::Upgrade:
      return "upgrade";
    case ScreenId::Fight:
      return "fight";
    case ScreenId::Crack:
      return "crack";
    case ScreenId::Buy:
      return "buy";
    case ScreenId::Question:
      return "question";
  }
  return "unknown";
}
