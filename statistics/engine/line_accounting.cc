#include "statistics/engine/line_accounting.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "statistics/engine/byte_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A log line, after its time stamp and channel:
//   "C" + port letter   a user or station connects; event_text is "CALL-..."
//   "D" + command       a command of the file area ("DIR", "PUT", "GET", ...)
//   "M" + letter        a message event; event_text holds "[size]" and "F:origin"
//   "S" ...             a system event; "SQ" is the BBS shutting down
//   "X" + letter        a disconnection ("B", "D", "T", "E", "I", "F" forced by the SYSOP)
//   "Y" + letter        a YAPP transfer ("YY" + letter also occurs)
// Only the connection line names its port; every later line of the connection is found
// through the channel table, which the connection line filled.

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Duration of a connection begun at the time of day `start` (seconds), up to `end`. Only
// the times of day are compared: a connection is taken to last less than a day.
std::int64_t connection_seconds(std::int64_t start, std::int64_t end) {
  if (end < start) end += SECONDS_PER_DAY;
  return end - start;
}

#if defined(__SSE2__) && defined(__x86_64__)
// Eight digit values, the first in the lowest byte, as one number: pairs, then fours, then
// all eight, each step a multiplication.
std::uint32_t eight_digits(std::uint64_t values) {
  constexpr std::uint64_t MASK = 0x000000FF000000FFULL;
  constexpr std::uint64_t HUNDREDS = 100 + (1000000ULL << 32);
  constexpr std::uint64_t UNITS = 1 + (10000ULL << 32);
  values = values * 10 + (values >> 8);
  return static_cast<std::uint32_t>(
      ((values & MASK) * HUNDREDS + ((values >> 16) & MASK) * UNITS) >> 32);
}
#endif

// The size between the first "[" and the first "]" after it; 0 when there is none or it is
// not a number that fits in 32 bits signed.
// The usual size, a few digits right before the "]", is read at once.
std::int32_t message_size_of(std::string_view event_text) {
  const std::size_t open = find_in_field(event_text, '[');
  if (open == std::string_view::npos) return 0;
  constexpr std::size_t MOST_DIGITS = 9;  // cannot leave 32 bits
  const std::size_t first = open + 1;
#if defined(__SSE2__) && defined(__x86_64__)
  // Sixteen bytes at once where the text holds them: the digits, their count (a count that
  // varies from line to line would make a loop's end a guess), and up to eight of them before
  // the "]" read as one number.
  if (first + 16 <= event_text.size()) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(event_text.data() + first));
    const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_subs_epu8(values, _mm_set1_epi8(9)), _mm_setzero_si128())));
    const unsigned count = static_cast<unsigned>(std::countr_one(digits));
    if (count >= 1 && count <= 8 && event_text[first + count] == ']')
      return static_cast<std::int32_t>(eight_digits(
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(values)) << (8 * (8 - count))));
  }
#endif
  const std::size_t last = std::min(event_text.size(), first + MOST_DIGITS);
  std::size_t at = first;
  std::int32_t value = 0;
  for (; at < last && is_ascii_digit(event_text[at]); ++at) value = value * 10 + (event_text[at] - '0');
  if (at > first && at < event_text.size() && event_text[at] == ']') return value;
  const std::size_t close = find_in_field(event_text, ']', first);
  if (close == std::string_view::npos) return 0;
  return log_number(event_text.substr(first, close - first));
}

// Four bytes as read, the first in the lowest byte.
std::uint32_t four_bytes(const unsigned char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  return word;
}

// The first eight bytes of a text (fewer when it is shorter, zeros after them), the first in
// the lowest byte: from loads of the text itself, which a copy to the stack read back byte
// by byte would stall.
std::uint64_t first_bytes(std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), 8);
  const auto* const at = reinterpret_cast<const unsigned char*>(text.data());
  if (length >= 4) {
    // Two loads that overlap where the text is shorter than eight bytes.
    return four_bytes(at) | std::uint64_t{four_bytes(at + length - 4)} << (8 * (length - 4));
  }
  if (length == 0) return 0;
  // The middle byte is the first or the last one of a text of one or two bytes.
  return std::uint64_t{at[0]} | std::uint64_t{at[length / 2]} << (8 * (length / 2)) |
         std::uint64_t{at[length - 1]} << (8 * (length - 1));
}

