#pragma once

// The mean elements of one set, in the units of a two-line set, with the epoch as a Julian
// date kept in two parts so that a day's fraction keeps its precision.
struct MeanElements {
  double epoch_jd = 0.0;           // the whole day, at 0 h (ends in .5)
  double epoch_jd_fraction = 0.0;  // 0 to below 1
  double mean_motion = 0.0;        // revolutions per day
  double eccentricity = 0.0;
  double inclination = 0.0;     // degrees
  double ra_of_node = 0.0;      // degrees
  double arg_of_perigee = 0.0;  // degrees
  double mean_anomaly = 0.0;    // degrees
  double bstar = 0.0;           // per earth radius
};

// The Julian date of a UTC calendar time, split into the day at 0 h and its fraction.
struct JulianDate {
  double day = 0.0;
  double fraction = 0.0;
};
JulianDate julian_date(int year, int month, int day, int hour, int minute, double second);

// The epoch of a two-line set, a four-digit year and its day with fraction (1.0 is
// 1 January 0 h), read as the model's reference reads it: through the calendar time.
JulianDate two_line_epoch(int year, double day_of_year);
