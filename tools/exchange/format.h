#pragma once
// The formats of translators' tools that lngtool exchanges translations in: gettext PO,
// Qt's TS and XLIFF 2.0, each a writer and a reader of the same messages.

#include <optional>
#include <string>
#include <string_view>

#include "profile/byte_sink.h"
#include "tools/exchange/catalogue.h"

namespace runtimelang::lngtool::exchange {

struct Format {
  std::string_view name;   // as --to and --from take it: "po"
  std::string_view title;  // as messages name it: "PO"
  /// Hands the file's bytes for `catalogue` to `sink` as they are made, so that the
  /// whole text is never held; false when the sink failed, or, with `error` saying why,
  /// when the format cannot hold one of its texts as it is (what was handed over is
  /// then no file to keep).
  bool (*write)(const Catalogue& catalogue, profile::ByteSink& sink, std::string& error);
  /// Hands the messages of the file at `path` to `visit` one at a time, in the file's
  /// order, so that they are never all held; returns why the file cannot be read ("" when
  /// it was read whole). Messages handed over before a fault are then no file's.
  std::string (*read)(const std::string& path, const ImportedVisit& visit);
};

extern const Format kPoFormat;
extern const Format kTsFormat;
extern const Format kXliffFormat;

/// The format named `name` ("po", "ts", "xliff", any letter case); null when none is.
const Format* FormatNamed(std::string_view name);

/// "po, ts or xliff", for usage messages.
std::string_view FormatNames();

}  // namespace runtimelang::lngtool::exchange
