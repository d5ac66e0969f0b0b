// Whole runs on bulletins and databases that no honest sender makes: garbage, zero bytes,
// huge lines, files of nothing but line ends, far too many sets, databases of odd sizes.
// Each run must end with its status, leave no temporary file, show no control byte from the
// input on the console, and either keep SATEL.DAT and SATEL.BAK or replace them whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/updater_harness.h"
#include "updater/updater_run.h"

namespace {

const std::string AMSAT_SET =
    "Satellite: AO-10\r\nCatalog number: 14129\r\nEpoch time:      91120.50000000\r\n"
    "Element set:     123\r\nInclination:       26.1234 deg\r\nRA of node:      200.5000 deg\r\n"
    "Eccentricity:    0.6009622\r\nArg of perigee:  10.5000 deg\r\nMean anomaly:    350.2500 deg\r\n"
    "Mean motion:   2.05881000 rev/day\r\nDecay rate:      -8.70e-07 rev/day^2\r\n"
    "Epoch rev:           5678\r\nChecksum:              190\r\n\r\n";

const std::string TLE_SET =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   26279.52713315  .00012345  00000-0  40000-4 0  9996\n"
    "2 25544  51.6312 120.1234 0004567  88.8000 271.3000 15.50123456123459\n";

// Differs from every database in the cases, so SATEL.BAK shows whether a run left it alone.
const std::string PREVIOUS_BACKUP = "previous backup";
constexpr std::size_t MIB = 1 << 20;

std::string repeated(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The same bytes on every run: a linear congruential generator, all 256 values, zero included.
std::string garbage(std::size_t size) {
  // Unsigned arithmetic wraps modulo 2^32, and the top byte is taken because the low bits of such
  // a generator repeat after few steps. The first state is 3554416254, so the first byte is 211.
  std::string out(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : out) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

std::string with_zero_bytes(std::string text) {
  // Bytes are overwritten, not inserted, so the length stays. Offsets 5 and 12 hit the second l of
  // "Satellite" and the O of "AO-10" in AMSAT_SET; in TLE_SET offset 12 is the digit that opens
  // the first element line.
  for (std::size_t at = 5; at < text.size(); at += 7) text[at] = '\0';
  return text;
}

// KEPT: SATEL.DAT and SATEL.BAK hold the bytes they had before the run. REPLACED: SATEL.DAT is new
// and SATEL.BAK holds the former database.
enum class Outcome { KEPT, REPLACED };

struct Hostile {
  const char* what;
  std::string bulletin;
  const char* format;
  // Nothing means no SATEL.DAT before the run; after a replacement the earlier SATEL.BAK must then
  // be gone too, since it is compared with this same value.
  std::optional<std::string> database;
  int status;
  Outcome outcome;
  std::size_t records = 0;  // in the new SATEL.DAT when replaced
  // Searched for in the new SATEL.DAT; the default is the name in AMSAT_SET, so a case that stores
  // TLE_SET gives its own.
  const char* stored_name = "AO-10";
};

std::vector<Hostile> hostile_cases() {
  const std::string one_record(138, 'r');
  // A bulletin without a usable set ends with status 0 and leaves the files, while too many sets
  // or too large a database end with status 1. The 1 MiB database is 7598 records of 138 bytes and
  // 52 bytes over. The database of a single byte is expected to count as one record, so one new
  // set makes 2.
  return {
      {"garbage as AMSAT", garbage(64 * 1024), "/a", one_record, 0, Outcome::KEPT},
      {"garbage as two-line", garbage(64 * 1024), "/n", one_record, 0, Outcome::KEPT},
      {"zero bytes through an AMSAT set", with_zero_bytes(AMSAT_SET), "/a", one_record, 0,
       Outcome::KEPT},
      {"zero bytes through a two-line set", with_zero_bytes(TLE_SET), "/n", one_record, 0,
       Outcome::KEPT},
      {"zero bytes between two AMSAT sets", AMSAT_SET + std::string(4096, '\0') + AMSAT_SET, "/a",
       std::nullopt, 0, Outcome::REPLACED, 1},
      {"a 1 MiB name line, then a good AMSAT set",
       "Satellite: " + std::string(MIB, 'A') + "\r\n" + AMSAT_SET, "/a", std::nullopt, 0,
       Outcome::REPLACED, 1},
      {"a 1 MiB word, then a good AMSAT set", std::string(MIB, '7') + "\r\n" + AMSAT_SET, "/a",
       std::nullopt, 0, Outcome::REPLACED, 1},
      {"a 1 MiB line, then a good two-line set", std::string(MIB, '1') + "\n" + TLE_SET, "/n",
       std::nullopt, 0, Outcome::REPLACED, 1, "ISS (ZARYA)"},
      {"only CR as AMSAT", std::string(MIB, '\r'), "/a", one_record, 0, Outcome::KEPT},
      {"only CR as two-line", std::string(MIB, '\r'), "/n", one_record, 0, Outcome::KEPT},
      {"only LF as AMSAT", std::string(MIB, '\n'), "/a", one_record, 0, Outcome::KEPT},
      {"only LF as two-line", std::string(MIB, '\n'), "/n", one_record, 0, Outcome::KEPT},
      {"only Ctrl-Z as AMSAT", std::string(4096, '\x1a'), "/a", one_record, 0, Outcome::KEPT},
      {"only Ctrl-Z as two-line", std::string(4096, '\x1a'), "/n", one_record, 0, Outcome::KEPT},
      {"10,000 good AMSAT sets", repeated(AMSAT_SET, 10000), "/a", one_record, 1, Outcome::KEPT},
      {"10,000 good two-line sets", repeated(TLE_SET, 10000), "/n", one_record, 1, Outcome::KEPT},
      {"a database of 1 byte", AMSAT_SET, "/a", std::string(1, 'x'), 0, Outcome::REPLACED, 2},
      {"a database of 1 MiB", AMSAT_SET, "/a", garbage(MIB), 1, Outcome::KEPT},
  };
}

// Bytes below 32 that the program's own texts use; any other came from the input.
bool only_own_control_bytes(const std::string& shown) {
  for (const char c : shown) {
    // Where char is signed, a byte from 128 up would be negative and so below 32; such bytes are
    // allowed here, while CR, ESC and DEL are not.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\n' && c != '\t' && c != '\a') || byte == 127) return false;
  }
  return true;
}

}  // namespace

TEST(HostileInput, EveryRunEndsCleanlyAndLosesNoFile) {
  for (const Hostile& c : hostile_cases()) {
    SCOPED_TRACE(c.what);
    UpdaterHarness h;
    h.dir.write("KEPS.TXT", c.bulletin);
    if (c.database) h.dir.write("SATEL.DAT", *c.database);
    h.dir.write("SATEL.BAK", PREVIOUS_BACKUP);

    EXPECT_EQ(run_updater({"KEPS", c.format}, ENGLISH_UPDATER_TEXTS, h.platform), c.status);
    EXPECT_FALSE(h.dir.exists("SATEL.$$$"));
    EXPECT_TRUE(only_own_control_bytes(h.output()));
    EXPECT_EQ(h.dir.read("KEPS.TXT"), c.bulletin);
    if (c.status == 1) {
      EXPECT_NE(h.output().find(ENGLISH_UPDATER_TEXTS.fatal_1), std::string::npos);
    }
    if (c.outcome == Outcome::KEPT) {
      EXPECT_EQ(h.dir.read("SATEL.DAT"), c.database);
      EXPECT_EQ(h.dir.read("SATEL.BAK"), PREVIOUS_BACKUP);
    } else {
      EXPECT_EQ(h.dir.read("SATEL.BAK"), c.database);
      const std::optional<std::string> saved = h.dir.read("SATEL.DAT");
      // A failed ASSERT leaves the whole test, so the cases after this one are not run.
      ASSERT_TRUE(saved.has_value());
      EXPECT_EQ(saved->size(), c.records * 138);
      EXPECT_NE(saved->find(c.stored_name), std::string::npos);
    }
  }
}
