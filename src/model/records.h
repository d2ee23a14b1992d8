// The player and hoe records, the table of default names, the STD table and the decimal text
// accessors every screen shows numbers through.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t ROSTER_SIZE = 10;

extern const std::array<std::string, ROSTER_SIZE> default_hoe_names;
extern std::string status_message;

struct Hoe {
  explicit Hoe(int32_t index);

  std::string name;
  std::string std_name;
  int32_t min_time_out = 1;
  int32_t max_time_out = 3;
  int32_t rate = 3;
  int32_t std_resist = 50;
  int32_t crack_worth = 1000;
  int32_t std_code = 0;
  int32_t time_out_price = 200;
  int32_t rate_price = 1000;
  int32_t loyalty_price = 500;
  int32_t resist_price = 100;
  int32_t total_income = 0;
  int32_t outing_minutes = 0;  // first written when she is sent out
  int32_t outing_income = 0;   // first written when she is sent out
  float loyalty = 0.3f;
  float std_factor = 1.0f;
  int64_t out_since = 0;  // first written when she is sent out
  bool is_out = false;

  std::string MinTimeOutText() const;
  std::string MaxTimeOutText() const;
  std::string RateText() const;
  std::string StdResistText() const;
  std::string TotalIncomeText() const;
  std::string OutingMinutesText() const;
  std::string OutingIncomeText() const;
  std::string TimeOutPriceText() const;
  std::string RatePriceText() const;
  std::string LoyaltyPriceText() const;
  std::string ResistPriceText() const;
  std::string LoyaltyPercentText() const;
  std::string CrackWorthText(int32_t n) const;

  void AddMinTimeOut();
  void AddMaxTimeOut();
  void UpgradeTimeOut();
  void UpgradeRate();
  void UpgradeLoyalty();
  void UpgradeResist();
  void CureStd();
  std::string StdForCode(int32_t code);

  bool operator==(const Hoe&) const = default;
};

struct Pimp {
  Pimp();

  std::string name;
  int32_t money = 3000;
  int32_t crack_rocks = 3;
  int32_t hoe_count = 1;
  std::vector<Hoe> hoes;

  int32_t GetHoeCount() const { return hoe_count; }
  std::string MoneyText() const;
  std::string CrackRocksText() const;
  std::string HoeCountText() const;
  // Raises hoe_count and pays the price of the next hoe; writes a refusal into `message`.
  bool BuyHoe(std::string& message);

  bool operator==(const Pimp&) const = default;
};

extern Pimp pimp;

// Signed 32-bit decimal, as a standard output string stream writes an int.
std::string DecimalText(int32_t value);
// Money additions saturate at the 32-bit limits instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b);
