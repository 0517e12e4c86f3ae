#include "engine/key_claims.h"

namespace runtimelang::engine {
namespace {

forms::Text Describe(const KeyHolder& holder) {
  if (!holder.control) return u"the window's caption";
  return forms::Text(u"the ") + forms::Text(holder.property) + u" of control \"" +
         *holder.control + u"\"";
}

}  // namespace

forms::Text DescribeCollision(forms::TextView window, forms::TextView key, const KeyHolder& holder,
                              const KeyHolder& later) {
  return u"[" + forms::Text(window) + u"] " + forms::Text(key) + u": " + Describe(later) +
         u" would share this entry with " + Describe(holder) + u"; it keeps its text";
}

}  // namespace runtimelang::engine
