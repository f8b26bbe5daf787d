/*
 * Tests the start-up loader that fetches three data files, checks them and opens the garage, or
 * else offers a retry. A run typically puts some files on disk, makes the network answer in a
 * chosen way, waits for the garage or the retry button, and then looks at the final file and its
 * ".tmp" partial copy. Simple replies are scripted inside the process; wrong bodies come from a
 * real socket server on its own thread. Most of the parameterised failures end with a retry
 * against a correct server, which shows that what was left on disk does no harm.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "shell/tovra_data_loader_v2.h"
#include "support/player.h"

namespace Tovra {
namespace {

// In the order in which the loader must fetch them. Tests also pick by index: entry 1 is the city,
// the file they tamper with, and entries 0 and 2 are put in place beforehand.
const std::vector<std::string> kBundles{"shared_assets_bundle", "city_bundle", "city2_bundle"};

std::string Served(const std::string& name) {
  return Files::Read(Files::ProgramPath("served/tovra_bundles/android/") + name).value();
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper; the
// calling test goes on.
void PutInPlace(const std::string& name, std::string_view content) {
  ASSERT_TRUE(Files::Write(Files::DataPath(name), content));
}

TovraDataLoaderV2& Loader() { return *Find<TovraDataLoaderV2>(); }

// Polled by WaitUntil, also at moments when no loader exists, so a missing loader counts as no
// retry offered.
bool RetryOffered() {
  const auto* loader = Find<TovraDataLoaderV2>();
  return loader && loader->retryButton->object->IsActive();
}

// Leaves out the HEAD requests that ask for sizes, so the result lists just the downloads, by the
// last part of their URL and in the order sent.
std::vector<std::string> Gets(const ScriptedHttp& network) {
  std::vector<std::string> names;
  for (const auto& transfer : network.Sent("/tovra_bundles/android/")) {
    if (transfer->method == "GET") names.push_back(transfer->url.substr(transfer->url.rfind('/') + 1));
  }
  return names;
}

TEST(DataLoader, AFirstStartFetchesTheThreeFilesInOrderAndOpensTheGarage) {
  Player player;
  player.WaitForScene("Garage");
  EXPECT_EQ(Gets(*player.network), kBundles);
  for (const std::string& name : kBundles) {
    EXPECT_EQ(Files::Read(Files::DataPath(name)), Served(name)) << name;
    EXPECT_FALSE(Files::Exists(Files::DataPath(name) + ".tmp"));
  }

  player.Restart();
  player.WaitForScene("Garage");
  // The list still holds the downloads from before the restart; a repeated fetch would make it
  // longer than three.
  EXPECT_EQ(Gets(*player.network), kBundles) << "files whose sizes match are not fetched again";
}

// Serves `body` under that name as a file server does, with HEAD and Range.
void ServeFile(ScriptedHttp& network, const std::string& name, std::string body) {
  network.On(name, [body = std::move(body)](HttpTransfer& transfer) {
    const std::string range = transfer.requestHeaders["Range"];
    // Takes the number out of "bytes=1000-": six characters are skipped at the front, and the
    // length less seven also drops the closing dash, which leaves "1000".
    const size_t from = range.empty() ? 0 : size_t(ParseInt(range.substr(6, range.size() - 7)).value());
    // The length covers only what is sent. For a body of 5000 bytes resumed at 1000 it is 4000,
    // with the range given as "bytes 1000-4999/5000".
    std::map<std::string, std::string> headers{{"content-length", std::to_string(body.size() - from)}};
    if (!range.empty()) headers["content-range"] = Format("bytes {0}-{1}/{2}", from, body.size() - 1, body.size());
    transfer.ReceiveHead(range.empty() ? 200 : 206, std::move(headers));
    if (transfer.method == "GET") transfer.ReceiveData(std::string_view(body).substr(from));
    transfer.Finish();
  });
}

TEST(DataLoader, APartialFileIsResumedFromItsLength) {
  Player player;
  // With the other two files complete, the city is the only download left, which lets the test
  // expect exactly one GET.
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, Served(name));
  const std::string city = Served("city_bundle");
  ServeFile(*player.network, "city_bundle", city);
  PutInPlace("city_bundle.tmp", city.substr(0, 1000));
  player.WaitForScene("Garage");
  ASSERT_EQ(Gets(*player.network), std::vector<std::string>{"city_bundle"});
  EXPECT_EQ(player.network->Sent("city_bundle").back()->requestHeaders["Range"], "bytes=1000-");
  EXPECT_EQ(Files::Read(Files::DataPath("city_bundle")), city);
}

// Replies that a resumed download can get, and what must lie on disk afterwards.
struct ResumeCase {
  const char* name;
  // How the resumed GET is answered; the size request gets 200 in every case.
  int status;
  bool opensGarage;
};

class ResumeReplies : public testing::TestWithParam<ResumeCase> {};

// The partial copy holds 30 bytes that are not the city's start. A whole reply must therefore
// replace them and not follow them, and an error page must not be added to them.
TEST_P(ResumeReplies, NeverMixAnErrorOrAWholeReplyIntoThePartialCopy) {
  const ResumeCase reply = GetParam();
  Player player;
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, Served(name));
  const std::string city = Served("city_bundle");
  PutInPlace("city_bundle.tmp", "stale bytes from an older copy");
  player.network->On("city_bundle", [&](HttpTransfer& transfer) {
    if (transfer.method == "HEAD") {
      transfer.ReceiveHead(200, {{"content-length", std::to_string(city.size())}});
    } else if (reply.status == 416 && transfer.requestHeaders.contains("Range")) {
      transfer.ReceiveHead(416, {});
      transfer.ReceiveData("<html>range not satisfiable</html>");
    } else if (reply.status >= 400 && reply.status != 416) {
      // Reached by the 500 case for every GET, with or without a range, so the download cannot
      // succeed and the retry has to appear.
      transfer.ReceiveHead(reply.status, {});
      transfer.ReceiveData("<html>server error</html>");
    } else {
      // Serves the 200 case, where the range is ignored, and also the 416 case once the loader
      // asks again without a range.
      transfer.ReceiveHead(200, {{"content-length", std::to_string(city.size())}});
      transfer.ReceiveData(city);
    }
    transfer.Finish();
  });
  if (reply.opensGarage) {
    player.WaitForScene("Garage");
    EXPECT_EQ(Files::Read(Files::DataPath("city_bundle")), city);
    EXPECT_FALSE(Files::Exists(Files::DataPath("city_bundle.tmp")));
  } else {
    EXPECT_TRUE(player.WaitUntil(RetryOffered));
    EXPECT_TRUE(player.Sees("خطا در دانلود دیتا"));
    EXPECT_TRUE(player.Sees("خطا! برای تلاش مجدد کلیک کنید"));
    EXPECT_FALSE(Files::Exists(Files::DataPath("city_bundle")));
    // A server error says nothing about the partial copy, so it stays exactly as it was for a
    // later attempt.
    EXPECT_EQ(Files::Read(Files::DataPath("city_bundle.tmp")), "stale bytes from an older copy");
    EXPECT_EQ(player.Logged(Format("The download of city_bundle failed: HTTP {0}", reply.status)), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(DataLoader, ResumeReplies,
                         testing::Values(ResumeCase{"WholeFileFor200", 200, true},
                                         ResumeCase{"RangeRefused", 416, true}, ResumeCase{"ServerError", 500, false}),
                         [](const auto& info) { return info.param.name; });

// A file server on this machine that answers each request as the test tells it, byte for byte, and then closes the
// connection.
class RawFileServer {
 public:
  // What the answers need from the request head. The range start stays empty when the client asks
  // for the whole file, which is not the same as a start of zero.
  struct Request {
    std::string method, path;
    std::optional<int64_t> rangeStart;
  };
  // Sends bytes to the client; false once it has gone.
  using Send = std::function<bool(std::string_view)>;
  using Answer = std::function<void(const Request&, const Send&)>;

  // Port 0 lets the system choose a free port, and getsockname then reads which one it was. The
  // thread starts last because Serve uses the listener at once.
  explicit RawFileServer(Answer answer) : answer(std::move(answer)) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "the test's file server cannot listen";
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  RawFileServer(const RawFileServer&) = delete;
  // The order matters: the flag ends the loop, the join waits for an answer still being sent, and
  // only then is the listener closed, so the thread never polls a closed descriptor.
  ~RawFileServer() {
    stopping = true;
    thread.join();
    close(listener);
  }

  std::string Address() const { return Format("http://127.0.0.1:{0}", port); }

 private:
  // Handles one connection at a time. The poll gives up after 20 ms so that the stop flag is
  // looked at even when no client comes.
  void Serve() {
    while (!stopping) {
      pollfd waiting{.fd = listener, .events = POLLIN, .revents = 0};
      if (poll(&waiting, 1, 20) != 1) continue;
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::string head;
      char buffer[4096];
      // A request may arrive in several pieces, so reading goes on until the blank line that ends
      // the head. It also ends when the client leaves or the head reaches 64 KB.
      while (!Contains(head, "\r\n\r\n") && head.size() < 65536) {
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, size_t(got));
      }
      Request request;
      // The first line, such as "GET /dir/city_bundle HTTP/1.1", gives the method and the path.
      // With fewer than two words both stay empty.
      const std::vector<std::string> words = Split(head.substr(0, head.find('\r')), ' ');
      if (words.size() >= 2) request.method = words[0], request.path = words[1];
      // Lower case is used for the search because header names may come in any case. The text
      // searched for is 15 characters long, so the number starts at range + 15 and runs to the
      // dash.
      if (const size_t range = ToLower(head).find("\r\nrange: bytes="); range != std::string::npos) {
        request.rangeStart = ParseInt(head.substr(range + 15, head.find('-', range + 15) - range - 15));
      }
      answer(request, [client](std::string_view bytes) {
        // MSG_NOSIGNAL keeps a vanished client from raising SIGPIPE, which would end the test
        // program. The send then fails, and the answer learns of it through false; a send of only
        // some of the bytes counts as false too.
        return send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
      });
      close(client);
    }
  }

  Answer answer;
  int listener = -1;
  int port = 0;
  // Atomic because the test's thread sets it while the server's thread reads it.
  std::atomic<bool> stopping = false;
  std::thread thread;
};

// Adds the empty line that ends the head, so a body can be appended directly. "Connection: close"
// matches the server, which closes after each answer.
std::string ReplyHead(const std::string& status, const std::vector<std::string>& headers) {
  std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
  for (const std::string& header : headers) head += header + "\r\n";
  return head + "\r\n";
}

// Answers as a file server should: sizes, whole files and the rest of a file from a byte on.
void AnswerHonestly(const std::string& content, const RawFileServer::Request& request,
                    const RawFileServer::Send& send) {
  const int64_t size = std::ssize(content), from = request.rangeStart.value_or(0);
  std::string head;
  // Only a request with a range can be refused here; an empty file asked for as a whole still gets
  // 200 with length 0.
  if (from >= size && request.rangeStart) {
    head = ReplyHead("416 Range Not Satisfiable", {"Content-Length: 0"});
  } else if (request.rangeStart) {
    head = ReplyHead("206 Partial Content", {Format("Content-Range: bytes {0}-{1}/{2}", from, size - 1, size),
                                             Format("Content-Length: {0}", size - from)});
  } else {
    head = ReplyHead("200 OK", {Format("Content-Length: {0}", size)});
  }
  // A HEAD request gets the same lengths without a body. The test on the start also keeps substr
  // from throwing when the range begins past the end.
  send(head + (request.method == "HEAD" || from >= size ? "" : content.substr(size_t(from))));
}

// A city file that the file server announces truthfully, and then sends wrongly.
struct HostileCase {
  const char* name;
  int64_t partial;  // bytes of it already fetched
  // Writes the complete reply to the city's GET, head included, so a case can make head and body
  // disagree with the announced size.
  std::function<void(const std::string& city, const RawFileServer::Send&)> answer;
  const char* reason;  // what the log tells, with {0} for the city's size

  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const HostileCase& reply, std::ostream* out) { *out << reply.name; }
};

class HostileReplies : public testing::TestWithParam<HostileCase> {};

// Each case breaks the download in its own way. The common demands are that no city file appears,
// that the partial copy is still a true beginning of the city, and that a retry with correct
// answers completes it.
TEST_P(HostileReplies, NeverPutAFileInPlaceThatIsNotTheAnnouncedOne) {
  const HostileCase& reply = GetParam();
  const std::string city = Served(kBundles[1]);
  const std::map<std::string, std::string> files{
      {kBundles[0], Served(kBundles[0])}, {kBundles[1], city}, {kBundles[2], Served(kBundles[2])}};
  // Read on the server's thread and set on the test's. It is declared before the server, as are
  // the files and the city, so they outlive the thread that uses them; the player comes later and
  // is gone before the server stops.
  std::atomic<bool> honest = false;
  const RawFileServer server([&](const RawFileServer::Request& request, const RawFileServer::Send& send) {
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    if (!files.contains(name)) return void(send(ReplyHead("404 Not Found", {"Content-Length: 0"})));
    // The size request is answered truthfully even for the city, so the loader knows the right
    // size and only the download itself is wrong.
    if (name != kBundles[1] || request.method == "HEAD" || honest) return AnswerHonestly(files.at(name), request, send);
    reply.answer(city, send);
  });
  Player player;
  player.network->Redirect("/tovra_bundles/android/", server.Address());
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, files.at(name));
  if (reply.partial > 0) PutInPlace("city_bundle.tmp", city.substr(0, size_t(reply.partial)));

  ASSERT_TRUE(player.WaitUntil(RetryOffered));
  EXPECT_TRUE(player.Sees("خطا در دانلود دیتا"));
  EXPECT_FALSE(Files::Exists(Files::DataPath("city_bundle")));
  // A missing partial copy reads as empty text and passes, since nothing kept is also a valid
  // beginning.
  EXPECT_TRUE(city.starts_with(Files::Read(Files::DataPath("city_bundle.tmp")).value_or("")))
      << "what is kept for the next attempt is a piece of the file";
  EXPECT_EQ(player.Logged(Format(reply.reason, city.size())), 1);

  honest = true;
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  player.WaitForScene("Garage");
  EXPECT_EQ(Files::Read(Files::DataPath("city_bundle")), city);
}

INSTANTIATE_TEST_SUITE_P(
    DataLoader, HostileReplies,
    testing::Values(
        HostileCase{
            "AnErrorPage", 0,
            [](const std::string&, const RawFileServer::Send& send) {
              // The page is 45 characters long, the number in the expected log line. It comes with
              // status 200 and a correct length, so only the announced size gives it away.
              const std::string page = "<html><body>Service unavailable</body></html>";
              send(ReplyHead("200 OK", {"Content-Type: text/html", Format("Content-Length: {0}", page.size())}) + page);
            },
            "city_bundle arrived with 45 bytes instead of the {0} announced"},
        HostileCase{"ABodyCutShortByItsLength", 0,
                    [](const std::string& city, const RawFileServer::Send& send) {
                      // Head and body agree on 3000 bytes, so the transfer itself ends normally;
                      // the shortfall shows only against the size announced earlier.
                      send(ReplyHead("200 OK", {"Content-Length: 3000"}) + city.substr(0, 3000));
                    },
                    "city_bundle arrived with 3000 bytes instead of the {0} announced"},
        HostileCase{"AnEndlessBody", 0,
                    [](const std::string& city, const RawFileServer::Send& send) {
                      // 200 << 20 is 209715200 bytes. The city comes first and correct, then
                      // filler in pieces of 64 KB until the client hangs up, so the loader has to
                      // stop during the transfer and keep no filler.
                      constexpr int64_t kHuge = 200 << 20;
                      if (!send(ReplyHead("200 OK", {Format("Content-Length: {0}", kHuge)}) + city)) return;
                      const std::string more(64 << 10, '#');
                      for (int64_t sent = std::ssize(city); sent < kHuge && send(more);) sent += std::ssize(more);
                    },
                    "longer than the {0} bytes"},
        HostileCase{"APieceFromTheStart", 1000,
                    [](const std::string& city, const RawFileServer::Send& send) {
                      // The range asked for starts at 1000. Appending this reply would repeat the
                      // first 1000 bytes and make the file 1000 bytes too long.
                      const size_t size = city.size();
                      send(ReplyHead("206 Partial Content", {Format("Content-Range: bytes 0-{0}/{1}", size - 1, size),
                                                             Format("Content-Length: {0}", size)}) +
                           city);
                    },
                    "range starts at 0, not at 1000"},
        HostileCase{"APieceFromFurtherOn", 1000,
                    [](const std::string& city, const RawFileServer::Send& send) {
                      // Here bytes 1000 to 1999 are absent; appending the reply would close the
                      // gap silently and shift everything after it.
                      const size_t size = city.size();
                      send(
                          ReplyHead("206 Partial Content", {Format("Content-Range: bytes 2000-{0}/{1}", size - 1, size),
                                                            Format("Content-Length: {0}", size - 2000)}) +
                          city.substr(2000));
                    },
                    "range starts at 2000, not at 1000"}),
    [](const auto& info) { return info.param.name; });

// A city file that arrives in full, with the length announced for it, and does not read as a city; or one announced
// far larger than any data file.
struct UnreadableCase {
  const char* name;
  std::function<std::string(const std::string& city)> served;
  // An empty result means that no partial copy is put on disk.
  std::function<std::string(const std::string& city)> partial;  // already fetched
  const char* reason;
  // False where the announced size alone must stop the loader, so that no GET is sent at all.
  bool fetches = true;
  ScriptedHttp::Script answer;  // in place of a file server that serves `served`

  friend void PrintTo(const UnreadableCase& file, std::ostream* out) { *out << file.name; }
};

class UnreadableFiles : public testing::TestWithParam<UnreadableCase> {};

// Unlike in the cases above, the partial copy must be gone as well: resuming from bytes that
// cannot be read, or from a file that is too large, would fail again at each retry.
TEST_P(UnreadableFiles, AreAFailedDownloadWithARetry) {
  const UnreadableCase& file = GetParam();
  Player player;
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, Served(name));
  const std::string city = Served("city_bundle");
  if (const std::string partial = file.partial(city); !partial.empty()) PutInPlace("city_bundle.tmp", partial);
  if (file.answer) {
    player.network->On("city_bundle", file.answer);
  } else {
    ServeFile(*player.network, "city_bundle", file.served(city));
  }
  ASSERT_TRUE(player.WaitUntil(RetryOffered));
  EXPECT_TRUE(player.Sees("خطا در دانلود دیتا"));
  EXPECT_FALSE(Files::Exists(Files::DataPath("city_bundle")));
  EXPECT_FALSE(Files::Exists(Files::DataPath("city_bundle.tmp")));
  EXPECT_EQ(player.Logged(file.reason), 1);
  EXPECT_EQ(Gets(*player.network).size(), file.fetches ? 1U : 0U);

  // Takes the place of the earlier answer for the same name, so the retry meets a correct server.
  ServeFile(*player.network, "city_bundle", city);
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  player.WaitForScene("Garage");
  EXPECT_EQ(Files::Read(Files::DataPath("city_bundle")), city);
}

const auto kNothing = [](const std::string&) { return std::string(); };

// The first three cases pass the size check and fail only when the file is read. In the resumed
// one, the first half is '#' on disk and the correct second half is fetched, so the total length
// is right while the content is not.
INSTANTIATE_TEST_SUITE_P(
    DataLoader, UnreadableFiles,
    testing::Values(
        UnreadableCase{"AnErrorPageOfItsOwnSize",
                       [](const std::string&) { return std::string("<html><body>Service unavailable</body></html>"); },
                       kNothing, "city_bundle arrived but cannot be read"},
        UnreadableCase{"TheRightSizeWithWrongBytes",
                       [](const std::string& city) { return std::string(city.size(), '#'); }, kNothing,
                       "city_bundle arrived but cannot be read"},
        UnreadableCase{"AWrongPartialCopyResumed", [](const std::string& city) { return city; },
                       [](const std::string& city) { return std::string(city.size() / 2, '#'); },
                       "city_bundle arrived but cannot be read"},
        UnreadableCase{"AnnouncedAt200MB", kNothing, kNothing,
                       "city_bundle is announced with 209715200 bytes, more than a data file may hold", false,
                       [](HttpTransfer& transfer) {
                         transfer.ReceiveHead(200, {{"content-length", std::to_string(200 << 20)}});
                         if (transfer.method == "GET") transfer.ReceiveData(std::string(1 << 20, ' '));
                         transfer.Finish();
                       }},
        // Without a size from the server, no file is taken beyond the largest that a data file may be.
        UnreadableCase{"AnEndlessBodyOfNoAnnouncedSize", kNothing, kNothing, "longer than the 33554432 bytes", true,
                       [](HttpTransfer& transfer) {
                         transfer.ReceiveHead(200, {});
                         const std::string piece(1 << 20, ' ');
                         // 40 pieces of 1 MB exceed the limit of 33554432 bytes, which is 32 of
                         // them, so the 33rd piece goes over. IsDone ends the loop once the loader
                         // has given up the transfer.
                         for (int pieces = 0; pieces < 40 && transfer.method == "GET" && !transfer.IsDone(); ++pieces)
                           transfer.ReceiveData(piece);
                         transfer.Finish();
                       }}),
    [](const auto& info) { return info.param.name; });

TEST(DataLoader, AFailedSizeCheckOffersARetryThatWorks) {
  Player player;
  // Nothing listens on that port.
  player.network->Redirect("shared_assets_bundle", "http://127.0.0.1:1");
  ASSERT_TRUE(player.WaitUntil(RetryOffered));
  EXPECT_TRUE(player.Sees("خطا در بررسی دیتا"));
  EXPECT_EQ(player.Logged("The size of shared_assets_bundle could not be checked: Couldn't connect to server"), 1);
  // Removes the redirect too, so the retry reaches the built-in server.
  player.network->ClearScripts();
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  player.WaitForScene("Garage");
}

TEST(DataLoader, OfflineWithEveryFileItPlaysOnAfterTheOfflineProgress) {
  Player player;
  // The content is deliberately wrong in size: online it would be fetched again, offline having
  // each file is enough.
  for (const std::string& name : kBundles) PutInPlace(name, "an older copy");
  player.network->reachable = false;
  player.Wait(5);
  EXPECT_TRUE(player.Sees("درحال لود دیتا"));
  EXPECT_EQ(Scenes::ActiveName(), "Startup");
  player.WaitForScene("Garage");
  EXPECT_TRUE(player.network->Sent("/tovra_bundles/").empty()) << "sizes are not compared offline";
}

TEST(DataLoader, OfflineWithAFileMissingItWaitsForTheRetry) {
  Player player;
  PutInPlace("shared_assets_bundle", Served("shared_assets_bundle"));
  player.network->reachable = false;
  ASSERT_TRUE(player.WaitUntil(RetryOffered));
  EXPECT_TRUE(player.Sees("اینترنت خود را فعال کنید"));
  EXPECT_TRUE(Loader().noInternetPanel->IsActive());
  // Long enough to show that the loader does not move on by itself while a file is missing.
  player.Wait(20);
  EXPECT_EQ(Scenes::ActiveName(), "Startup");

  player.network->reachable = true;
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  EXPECT_FALSE(Loader().noInternetPanel->IsActive());
  player.WaitForScene("Garage");
}

TEST(DataLoader, ARetryPressWhileItWorksStartsNothing) {
  Player player;
  player.network->Hang("shared_assets_bundle");
  // Gives the loader time to send its size request, which then hangs, so both presses arrive while
  // it is at work. A single request at the end shows that neither began a second run.
  player.Frames(3);
  Loader().OnRetryClicked();
  Loader().OnRetryClicked();
  player.Frames(3);
  EXPECT_EQ(player.network->Sent("shared_assets_bundle").size(), 1U);
}

TEST(DataLoader, SizesAreShownIn1024BasedUnits) {
  // 1023 is the last value shown in bytes; 1536 / 1024 gives 1.5 KB, and gigabytes get two
  // decimals. The 3 is widened to 64 bits before the shift, because 3 << 30 does not fit an int.
  const std::vector<std::pair<int64_t, std::string>> sizes{
      {0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1572864, "1.5 MB"}, {int64_t{3} << 30, "3.00 GB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(TovraDataLoaderV2::FormatBytes(bytes), text) << bytes;
}

}  // namespace
}  // namespace Tovra
