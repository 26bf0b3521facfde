#include "../../../tools/launchpoint/pricing.h"

#include <gtest/gtest.h>

#include "../../../tools/launchpoint/generate.h"

namespace tbk::launchpoint {
namespace {

// A small tariff: FULL (slot A) soaring, no VAT; TRIAL (slot B) VAT, no soaring.
struct LaunchpointPricing : ::testing::Test {
  Tariff t = starting_tariff("CLUB");
  Aircraft two, priv, motor, tug;
  void SetUp() override {
    two.reg = "K21";
    two.desc = 'B';
    two.period = {10, 10, 0};
    two.rate = {50, 30, 10};
    two.dperiod = {10, 10, 0};
    two.drate = {40, 20, 5};
    priv = two;
    priv.desc = 'E';
    priv.dual_rate = false;
    priv.rate = {0, 0, 0};
    motor.reg = "MGX";
    motor.desc = 'C';
    motor.tacho_rate = 6000;
    tug.reg = "TUG";
    tug.desc = 'T';
    t.params.soar_base = 1;
    t.params.priv_lnch = 10;
    t.params.priv_winch_only = true;
  }
  Charge price(int cls, int launch, const Aircraft& a, int minutes, bool dual = false,
               bool weekday = false, const FeeException* e = nullptr, long tacho = 0) {
    FlightToPrice f;
    f.class_slot = cls;
    f.launch_slot = launch;
    f.aircraft = &a;
    f.minutes = minutes;
    f.dual = dual;
    f.weekday = weekday;
    f.exception = e;
    f.tacho100 = tacho;
    return price_flight(t, f);
  }
};

TEST_F(LaunchpointPricing, SoaringRunsThroughTheTiersOfTheRightSet) {
  two.dual_rate = false;
  // 25 minutes: 10 x 50p + 10 x 30p + 5 x 10p = 8.50, on the winch fee of 9.50.
  Charge c = price(0, 0, two, 25);
  EXPECT_EQ(c.launch, 950);
  EXPECT_EQ(c.soar, 850);
  EXPECT_EQ(c.tax, 0);
  // With separate sets the first is the flown-dual set, the second the flown-solo set.
  two.dual_rate = true;
  EXPECT_EQ(price(0, 0, two, 25, true).soar, 850);
  EXPECT_EQ(price(0, 0, two, 25, false).soar, 10 * 40 + 10 * 20 + 5 * 5);
}

TEST_F(LaunchpointPricing, UnitsFreeMinutesAndDiscount) {
  two.dual_rate = false;
  t.params.soar_base = 4;  // 9 minutes are 3 units (rounded up)
  EXPECT_EQ(price(0, 0, two, 9).soar, 150);
  t.params.soar_base = 1;
  // JUNIOR (slot E) has 10 free minutes after an aerotow and half-price soaring.
  EXPECT_EQ(price(4, 1, two, 12).soar, 50);  // 2 units at 50p, halved
  EXPECT_EQ(price(4, 1, two, 8).soar, 0);    // within the free minutes
  EXPECT_EQ(price(4, 0, two, 2).soar, 50);   // no free minutes on the winch
  EXPECT_EQ(price(1, 0, two, 30).soar, 0);   // TRIAL is not charged soaring
  EXPECT_EQ(price(0, 0, tug, 30).soar, 0);   // a tug has no soaring rates
}

TEST_F(LaunchpointPricing, PrivateGliderIncreaseOffPeakAndExceptions) {
  EXPECT_EQ(price(0, 0, priv, 10).launch, 1045);  // winch 9.50 + 10 %
  EXPECT_EQ(price(0, 2, priv, 10).launch, 3500);  // aerotow: winch-only increase
  t.params.priv_winch_only = false;
  EXPECT_EQ(price(0, 2, priv, 10).launch, 3850);
  // FULL has off-peak rates of 90 % on weekdays.
  two.dual_rate = false;
  Charge wk = price(0, 0, two, 5, false, true);
  EXPECT_EQ(wk.launch, 855);
  EXPECT_EQ(wk.soar, 225);
  const FeeException half{"Half price soaring", 10000, 5000};
  const FeeException free_flight{"Free flight", 0, 0};
  EXPECT_EQ(price(0, 0, two, 5, false, false, &half).soar, 125);
  EXPECT_EQ(price(0, 0, two, 5, false, false, &half).launch, 950);
  EXPECT_EQ(price(0, 0, two, 5, false, false, &free_flight).total(), 0);
}

TEST_F(LaunchpointPricing, VatIsThePartInsideTheChargeForVatClasses) {
  // TRIAL on an aerotow to 2000 ft: 110.00 including VAT at 20 %: 18.33.
  Charge c = price(1, 2, two, 20);
  EXPECT_EQ(c.total(), 11000);
  EXPECT_EQ(c.tax, 1833);
  t.params.lvat = false;
  EXPECT_EQ(price(1, 2, two, 20).tax, 0);
  t.params.lvat = true;
  t.params.vat_rate100 = 1750;
  EXPECT_EQ(price(1, 2, two, 20).tax, 1638);  // 110 - 110/1.175 = 16.383
  EXPECT_EQ(vat_part(100, 2000), 17);         // 16.67 rounds up
  EXPECT_EQ(vat_part(0, 2000), 0);
}

TEST_F(LaunchpointPricing, MotorGliderFeesAndFieldCeilings) {
  // SLMG fixed fee 5.00 plus the engine: 1.25 units at 60.00.
  Charge fixed = price(0, 5, motor, 75, false, false, nullptr, 125);
  EXPECT_EQ(fixed.launch, 500);
  EXPECT_EQ(fixed.soar, 7500);
  motor.fixed_slmg_fee = false;  // the class fee is then an hourly rate
  EXPECT_EQ(price(0, 5, motor, 90, false, false, nullptr, 150).launch, 750);
  // A charge beyond what the log's fields hold is capped: S_F 999.99, TAX 99.99.
  two.dual_rate = false;
  two.rate = {999, 999, 999};
  EXPECT_EQ(price(0, 0, two, 600).soar, 99999);
  t.classes[0].vat = true;
  Charge capped = price(0, 0, two, 600);
  EXPECT_LE(capped.tax, 9999);
  EXPECT_EQ(capped.tax, vat_part(capped.total(), 2000));
  EXPECT_EQ(vat_part(capped.total() + 1, 2000), 10000);
}

}  // namespace
}  // namespace tbk::launchpoint
