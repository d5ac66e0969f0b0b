#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view name, std::string_view bytes) const;
  std::optional<std::string> read(std::string_view name) const;  // nothing when missing
  bool exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

std::string read_file_bytes(const std::filesystem::path& path);

// The names of the files in a folder, for "these and no others".
std::set<std::string> files_in(const std::filesystem::path& folder);
inline std::set<std::string> files_in(const TempDir& dir) { return files_in(dir.path()); }
