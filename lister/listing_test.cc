#include "lister/listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

// The row's numbers are written without printf; whatever a record holds (a damaged database
// holds anything), each column must read as printf's format wrote it. Rows whose numbers all
// fit their columns are made apart from the others: each value is tried with numbers that
// fit (catalog 25544) and with one that does not (the least catalog number), beside values
// just within and just past each column's width.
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
                           0.125,
                           999.99994,
                           999.99995,
                           -99.99994,
                           -99.99995,
                           9.99999994,
                           9.99999995,
                           -0.5,
                           999.999999994,
                           999.999999995,
                           -99.999999995,
                           9999999999.0,
                           15.5026357,
                           0.0006703};
  const std::int64_t epoch = 1767268800;  // 2026-01-01 12:00 UTC
  for (const double value : values) {
    for (const std::int32_t catalog : {25544, -2147483647 - 1}) {
      for (const std::int32_t rev : {2147483647, 9999999, -999999, 10000000, 0}) {
        // One day later, and ages just within and past the age's column.
        for (const std::int64_t now : {epoch + 86400, epoch + 8639995680, epoch - 8639995680,
                                       epoch + 86399995680, epoch - 86400 * 1000}) {
          SatRecord record;
          set_name(record, "ISS");
          record.catalog_number = catalog;
          record.epoch_year = 26;
          record.epoch_day = 1.5;
          record.inclination = value;
          record.eccentricity = value;
          record.mean_motion = value;
          record.epoch_rev = rev;
          const std::optional<RecordEpoch> at = record_epoch_to_the_second(record);
          char expected[1200];
          std::snprintf(expected, sizeof expected,
                        "%-18s %10d  2026-01-01 12:00:00 %8.1f %8.4f %9.7f %12.8f %7d\n", "ISS",
                        catalog, *age_in_days(at, now), value, value, value, rev);
          std::string row = "before ";
          append_listing_row(row, record, at, now, ENGLISH_LISTER_TEXTS);
          ASSERT_EQ(row, "before " + std::string(expected)) << value << " " << catalog << " " << rev;
        }
      }
    }
  }
}
