#pragma once
// Where a file's new bytes go piece by piece, so that they need not be copied whole.

#include <string>
#include <string_view>

namespace runtimelang::profile {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// False once the bytes could not be written; later pieces are then ignored.
  virtual bool Append(std::string_view bytes) = 0;
};

/// The bytes gathered in a string, for a caller that wants them whole.
class StringSink final : public ByteSink {
 public:
  bool Append(std::string_view appended) override {
    bytes += appended;
    return true;
  }
  std::string bytes;
};

}  // namespace runtimelang::profile
