// The server's addresses: what a request brings to the route that takes it, and what the route answers. The server
// reads and checks the request before any route sees it, and sends the reply.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace Tovra {

struct HttpRequest {
  std::string method;                                        // HEAD is routed as GET
  std::string path;                                          // decoded, without the query
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in the order sent
  std::vector<std::pair<std::string, std::string>> params;   // the query's fields, then a form body's
  std::string body;
  std::vector<std::string> matches;  // of the route's pattern: the whole path, then each group

  bool HasParam(const std::string& name) const;
  // The first field of that name, or the empty text.
  std::string Param(const std::string& name) const;
  std::optional<std::string> Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string type;
  // Sent instead of the body when set: the whole of this file, or the range that the request asks for.
  std::string file;

  void SetContent(std::string content, std::string contentType);
  void SetFile(std::string path, std::string contentType);
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class HttpRoutes {
 public:
  // The pattern must match the whole path. Routes are tried in the order added; a GET route also takes HEAD.
  void Get(const std::string& pattern, HttpHandler handler);
  void Post(const std::string& pattern, HttpHandler handler);

  // Runs the first route of the method whose pattern matches, filling `matches`; false when none does.
  bool Answer(HttpRequest& request, HttpResponse& response) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpHandler handler;
  };
  std::vector<Route> routes;
};

// Percent escapes decoded; in a form field or query, '+' is a blank too.
std::string DecodeUrl(std::string_view text, bool plusIsBlank);
// Fields of "a=1&b=2", decoded.
std::vector<std::pair<std::string, std::string>> ParseFields(std::string_view text);

}  // namespace Tovra
