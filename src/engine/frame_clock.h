// The frame clock: a frame lasts at least the milliseconds asked of WaitClock.
#pragma once

#include <cstdint>

extern uint32_t clock_start;

uint32_t GetClock();
uint32_t StartClock();
uint32_t WaitClock(uint32_t ms);
