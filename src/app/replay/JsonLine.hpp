// JsonLine: builds one line of JSON quickly, with numbers that read back bit-exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Commas are placed by the writer: call Key before each member of an object, then one value.
// Floats are written in their shortest form that reads back as the same float, doubles the
// same for doubles; values that are not finite become null.
class JsonLine {
  public:
    JsonLine& BeginObject() { return Open('{'); }
    JsonLine& EndObject() { return Close('}'); }
    JsonLine& BeginArray() { return Open('['); }
    JsonLine& EndArray() { return Close(']'); }
    // A member name: plain ASCII that needs no escaping, as every name the game writes.
    JsonLine& Key(std::string_view name);
    JsonLine& Value(float number);
    JsonLine& Value(double number);
    JsonLine& Value(std::int64_t number);
    JsonLine& Value(std::uint64_t number);
    JsonLine& Value(int number) { return Value(static_cast<std::int64_t>(number)); }
    JsonLine& Value(bool flag);
    JsonLine& Value(std::string_view text);
    JsonLine& Value(const char* text) { return Value(std::string_view{text}); }
    JsonLine& Null();
    // Text that is already JSON, such as a whole result object.
    JsonLine& Raw(std::string_view json);

    std::string_view text() const { return {buffer_.data(), size_}; }
    void Clear();

  private:
    JsonLine& Open(char bracket);
    JsonLine& Close(char bracket);
    void Separate();
    template <class Number>
    JsonLine& Write(Number number);
    // Room for `bytes` more; a frame's line is built in one buffer kept from line to line.
    char* Reserve(std::size_t bytes);
    void Append(char c) {
        *Reserve(1) = c;
        ++size_;
    }
    void Append(std::string_view text);

    std::vector<char> buffer_;
    std::size_t size_ = 0;
    bool first_ = true;  // no value yet in the innermost object or array
};

}  // namespace rd
