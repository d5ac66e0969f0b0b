#pragma once

#include <array>
#include <string_view>

// The words of the page that the reports do not hold, as code page 437 bytes; the page
// takes everything else (headings, summary labels, legend) from the report texts.
struct PageTexts {
  std::string_view language;        // the page's lang attribute
  std::string_view title;           // %s: the BBS callsign
  std::string_view log;             // before the log's name
  std::string_view contents;        // the list of the page's sections
  std::string_view all_ports;       // the section over all ports
  std::string_view port;            // %s: port name; the section of one port
  std::string_view connections_by_hour;
  std::string_view summary;
  std::string_view forwarding;
  std::string_view partners;
  std::string_view origins;
  std::string_view foreign;         // the origin row of the messages from abroad
  std::string_view bulletins;
  std::string_view personal;
  std::string_view users;
  std::string_view day;             // the label column of a day-and-hour table
  std::string_view hour;
  std::string_view total;
  std::string_view overflow_day;    // the row "99"
  std::string_view partner;         // the per-BBS table's columns
  std::string_view received_messages;
  std::string_view received_bytes;
  std::string_view sent_messages;
  std::string_view sent_bytes;
  std::string_view bits_per_second;
  std::string_view not_computed;    // a rate the report shows as "nc"
  std::string_view messages;        // the bar of a partner: received and sent
  std::string_view received;
  std::string_view sent;
  std::string_view user;
  std::string_view minutes;
  std::string_view no_forwards;     // the report has no forwarding table
  std::string_view no_partners;
  std::string_view no_users;
  std::string_view users_listed;    // %d: users listed
  std::string_view one_user_listed;
  std::string_view made;            // %s: the run's date and time
  std::string_view back_to_contents;
  std::array<std::string_view, 7> weekdays;  // Monday first, before the day of the month
  std::string_view outside_period;  // a day of the log outside the period
  std::string_view quiet_day;       // a day of the period without a line
  std::string_view busiest_hour;
  std::string_view busiest_day;
  std::string_view most_connections;
  std::string_view most_minutes;
  std::string_view connections;     // a count after a number
};

extern const PageTexts ENGLISH_PAGE_TEXTS;
extern const PageTexts FRENCH_PAGE_TEXTS;
