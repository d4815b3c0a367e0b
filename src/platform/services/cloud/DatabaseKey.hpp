// DatabaseKey: the rules a cloud database key must follow, and its form inside an address.
#pragma once

#include <string>
#include <string_view>

namespace rd {

inline constexpr std::size_t kMaxDatabaseKeyBytes = 768;

// Not empty, at most 768 bytes, valid UTF-8, none of . $ # [ ] / and no control characters:
// such a key is always exactly one level of the tree.
bool IsValidDatabaseKey(std::string_view key);

// Every byte outside the unreserved set of RFC 3986 as %XX, so the key stays one path segment.
std::string PercentEncode(std::string_view key);
// The same, appended to `out`: for addresses built piece by piece without temporaries.
void AppendPercentEncoded(std::string& out, std::string_view key);
// The key as one segment of an address's path, appended to `out`: the same encoding, except
// that ( and ) are sent as they are. They are legal in a path (RFC 3986 sub-delims), and a
// database server that does not decode %28 would store the encoded name.
void AppendPathSegment(std::string& out, std::string_view key);

}  // namespace rd