// The columns of letters whose columns follow each other from `first`, by the letter's code
// (none for another): a table, since a search among the letters would guess at each step.
class LetterColumns {
 public:
  constexpr LetterColumns(std::string_view letters, UserFunction first) {
    columns_.fill(-1);
    for (std::size_t at = 0; at < letters.size(); ++at)
      columns_[static_cast<unsigned char>(letters[at])] = static_cast<std::int8_t>(first + at);
  }
  std::optional<UserFunction> operator()(char letter) const {
    const std::int8_t column = columns_[static_cast<unsigned char>(letter)];
    if (column < 0) return std::nullopt;
    return static_cast<UserFunction>(column);
  }

 private:
  std::array<std::int8_t, 256> columns_{};
};
static_assert(FN_XI == FN_XB + 4 && FN_YC == FN_YE + 3);
// Bye, disconnect, time out, excluded, not allowed.
constexpr LetterColumns DISCONNECTION_COLUMNS("BDTEI", FN_XB);
// Upload, download, directory, comments.
constexpr LetterColumns YAPP_COLUMNS("UDWI", FN_YE);

// A text of three characters as one number.
constexpr std::uint32_t three_letters(std::string_view text) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<unsigned char>(text[2]);
}

// The file area's commands and their columns, each in a slot of its own of a table by a
// hash of its letters (checked here): a search among them would guess at each step.
struct FileCommand {
  std::uint32_t letters = ~std::uint32_t{0};  // no three letters give this
  UserFunction column = FN_DR;
};
constexpr std::array<FileCommand, 9> FILE_COMMANDS = {{
    {three_letters("DIR"), FN_DR},
    {three_letters("PUT"), FN_DE},
    {three_letters("YPU"), FN_DE},
    {three_letters("EDI"), FN_DE},
    {three_letters("XPU"), FN_DE},
    {three_letters("GET"), FN_DL},
    {three_letters("TYP"), FN_DL},
    {three_letters("YGE"), FN_DL},
    {three_letters("XGE"), FN_DL},
}};
constexpr std::size_t command_slot(std::uint32_t letters) {
  return static_cast<std::uint32_t>(letters * 12062U) >> 28;
}
constexpr std::array<FileCommand, 16> command_table() {
  std::array<FileCommand, 16> table{};
  for (const FileCommand& command : FILE_COMMANDS) table[command_slot(command.letters)] = command;
  return table;
}
constexpr std::array<FileCommand, 16> FILE_COMMAND_TABLE = command_table();
constexpr bool every_command_in_its_slot() {
  for (const FileCommand& command : FILE_COMMANDS)
    if (FILE_COMMAND_TABLE[command_slot(command.letters)].letters != command.letters) return false;
  return true;
}
static_assert(every_command_in_its_slot());

// Adds one table to another of its shape, cell by cell.
template <class T>
void add_table(T& to, const T& from) {
  to += from;
}
template <class T, std::size_t N>
void add_table(std::array<T, N>& to, const std::array<T, N>& from) {
  for (std::size_t i = 0; i < N; ++i) add_table(to[i], from[i]);
}

// Row 0 of a table by user or day, which held what no entry holds, becomes the sum row.
template <class Rows>
void add_rows_to_sum(Rows& rows) {
  for (std::size_t row = 1; row < rows.size(); ++row) add_table(rows[0], rows[row]);
}

}  // namespace

