/*
 * Makes a uniquely named folder for a test and reads, writes and lists the files in it. Contents
 * pass in binary mode, so line ends and control characters stay as given.
 */
#include "tests/support/temp_dir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stdlib.h>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vokXXXXXX").string();
  // mkdtemp fills in the six X in place, so path_ can be set only after it.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> TempDir::read(std::string_view name) const {
  if (!exists(name)) return std::nullopt;
  return read_file_bytes(path_ / std::string(name));
}

bool TempDir::exists(std::string_view name) const {
  // symlink_status does not follow a link, so a dangling one counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path_ / std::string(name)));
}

std::string read_file_bytes(const std::filesystem::path& path) {
  // In blocks: the fuzz harnesses read every file a run leaves, pages of a megabyte included.
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char block[65536];
  // A short last block makes read() fail, yet gcount() still tells how many bytes arrived; without
  // that test the tail would be lost.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::set<std::string> files_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}
