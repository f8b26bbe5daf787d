// The players' records on the server: names, drift scores, green coins and withdrawal requests, in SQLite.
// Every write is one transaction that has reached the disk when it returns; calls may come from any thread. A write
// that fails throws, and leaves the records as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovra {

struct BoardRow {
  std::string name;
  int64_t score = 0;
};

class GameStore {
 public:
  enum class Outcome { Done, UnknownPlayer, NameTaken, NotEnough };

  static constexpr int64_t kMostAmount = 2147483647;  // totals stop here, since the game reads them as 32 bits
  static constexpr int kBoardRows = 100;

  // Thrown by a write when the disk that holds the records has no room; reads still work, and writes go through
  // again once there is room. `first` is set on the first of a run of them.
  struct DiskFull : std::runtime_error {
    DiskFull(const std::string& folder, bool first)
        : std::runtime_error("The disk that holds " + folder + " is full"), first(first) {}
    bool first;
  };

  // Throws when the file cannot be opened.
  explicit GameStore(const std::string& file);
  ~GameStore();

  // A known id keeps its record and takes the new name and phone.
  Outcome Register(const std::string& id, const std::string& name, const std::string& phone);
  Outcome Rename(const std::string& id, const std::string& name);
  Outcome AddScore(const std::string& id, int64_t amount);
  // A push that carries an id of its own is counted once: the same id again from the same player is Done and adds
  // nothing. Without an id every push counts.
  Outcome AddGreenCoins(const std::string& id, int64_t amount, const std::string& pushId = "");
  // Nothing when the player is unknown.
  std::optional<int64_t> GreenCoins(const std::string& id);
  // Takes the amount off and records the request, or does neither. A request id that the player sent before is Done
  // again and takes nothing more. `taken`, when given, receives the amount that the request took.
  Outcome Withdraw(const std::string& id, int64_t amount, const std::string& requestId = "", int64_t* taken = nullptr);

  std::vector<BoardRow> DriftBoard();
  std::vector<BoardRow> GreenBoard();

  // Runs the calls inside `work` as one transaction, for filling the store in bulk.
  void Batch(const std::function<void()>& work);

 private:
  struct Database;
  std::unique_ptr<Database> database;
};

}  // namespace Tovra
