#include "forms/qt/item_order.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace runtimelang::forms::qt {

const QAbstractItemModel* SortingModel(const QObject& object) {
  if (const auto* list = qobject_cast<const QListWidget*>(&object)) {
    return list->isSortingEnabled() ? list->model() : nullptr;
  }
  if (const auto* tree = qobject_cast<const QTreeWidget*>(&object)) {
    return tree->isSortingEnabled() ? tree->model() : nullptr;
  }
  if (const auto* table = qobject_cast<const QTableWidget*>(&object)) {
    return table->isSortingEnabled() ? table->model() : nullptr;
  }
  return nullptr;
}

bool ItemOrder::Begin(const QAbstractItemModel& model) {
  const auto [found, first] = models_.try_emplace(&model);
  Seen& seen = found->second;
  if (seen.collection == collection_) return false;
  seen.collection = collection_;
  // Rows deleted meanwhile are gone; those of a model deleted at this address too.
  std::erase_if(seen.rows, [](const QPersistentModelIndex& row) { return !row.isValid(); });
  seen.ranks.clear();
  for (std::size_t rank = 0; rank < seen.rows.size(); ++rank) {
    seen.ranks.emplace(QModelIndex(seen.rows[rank]), rank);
  }
  return first;
}

std::vector<int> ItemOrder::Rows(const QAbstractItemModel& model, const QModelIndex& parent) {
  Seen& seen = models_[&model];
  const int count = model.rowCount(parent);
  std::vector<std::pair<std::size_t, int>> ranked;  // first sight, row now
  ranked.reserve(static_cast<std::size_t>(count));
  std::vector<std::pair<QStringList, int>> fresh;  // rows not seen before, with their texts
  for (int row = 0; row < count; ++row) {
    const auto found = seen.ranks.find(model.index(row, 0, parent));
    if (found != seen.ranks.end()) {
      ranked.emplace_back(found->second, row);
      continue;
    }
    QStringList texts;
    for (int column = 0; column < model.columnCount(parent); ++column) {
      texts.append(model.index(row, column, parent).data().toString());
    }
    fresh.emplace_back(std::move(texts), row);
  }
  // New rows take their places by their texts, compared by character codes: the view's
  // own order depends on the user's locale and on the column it sorts by.
  std::stable_sort(fresh.begin(), fresh.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [texts, row] : fresh) {
    const QModelIndex index = model.index(row, 0, parent);
    seen.ranks.emplace(index, seen.rows.size());
    ranked.emplace_back(seen.rows.size(), row);
    seen.rows.emplace_back(index);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<int> rows;
  rows.reserve(ranked.size());
  for (const auto& [rank, row] : ranked) rows.push_back(row);
  return rows;
}

}  // namespace runtimelang::forms::qt
