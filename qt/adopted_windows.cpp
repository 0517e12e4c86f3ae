/*
 * Keeps one engine over all adopted windows and holds changes to the window list back while a
 * guarded engine call runs. Add and Remove look at calls_ and either act at once or queue; when
 * the last Call ends, ApplyPending works off the queues. Engines are also made for a single new
 * window and after a removal, so the exceptions and the last loaded file are kept here to set them
 * up.
 */
#include "qt/adopted_windows.h"

#include <algorithm>

namespace runtimelang::qt {

// Marks an engine call: what a nested event loop asks for meanwhile is done after it.
class AdoptedWindows::Call {
 public:
  explicit Call(AdoptedWindows& windows) : windows_(windows) { ++windows_.calls_; }
  ~Call() {
    // Only the outermost Call applies the queues, and the count is already 0 then, so Add and
    // Remove act instead of queueing again.
    if (--windows_.calls_ == 0) windows_.ApplyPending();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  AdoptedWindows& windows_;
};

AdoptedWindows::AdoptedWindows(forms::Runtime& runtime)
    : runtime_(runtime), lang_(std::make_unique<engine::clsLang>(runtime)) {}

AdoptedWindows::~AdoptedWindows() = default;

bool AdoptedWindows::Has(const QObject* window) const {
  const auto pending = [&](const PendingAdd& p) { return p.window == window; };
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const Adopted& a) { return a.key == window; }) ||
         std::any_of(pending_adds_.begin(), pending_adds_.end(), pending);
}

void AdoptedWindows::Add(QWidget& window, const forms::Text& language) {
  if (calls_ > 0) {
    pending_adds_.push_back({&window, language});
    return;
  }
  // Also drops repeats, since the queue above takes a window without looking whether it is there
  // already.
  if (Has(&window)) return;
  AddNow(window);
  if (language.empty()) return;
  // The new window alone: an engine of its own applies the language to it.
  engine::clsLang single(runtime_);
  single.AddForm(*windows_.back().form);
  for (const Exception& e : exceptions_) single.AddException(e.control, e.property, e.number);
  // Holds removals back during the load, so the form that single works on stays alive.
  Call call(*this);
  single.LoadLang(language);
}

void AdoptedWindows::AddNow(QWidget& window) {
  auto form = std::make_unique<forms::qt::AdoptedWindow>(window);
  // The form lives on the heap, so the object handed to the engine keeps its address when windows_
  // grows or closes a gap.
  lang_->AddForm(*form);
  windows_.push_back({&window, std::move(form)});
}

void AdoptedWindows::Remove(const QObject* window) {
  // Done in either case: a window that goes before its turn must not be adopted later.
  pending_adds_.erase(std::remove_if(pending_adds_.begin(), pending_adds_.end(),
                                     [&](const PendingAdd& p) { return p.window == window; }),
                      pending_adds_.end());
  if (calls_ > 0) {
    pending_removals_.push_back(window);
  } else {
    RemoveNow(window);
  }
}

// clsLang has no way to forget a window: a new engine takes the windows that are left,
// the exceptions, and the file in use for LoadString.
void AdoptedWindows::RemoveNow(const QObject* window) {
  const auto gone = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const Adopted& a) { return a.key == window; });
  if (gone == windows_.end()) return;
  auto lang = std::make_unique<engine::clsLang>(runtime_);
  if (!loaded_.empty()) lang->LoadLang(loaded_);  // no window yet: it only makes it current
  for (const Exception& e : exceptions_) lang->AddException(e.control, e.property, e.number);
  for (Adopted& a : windows_) {
    if (&a != &*gone) lang->AddForm(*a.form);
  }
  // The old engine is replaced before the erase, so it is gone before the form it was given.
  lang_ = std::move(lang);
  windows_.erase(gone);
}

void AdoptedWindows::ApplyPending() {
  std::vector<const QObject*> removals;
  removals.swap(pending_removals_);
  // Removals come first because windows are known by address: a new window may stand where a
  // deleted one stood, and Add would take it for the old one.
  for (const QObject* window : removals) RemoveNow(window);
  std::vector<PendingAdd> adds;
  // Swapped out because Add may run an event loop and end in a nested ApplyPending, which then
  // sees only newer requests.
  adds.swap(pending_adds_);
  for (const PendingAdd& add : adds) {
    // The QPointer is null when the window was deleted while it waited.
    if (add.window != nullptr) Add(*add.window, add.language);
  }
}

void AdoptedWindows::AddException(const forms::Text& control, std::int32_t property,
                                  std::int32_t number) {
  // Recorded as well, for the engines that Add and RemoveNow make later.
  exceptions_.push_back({control, property, number});
  lang_->AddException(control, property, number);
}

void AdoptedWindows::LoadLang(const forms::Text& file) {
  Call call(*this);
  loaded_ = file;
  lang_->LoadLang(file);
}

void AdoptedWindows::SaveLang(const forms::Text& file) {
  Call call(*this);
  lang_->SaveLang(file);
}

forms::Text AdoptedWindows::LoadString(const forms::Text& name) { return lang_->LoadString(name); }

}  // namespace runtimelang::qt
