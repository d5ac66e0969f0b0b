/*
 * Checks that the fixed texts of the English and French reports have the widths the printed
 * numbers rely on, so that a reworded text cannot shift a column. One parameterized test runs once
 * for each Language, which pairs a set of texts with its starting columns.
 */
#include "texts/report_texts.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Language {
  const ReportTexts* texts;
  std::size_t summary_start;  // the summary's values all begin in one column
  std::size_t counter_start;  // so do the forwarding counters
};

class ReportTextsAlign : public ::testing::TestWithParam<Language> {};

TEST_P(ReportTextsAlign, ColumnsLineUpInEachBuild) {
  const ReportTexts& t = *GetParam().texts;
  for (std::string_view start :
       {t.total_time_start, t.mean_time_start, t.user_time_start, t.messages_killed_start,
        t.messages_read_start, t.users_start, t.log_lines_start})
    EXPECT_EQ(start.size(), GetParam().summary_start) << '"' << start << '"';
  // The port's name is padded to 22 columns between these two parts; in English 14 + 22 + 3 = 39.
  EXPECT_EQ(t.port_time_start.size() + 22 + t.port_time_colon.size(), GetParam().summary_start);
  for (std::string_view start :
       {t.forwarded_start, t.received_forward_start, t.received_reverse_start, t.refused_start})
    EXPECT_EQ(start.size(), GetParam().counter_start) << '"' << start << '"';
  // As wide as a day row: 2 + 24 x 3 + 5.
  EXPECT_EQ(t.day_hour_header.size(), 79u);
  // Three characters of "X.F" or "M.K" go between the two parts of the column headings.
  EXPECT_EQ(t.functions_columns_first.size() + 3 + t.functions_columns_last.size(), 77u);
  EXPECT_EQ(t.partner_heading_2.size(), 67u);
  for (std::size_t colon : {10u, 22u, 34u, 46u, 58u}) EXPECT_EQ(t.partner_heading_2[colon], ':');
  for (std::size_t colon : {10u, 34u, 58u}) EXPECT_EQ(t.partner_heading_1[colon], ':');
  for (std::string_view line : t.legend_functions) EXPECT_EQ(line.substr(0, 4), "    ");
  // Entry 6 explains the shared column for one port; legend_messages_killed takes its place over
  // all ports, so both need the same indent.
  EXPECT_EQ(t.legend_functions[6].substr(4, 3), "X.F");
  EXPECT_EQ(t.legend_messages_killed.substr(4, 3), "M.K");
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ReportTextsAlign,
                         ::testing::Values(Language{&ENGLISH_REPORT_TEXTS, 39, 47},
                                           Language{&FRENCH_REPORT_TEXTS, 37, 48}));

}  // namespace
