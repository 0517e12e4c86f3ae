#pragma once
// The windows the Qt face has adopted, and the engine over them. A window adopted after a
// load gets the language in use at once, without a new load of the others (whose texts
// the user may have typed into); a destroyed window is let go, so neither the engine nor
// this list keeps anything of it.

#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::qt {

class AdoptedWindows {
 public:
  explicit AdoptedWindows(forms::Runtime& runtime) : runtime_(runtime), lang_(runtime) {}

  bool Has(const QObject* window) const;
  int Count() const { return static_cast<int>(windows_.size()); }

  /// Adopts `window` and applies `language` to it ("" for none). Raises what the engine
  /// raises.
  void Add(QWidget& window, const forms::Text& language);
  /// Lets go of `window`, deleted or not; nothing when it is not adopted.
  void Remove(const QObject* window);
  void AddException(const forms::Text& control, std::int32_t property, std::int32_t number);

  engine::clsLang& lang() { return lang_; }
  /// Called after a window is adopted, before the language in use is applied to it.
  void SetAdopted(std::function<void()> adopted) { adopted_ = std::move(adopted); }

 private:
  struct Adopted {
    const QObject* key;  // compared only: the window may be gone
    std::unique_ptr<forms::qt::AdoptedWindow> form;
  };
  struct Exception {
    forms::Text control;
    std::int32_t property;
    std::int32_t number;
  };

  forms::Runtime& runtime_;
  engine::clsLang lang_;
  std::vector<Adopted> windows_;
  std::vector<Exception> exceptions_;
  std::function<void()> adopted_;
};

}  // namespace runtimelang::qt
