#include "model/outings.h"

#include <cmath>
#include <cstdint>

#include "platform/platform.h"

namespace {

// Float-to-int conversion of an income, truncating toward zero; a value beyond the 32-bit range
// (never reached within the shop's limits) stops at the limit.
int32_t TruncateIncome(double value) {
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// STD code of an infection draw d (1 to std_resist); 0 means she stayed clean.
int32_t StdCodeOfDraw(int32_t d) {
  if (d == 1) return 1;
  if (d == 2) return 2;
  if (d <= 4) return 3;
  if (d <= 6) return 4;
  if (d <= 8) return 5;
  return 0;
}

}  // namespace

void SendHoeOut(Hoe& hoe) {
  hoe.out_since = platform::Time64();
  hoe.outing_minutes = platform::Rand() % 3 + hoe.min_time_out;
  if (hoe.std_code == 0) InfectHoe(hoe);
  hoe.is_out = true;
  // The infection comes first, so an STD caught on this outing already lowers its income.
  hoe.outing_income =
      TruncateIncome(static_cast<double>(OutingIncome(hoe, hoe.outing_minutes)) + 50.0);
  // Her total counts the income when she leaves; the money comes when she is back.
  hoe.total_income = SaturatingAdd(hoe.total_income, hoe.outing_income);
}

void InfectHoe(Hoe& hoe) {
  int32_t d = platform::Rand() % hoe.std_resist + 1;
  int32_t code = StdCodeOfDraw(d);
  if (code != 0) hoe.std_code = code;
  hoe.std_name = hoe.StdForCode(hoe.std_code);
}

float OutingIncome(const Hoe& hoe, int32_t minutes) {
  int32_t p = minutes * hoe.rate;
  double x = std::pow(static_cast<double>(p), 2.0);
  x = x * static_cast<double>(hoe.loyalty) * static_cast<double>(hoe.std_factor);
  return static_cast<float>(x);
}

void UpdateOutings() {
  // hoe_count is read again on every pass.
  for (int32_t i = 0; i < pimp.GetHoeCount() && i < ROSTER_SIZE; ++i) {
    Hoe& hoe = pimp.hoes[i];
    int64_t now = platform::Time64();
    if (!hoe.is_out) continue;
    double elapsed_minutes = platform::DiffTime64(now, hoe.out_since) / 60.0;
    if (static_cast<double>(hoe.outing_minutes) > elapsed_minutes) continue;

    pimp.money = SaturatingAdd(pimp.money, hoe.outing_income);
    if (hoe.std_factor < 1.0f) {
      status_message =
          hoe.name + " has " + hoe.std_name + "! She only brought in $" + hoe.OutingIncomeText();
    } else {
      status_message = hoe.name + " is back! +$" + hoe.OutingIncomeText();
    }
    hoe.is_out = false;
  }
}
