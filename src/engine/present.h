// The 8-bit to 32-bit conversion lives with the presenters; the engine's tools use it from there.
#pragma once

#include "platform/present/colour_convert.h"

using platform::BuildColourTable;
using platform::ColourTable;
using platform::ConvertToArgb;
