// Outings: how long a hoe stays out, what she brings back, the STDs she may catch, and the
// per-frame check that brings her home.
#pragma once

#include <cstdint>

#include "model/records.h"

void SendHoeOut(Hoe& hoe);
void InfectHoe(Hoe& hoe);
float OutingIncome(const Hoe& hoe, int32_t minutes);
void UpdateOutings();