LogAccounting::LogAccounting(StatStore& store, const StatConfig& config,
                             std::string_view others_name, Partners partners,
                             std::uint8_t last_port_index)
    : store_(store),
      config_(config),
      others_name_(others_name),
      partners_(partners),
      last_port_(std::min<std::uint8_t>(last_port_index, PORT_COUNT - 1)),
      port_mask_(static_cast<std::uint16_t>((2U << last_port_) - 1)) {
  for (std::size_t i = 1; i <= config_.call_prefix_count && i < config_.call_prefixes.size(); ++i) {
    const std::string& prefix = config_.call_prefixes[i];
    prefix_with_blank_ = prefix_with_blank_ || prefix.find(' ') != std::string::npos;
    // An origin has at most six bytes: a longer prefix never begins one.
    if (prefix.size() > sizeof(std::uint64_t)) continue;
    HomePrefix& home = home_prefixes_[static_cast<std::size_t>(home_prefix_count_++)];
    home.bytes = first_bytes(prefix);
    home.mask = prefix.empty() ? 0 : ~std::uint64_t{0} >> (64 - 8 * prefix.size());
    home.length = static_cast<std::uint8_t>(prefix.size());
  }
  // Each follow-up from the pass's start starts in its own state.
  for (Follower& follower : followers_) {
    follower.states[1] = LinkState::FORWARDING;
    follower.states[2] = LinkState::EXCLUDED;
  }
  // Foreseen partners beyond the user list are followed by name (there is room for all).
  if (partners_ == Partners::FORESEEN) {
    const int foreseen = std::min<int>(store_.partner_count, MAX_PARTNERS);
    for (int partner = 1; partner <= foreseen; ++partner) {
      const std::string_view name = store_.partner_names[partner].view();
      if (!find_user(store_, name) && followed_number(name, 0) == 0)
        beyond_users_[static_cast<std::size_t>(beyond_users_count_++)].assign(name);
    }
  }
}

std::uint16_t LogAccounting::followed_number(std::string_view callsign, std::uint16_t user) const {
  if (user >= 1 && user <= MAX_USERS) return user;
  for (int i = 0; i < beyond_users_count_; ++i)
    if (same_text(beyond_users_[static_cast<std::size_t>(i)].view(), callsign))
      return static_cast<std::uint16_t>(MAX_USERS + 1 + i);
  return 0;
}

// With the partners foreseen, only they are followed beyond the user list.
std::uint16_t LogAccounting::follow(std::string_view callsign, std::uint16_t user) {
  if (const std::uint16_t number = followed_number(callsign, user)) return number;
  if (partners_ == Partners::FORESEEN || beyond_users_count_ == FOLLOWED_BEYOND_USERS) return 0;
  beyond_users_[static_cast<std::size_t>(beyond_users_count_)].assign(callsign);
  return static_cast<std::uint16_t>(MAX_USERS + 1 + beyond_users_count_++);
}

std::string_view LogAccounting::followed_name(std::uint16_t number) const {
  if (number <= MAX_USERS) return store_.user_names[number].view();
  return beyond_users_[static_cast<std::size_t>(number - MAX_USERS - 1)].view();
}

// An "S" line makes every link idle: a follow-up is brought up to date when it is next used.
LogAccounting::Follower& LogAccounting::follower(std::size_t index) {
  Follower& follower = followers_[index];
  if (follower.system_lines != system_lines_) {
    follower.states.fill(LinkState::IDLE);
    follower.bytes.fill(0);
    starts_now_agree(follower);
    follower.system_lines = system_lines_;
  }
  return follower;
}

void LogAccounting::starts_now_agree(Follower& follower) {
  if (follower.starts_agree) return;
  follower.starts_agree = true;
  std::array<Ended, LINKS>& ended = sums(follower).ended;
  for (std::size_t k = 1; k < START_STATES; ++k) {
    ended[k].bytes -= ended[0].bytes;
    ended[k].seconds -= ended[0].seconds;
  }
}

LogAccounting::LinkFigures LogAccounting::start_link(const Follower& follower, LinkState state) {
  const std::array<Ended, LINKS>& ended = sums(follower).ended;
  const auto k = static_cast<std::size_t>(state);
  LinkFigures link{follower.states[k], follower.bytes[k], ended[k]};
  if (follower.starts_agree && state != LinkState::IDLE) {
    link.state = follower.states[0];
    link.bytes = follower.bytes[0];
    link.ended.bytes += ended[0].bytes;
    link.ended.seconds += ended[0].seconds;
  }
  return link;
}

void LogAccounting::count_function(std::uint8_t port, std::uint16_t user, UserFunction function) {
  ++store_.ports[port].user_function_counts[user][function];
}

void LogAccounting::book_day_hour(std::uint8_t port, DayHourTable ScopeTables::*table,
                                  std::uint8_t day, const LogLine& line) {
  const int hour = line_hour(line);
  if (hour < 0 || hour >= HOURS_PER_DAY) return;  // only an unchecked first line gets here
  ++(store_.ports[port].*table)[day][static_cast<std::size_t>(hour)];
}

