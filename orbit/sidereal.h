#pragma once

// Greenwich mean sidereal time (IAU 1982) in radians, 0 to 2 pi, at a Julian date of UT1
// (UTC here: the two stay within 0.9 s).
double greenwich_sidereal_time(double jd_ut1);
