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
  for (int row = 0; row < count; ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    auto [rank, made] = seen.ranks.try_emplace(index, seen.rows.size());
    if (made) seen.rows.emplace_back(index);
    ranked.emplace_back(rank->second, row);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<int> rows;
  rows.reserve(ranked.size());
  for (const auto& [rank, row] : ranked) rows.push_back(row);
  return rows;
}

}  // namespace runtimelang::forms::qt
