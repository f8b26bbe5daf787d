/*
 * Asks a running server for published files over HTTP and checks whole bodies, sizes, ranges and
 * refusals. Each test gets a temporary folder with one served file, and beside the served folder a
 * text that must not come out, also reachable through a link inside it.
 */
#include <httplib.h>

#include <filesystem>

#include "server/server.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

class FileServer : public testing::Test {
 protected:
  void SetUp() override {
    Files::MakeFolder(root / "served/data");
    ASSERT_TRUE(Files::Write(root / "served/data/bundle", "0123456789"));
    ASSERT_TRUE(Files::Write(root / "secret", "not for players"));
    std::filesystem::create_symlink(root / "secret", root / "served/data/link");
    server.emplace(ServerOptions{.dataFolder = root / "records", .filesFolder = root / "served"});
    client.emplace(server->Address());
  }

  // Declared first so that it is destroyed last, after the server and the client that use it.
  TempFolder root;
  std::optional<Server> server;
  std::optional<httplib::Client> client;
};

TEST_F(FileServer, ServesWholeFilesSizesAndOneRange) {
  const auto whole = client->Get("/data/bundle");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "0123456789");

  const auto head = client->Head("/data/bundle");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->get_header_value("Content-Length"), "10");
  EXPECT_TRUE(head->body.empty());

  const auto tail = client->Get("/data/bundle", {{"Range", "bytes=4-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(tail->body, "456789");

  // The file's bytes are 0 to 9, so offset 10 is the first with nothing behind it.
  const auto beyond = client->Get("/data/bundle", {{"Range", "bytes=10-"}});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 416);
}

TEST_F(FileServer, NeverServesAPathOutsideItsFolder) {
  // %2e is an encoded dot, so several of these are the same climb in other spellings; a folder is
  // refused too.
  for (const char* address : {"/../secret", "/data/../../secret", "/%2e%2e/secret", "/data/%2E%2E/%2E%2E/secret",
                              "/data/link", "/data", "/nothing"}) {
    const auto reply = client->Get(address);
    ASSERT_TRUE(reply) << address;
    EXPECT_EQ(reply->status, 404) << address;
    EXPECT_EQ(reply->body.find("not for players"), std::string::npos) << address;
  }
}

TEST_F(FileServer, TwoServersNeverShareAPort) {
  const std::string address = server->Address();
  const int port = std::stoi(address.substr(address.rfind(':') + 1));
  EXPECT_THROW(Server(ServerOptions{.dataFolder = root / "other", .port = port, .filesFolder = root / "served"}),
               std::runtime_error);
}

}  // namespace
}  // namespace Tovra
