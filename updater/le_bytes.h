/*
 * Writes and reads unsigned 16-, 32- and 64-bit numbers at a byte offset, lowest byte first:
 * 0x1234 lies as 34 12. The offset is not checked here, so the caller must leave 2, 4 or 8 bytes
 * from `at` on within the span.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian numbers of SATEL.DAT, byte by byte whatever the machine.
inline void put_le16(std::span<unsigned char> out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<unsigned char>(value & 0xFF);
  out[at + 1] = static_cast<unsigned char>(value >> 8);
}

inline void put_le32(std::span<unsigned char> out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void put_le64(std::span<unsigned char> out, std::size_t at, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint16_t get_le16(std::span<const unsigned char> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

// Written out, so that the compiler reads each as one load where the machine allows.
inline std::uint32_t get_le32(std::span<const unsigned char> in, std::size_t at) {
  // Each byte is made unsigned 32-bit before its shift: left as an int, 0x80 shifted by 24 would
  // reach the sign bit.
  return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
         static_cast<std::uint32_t>(in[at + 2]) << 16 |
         static_cast<std::uint32_t>(in[at + 3]) << 24;
}

inline std::uint64_t get_le64(std::span<const unsigned char> in, std::size_t at) {
  // Widened first, since shifting a 32-bit value by 32 is undefined.
  return static_cast<std::uint64_t>(get_le32(in, at)) |
         static_cast<std::uint64_t>(get_le32(in, at + 4)) << 32;
}
