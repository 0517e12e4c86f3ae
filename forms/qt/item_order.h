#pragma once
// The order in which the views of a window that sort themselves first showed their
// items, by the texts they showed then. Their keys go by it, so that an item keeps its
// key wherever a language's texts sort it: a template made in one language then loads
// into a view sorted by another, in any locale.

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QObject;

namespace runtimelang::forms::qt {

/// The model of a list, tree or table widget that sorts itself; null for any other object.
const QAbstractItemModel* SortingModel(const QObject& object);

class ItemOrder {
 public:
  /// Starts a collection: the places of the rows are read anew at the first Begin of
  /// each model in it.
  void NextCollection() { ++collection_; }
  /// Reads where the rows of `model` stand now; true when the model is seen for the first
  /// time.
  bool Begin(const QAbstractItemModel& model);
  /// The rows below `parent` (their current numbers) in the order in which they were
  /// first seen; rows not seen before follow in the order of their texts (by character
  /// codes, column by column), and keep that place from now on. Begin comes first in
  /// each collection.
  std::vector<int> Rows(const QAbstractItemModel& model, const QModelIndex& parent);

 private:
  struct IndexHash {
    std::size_t operator()(const QModelIndex& index) const { return qHash(index); }
  };
  struct Seen {
    std::vector<QPersistentModelIndex> rows;  // column 0 of each row, in the order first seen
    std::unordered_map<QModelIndex, std::size_t, IndexHash> ranks;  // where each is now
    std::uint64_t collection = 0;
  };
  std::unordered_map<const QAbstractItemModel*, Seen> models_;
  std::uint64_t collection_ = 1;
};

}  // namespace runtimelang::forms::qt
