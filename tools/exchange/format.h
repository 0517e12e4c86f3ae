#pragma once
// The formats of translators' tools that lngtool exchanges translations in: gettext PO,
// Qt's TS and XLIFF 2.0, each a writer and a reader of the same messages.

#include <optional>
#include <string>
#include <string_view>

#include "tools/exchange/catalogue.h"

namespace runtimelang::lngtool::exchange {

struct Format {
  std::string_view name;   // as --to and --from take it: "po"
  std::string_view title;  // as messages name it: "PO"
  /// The file's bytes for `catalogue`; nullopt, with `error` saying why, when the
  /// format cannot hold one of its texts as it is.
  std::optional<std::string> (*write)(const Catalogue& catalogue, std::string& error);
  /// The messages of the file at `path`.
  ImportedFile (*read)(const std::string& path);
};

extern const Format kPoFormat;
extern const Format kTsFormat;
extern const Format kXliffFormat;

/// The format named `name` ("po", "ts", "xliff", any letter case); null when none is.
const Format* FormatNamed(std::string_view name);

/// "po, ts or xliff", for usage messages.
std::string_view FormatNames();

}  // namespace runtimelang::lngtool::exchange
