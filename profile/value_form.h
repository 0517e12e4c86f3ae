#pragma once
// How a value stands in its line, so that a read gives back the text that was written.
//
// A read takes the value after the "=" up to the line's end (or a NUL), trimmed of
// blanks, and then:
//  - a value in triple double quotes, """...""" (six characters at least), is the text
//    between them with its escapes undone: \n is a line feed, \r a carriage return, \0
//    a NUL, \\ one backslash; any other backslash stands for itself;
//  - any other value loses one pair of matching quotes (" or ') around it.
// A write puts the text as it is when it reads back so; else in double quotes when that
// reads back (blanks or quotes at its ends); else, for a text holding a line break or a
// NUL or one that would itself read as the triple form, in triple quotes with its
// backslashes, line breaks and NULs escaped. A value in triple quotes was read as it
// stands before this form was known: only a file that holds one reads otherwise now.

#include <string>
#include <string_view>

namespace runtimelang::profile {

/// The text a read gives for a value in its line, `trimmed` of blanks.
std::u16string ValueOfForm(std::u16string trimmed);

/// What to write after the "=" so that a read gives `value` back.
std::u16string FormOfValue(std::u16string_view value);

/// Whether FormOfValue is `value` itself, as it is for nearly every text.
bool IsOwnForm(std::u16string_view value);

}  // namespace runtimelang::profile
