#pragma once
// The simulator's end of a pseudo-terminal: the terminal opens the slave device as its serial port.

#include <string>
#include <string_view>

namespace kt {

class SimPty {
 public:
  SimPty();
  ~SimPty();
  SimPty(const SimPty&) = delete;
  SimPty& operator=(const SimPty&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // Sends one line. A real serial port that nobody has open loses what arrives; here the kernel
  // would keep it for the next reader, so a backlog nobody reads is dropped first.
  bool send(std::string_view bytes);

 private:
  int master_ = -1;
  int slave_ = -1;  // held so that the line stays raw between the terminal's opens
  std::string path_;
  std::string error_;
};

}  // namespace kt
