/*
 * Wraps each file that create() opens, so that all writes draw on one byte budget kept in the
 * directory and a close can be made to fail. The wrapper refers to the directory, which must
 * outlive it.
 */
#include "tests/support/failing_directory.h"

#include <algorithm>

namespace {

class FailingFile : public OutputFile {
 public:
  FailingFile(std::unique_ptr<OutputFile> real, FailingDirectory& owner)
      : real_(std::move(real)), owner_(owner) {}
  int write(std::string_view bytes) override {
    // A write that crosses the limit still passes on its first part: with a limit of 10 and 8
    // written, 5 bytes store 2 and return the error.
    const std::size_t room =
        owner_.fail_after_bytes > owner_.written ? owner_.fail_after_bytes - owner_.written : 0;
    const std::size_t take = std::min(room, bytes.size());
    if (take > 0) {
      if (const int failure = real_->write(bytes.substr(0, take))) return failure;
      owner_.written += take;
    }
    return take < bytes.size() ? owner_.error : 0;
  }
  int sync() override { return real_->sync(); }
  int close() override {
    const int failure = real_->close();
    return owner_.fail_close ? owner_.error : failure;
  }

 private:
  std::unique_ptr<OutputFile> real_;
  FailingDirectory& owner_;
};

}  // namespace

Opened<OutputFile> FailingDirectory::create(std::string_view name) {
  Opened<OutputFile> opened = Directory::create(name);
  if (opened.file) opened.file = std::make_unique<FailingFile>(std::move(opened.file), *this);
  return opened;
}
