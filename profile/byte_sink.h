#pragma once
// Where a file's new bytes go piece by piece, so that they need not be copied whole.

#include <string_view>

namespace runtimelang::profile {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  /// False once the bytes could not be written; later pieces are then ignored.
  virtual bool Append(std::string_view bytes) = 0;
};

}  // namespace runtimelang::profile
