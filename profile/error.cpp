/*
 * Turns the store's failures into text for the user. StoreCategoryImpl words the store's own
 * codes, and make_error_code ties a StoreError to the one instance of it that StoreCategory hands
 * out. Describe words a refused write from its part, character and reason, with Quoted showing the
 * character. Error::Message picks between the two: a refusal's sentence when there is one, else
 * the message of the code's category.
 */
#include "profile/error.h"

#include <cstdio>

#include "text/utf8.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

class StoreCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "profile store"; }
  std::string message(int code) const override {
    // StoreError starts at 1 because a std::error_code of value 0 counts as no error. 0 and other
    // numbers outside the enum match no case and get "unknown error" below.
    switch (static_cast<StoreError>(code)) {
      case StoreError::LockTimeout:
        return "another program kept the file locked for writing";
      case StoreError::CreatedMeanwhile:
        return "another program created the file meanwhile";
      case StoreError::NotRegularFile:
        return "not a regular file";
      case StoreError::NotWritable:
        return "the file is read-only";
      case StoreError::Unreadable:
        return "its contents cannot be read, so they could not be kept";
      case StoreError::UnsafeLink:
        return "a symbolic link in a shared directory that belongs to another user";
      case StoreError::NameRefused:
        return "a name that would not read back as itself";
      case StoreError::OutOfMemory:
        return "out of memory";
      case StoreError::OwnerNotKept:
        return "the file belongs to another user or group, which a new copy of it could not keep";
      case StoreError::AttributesNotKept:
        return "a new copy of the file could not keep its access control list or extended "
               "attributes";
    }
    return "unknown error";
  }
};

// "\"=\" (U+003D)"; a control character only by its code.
std::string Quoted(char32_t c) {
  char code[16];
  // At least four hexadecimal digits: "=" gives U+003D, while U+1F600 keeps its five. Even eight
  // digits need only 11 bytes with "U+" and the terminating NUL.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20 || c == 0x7F) return code;
  std::string shown = "\"";
  text::AppendUtf8(shown, c);
  return shown + "\" (" + code + ")";
}

}  // namespace

const std::error_category& StoreCategory() {
  // std::error_code compares categories by address, so one instance has to serve all callers.
  static const StoreCategoryImpl kCategory;
  return kCategory;
}

std::error_code make_error_code(StoreError error) {  // NOLINT(readability-identifier-naming)
  return {static_cast<int>(error), StoreCategory()};
}

std::string Describe(const WriteRefusal& refusal) {
  const std::string name = refusal.part == WriteRefusal::Part::Section ? "section"
                           : refusal.part == WriteRefusal::Part::Key   ? "key"
                                                                       : "value";
  const std::string c = Quoted(refusal.character);
  switch (refusal.reason) {
    case WriteRefusal::Reason::LineBreak:
      return "the " + name + " holds the line break " + c + ", which would end its line there";
    case WriteRefusal::Reason::Nul:
      return "the " + name + " holds " + c + ", where a reader stops reading its line";
    case WriteRefusal::Reason::Equals:
      return "the key holds " + c + ", where a key ends";
    case WriteRefusal::Reason::HeaderBracket:
      return "the key begins with \"[\" and its line would hold " + c +
             ", so it would read as a section header";
    case WriteRefusal::Reason::NotInEncoding:
      return "the " + name + " holds " + c + ", which the file's encoding cannot hold";
    case WriteRefusal::Reason::ByteOrderMark:
      return "the file would begin with a byte-order mark (its first character " + c +
             ") and be read in another encoding";
  }
  // Reached only by a number outside Reason, since each of its enumerators returns above.
  return "the " + name + " cannot be written";
}

std::string Error::Message() const {
  // The refusal goes first: the message of its code, NameRefused, names neither the part nor the
  // character.
  if (refusal) return Describe(*refusal);
  return code.message();
}

}  // namespace runtimelang::profile
