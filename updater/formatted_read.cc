#include "updater/formatted_read.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/ascii.h"

namespace {

bool is_sign(int c) { return c == '+' || c == '-'; }

// A text cut out of a line, read like the stream.
class StringSource {
 public:
  explicit StringSource(std::string_view text) : text_(text) {}
  int peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? static_cast<unsigned char>(text_[at_ + ahead]) : -1;
  }
  int get() {
    const int c = peek();
    if (c >= 0) ++at_;
    return c;
  }
  std::size_t at() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

template <class Source>
void skip_white_space(Source& in) {
  while (is_white_space(in.peek())) in.get();
}

// The value modulo 2^64 of the longest integer text at the start, within `max_chars`.
template <class Source>
std::optional<std::uint64_t> scan_integer(Source& in, std::size_t max_chars) {
  const std::size_t sign_length = is_sign(in.peek()) ? 1 : 0;
  if (max_chars <= sign_length || !is_ascii_digit(in.peek(sign_length))) return std::nullopt;
  const bool negative = sign_length == 1 && in.get() == '-';
  std::uint64_t value = 0;
  for (std::size_t taken = sign_length; taken < max_chars && is_ascii_digit(in.peek()); ++taken)
    value = value * 10 + static_cast<std::uint64_t>(in.get() - '0');
  return negative ? 0 - value : value;
}

// Takes the longest real text at the start, handing each of its characters to `keep`; false
// when there is none. Looks at most three characters ahead of what it takes.
template <class Source, class Keep>
bool scan_real(Source& in, Keep keep) {
  const std::size_t sign_length = is_sign(in.peek()) ? 1 : 0;
  const int first = in.peek(sign_length);
  if (!is_ascii_digit(first) && !(first == '.' && is_ascii_digit(in.peek(sign_length + 1))))
    return false;
  const auto take = [&] { keep(static_cast<char>(in.get())); };
  const auto take_digits = [&] {
    while (is_ascii_digit(in.peek())) take();
  };
  if (sign_length == 1) take();
  take_digits();
  if (in.peek() == '.') {
    take();
    take_digits();
  }
  if (in.peek() == 'e' || in.peek() == 'E') {
    const std::size_t digit_at = is_sign(in.peek(1)) ? 2 : 1;
    if (is_ascii_digit(in.peek(digit_at))) {
      for (std::size_t i = 0; i < digit_at; ++i) take();
      take_digits();
    }
  }
  return true;
}

template <class Source>
std::string scan_real_text(Source& in) {
  std::string text;
  scan_real(in, [&](char c) { text += c; });
  return text;
}

// Out of range for a double: too large when the first significant digit stands at a
// positive power of ten, else too small.
bool overflows(std::string_view text) {
  long long place = 0;  // power of ten of the first significant digit, plus one
  bool significant = false;
  bool after_point = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      after_point = true;
    } else if (is_ascii_digit(c)) {
      if (!significant && c != '0') significant = true;
      if (significant && !after_point) ++place;
      if (!significant && after_point) --place;
    }
  }
  long long exponent = 0;
  if (i < text.size()) {
    StringSource rest(text.substr(i + 1));
    const bool negative = rest.peek() == '-';
    if (is_sign(rest.peek())) rest.get();
    while (is_ascii_digit(rest.peek()) && exponent < 1'000'000'000)
      exponent = exponent * 10 + (rest.get() - '0');
    if (negative) exponent = -exponent;
  }
  return significant && place + exponent > 0;
}

double real_value(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && is_sign(text.front())) text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    value = overflows(text) ? HUGE_VAL : 0.0;  // as a C conversion gives them
  return negative ? -value : value;
}

template <class Source>
std::optional<double> scan_real_value(Source& in) {
  const std::string text = scan_real_text(in);
  if (text.empty()) return std::nullopt;
  return real_value(text);
}

// Whether blanks of the same line, fewer than `within` of them, then `word` and white space
// (or the end) come next. Farther blanks are taken into the text and cut off behind it.
bool stop_word_follows(TextInput& in, std::size_t within, std::string_view word) {
  if (word.empty() || within + word.size() + 1 > TextInput::LOOKAHEAD) return false;
  std::size_t at = 0;
  while (at < within && in.peek(at) != '\n' && is_white_space(in.peek(at))) ++at;
  if (at == 0 || at == within) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (in.peek(at + i) != static_cast<unsigned char>(word[i])) return false;
  }
  const int after = in.peek(at + word.size());
  return after < 0 || is_white_space(after);
}

}  // namespace

