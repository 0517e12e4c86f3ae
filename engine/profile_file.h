#pragma once
// One profile (INI) file held in memory: its bytes as lines, with an index of its
// sections and keys. Reads and writes behave as the original platform's profile
// functions do; a write changes only the bytes it concerns.
//
// Reading rules:
//  - Lines end at CR LF, LF or a lone CR; a Ctrl-Z at the very end and everything after
//    a NUL byte on a line are ignored.
//  - A line whose first non-blank character is "[" and that holds a "]" is a section
//    header; the name is what stands between the "[" and the last "]", trimmed.
//  - Any other line with a "=" is an entry: key before the first "=", value after it,
//    both trimmed of blanks (space, tab, vertical tab, form feed). Other lines are no
//    entries. Lines before the first header belong to the section with the empty name.
//  - Names match whatever their letter case. The first matching section wins, and
//    within it the first matching key. A requested name is matched trimmed and as the
//    code page stores it (so "Ω" finds "[?]", the section a write of "Ω" made).
//  - One pair of matching quotes (" or ') around the trimmed value is removed, and the
//    value is cut to kMaxValueLength characters.
//
// Writing rules:
//  - An existing key gets the line key=value, the key spelled as in the file; when the
//    trimmed value there already is the value written, nothing changes.
//  - A new key goes right after the last entry of its section (after the header of an
//    empty section; at the file's start for the empty name when the file starts with a
//    header); a new section goes at the end of the file, after a line break if the file
//    lacked a final one, but before a final Ctrl-Z. New lines use the line break of the
//    file's first line, CR LF in a new file.
//  - The null value removes the key's line; the header stays.
//  - A section, key or value written ends at its first CR or LF (or NUL).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxValueLength = 254;

class ProfileFile {
 public:
  /// An empty file, as a file that does not exist yet.
  ProfileFile();
  /// The file whose contents are `bytes`.
  static ProfileFile Parse(std::string bytes);

  ProfileFile(ProfileFile&&) noexcept;
  ProfileFile& operator=(ProfileFile&&) noexcept;
  ~ProfileFile();

  /// The value of `key` in `section` as a profile read answers it; "" when missing.
  std::u16string Read(std::u16string_view section, std::u16string_view key) const;

  /// One profile write: `value` under `key` in `section`, or the key removed when
  /// `value` is nullopt. Answers whether the file's bytes changed.
  bool Write(std::u16string_view section, std::u16string_view key,
             const std::optional<std::u16string>& value);

  /// The file's bytes as they are now.
  std::string Bytes() const;

 private:
  struct Model;
  std::unique_ptr<Model> model_;
};

}  // namespace engine
