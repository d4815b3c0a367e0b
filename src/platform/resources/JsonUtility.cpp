// JsonUtility: the parse (catching the parser's exception at the edge) and the error texts.
#include "platform/resources/JsonUtility.hpp"

namespace rd::detail {

Result<Json> ParseJson(std::string_view text) {
    try {
        return Result<Json>::Success(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        return Result<Json>::Failure(e.what());
    }
}

bool JsonMismatch(const std::string& path, const char* expected, const Json& found,
                  std::string& error) {
    error = (path.empty() ? std::string("the text") : path) + ": expected " + expected +
            ", found " + (found.is_number() ? found.dump() : std::string(found.type_name()));
    return false;
}

std::string DumpJson(const OrderedJson& json, bool pretty) {
    return json.dump(pretty ? 2 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace rd::detail