void LogAccounting::exclude_partner(const ChannelRecord& record) {
  // Callsigns are followed on the ports above the console only.
  if (record.follower == 0) return;
  each_link(follower(record.follower), [](Link link) { link.state = LinkState::EXCLUDED; });
}

bool LogAccounting::account_line(const LogLine& line, std::int32_t line_number) {
  ListedLine listed;
  std::optional<std::uint8_t> port;  // the first port the line counts for
  const char kind = line_kind(line);
  if (kind == 'C') {
    port = port_index_of(connection_letter(line));
    if (!port || *port > last_port_) return true;
    listed.callsign = connection_user(line);
    listed.user = user_row(store_, listed.callsign, *port, others_name_);
  } else if (kind == 'M') {
    const unsigned ports = channels_.open_ports(line.channel_number) & port_mask_;
    if (ports == 0) return true;
    port = static_cast<std::uint8_t>(std::countr_zero(ports));
  }
  if (port) {
    // The overflow entry is named from the first port whose pass meets it.
    listed.day = days_.row(day_key(line), [&](std::string_view key) {
      return find_day(store_, key).value_or(store_.day_count == MAX_DAYS ? OVERFLOW_DAY_INDEX : 0);
    });
    if (listed.day == OVERFLOW_DAY_INDEX) {
      store_.day_keys[OVERFLOW_DAY_INDEX].assign(OVERFLOW_DAY_KEY);
      name_from(store_.days_overflow, *port);
    }
  }
  return account_line(line, line_number, listed);
}

[[gnu::flatten]] bool LogAccounting::account_connection(const Line& line, ListedLine listed) {
  const auto index = port_index_of(connection_letter(line.text));
  if (!index || *index > last_port_) return true;
  const std::uint8_t port = *index;
  const std::string_view callsign = listed.callsign;
  const std::uint16_t user = listed.user;
  // Partners are followed on the ports above the console; a connection without a callsign
  // opens nothing.
  std::uint16_t followed = 0;
  if (port > 0 && !callsign.empty()) {
    followed = follow(callsign, user);
    if (followed == 0 && partners_ == Partners::SETTLED_AT_END) return false;
  }

  book_day_hour(port, &ScopeTables::connections_per_day_hour, listed.day, line.text);
  // A connection the channel still held is replaced without being credited.
  const auto at = static_cast<std::uint16_t>(followed == 0 ? 0 : follower_index(port, followed));
  channels_.open(port, line.text.channel_number, line_seconds(line.text), callsign, user, followed,
                 at);
  if (user != 0) count_function(port, user, FN_NBC);
  if (followed != 0) {
    each_link(follower(at), [](Link link) {
      link.bytes = 0;
      link.state = link.state == LinkState::IDLE ? LinkState::FORWARDING : LinkState::EXCLUDED;
    });
  }
  return true;
}

template <char KIND>
[[gnu::flatten]] void LogAccounting::account_channel_lines(const Line& line, std::uint8_t day,
                                                         std::uint16_t ports) {
  for_each_port(ports, [&](std::uint8_t port) { account_channel_line<KIND>(line, day, port); });
}

template <char KIND>
void LogAccounting::account_channel_line(const Line& line, std::uint8_t day, std::uint8_t port) {
  // A disconnection frees the record only once it is done with it.
  const ChannelRecord& record = channels_.record(port, line.text.channel_number);
  const std::uint16_t user = record.user;
  if constexpr (KIND == 'D') {
    exclude_partner(record);
    // The commands are three letters, compared at once.
    const std::string_view command = characters(line.text.event_code, 2, 4);
    if (command.size() != 3) return;
    const std::uint32_t letters = three_letters(command);
    const FileCommand& known = FILE_COMMAND_TABLE[command_slot(letters)];
    if (known.letters == letters) count_function(port, user, known.column);
  } else if constexpr (KIND == 'M') {
    account_message(line, day, port, record);
  } else if constexpr (KIND == 'X') {
    account_disconnection(line, port, record);
  } else {
    static_assert(KIND == 'Y');
    exclude_partner(record);
    char letter = code_character(line.text, 2);
    if (letter == 'Y') letter = code_character(line.text, 3);
    if (const auto column = YAPP_COLUMNS(letter)) count_function(port, user, *column);
  }
}

