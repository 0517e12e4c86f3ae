#pragma once
// How a fuzz input spells profile writes and the file they go into, so that seeds stay
// readable: the first byte gives the number of writes (1 + byte % 3); then each write's
// section, key and value, every field ending at a backslash followed by any byte but a
// backslash (a doubled backslash stands for one); what remains is the file. A value
// field of the single byte 0x7F is the null value, which removes the key. Field bytes
// are Windows-1251, but 0x98 and the byte after it stand for a character the code page
// lacks (or a lone surrogate).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/codepage.h"

namespace runtimelang::fuzz {

struct ProfileWrite {
  std::u16string section, key;
  std::optional<std::u16string> value;
};

struct WriteInput {
  std::vector<ProfileWrite> writes;
  std::string file;
};

class WriteInputReader {
 public:
  static WriteInput Read(std::string_view data) {
    WriteInputReader reader(data);
    WriteInput input;
    const std::size_t count = data.empty() ? 1 : 1 + static_cast<unsigned char>(data[0]) % 3;
    reader.rest_.remove_prefix(data.empty() ? 0 : 1);
    for (std::size_t i = 0; i < count; ++i) {
      ProfileWrite write;
      write.section = Decode(reader.Field());
      write.key = Decode(reader.Field());
      const std::string value = reader.Field();
      if (value != "\x7F") write.value = Decode(value);
      input.writes.push_back(std::move(write));
    }
    input.file = std::string(reader.rest_);
    return input;
  }

 private:
  explicit WriteInputReader(std::string_view data) : rest_(data) {}

  std::string Field() {
    std::string field;
    while (!rest_.empty()) {
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c != '\\') {
        field += c;
        continue;
      }
      if (rest_.empty()) break;
      const char next = rest_.front();
      rest_.remove_prefix(1);
      if (next != '\\') break;
      field += '\\';
    }
    return field;
  }

  static std::u16string Decode(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x98' || i + 1 == bytes.size()) {
        text += text::DecodeWindows1251(bytes.substr(i, 1));
        continue;
      }
      const auto n = static_cast<unsigned char>(bytes[++i]);
      switch (n % 8) {
        case 0:
          text += u'Ω';
          break;
        case 1:
          text += u'日';
          break;
        case 2:
          text += static_cast<char16_t>(0xD83D);
          break;  // high surrogate alone
        case 3:
          text += static_cast<char16_t>(0xDE00);
          break;  // low surrogate alone
        case 4:
          text += u"\U0001F600";
          break;  // a surrogate pair
        case 5:
          text += u'\uFFFD';
          break;
        case 6:
          text += static_cast<char16_t>(0x0100 + n / 8);
          break;  // Latin Extended-A
        default:
          text += static_cast<char16_t>(0x0391 + n / 8 % 25);
          break;  // Greek
      }
    }
    return text;
  }

  std::string_view rest_;
};

}  // namespace runtimelang::fuzz
