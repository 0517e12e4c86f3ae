/*
 * Draws a frame from four parentless windows, created hidden once and then only moved, shown and
 * hidden. Holds lets a caller tell these windows from the program's own.
 */
#include "translate/outline.h"

#include <QPalette>

namespace runtimelang::translate {
namespace {

constexpr int kWidth = 2;

}  // namespace

Outline::Outline() {
  for (auto& edge : edges_) {
    edge = std::make_unique<QWidget>(
        nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    edge->setObjectName(QStringLiteral("translateOutline"));
    edge->setAutoFillBackground(true);
    QPalette palette = edge->palette();
    palette.setColor(QPalette::Window, QColor(0xe0, 0x6c, 0x00));
    edge->setPalette(palette);
  }
}

void Outline::Show(const QRect& rect) {
  // QRect's right() and bottom() are the last pixels inside, hence the + 1 below. A 100x20 rect at
  // (10, 10) gives an outer one of 104x24 at (8, 8), with the bottom edge starting at y = 30.
  const QRect outer = rect.adjusted(-kWidth, -kWidth, kWidth, kWidth);
  edges_[0]->setGeometry(outer.left(), outer.top(), outer.width(), kWidth);
  edges_[1]->setGeometry(outer.left(), rect.bottom() + 1, outer.width(), kWidth);
  edges_[2]->setGeometry(outer.left(), rect.top(), kWidth, rect.height());
  edges_[3]->setGeometry(rect.right() + 1, rect.top(), kWidth, rect.height());
  for (auto& edge : edges_) edge->show();
}

void Outline::Hide() {
  for (auto& edge : edges_) edge->hide();
}

bool Outline::Holds(const QWidget& widget) const {
  for (const auto& edge : edges_) {
    if (edge.get() == &widget) return true;
  }
  return false;
}

}  // namespace runtimelang::translate
