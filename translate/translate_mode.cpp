#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <optional>
#include <vector>

#include "forms/qt/qt_text.h"
#include "translate/entry_editor.h"
#include "translate/entry_model.h"
#include "translate/entry_panel.h"
#include "translate/object_at.h"
#include "translate/outline.h"
#include <runtimelang/lang_entries.h>
#include <runtimelang/qt/translate_mode.h>

namespace runtimelang::translate {
namespace {

constexpr int kHoverMilliseconds = 100;
constexpr int kRefreshMilliseconds = 500;
constexpr int kMaxPopups = 8;  // menus open inside one another

// One edit, as Undo takes it back.
struct WrittenEdit {
  forms::Text file;
  QString section;
  QString key;
  forms::NullableText before;  // the null text: the file had no such entry
  forms::Text written;
};

forms::Text Text(const QString& text) { return forms::qt::FromQString(text); }

QString Escaped(const QString& text) { return text.toHtmlEscaped().replace('\n', "<br>"); }

}  // namespace

bool TranslateMode::Requested() {
  const char* value = std::getenv(kVariable);
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

class TranslateMode::Session final : public QObject {
 public:
  Session(Engine lang, Reload reload, Shown shown)
      : reload_(std::move(reload)),
        model_(std::move(lang), std::move(shown)),
        panel_(model_, {[this](const Entry& entry) { OpenEditor(entry); }, [this] { Undo(); }}),
        info_(nullptr, Qt::ToolTip) {
    // It shows over the program's windows and must not take its pointer's clicks.
    info_.setWindowFlags(info_.windowFlags() | Qt::WindowTransparentForInput);
    info_.setObjectName(QStringLiteral("translateInfo"));
    info_.setProperty("runtimelangLeaveOut", true);
    info_.setTextFormat(Qt::RichText);
    info_.setMargin(6);
    info_.setStyleSheet(
        QStringLiteral("background: #fffbe6; color: black; border: 1px solid #8a6d00"));
    model_.RefreshEveryWindow();
    panel_.Update();
    PlacePanel();
    panel_.show();

    // Widgets hear of a pointer that moves only while they track it: the pointer's
    // position is looked at, and its moves that reach any widget are followed too.
    QObject::connect(&hover_, &QTimer::timeout, this, [this] {
      const QPoint now = QCursor::pos();
      if (now != pointer_) HoverAt(now);
    });
    hover_.start(kHoverMilliseconds);
    QObject::connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(); });
    refresh_.start(kRefreshMilliseconds);
    qApp->installEventFilter(this);
  }

  ~Session() override {
    qApp->removeEventFilter(this);
    if (editor_ != nullptr) delete editor_.data();
  }

  EntryPanel& panel() { return panel_; }

  void Refresh() {
    model_.Refresh();
    panel_.Update();
    if (!placed_) PlacePanel();
    if (hovered_ != nullptr && info_.isVisible()) ShowInfo(*hovered_, pointer_);
  }
  QWidget* editor() const { return editor_; }

  bool Edit(QObject& object) {
    model_.Refresh();
    return OpenEditor(&object);
  }

  QString Translate(const Entry& entry, const QString& text) {
    model_.Refresh();  // the language in use may have changed since the editor opened
    const forms::Text file = model_.file();
    if (file.empty()) return QStringLiteral("no language is in use yet");
    // What the entry held is taken under the write's lock: a writer beside the mode
    // (lngtool set) may have changed it since the lists were read.
    forms::NullableText before;
    QString why = QString::fromStdString(engine::ReplaceLangEntry(
        file, Text(entry.section), Text(entry.key), std::nullopt, Text(text), &before));
    if (!why.isEmpty()) {
      panel_.SetStatus(QStringLiteral("%1: not written: %2").arg(entry.key, why));
      return why;
    }
    undo_.push_back({file, entry.section, entry.key, before, Text(text)});
    panel_.SetUndoable(true);
    Applied(QStringLiteral("%1 written.").arg(entry.key));
    return {};
  }

  QString Translate(const QString& section, const QString& key, const QString& text) {
    model_.Refresh();
    const Entry* entry = model_.Find(section, key);
    if (entry == nullptr) return QStringLiteral("no window shows [%1] %2").arg(section, key);
    return Translate(Entry(*entry), text);
  }

