// The gift-code panel: a typed code pays the coins and diamonds that the server's list gives it, once per code.
#pragma once

#include <optional>

#include "platform/net/web_request.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace Tovra {

struct GiftCode {
  std::string code;
  int coins = 0;
  int diamonds = 0;
};

struct GiftCodeList {
  std::vector<GiftCode> codes;
};

class GiftCodeManager : public Component {
 public:
  static constexpr const char* kUsedCodesKey = "UsedGiftCodes";
  static constexpr const char* kUnreachable = "خطا در برقراری ارتباط با سرور، اینترنت خود را بررسی کنید";
  static constexpr const char* kRepeated = "کد تکراری است.";
  static constexpr const char* kWrong = "کد اشتباه است.";
  static constexpr const char* kNotChecked = "فهرست کدهای هدیه از سرور نرسید و کد بررسی نشد. دوباره امتحان کنید.";
  // The most that one code may pay; a code that asks for more, or for anything but whole numbers, is not taken.
  static constexpr int kMostCoins = 100000;
  static constexpr int kMostDiamonds = 1000;

  Ref<TextField> codeInput;
  Ref<Object> successPanel, failedPanel;
  Ref<Label> coinsTextUI, diamondsTextUI, failedText;
  std::string jsonURL = Network::Url("/gift_codes.json");
  std::vector<GiftCode> giftCodes;

  // Bound to the check button.
  void CheckCode();
  // The list of a bare JSON array; nothing for any other body.
  static std::optional<GiftCodeList> ParseList(std::string_view body);

  void OnStart() override;

 private:
  // Whether the list has come; a list that failed to come is asked for again at the next try.
  enum class ListState { Fetching, Arrived, Failed, Refetching };
  ListState listState = ListState::Fetching;

  Routine DownloadGiftCodes();
  void ShowFailedMessage(const std::string& message);
  static void AddCoins(int amount);
  static void AddDiamonds(int amount);
};

}  // namespace Tovra
