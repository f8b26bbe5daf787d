#include "shell/tovra_data_loader_v2.h"
#include "support/player.h"

namespace Tovra {
namespace {

const std::vector<std::string> kBundles{"shared_assets_bundle", "city_bundle", "city2_bundle"};

std::string Served(const std::string& name) {
  return Files::Read(Files::ProgramPath("served/tovra_bundles/android/") + name).value();
}

void PutInPlace(const std::string& name, std::string_view content) {
  ASSERT_TRUE(Files::Write(Files::DataPath(name), content));
}

TovraDataLoaderV2& Loader() { return *Find<TovraDataLoaderV2>(); }

bool RetryOffered() {
  const auto* loader = Find<TovraDataLoaderV2>();
  return loader && loader->retryButton->object->IsActive();
}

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
  EXPECT_EQ(Gets(*player.network), kBundles) << "files whose sizes match are not fetched again";
}

// Serves `body` under that name as a file server does, with HEAD and Range.
void ServeFile(ScriptedHttp& network, const std::string& name, std::string body) {
  network.On(name, [body = std::move(body)](HttpTransfer& transfer) {
    const std::string range = transfer.requestHeaders["Range"];
    const size_t from = range.empty() ? 0 : size_t(ParseInt(range.substr(6, range.size() - 7)).value());
    transfer.ReceiveHead(range.empty() ? 200 : 206, {{"content-length", std::to_string(body.size() - from)}});
    if (transfer.method == "GET") transfer.ReceiveData(std::string_view(body).substr(from));
    transfer.Finish();
  });
}

TEST(DataLoader, APartialFileIsResumedFromItsLength) {
  Player player;
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, Served(name));
  std::string city(5000, ' ');
  for (size_t i = 0; i < city.size(); ++i) city[i] = char('a' + i % 26);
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
  int status;
  bool opensGarage;
};

class ResumeReplies : public testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeReplies, NeverMixAnErrorOrAWholeReplyIntoThePartialCopy) {
  const ResumeCase reply = GetParam();
  Player player;
  for (const std::string& name : {kBundles[0], kBundles[2]}) PutInPlace(name, Served(name));
  const std::string city(3000, 'c');
  PutInPlace("city_bundle.tmp", "stale bytes from an older copy");
  player.network->On("city_bundle", [&](HttpTransfer& transfer) {
    if (transfer.method == "HEAD") {
      transfer.ReceiveHead(200, {{"content-length", std::to_string(city.size())}});
    } else if (reply.status == 416 && transfer.requestHeaders.contains("Range")) {
      transfer.ReceiveHead(416, {});
      transfer.ReceiveData("<html>range not satisfiable</html>");
    } else if (reply.status >= 400 && reply.status != 416) {
      transfer.ReceiveHead(reply.status, {});
      transfer.ReceiveData("<html>server error</html>");
    } else {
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
    EXPECT_EQ(Files::Read(Files::DataPath("city_bundle.tmp")), "stale bytes from an older copy");
  }
}

INSTANTIATE_TEST_SUITE_P(DataLoader, ResumeReplies,
                         testing::Values(ResumeCase{"WholeFileFor200", 200, true},
                                         ResumeCase{"RangeRefused", 416, true}, ResumeCase{"ServerError", 500, false}),
                         [](const auto& info) { return info.param.name; });

TEST(DataLoader, AFailedSizeCheckOffersARetryThatWorks) {
  Player player;
  player.network->Fail("shared_assets_bundle");
  ASSERT_TRUE(player.WaitUntil(RetryOffered));
  EXPECT_TRUE(player.Sees("خطا در بررسی دیتا"));
  player.network->ClearScripts();
  player.Tap("خطا! برای تلاش مجدد کلیک کنید");
  player.WaitForScene("Garage");
}

TEST(DataLoader, OfflineWithEveryFileItPlaysOnAfterTheOfflineProgress) {
  Player player;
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
  player.Frames(3);
  Loader().OnRetryClicked();
  Loader().OnRetryClicked();
  player.Frames(3);
  EXPECT_EQ(player.network->Sent("shared_assets_bundle").size(), 1U);
}

TEST(DataLoader, SizesAreShownIn1024BasedUnits) {
  const std::vector<std::pair<int64_t, std::string>> sizes{
      {0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1572864, "1.5 MB"}, {int64_t{3} << 30, "3.00 GB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(TovraDataLoaderV2::FormatBytes(bytes), text) << bytes;
}

}  // namespace
}  // namespace Tovra
