// JsonFields: how a plain record lists its members once, for JsonUtility to read and write.
#pragma once

#include <tuple>

namespace rd {

// One member: its JSON name (matched exactly, case included) and where it lives in the record.
template <class Record, class Member>
struct JsonField {
    constexpr JsonField(const char* name, Member Record::*member) : name(name), member(member) {}
    const char* name;
    Member Record::*member;
};

// A record lists its members, in order, in a static function:
//
//   struct CarSpec {
//       std::string CarName;
//       float CurSpeed = 0;
//       static constexpr auto JsonFields() {
//           return std::tuple{JsonField{"CarName", &CarSpec::CarName},
//                             JsonField{"CurSpeed", &CarSpec::CurSpeed}};
//       }
//   };
//
// Members may be bool, integers, floats, std::string, records, and std::vector or std::optional
// of any of these (an optional stays empty when its member is absent or null).
template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

}  // namespace rd
