/*
 * Keeps a table of method, pattern and handler, and passes a request to the first entry that fits.
 * Get and Post fill the table in call order; Answer searches it and leaves the reply to the
 * handler. DecodeUrl and ParseFields turn escaped text into plain name and value pairs, the form
 * that HasParam and Param search by exact name.
 */
#include "server/http_routes.h"

#include <algorithm>

namespace Tovra {
namespace {

// Gives -1 for a character that is no hex digit, which DecodeUrl rules out before it uses the
// value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool HttpRequest::HasParam(const std::string& name) const {
  return std::ranges::any_of(params, [&](const auto& field) { return field.first == name; });
}

std::string HttpRequest::Param(const std::string& name) const {
  const auto found = std::ranges::find_if(params, [&](const auto& field) { return field.first == name; });
  return found == params.end() ? std::string() : found->second;
}

std::optional<std::string> HttpRequest::Header(const std::string& lowerName) const {
  const auto found = std::ranges::find_if(headers, [&](const auto& header) { return header.first == lowerName; });
  return found == headers.end() ? std::nullopt : std::optional(found->second);
}

void HttpResponse::SetContent(std::string content, std::string contentType) {
  body = std::move(content);
  type = std::move(contentType);
}

void HttpResponse::SetFile(std::string path, std::string contentType) {
  file = std::move(path);
  type = std::move(contentType);
}

void HttpRoutes::Get(const std::string& pattern, HttpHandler handler) {
  routes.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void HttpRoutes::Post(const std::string& pattern, HttpHandler handler) {
  routes.push_back({"POST", std::regex(pattern), std::move(handler)});
}

bool HttpRoutes::Answer(HttpRequest& request, HttpResponse& response) const {
  // The request itself still says HEAD, so a handler can tell the two apart.
  const std::string& method = request.method == "HEAD" ? "GET" : request.method;
  for (const Route& route : routes) {
    std::smatch found;
    if (route.method != method || !std::regex_match(request.path, found, route.pattern)) continue;
    // A group that took no part in the match becomes an empty string, so the later groups keep
    // their indexes.
    request.matches.assign(found.begin(), found.end());
    route.handler(request, response);
    return true;
  }
  return false;
}

std::string DecodeUrl(std::string_view text, bool plusIsBlank) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after it: "%41" gives 4 * 16 + 1 = 65, the letter A, while
    // "%4" and "%zz" stay as written.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += plusIsBlank && text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

std::vector<std::pair<std::string, std::string>> ParseFields(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start, equals = std::string_view::npos;
    for (; end < text.size() && text[end] != '&'; ++end) {
      // Only the first '=' splits, so "a=b=c" has the name "a" and the value "b=c".
      if (text[end] == '=' && equals == std::string_view::npos) equals = end;
    }
    // Empty pieces, as in "a=1&&b=2", add no field; a piece without '=' becomes a name with an
    // empty value.
    if (end > start) {
      const size_t nameEnd = equals == std::string_view::npos ? end : equals;
      const size_t valueStart = equals == std::string_view::npos ? end : equals + 1;
      // Decoding comes after the split, so an escaped %26 or %3D stays inside its name or value.
      fields.emplace_back(DecodeUrl(text.substr(start, nameEnd - start), true),
                          DecodeUrl(text.substr(valueStart, end - valueStart), true));
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace Tovra