template void LogAccounting::account_channel_lines<'D'>(const Line&, std::uint8_t, std::uint16_t);
template void LogAccounting::account_channel_lines<'M'>(const Line&, std::uint8_t, std::uint16_t);
template void LogAccounting::account_channel_lines<'X'>(const Line&, std::uint8_t, std::uint16_t);
template void LogAccounting::account_channel_lines<'Y'>(const Line&, std::uint8_t, std::uint16_t);

void LogAccounting::account_message(const Line& line, std::uint8_t day, std::uint8_t port,
                                    const ChannelRecord& record) {
  const std::uint16_t user = record.user;
  const char letter = code_character(line.text, 2);
  switch (letter) {
    case 'L':
      exclude_partner(record);
      return;
    case 'S':
    case 'C':
      count_function(port, user, FN_ME);
      exclude_partner(record);
      count_message_origin(line.text.event_text);
      return;
    case 'R':
      count_function(port, user, FN_ML);
      exclude_partner(record);
      return;
    case 'K':
      ++store_.ports[port].messages_killed;
      // The shared column counts killed messages over all ports only.
      ++store_.total.user_function_counts[user][FN_XF_MK];
      exclude_partner(record);
      return;
    // Forwarding happens between BBSs, never on the console (one switch for all the
    // letters: each would be a guess).
    case 'W':
      if (port == 0) return;
      count_function(port, user, FN_ME);
      ++store_.ports[port].messages_received_forward;
      account_forward(line, day, port, record, DIR_RECEIVED);
      count_message_origin(line.text.event_text);
      break;
    case 'N':
      if (port == 0) return;
      ++store_.ports[port].messages_refused;
      break;
    case '<':
      if (port == 0) return;
      ++store_.ports[port].messages_received_reverse;
      count_function(port, user, FN_ME);
      account_forward(line, day, port, record, DIR_RECEIVED);
      count_message_origin(line.text.event_text);
      break;
    case '>':
    case 'F':
      if (port == 0) return;
      ++store_.ports[port].messages_forwarded;
      account_forward(line, day, port, record, DIR_SENT);
      break;
    default:
      break;
  }
}

// The partner is the callsign of the line's channel. Its messages wait for its entry, known
// at the end; a callsign not followed can only be beyond the list.
void LogAccounting::account_forward(const Line& line, std::uint8_t day, std::uint8_t port,
                                    const ChannelRecord& record, Direction direction) {
  book_day_hour(port, &ScopeTables::forwards_per_day_hour, day, line.text);
  const std::int32_t size = message_size_of(line.text.event_text);
  if (record.followed == 0) {
    ScopeTables& t = store_.ports[port];
    t.partner_message_bytes[OTHERS_PARTNER_INDEX][direction] += size;
    ++t.partner_message_counts[OTHERS_PARTNER_INDEX][direction];
    return;
  }
  Follower& follower = this->follower(record.follower);
  sums(follower).message_bytes[direction] += size;
  ++follower.message_counts[direction];
  // The first forward on a port is where that port would enter the partner, its link idle.
  if (follower.first_forward == 0) {
    follower.first_forward = line.number;
    follower.states[FROM_FIRST_FORWARD] = LinkState::IDLE;
    follower.bytes[FROM_FIRST_FORWARD] = 0;
    sums(follower).ended[FROM_FIRST_FORWARD] = Ended{};
    PortPartners& met = met_[port];
    if (met.count < MAX_PARTNERS) {
      met.followed[static_cast<std::size_t>(met.count++)] = record.followed;
    } else {
      met.more = true;
    }
  }
  // A forward without an earlier connection line of the partner opens a link of its own.
  each_link(follower, [&](Link link) {
    if (link.state == LinkState::IDLE) link.state = LinkState::FORWARDING;
    if (link.state == LinkState::FORWARDING) link.bytes += size;
  });
}

