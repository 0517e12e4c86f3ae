#pragma once
// The windows the Qt face has adopted, and the engine over them. A window adopted after a
// load gets the language in use at once, without a new load of the others (whose texts
// the user may have typed into); a destroyed window is let go, so neither the engine nor
// this list keeps anything of it. What happens while an engine call runs (a modal box's
// event loop shows or destroys a window) waits until the call is over.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::qt {

class AdoptedWindows {
 public:
  explicit AdoptedWindows(forms::Runtime& runtime);
  ~AdoptedWindows();

  bool Has(const QObject* window) const;
  int Count() const { return static_cast<int>(windows_.size()); }

  /// Adopts `window` and applies `language` to it ("" for none). Raises what the engine
  /// raises.
  void Add(QWidget& window, const forms::Text& language);
  /// Lets go of `window`, deleted or not; nothing when it is not adopted.
  void Remove(const QObject* window);
  void AddException(const forms::Text& control, std::int32_t property, std::int32_t number);

  /// clsLang's calls over every adopted window.
  void LoadLang(const forms::Text& file);
  void SaveLang(const forms::Text& file);
  forms::Text LoadString(const forms::Text& name);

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
  class Call;

  void AddNow(QWidget& window);
  void RemoveNow(const QObject* window);
  void ApplyPending();

  forms::Runtime& runtime_;
  std::vector<Adopted> windows_;
  std::vector<Exception> exceptions_;
  std::unique_ptr<engine::clsLang> lang_;
  forms::Text loaded_;  // the file last given to LoadLang, for LoadString after a rebuild
  int calls_ = 0;       // engine calls running
  struct PendingAdd {
    QPointer<QWidget> window;
    forms::Text language;
  };
  std::vector<PendingAdd> pending_adds_;
  std::vector<const QObject*> pending_removals_;
};

}  // namespace runtimelang::qt
