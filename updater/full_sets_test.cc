// Reading the full-set file in place: the same fields as the bulletins' CSV reader, the same
// files refused, and the last row of a key found.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/temp_dir.h"
#include "updater/full_sets.h"
#include "updater/omm_forms.h"

namespace {

const std::string ISS_ROW =
    "ISS (ZARYA),1998-067A,2026-10-06T12:44:07.877472,15.48752789,0.0006869,51.6312,109.0734,"
    "229.7980,130.2407,0,U,25544,999,58901,0.94937E-4,0.00004741,0.00000E-0,"
    "1 25544U 98067A   26279.53064673  .00004741  00000-0  94937-4 0  9992,"
    "2 25544  51.6312 109.0734 0006869 229.7980 130.2407 15.48752789589016\r\n";
const std::string AO_07_ROW =
    "\"AO-07, \"\"OSCAR 7\"\"\",1974-089B,2026-10-06T13:18:08.672256,12.53699892,0.0011945,"
    "101.9910,293.9625,279.1507,204.0727,0,U,7530,999,37447,0.92155E-4,-0.00000032,0,,\r\n";

SatRecord record_of(std::int32_t catalog_number, int year, double day) {
  SatRecord record;
  record.catalog_number = catalog_number;
  record.epoch_year = year;
  record.epoch_day = day;
  return record;
}

// The rows as the grammar reads them, a character at a time: a quote opens or closes a
// quoted part anywhere, "" inside one is a quote, a line end outside quotes ends the record
// (a CR before it dropped), a blank line is passed over; nothing when a row is cut.
std::optional<std::vector<std::vector<std::string>>> rows_by_the_grammar(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with(full_set_header())) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t at = full_set_header().size(); at < bytes.size();) {
    const std::size_t start = at;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool ended = false;
    while (!ended && at < bytes.size()) {
      const char c = bytes[at++];
      if (quoted && c == '"' && at < bytes.size() && bytes[at] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && c == ',') {
        fields.push_back(std::move(field));
        field.clear();
      } else if (!quoted && c == '\n') {
        if (!field.empty() && field.back() == '\r') field.pop_back();
        ended = true;
      } else {
        field += c;
      }
    }
    fields.push_back(std::move(field));
    if (bytes.substr(start, at - start).find_first_not_of(" \t\r\n") == std::string_view::npos)
      continue;
    if (!ended || fields.size() < FULL_SET_FIELD_COUNT) return std::nullopt;
    rows.emplace_back(fields.begin(), fields.begin() + FULL_SET_FIELD_COUNT);
  }
  return rows;
}

// The same through the bulletins' CSV reader.
std::optional<std::vector<std::vector<std::string>>> bulletin_rows(std::string_view bytes) {
  bytes = without_byte_order_mark(bytes);
  if (!bytes.starts_with(full_set_header())) return std::nullopt;
  CsvRecords records(bytes);
  std::vector<std::vector<std::string>> rows;
  bool cut = false;
  while (std::vector<std::string>* fields = records.next(cut)) {
    if (cut) return std::nullopt;
    rows.emplace_back(fields->begin(), fields->begin() + FULL_SET_FIELD_COUNT);
  }
  return rows;
}

// The rows as the streamed reader gives them, `piece` bytes read at once.
std::optional<std::vector<std::vector<std::string>>> rows_streamed(const std::string& bytes,
                                                                    std::size_t piece) {
  TempDir dir;
  dir.write("SATEL.OMM", bytes);
  Directory directory(dir.path());
  Opened<InputFile> opened = directory.open_read("SATEL.OMM");
  std::optional<StreamedFullSets> file = StreamedFullSets::read(std::move(opened.file), piece);
  if (!file) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < file->size(); ++i) {
    const std::optional<FullSetView> row = file->row(i);
    if (!row) return std::nullopt;
    rows.emplace_back(row->texts.begin(), row->texts.end());
  }
  return rows;
}

std::optional<std::vector<std::vector<std::string>>> rows_read(const std::string& bytes) {
  const std::optional<FullSetRows> file = FullSetRows::read(bytes);
  if (!file) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < file->size(); ++i) {
    const FullSetView row = file->row(i);
    rows.emplace_back(row.texts.begin(), row.texts.end());
  }
  return rows;
}

}  // namespace

TEST(FullSetRows, ReadsQuotedFieldsInPlace) {
  const std::optional<FullSetRows> file =
      FullSetRows::read(full_set_header() + ISS_ROW + "\r\n \t\r\n" + AO_07_ROW);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 2u);
  EXPECT_EQ(file->row(1)[FullSetField::OBJECT_NAME], "AO-07, \"OSCAR 7\"");
  EXPECT_EQ(file->row(1)[FullSetField::OBJECT_ID], "1974-089B");  // after the undone field
  EXPECT_EQ(file->row(1)[FullSetField::TLE_LINE2], "");
  EXPECT_EQ(file->row(0)[FullSetField::TLE_LINE2].size(), 69u);  // its CR LF not in it
}