void LogAccounting::count_message_origin(std::string_view text) {
  if (config_.call_prefix_count == 0) return;
  const std::size_t from = find_pair(text, 'F', ':');
  if (from == std::string_view::npos) return;
  std::string_view origin = text.substr(from + 2, 6);
  // Cut at its first blank; that only changes what a prefix begins when one holds a blank.
  if (prefix_with_blank_) origin = origin.substr(0, find_in_field(origin, ' '));

  // Each prefix is one masked compare of the origin's first bytes; the first that matches
  // ends the search.
  const std::uint64_t bytes = first_bytes(origin);
  bool home = false;
  for (int i = 0; i < home_prefix_count_ && !home; ++i) {
    const HomePrefix& prefix = home_prefixes_[static_cast<std::size_t>(i)];
    home = (prefix.length <= origin.size()) & ((bytes & prefix.mask) == prefix.bytes);
  }

  // The bulletin mark is the character before the first blank; a text that starts with a
  // blank has none, a text without a blank is all mark.
  const std::size_t blank = find_in_field(text, ' ');
  const bool bulletin =
      blank == std::string_view::npos ? text.starts_with('B') : blank > 0 && text[blank - 1] == 'B';
  if (home) {
    ++store_.home_messages;
    if (bulletin) ++store_.home_bulletins;
  } else {
    ++store_.foreign_messages;
    if (bulletin) ++store_.foreign_bulletins;
  }
}

void LogAccounting::account_disconnection(const Line& line, std::uint8_t port,
                                          const ChannelRecord& record) {
  const std::uint16_t user = record.user;
  const char letter = code_character(line.text, 2);
  if (const auto column = DISCONNECTION_COLUMNS(letter)) {
    count_function(port, user, *column);
  } else if (letter == 'F') {
    // The shared column counts forced disconnections in a port's tables only.
    ++store_.ports[port].user_function_counts[user][FN_XF_MK];
  }

  const std::int64_t seconds =
      connection_seconds(record.connect_seconds, line_seconds(line.text));
  store_.ports[port].user_connect_seconds[user] += seconds;

  if (record.follower != 0) {
    each_link(follower(record.follower), [&](Link link) {
      if (link.state != LinkState::EXCLUDED && link.bytes > 0) {
        link.ended.seconds += seconds;
        link.ended.bytes += link.bytes;
      }
      link.bytes = 0;
      link.state = LinkState::IDLE;
    });
    starts_now_agree(follower(record.follower));
  }
  channels_.close(port, line.text.channel_number);
}

void LogAccounting::account_system_event(const LogLine& line) {
  if (characters(line.event_code, 1, 2) == "SQ")
    for (std::uint8_t port = 0; port <= last_port_; ++port)
      close_open_connections(port, line.time_stamp);
  channels_.close_all();
  ++system_lines_;
}

void LogAccounting::close_open_connections(std::uint8_t port, std::string_view time_stamp) {
  const std::int64_t end = stamp_seconds(time_stamp);
  for (unsigned channel = 0; channel < CHANNEL_COUNT; ++channel) {
    if (!(channels_.open_ports(channel) & 1U << port)) continue;
    const ChannelRecord& record = channels_.record(port, channel);
    // A user of the overflow entry, or none, is not credited here.
    const std::uint16_t user = record.user;
    if (user == 0 || user > MAX_USERS) continue;
    const std::int64_t seconds = connection_seconds(record.connect_seconds, end);
    store_.ports[port].user_connect_seconds[user] += seconds;
  }
}

void LogAccounting::finish(std::string_view last_time_stamp) {
  for (std::uint8_t port = 0; port <= last_port_; ++port)
    close_open_connections(port, last_time_stamp);
  if (partners_ == Partners::SETTLED_AT_END) settle_partners();
  book_partners();
  sum_tables();
}

