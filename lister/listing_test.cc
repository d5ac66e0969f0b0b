#include "lister/listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

// The row's numbers are written without printf; whatever a record holds (a damaged database
// holds anything), each column must read as printf's format wrote it.
TEST(ListingRow, WritesEveryValueAsPrintfWould) {
  const double values[] = {0.0,
                           -0.0,
                           0.00005,
                           0.99999999995,
                           123.456789012345,
                           -1e-9,
                           1e20,
                           -1e300,
                           NAN,
                           -NAN,
                           INFINITY,
                           -INFINITY,
                           std::numeric_limits<double>::max(),
                           2.5,
                           0.125};
  for (const double value : values) {
    SatRecord record;
    set_name(record, "ISS");
    record.catalog_number = -2147483647 - 1;
    record.epoch_year = 26;
    record.epoch_day = 1.5;
    record.inclination = value;
    record.eccentricity = value;
    record.mean_motion = value;
    record.epoch_rev = 2147483647;
    const std::int64_t now = 1767268800 + 86400;  // 2026-01-02 12:00 UTC, one day later
    char expected[1200];
    std::snprintf(expected, sizeof expected,
                  "ISS                %11d  2026-01-01 12:00:00 %8.1f %8.4f %9.7f %12.8f %7d\n",
                  record.catalog_number, 1.0, value, value, value, record.epoch_rev);
    std::string row = "before ";
    append_listing_row(row, record, record_epoch_to_the_second(record), now, ENGLISH_LISTER_TEXTS);
    EXPECT_EQ(row, "before " + std::string(expected)) << value;
  }
}