bool is_white_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<std::string> read_word(TextInput& in, std::size_t max_chars) {
  skip_white_space(in);
  std::string word;
  while (word.size() < max_chars) {
    const int c = in.peek();
    if (c < 0 || is_white_space(c)) break;
    word += static_cast<char>(in.get());
  }
  if (word.empty()) return std::nullopt;
  return word;
}

std::optional<std::string> read_line_text(TextInput& in, std::size_t max_chars,
                                          std::string_view stop_word) {
  skip_white_space(in);
  std::string text;
  while (text.size() < max_chars) {
    const int c = in.peek();
    if (c < 0 || c == '\n') break;
    if (is_white_space(c) && stop_word_follows(in, max_chars - text.size(), stop_word)) break;
    text += static_cast<char>(in.get());
  }
  while (!text.empty() && is_white_space(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<std::int16_t> read_int16(TextInput& in, std::size_t max_chars) {
  skip_white_space(in);
  const auto value = scan_integer(in, max_chars);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> read_int32(TextInput& in) {
  skip_white_space(in);
  const auto value = scan_integer(in, NO_WIDTH);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<double> read_real(TextInput& in) {
  skip_white_space(in);
  return scan_real_value(in);
}

double real_text_value(std::string_view text) { return real_value(text); }

std::optional<std::string> read_real_text(TextInput& in) {
  skip_white_space(in);
  std::string text = scan_real_text(in);
  if (text.empty()) return std::nullopt;
  return text;
}

std::int16_t field_int16(std::string_view text) {
  StringSource in(text);
  skip_white_space(in);
  return static_cast<std::int16_t>(scan_integer(in, NO_WIDTH).value_or(0));
}

std::int32_t field_int32(std::string_view text) {
  StringSource in(text);
  skip_white_space(in);
  return static_cast<std::int32_t>(scan_integer(in, NO_WIDTH).value_or(0));
}

double field_real(std::string_view text) {
  StringSource in(text);
  skip_white_space(in);
  const std::size_t from = in.at();
  // The text taken is a piece of the field: no copy of it is needed.
  if (!scan_real(in, [](char) {})) return 0.0;
  return real_value(text.substr(from, in.at() - from));
}

std::int32_t catalog_word_number(std::string_view word) {
  StringSource in(word);
  skip_white_space(in);
  const bool negative = in.peek() == '-';
  if (is_sign(in.peek())) {
    if (!is_ascii_digit(in.peek(1))) return 0;
    in.get();
  }
  constexpr std::int64_t LIMIT = std::int64_t{1} << 31;  // the magnitude of INT32_MIN
  std::int64_t magnitude = 0;
  while (is_ascii_digit(in.peek())) {
    magnitude = magnitude * 10 + (in.get() - '0');
    if (magnitude > LIMIT) return 0;
  }
  if (!negative && magnitude == LIMIT) return 0;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

namespace {
// The Alpha-5 letters stand for 10 to 33: A to Z without I and O, which look like digits.
constexpr std::string_view ALPHA_5_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int ALPHA_5_FIRST = 10;
constexpr std::int32_t ALPHA_5_STEP = 10000;
}  // namespace

std::int32_t tle_catalog_number(std::string_view columns) {
  if (columns.size() == 5) {
    bool digits = true;
    for (std::size_t i = 1; i < 5; ++i) digits = digits && is_ascii_digit(columns[i]);
    const std::size_t letter = ALPHA_5_LETTERS.find(columns[0]);
    if (digits && letter != std::string_view::npos)
      return (ALPHA_5_FIRST + static_cast<std::int32_t>(letter)) * ALPHA_5_STEP +
             field_int32(columns.substr(1));
  }
  return field_int32(columns);
}

std::optional<std::string> tle_catalog_columns(std::int32_t number) {
  const std::int32_t letter = number / ALPHA_5_STEP - ALPHA_5_FIRST;
  if (number < 0 || letter >= static_cast<std::int32_t>(ALPHA_5_LETTERS.size()))
    return std::nullopt;
  std::string digits =
      std::to_string(number % ALPHA_5_STEP + ALPHA_5_STEP).substr(1);  // four, zero-filled
  if (letter < 0) return std::to_string(number / ALPHA_5_STEP + ALPHA_5_FIRST).substr(1) + digits;
  return ALPHA_5_LETTERS[static_cast<std::size_t>(letter)] + digits;
}