// Each line counted in its port's tables only, in the row of its user or day (row 0 for
// none): the tables over all ports and the sum rows are made once here. The shared column
// holds a port's own count in each port's tables and the total's own count in the total's.
void LogAccounting::sum_tables() {
  ScopeTables& total = store_.total;
  for (const ScopeTables& port : store_.ports) {
    add_table(total.connections_per_day_hour, port.connections_per_day_hour);
    add_table(total.forwards_per_day_hour, port.forwards_per_day_hour);
    for (std::size_t user = 0; user < total.user_function_counts.size(); ++user)
      for (int function = 0; function < USER_FUNCTION_COUNT; ++function)
        if (function != FN_XF_MK)
          total.user_function_counts[user][function] += port.user_function_counts[user][function];
    add_table(total.user_connect_seconds, port.user_connect_seconds);
    total.messages_killed += port.messages_killed;
    total.messages_forwarded += port.messages_forwarded;
    total.messages_received_forward += port.messages_received_forward;
    total.messages_received_reverse += port.messages_received_reverse;
    total.messages_refused += port.messages_refused;
    add_table(total.partner_message_counts, port.partner_message_counts);
    add_table(total.partner_message_bytes, port.partner_message_bytes);
    add_table(total.efficiency_bytes, port.efficiency_bytes);
    add_table(total.efficiency_seconds, port.efficiency_seconds);
  }
  for (ScopeTables* tables : scopes(store_)) {
    add_rows_to_sum(tables->connections_per_day_hour);
    add_rows_to_sum(tables->forwards_per_day_hour);
    add_rows_to_sum(tables->user_function_counts);
    add_rows_to_sum(tables->user_connect_seconds);
  }
}

// The ports, one after the other, enter the partners they meet at their first forward.
void LogAccounting::settle_partners() {
  for (std::uint8_t port = 1; port <= last_port_; ++port) {
    const PortPartners& partners = met_[port];
    std::array<MetPartner, MAX_PARTNERS> met;
    for (int i = 0; i < partners.count; ++i) {
      const std::uint16_t number = partners.followed[static_cast<std::size_t>(i)];
      met[static_cast<std::size_t>(i)] = {followed_name(number),
                                          followers_[follower_index(port, number)].first_forward};
    }
    enter_met_partners(store_, port,
                       std::span(met).first(static_cast<std::size_t>(partners.count)),
                       partners.more, others_name_);
  }
}

void LogAccounting::book_partners() {
  const int partners = std::min<int>(store_.partner_count, MAX_PARTNERS);
  std::array<std::uint8_t, MAX_FOLLOWED_CALLSIGNS + 1> entry_of;
  entry_of.fill(OTHERS_PARTNER_INDEX);
  std::array<std::uint16_t, PARTNER_ROWS> number_of{};
  for (int partner = 1; partner <= partners; ++partner) {
    const std::string_view name = store_.partner_names[partner].view();
    number_of[partner] = followed_number(name, find_user(store_, name).value_or(0));
    if (number_of[partner] != 0) entry_of[number_of[partner]] = static_cast<std::uint8_t>(partner);
  }

  for (std::uint8_t port = 1; port <= last_port_; ++port) {
    for (std::uint16_t number = 1; number <= MAX_FOLLOWED_CALLSIGNS; ++number) {
      const Follower& follower = followers_[follower_index(port, number)];
      if (follower.first_forward == 0) continue;
      const std::uint8_t entry = entry_of[number];
      ScopeTables& t = store_.ports[port];
      for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
        t.partner_message_counts[entry][direction] += follower.message_counts[direction];
        t.partner_message_bytes[entry][direction] += sums(follower).message_bytes[direction];
      }
    }
  }

  // A partner's link counts from the line its port entered it on; each later port's pass
  // starts it in the state the port before left it in.
  for (int partner = 1; partner <= partners; ++partner) {
    const std::uint16_t number = number_of[partner];
    const std::uint8_t first_port = store_.partner_first_port[partner];
    if (number == 0 || first_port == 0) continue;
    LinkState state = LinkState::IDLE;
    for (std::uint8_t port = first_port; port <= last_port_; ++port) {
      Follower& follower = this->follower(port, number);
      const LinkFigures link =
          port == first_port
              ? LinkFigures{follower.states[FROM_FIRST_FORWARD], follower.bytes[FROM_FIRST_FORWARD],
                            sums(follower).ended[FROM_FIRST_FORWARD]}
              : start_link(follower, state);
      ScopeTables& t = store_.ports[port];
      t.efficiency_bytes[partner] += link.ended.bytes;
      t.efficiency_seconds[partner] += link.ended.seconds;
      state = link.state;
    }
  }
}
