#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

// Makes a FIFO, which an open for reading that waits for a writer would hang on forever.
inline void make_fifo(const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0644); }

// Runs `step` on a thread and tells whether it ended by itself within a few seconds. One
// that hangs in the open of `fifo` is released by a writer that opens and closes the FIFO,
// so that the test fails instead of hanging.
inline bool ends_without_a_writer(const std::filesystem::path& fifo,
                                  const std::function<void()>& step) {
  std::packaged_task<void()> task(step);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  const bool ended = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  runner.join();
  done.get();
  return ended;
}