  bool Undo() {
    if (undo_.empty()) {
      panel_.SetStatus(QStringLiteral("Nothing to undo."));
      return false;
    }
    // Only while the entry still holds what the mode wrote: an edit made since by
    // another writer is not overwritten.
    const WrittenEdit& last = undo_.back();
    const QString why = QString::fromStdString(engine::ReplaceLangEntry(
        last.file, Text(last.section), Text(last.key), last.written, last.before));
    if (!why.isEmpty()) {
      panel_.SetStatus(QStringLiteral("%1: not taken back: %2").arg(last.key, why));
      // An entry another writer changed since keeps that writer's text for good: the
      // edit before this one is the next to take back.
      if (engine::LangFileEntries::Read(last.file).Find(Text(last.section), Text(last.key)) !=
          last.written) {
        undo_.pop_back();
        panel_.SetUndoable(!undo_.empty());
      }
      return false;
    }
    const QString key = last.key;
    undo_.pop_back();
    panel_.SetUndoable(!undo_.empty());
    Applied(QStringLiteral("%1 taken back.").arg(key));
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return Clicked(watched, static_cast<QMouseEvent&>(*event));
      case QEvent::MouseButtonRelease:
        // The editor opens once the button is up: a window that opens while the
        // program's window holds the pointer for a press would lose it at once.
        if (pressed_) {
          pressed_ = false;
          if (clicked_ != nullptr) OpenEditor(clicked_);
          clicked_ = nullptr;
          return true;
        }
        return false;
      case QEvent::KeyPress:
        return KeyPressed(watched, static_cast<QKeyEvent&>(*event));
      case QEvent::MouseMove:
        if (watched->isWidgetType()) {
          HoverAt(static_cast<QMouseEvent&>(*event).globalPosition().toPoint());
        }
        return false;
      default:
        return false;
    }
  }

 private:
  // The mode's own windows are no part of the program.
  bool IsOwn(const QWidget& widget) const {
    const QWidget* window = widget.window();
    return window == &panel_ || window == &info_ || frame_.Holds(*window) ||
           (editor_ != nullptr && window == editor_.data());
  }

  // The nearest object at `pos` of `widget` that has entries, within its window.
  QObject* TargetAt(QWidget& widget, QPoint pos) {
    if (IsOwn(widget)) return nullptr;
    const QPoint global = widget.mapToGlobal(pos);
    for (QWidget* at = &widget; at != nullptr; at = at->parentWidget()) {
      QObject* object = ObjectAt(*at, at->mapFromGlobal(global));
      if (!model_.EntriesOf(object).empty()) return object;
      if (object != at && !model_.EntriesOf(at).empty()) return at;
      if (at->isWindow()) break;
    }
    return nullptr;
  }

  bool Clicked(QObject* watched, const QMouseEvent& mouse) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !panel_.ClickEdits() || mouse.button() != Qt::LeftButton ||
        mouse.modifiers().testFlag(Qt::ControlModifier)) {
      return false;
    }
    model_.Refresh();
    QObject* target = TargetAt(*widget, mouse.position().toPoint());
    if (target == nullptr) return false;
    pressed_ = true;
    clicked_ = target;
    return true;
  }

  bool KeyPressed(QObject* watched, const QKeyEvent& key) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key.key() != Qt::Key_F2 || widget == nullptr || IsOwn(*widget)) return false;
    model_.Refresh();
    QObject* target = TargetAt(*widget, widget->rect().center());
    if (target == nullptr) target = hovered_;
    return target != nullptr && OpenEditor(target);
  }

  void HoverAt(QPoint global) {
    pointer_ = global;
    QWidget* widget = QApplication::widgetAt(global);
    QObject* target =
        widget != nullptr ? TargetAt(*widget, widget->mapFromGlobal(global)) : nullptr;
    if (target == nullptr) {
      hovered_ = nullptr;
      info_.hide();
      frame_.Hide();
      return;
    }
    if (target != hovered_) {
      hovered_ = target;
      ShowInfo(*target, global);
    }
  }

  void ShowInfo(QObject& target, QPoint global) {
    QString text;
    for (const Entry* entry : model_.EntriesOf(&target)) {
      if (!text.isEmpty()) text += QStringLiteral("<hr>");
      text += QStringLiteral("<b>%1</b> · %2<br>Template: %3<br>Translation: %4")
                  .arg(Escaped(entry->section), Escaped(entry->key), Escaped(entry->designed),
                       entry->translation ? Escaped(*entry->translation)
                                          : QStringLiteral("<i>missing</i>"));
    }
    info_.setText(text);
    info_.adjustSize();
    info_.move(global + QPoint(16, 20));
    info_.show();
    const QRect shown = ScreenRect(target);
    if (shown.isEmpty()) {
      frame_.Hide();
    } else {
      frame_.Show(shown);
    }
  }

  bool OpenEditor(QObject* target) {
    std::vector<Entry> entries;
    for (const Entry* entry : model_.EntriesOf(target)) entries.push_back(*entry);
    if (entries.empty()) return false;
    const QRect anchor = ScreenRect(*target);
    // A menu left open would take the keys meant for the editor.
    for (int n = 0; n < kMaxPopups && QApplication::activePopupWidget() != nullptr; ++n) {
      QApplication::activePopupWidget()->close();
    }
    panel_.ShowWindow(entries.front().section, entries.front().key);
    Open(std::move(entries), anchor);
    return true;
  }

  void OpenEditor(const Entry& entry) {
    const std::vector<const Entry*> of_target = model_.EntriesOf(entry.target);
    std::vector<Entry> entries{entry};
    for (const Entry* other : of_target) {
      if (other->key != entry.key) entries.push_back(*other);
    }
    QRect anchor = entry.target != nullptr ? ScreenRect(*entry.target) : QRect();
    if (anchor.isEmpty()) anchor = QRect(panel_.mapToGlobal(QPoint(0, 0)), panel_.size());
    Open(std::move(entries), anchor);
  }

  void Open(std::vector<Entry> entries, QRect anchor) {
    if (editor_ != nullptr) editor_->close();
    info_.hide();
    editor_ = new EntryEditor(
        std::move(entries), anchor,
        [this](const Entry& entry, const QString& text) { return Translate(entry, text); });
    editor_->show();
    editor_->activateWindow();
  }

  // The file changed: the windows show it, the lists follow.
  void Applied(const QString& message) {
    reload_();
    model_.Refresh();
    panel_.Update();
    panel_.SetStatus(message);
    hovered_ = nullptr;
  }

  // Beside the first window, once it shows: a window not shown yet has no place of its
  // own to go by.
  void PlacePanel() {
    for (const Entry& entry : model_.entries()) {
      if (entry.window == nullptr) continue;
      placed_ = entry.window->isVisible();
      const QRect window = entry.window->frameGeometry();
      QPoint at = window.topRight() + QPoint(12, 0);
      if (const QScreen* screen = entry.window->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::min(at.x(), std::max(room.left(), room.right() - panel_.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - panel_.height())));
      }
      panel_.move(at);
      return;
    }
  }

  Reload reload_;
  EntryModel model_;
  EntryPanel panel_;
  QLabel info_;
  Outline frame_;
  QPointer<EntryEditor> editor_;
  QPointer<QObject> hovered_;
  QPoint pointer_;             // where the pointer was last looked at
  bool pressed_ = false;       // a press went to the mode: so does its release
  QPointer<QObject> clicked_;  // what the press was on
  std::vector<WrittenEdit> undo_;
  bool placed_ = false;  // beside a window shown
  QTimer hover_;
  QTimer refresh_;
};

TranslateMode::TranslateMode(engine::clsLang& lang, Reload reload)
    : TranslateMode([&lang]() -> engine::clsLang& { return lang; }, std::move(reload)) {}

TranslateMode::TranslateMode(Engine lang, Reload reload)
    : TranslateMode(std::move(lang), std::move(reload), Shown()) {}

TranslateMode::TranslateMode(Engine lang, Reload reload, Shown shown)
    : session_(std::make_unique<Session>(std::move(lang), std::move(reload), std::move(shown))) {}

void TranslateMode::CaptureTemplate() { session_->Refresh(); }

TranslateMode::~TranslateMode() = default;

bool TranslateMode::Edit(QObject& object) { return session_->Edit(object); }

QString TranslateMode::Translate(const QString& section, const QString& key, const QString& text) {
  return session_->Translate(section, key, text);
}

bool TranslateMode::Undo() { return session_->Undo(); }

QWidget& TranslateMode::panel() { return session_->panel(); }

QWidget* TranslateMode::editor() { return session_->editor(); }

}  // namespace runtimelang::translate
