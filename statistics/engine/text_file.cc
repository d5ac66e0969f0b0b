#include "statistics/engine/text_file.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEXT_FILE_AVX2 1
#endif

#include "statistics/engine/byte_search.h"
#include "statistics/halt.h"
#include "statistics/engine/log_line.h"

namespace {

// A block: large enough that reading it costs little beside walking its lines, small
// enough to stay in the processor's caches while it is walked.
constexpr std::size_t CHUNK = 128 * 1024;
// Room behind a block for the start of a line cut by the block before, and for the zeros
// that end the last 64 bytes marked.
constexpr std::size_t CARRIED = 256;
constexpr std::size_t BUFFER = CHUNK + CARRIED + 64;
constexpr std::size_t MARK_WORDS = BUFFER / 64;
constexpr char CTRL_Z = 26;
constexpr char CR = '\r';
constexpr char LF = '\n';

}  // namespace

TextFile::TextFile(std::unique_ptr<InputFile> file, std::string name)
    : file_(std::move(file)),
      name_(std::move(name)),
      buffer_(new char[BUFFER]),
      line_ends_(new std::uint64_t[MARK_WORDS]) {}
      

std::size_t TextFile::read_block(std::size_t at) {
  if (ended_ || at_ctrl_z_) {
    ended_ = true;
    return 0;
  }
  char* const start = buffer_.get() + at;
  std::size_t got = file_->read(reinterpret_cast<unsigned char*>(start), CHUNK);
  if (got == 0) {
    ended_ = true;
    error_ = file_->error();
    return 0;
  }
  // Nothing after a Ctrl-Z is ever read: the block ends there, so lines need no search
  // for it.
  if (const void* ctrl_z = std::memchr(start, CTRL_Z, got)) {
    got = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - start);
    at_ctrl_z_ = true;
    if (got == 0) ended_ = true;
  }
  return got;
}

bool TextFile::refill() {
  filled_ = read_block(0);
  next_ = 0;
  return filled_ != 0;
}

namespace {

// Marks the CRs and LFs of `words` times 64 bytes, one bit a byte.
void mark_line_ends(const char* bytes, std::uint64_t* ends, std::size_t words) {
  for (std::size_t word = 0; word < words; ++word) {
    const char* const at = bytes + word * 64;
#if defined(__SSE2__)
    const __m128i crs = _mm_set1_epi8(CR);
    const __m128i lfs = _mm_set1_epi8(LF);
    const auto marks = [&](int part) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(
          _mm_or_si128(_mm_cmpeq_epi8(chunk, crs), _mm_cmpeq_epi8(chunk, lfs))))};
    };
    ends[word] = marks(0) | marks(1) << 16 | marks(2) << 32 | marks(3) << 48;
#else
    std::uint64_t found = 0;
    for (int k = 0; k < 64; ++k) found |= std::uint64_t{at[k] == CR || at[k] == LF} << k;
    ends[word] = found;
#endif
  }
}

#if defined(TEXT_FILE_AVX2)
// The same, 32 bytes at a time, for processors that have the instructions (checked at run
// time: the baseline has SSE2 only).
__attribute__((target("avx2"))) void mark_line_ends_avx2(const char* bytes, std::uint64_t* ends,
                                                         std::size_t words) {
  const __m256i crs = _mm256_set1_epi8(CR);
  const __m256i lfs = _mm256_set1_epi8(LF);
  for (std::size_t word = 0; word < words; ++word) {
    const char* const at = bytes + word * 64;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const auto low_marks = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(low, crs), _mm256_cmpeq_epi8(low, lfs))));
    const auto high_marks = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(high, crs), _mm256_cmpeq_epi8(high, lfs))));
    ends[word] = std::uint64_t{low_marks} | std::uint64_t{high_marks} << 32;
  }
}

const bool HAS_AVX2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void TextFile::mark_block() {
  const std::size_t words = (filled_ + 63) / 64;
  std::memset(buffer_.get() + filled_, 0, words * 64 - filled_);
  static_assert((CARRIED + CHUNK + 63) / 64 < MARK_WORDS);
  line_ends_[words] = 0;  // the walk looks one word ahead
#if defined(TEXT_FILE_AVX2)
  if (HAS_AVX2) return mark_line_ends_avx2(buffer_.get(), line_ends_.get(), words);
#endif
  mark_line_ends(buffer_.get(), line_ends_.get(), words);
}

bool TextFile::carry_line_over(std::size_t limit) {
  if (ended_ || at_ctrl_z_) return false;
  const std::size_t length = filled_ - next_;
  const std::size_t kept = std::min(length, std::min(limit, CARRIED));
  std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  next_ = 0;
  filled_ = kept;
  // The rest of a line cut at `limit` is skipped up to its end.
  const bool cut = length > kept;
  for (;;) {
    const std::size_t got = read_block(kept);
    if (got == 0) break;
    filled_ = kept + got;
    if (!cut) break;
    char* const rest = buffer_.get() + kept;
    const std::size_t end = find_either(rest, got, CR, LF);
    if (end < got) {
      std::memmove(rest, rest + end, got - end);
      filled_ = kept + got - end;
      break;
    }
    filled_ = kept;
  }
  mark_block();
  return true;
}

bool TextFile::at_end_after_blanks() {
  while (fill()) {
    const char c = buffer_[next_];
    if (static_cast<unsigned char>(c) > 32) return false;
    if (!line_read_) {
      if (leading_.size() < KEPT_LEADING) leading_ += c;
      if (c == CR || c == LF) leading_line_end_ = true;
    }
    ++next_;
  }
  return true;
}

void TextFile::read_line(std::string& line, std::size_t limit) {
  const std::string_view text = read_line_view(limit);
  line.assign(text);
}

std::string_view TextFile::read_line_view(std::size_t limit) {
  line_read_ = true;
  // Most lines lie within the buffer with their line end and the character after it.
  if (next_ < filled_) {
    const char* start = buffer_.get() + next_;
    const std::size_t end = next_ + find_either(start, filled_ - next_, CR, LF);
    if (end + 1 < filled_) {
      const std::string_view line(start, std::min(end - next_, limit));
      next_ = buffer_[end] == CR && buffer_[end + 1] == LF ? end + 2 : end + 1;
      return line;
    }
  }
  spill_.clear();
  bool spilled = false;
  while (fill()) {
    const std::size_t end = next_ + find_either(buffer_.get() + next_, filled_ - next_, CR, LF);
    const std::string_view part(buffer_.get() + next_, end - next_);
    next_ = end;
    if (end == filled_ || spilled) {
      if (spill_.size() < limit) spill_.append(part.substr(0, limit - spill_.size()));
      spilled = true;
      if (end == filled_) continue;  // the line goes on in the next chunk
    }
    std::string_view line = spilled ? std::string_view(spill_) : part.substr(0, limit);
    if (buffer_[next_++] == CR) {
      // The LF that belongs to the line end may start the next chunk: the line is kept
      // apart before the buffer is refilled.
      if (next_ == filled_ && !spilled) line = spill_.assign(line);
      if (fill() && buffer_[next_] == LF) ++next_;
    }
    return line;
  }
  return spill_;
}

void stop_on_read_failure(StatisticsRun& run, const TextFile& file) {
  if (file.error() != 0) io_failure_stop(run, IoOperation::READ, file.name(), file.error());
}

void read_text_line(StatisticsRun& run, TextFile& file, std::string& line) {
  file.read_line(line, MAX_LINE_LENGTH);
  stop_on_read_failure(run, file);
}
