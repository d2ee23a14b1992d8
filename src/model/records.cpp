#include "model/records.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct StdRow {
  const char* name;
  float factor;
};

// Codes 1 to 5, in code order: the worse the STD, the less she brings in.
constexpr StdRow kStdTable[] = {
    {"AIDS", 0.15f}, {"SIPHILIS", 0.3f}, {"GONORRHEA", 0.5f}, {"CHLAMYDIA", 0.7f}, {"HERPES", 0.9f},
};

// Prices double with every upgrade bought; they stay far below the limit within the shop's
// limits, and saturate rather than wrap beyond them.
int32_t DoublePrice(int32_t price) {
  return SaturatingAdd(price, price);
}

}  // namespace

std::string DecimalText(int32_t value) {
  return std::to_string(value);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

Hoe::Hoe(int32_t index) : name(default_hoe_names[index]) {}

std::string Hoe::MinTimeOutText() const {
  return DecimalText(min_time_out);
}
std::string Hoe::MaxTimeOutText() const {
  return DecimalText(max_time_out);
}
std::string Hoe::RateText() const {
  return DecimalText(rate);
}
std::string Hoe::StdResistText() const {
  return DecimalText(std_resist);
}
std::string Hoe::TotalIncomeText() const {
  return DecimalText(total_income);
}
std::string Hoe::OutingMinutesText() const {
  return DecimalText(outing_minutes);
}
std::string Hoe::OutingIncomeText() const {
  return DecimalText(outing_income);
}
std::string Hoe::TimeOutPriceText() const {
  return DecimalText(time_out_price);
}
std::string Hoe::RatePriceText() const {
  return DecimalText(rate_price);
}
std::string Hoe::LoyaltyPriceText() const {
  return DecimalText(loyalty_price);
}
std::string Hoe::ResistPriceText() const {
  return DecimalText(resist_price);
}

std::string Hoe::LoyaltyPercentText() const {
  return DecimalText(static_cast<int32_t>(static_cast<double>(loyalty) * 100.0));
}

std::string Hoe::CrackWorthText(int32_t n) const {
  return DecimalText(SaturatingAdd(n * 1000, crack_worth));
}

void Hoe::AddMinTimeOut() {
  min_time_out += 1;
}
void Hoe::AddMaxTimeOut() {
  max_time_out += 1;
}

void Hoe::UpgradeTimeOut() {
  AddMinTimeOut();
  AddMaxTimeOut();
  time_out_price = DoublePrice(time_out_price);
}

void Hoe::UpgradeRate() {
  rate += 3;
  rate_price = DoublePrice(rate_price);
}

void Hoe::UpgradeLoyalty() {
  // The step is a double 0.1 rounded back to float; after six steps the value lies just above the
  // double 0.9, which is what stops the upgrade shop there.
  loyalty = static_cast<float>(static_cast<double>(loyalty) + 0.1);
  loyalty_price = DoublePrice(loyalty_price);
}

void Hoe::UpgradeResist() {
  std_resist += 10;
  resist_price = DoublePrice(resist_price);
}

void Hoe::CureStd() {
  // std_code stays: a hoe once infected is never drawn for again.
  std_factor = 1.0f;
  std_name = "";
}

std::string Hoe::StdForCode(int32_t code) {
  if (code < 1 || code > 5) return "";
  const StdRow& row = kStdTable[code - 1];
  std_factor = row.factor;
  return row.name;
}

Pimp::Pimp() : name("Kasso-J") {
  hoes.reserve(ROSTER_SIZE);
  for (int32_t i = 0; i < ROSTER_SIZE; ++i) hoes.push_back(Hoe(i));
}

std::string Pimp::MoneyText() const {
  return DecimalText(money);
}
std::string Pimp::CrackRocksText() const {
  return DecimalText(crack_rocks);
}
std::string Pimp::HoeCountText() const {
  return DecimalText(hoe_count);
}
