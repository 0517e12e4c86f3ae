/*
 * Pairs the entries of a template with those of its translation and offers them as messages for
 * the exchange formats. The language and author are read at once, while the messages are made only
 * when a visit asks for them. The comments of both files are indexed by entry line beforehand, and
 * each message looks its own up there.
 */
#include "tools/exchange/catalogue.h"

#include <algorithm>
#include <memory>

#include "messages/text_to_translate.h"
#include "profile/profile_line.h"
#include "tools/comparison.h"

namespace runtimelang::lngtool::exchange {
namespace {

std::u16string CommentText(std::u16string_view line) {
  line = profile::TrimBlanks(line);
  if (!line.empty() && (line.front() == u';' || line.front() == u'#')) {
    // One marker and one blank go, no more: "; Note" gives "Note", ";; Note" gives "; Note".
    line.remove_prefix(1);
    if (!line.empty() && line.front() == u' ') line.remove_prefix(1);
  }
  return std::u16string(line);
}

// The comment before the entry at `line`; "" when there is none.
class CommentFinder {
 public:
  explicit CommentFinder(const LanguageFile& file) : comments_(CommentsOf(file)) {}
  std::u16string At(std::size_t line) const {
    // The binary search relies on CommentsOf adding its blocks in the order of the file's lines.
    const auto found = std::lower_bound(comments_.begin(), comments_.end(), line,
                                        [](const auto& c, std::size_t l) { return c.first < l; });
    // The search gives the next commented line when `line` has no comment: with comments at 5 and
    // 9, asking for 7 finds 9, which must not be taken.
    return found != comments_.end() && found->first == line ? found->second : u"";
  }

 private:
  std::vector<std::pair<std::size_t, std::u16string>> comments_;  // by line, ascending
};

}  // namespace

std::u16string ContextOf(std::u16string_view section, std::u16string_view key) {
  return std::u16string(section) + u'/' + std::u16string(key);
}

std::vector<std::pair<std::size_t, std::u16string>> CommentsOf(const LanguageFile& file) {
  std::vector<std::pair<std::size_t, std::u16string>> comments;
  std::u16string block;
  ForEachLine(file.bytes(), [&](const FileLine& line) {
    const profile::ParsedLine parsed = profile::ParseLine(line.content);
    // Comes before the clearing below, which would lose the block that belongs to this entry.
    if (parsed.kind == profile::LineKind::Entry && !block.empty()) {
      comments.emplace_back(line.number, block);
    }
    // Entries, headers and blank lines end a block; every other line joins it, with or without a
    // comment marker.
    if (parsed.kind != profile::LineKind::Other || profile::TrimBlanks(line.content).empty()) {
      block.clear();
      return;
    }
    if (!block.empty()) block += u'\n';
    block += CommentText(line.content);
  });
  return comments;
}

bool IsMessage(const LanguageFile& original, const FileEntry& entry) {
  return entry.read && !entry.value.empty() &&
         (original.InGeneral(entry) || messages::HasTextToTranslate(entry.value));
}

Catalogue CatalogueOf(const LanguageFile& original, const LanguageFile& translation) {
  // The language codes and the time stay empty here; neither file is asked for them.
  Catalogue catalogue{original.name(), translation.name(), {}, {}, {}, {}, {}, {}};
  // The language's name and its translator, which headers give before any message.
  const std::u16string language = original.LookupForm(u"Language");
  const std::u16string author = original.LookupForm(u"Author");
  ForEachPair(original, translation, [&](const TemplateEntry& pair) {
    if (!pair.general || !pair.translation) return;
    const std::u16string key = original.LookupForm(pair.original.key);
    if (key == language) {
      catalogue.language = pair.translation->value;
    } else if (key == author) {
      catalogue.author = pair.translation->value;
    }
  });
  // Shared because std::function copies what it holds: copies of the catalogue then use one index,
  // and a repeated visit does not build it again.
  const auto comments = std::make_shared<const std::pair<CommentFinder, CommentFinder>>(
      CommentFinder(original), CommentFinder(translation));
  catalogue.for_each_message = [&original, &translation, comments](const MessageVisit& visit) {
    bool going = true;
    ForEachPair(original, translation, [&](const TemplateEntry& pair) {
      const FileEntry& entry = pair.original;
      // ForEachPair's callback has no answer to give, so a visit's wish to stop is remembered and
      // the remaining pairs are passed over.
      if (!going || !IsMessage(original, entry)) return;
      Message message{std::u16string(entry.section),  entry.key, entry.value, u"", false, u"",
                      comments->first.At(entry.line), entry.line};
      if (pair.translation) {
        // Taken whatever the state, so that an untranslated entry keeps its translator's comment.
        message.comment = comments->second.At(pair.translation->line);
        if (pair.state == Translation::Translated) {
          message.translation = pair.translation->value;
          message.translated = true;
        }
      }
      going = visit(message);
    });
  };
  return catalogue;
}

}  // namespace runtimelang::lngtool::exchange