TEST(FullSetRows, FindsTheLastRowOfARecordsKey) {
  std::string second_iss = ISS_ROW;
  second_iss.replace(0, 11, "ISS AGAIN");
  const std::optional<FullSetRows> file =
      FullSetRows::read(full_set_header() + ISS_ROW + AO_07_ROW + second_iss);
  ASSERT_TRUE(file);
  const SatRecord iss = record_of(25544, 26, 279.53064673);
  ASSERT_TRUE(file->find(iss));
  EXPECT_EQ((*file->find(iss))[FullSetField::OBJECT_NAME], "ISS AGAIN");
  ASSERT_TRUE(file->find(record_of(7530, 26, 279.55426704)));
  EXPECT_FALSE(file->find(record_of(25544, 26, 279.53064674)));  // 864 microseconds later
  EXPECT_FALSE(file->find(record_of(25545, 26, 279.53064673)));
  EXPECT_FALSE(file->find(record_of(25544, 100, 279.53064673)));  // no epoch

  // The same key written otherwise: "+25544", the day of the year and a zone letter.
  const std::string day_of_year =
      std::string(
          "ISS DAY FORM,,2026-279T12:44:07.877472Z,15.48752789,0.0006869,51.6312,109.0734,") +
      "229.7980,130.2407,0,U,+25544,999,58901,,,,,\r\n";
  const std::optional<FullSetRows> again =
      FullSetRows::read(full_set_header() + ISS_ROW + day_of_year);
  ASSERT_TRUE(again && again->find(iss));
  EXPECT_EQ((*again->find(iss))[FullSetField::OBJECT_NAME], "ISS DAY FORM");
}

TEST(FullSetRows, RefusesADamagedFile) {
  const std::string header = full_set_header();
  for (const std::string& damaged :
       {std::string("OBJECT_NAME,OBJECT_ID\r\n"), header + "\"ISS,an open quote\r\n",
        header + ISS_ROW.substr(0, 100) + "\r\n", header + ISS_ROW.substr(0, ISS_ROW.size() - 2),
        "\n" + header + ISS_ROW})
    EXPECT_FALSE(FullSetRows::read(damaged)) << damaged;
  EXPECT_TRUE(FullSetRows::read("\xEF\xBB\xBF" + header + ISS_ROW + "  "));  // a blank tail
}

// Every file of a random set of damaged ones gives the fields of the grammar, through the
// full-set file's reader and the bulletins' CSV reader alike.
TEST(FullSetRows, ReadsAsTheGrammarSays) {
  const std::string file = full_set_header() + ISS_ROW + AO_07_ROW + ISS_ROW;
  const std::string_view MARKS[] = {"\"", ",", "\r", "\n", "\n\t \r\n", "\"\"", "x", "\xEF"};
  std::mt19937 random(7);
  int refused = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string changed = file;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      const std::size_t header = full_set_header().size();
      const std::size_t at = header + random() % (changed.size() - header);
      const std::string_view mark = MARKS[random() % std::size(MARKS)];
      changed.replace(at, random() % 2, mark);
    }
    if (i % 7 == 0) changed.resize(changed.size() - random() % 300);
    const auto expected = rows_by_the_grammar(changed);
    EXPECT_EQ(rows_read(changed), expected) << changed;
    EXPECT_EQ(bulletin_rows(changed), expected) << changed;
    // Read in pieces that end inside rows, lines and quotes, and in one.
    if (i % 4 == 0) {
      for (const std::size_t piece : {1, 7, 61, 400, 64 * 1024})
        EXPECT_EQ(rows_streamed(changed, piece), expected) << piece << changed;
    }
    if (!expected) ++refused;
  }
  EXPECT_GT(refused, 100);  // the damage reached the checks
}

// Rows of 64 KiB and more, whose fields' offsets a plain row's 16 bits do not hold, and
// rows with more fields than the header, are read as the grammar reads them.
TEST(FullSetRows, ReadsLongRowsAndRowsWithMoreFields) {
  const std::string long_name(70000, 'N');
  const std::string rows[] = {
      long_name + ISS_ROW.substr(ISS_ROW.find(',')),
      ISS_ROW.substr(0, ISS_ROW.size() - 2) + ",extra,\"quoted\"\r\n",
      ISS_ROW.substr(0, ISS_ROW.size() - 2) + ",extra\n",
      ISS_ROW.substr(0, ISS_ROW.find("1 25544U")) + long_name + ISS_ROW.substr(ISS_ROW.find(",2 ")),
  };
  for (const std::string& row : rows) {
    const std::string file = full_set_header() + row + AO_07_ROW + ISS_ROW;
    const auto expected = rows_by_the_grammar(file);
    ASSERT_TRUE(expected);
    EXPECT_EQ(rows_read(file), expected) << row.substr(0, 100);
    EXPECT_EQ(rows_streamed(file, 1000), expected) << row.substr(0, 100);
  }
}

// Read as an export reads it, in the database's order: the row after the last one found is
// tried first, and it must still be the last row of its key; a row behind is read again.
TEST(StreamedFullSets, FindsTheLastRowOfAKeyInAnyOrder) {
  std::string second_iss = ISS_ROW;
  second_iss.replace(0, 11, "ISS AGAIN");
  TempDir dir;
  dir.write("SATEL.OMM", full_set_header() + AO_07_ROW + ISS_ROW + second_iss + AO_07_ROW);
  Directory directory(dir.path());
  std::optional<StreamedFullSets> file =
      StreamedFullSets::read(directory.open_read("SATEL.OMM").file, 300);
  ASSERT_TRUE(file);
  const SatRecord iss = record_of(25544, 26, 279.53064673);
  const SatRecord ao_07 = record_of(7530, 26, 279.55426704);
  // The first row tried is AO-07's first, not its last; after it, ISS is tried at its first.
  for (const SatRecord& record : {ao_07, iss, ao_07, iss, iss, ao_07}) {
    const std::optional<FullSetView> row = file->find(record);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[FullSetField::OBJECT_NAME],
              record.catalog_number == 7530 ? "AO-07, \"OSCAR 7\"" : "ISS AGAIN");
  }
  EXPECT_FALSE(file->find(record_of(25545, 26, 279.53064673)));
}
