// FormBody: form bodies for the HTTP client of either kind.
#include "platform/services/cloud/DatabaseKey.hpp"
#include "platform/services/common/backends/HttpClient.hpp"

namespace rd {

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name);
        body += '=';
        body += PercentEncode(value);
    }
    return body;
}

}  // namespace rd
