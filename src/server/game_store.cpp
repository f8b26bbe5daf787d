#include "server/game_store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "server/player_names.h"

namespace Tovra {
namespace {

constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    phone TEXT NOT NULL,
    drift INTEGER NOT NULL DEFAULT 0,
    green INTEGER NOT NULL DEFAULT 0);
  CREATE INDEX IF NOT EXISTS players_by_drift ON players(drift DESC);
  CREATE INDEX IF NOT EXISTS players_by_green ON players(green DESC);
  CREATE TABLE IF NOT EXISTS withdrawals(
    number INTEGER PRIMARY KEY,
    player TEXT NOT NULL,
    amount INTEGER NOT NULL,
    asked TEXT NOT NULL DEFAULT (datetime('now')));
  CREATE TABLE IF NOT EXISTS green_pushes(
    player TEXT NOT NULL,
    push TEXT NOT NULL,
    coins INTEGER NOT NULL,
    PRIMARY KEY(player, push));
)";

// A statement that did not run, with what the database said at once, before anything else could overwrite it.
struct StepFailure : std::runtime_error {
  StepFailure(const std::string& message, int code, int system)
      : std::runtime_error(message), code(code), system(system) {}
  int code, system;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("Cannot prepare a statement: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;

  // Binds the values in order, from 1.
  template <class... Values>
  Statement& Bind(const Values&... values) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 0;
    (BindOne(++index, values), ...);
    return *this;
  }
  bool Step() { return sqlite3_step(statement) == SQLITE_ROW; }
  // True when it ran to the end, false when it would break a constraint; throws StepFailure on any other error.
  bool Run() {
    const int result = sqlite3_step(statement);
    const bool ran = result == SQLITE_DONE || result == SQLITE_ROW;
    if (ran || (result & 0xff) == SQLITE_CONSTRAINT) {
      sqlite3_reset(statement);
      return ran;
    }
    const std::string message = sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db), system = sqlite3_system_errno(db);
    sqlite3_reset(statement);
    throw StepFailure(message, code, system);
  }
  int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
  }
  void Reset() { sqlite3_reset(statement); }

 private:
  void BindOne(int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }
  void BindOne(int index, int64_t number) { sqlite3_bind_int64(statement, index, number); }

  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

// True when the disk that holds the folder, or would hold it, has no room left for another byte or another file.
bool IsDiskFull(const std::string& folder) {
  std::error_code error;
  std::filesystem::path existing = std::filesystem::absolute(folder, error);
  while (!std::filesystem::exists(existing, error) && existing.has_relative_path()) existing = existing.parent_path();
  struct statvfs disk {};
  if (statvfs(existing.c_str(), &disk) != 0) return false;
  // A file system that keeps no count of its files reports none of them.
  return (disk.f_blocks > 0 && disk.f_bavail == 0) || (disk.f_files > 0 && disk.f_favail == 0);
}

}  // namespace

struct GameStore::Database {
  sqlite3* db = nullptr;
  // A second connection for the lists and balances, so that a read never waits for a write to reach the disk: the
  // log of changes lets it read the last committed state while the writer commits.
  sqlite3* reader = nullptr;
  std::string folder;
  std::recursive_mutex lock;
  std::mutex readLock;
  int batchDepth = 0;
  bool full = false;  // the last write found the disk full
  std::unique_ptr<Statement> begin, commit, rollback, find, findName, insert, update, rename, addScore, addGreen, green,
      take, record, drift, greenBoard, findPush, recordPush, findWithdrawal, recordRequest;

  explicit Database(const std::string& file) : folder(std::filesystem::path(file).parent_path()) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      Refuse(file, "Cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    }
    sqlite3_busy_timeout(db, 2000);
    try {
      // An accepted write is on the disk before its reply leaves.
      Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;");
      Execute(kSchema);
      AddReadings();
      AddWithdrawalRequests();
    } catch (const std::runtime_error& error) {
      Refuse(file, error.what());
    }
    if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(reader);
      reader = nullptr;
      Refuse(file, "Cannot open " + file + " to read it");
    }
    sqlite3_busy_timeout(reader, 2000);
    sqlite3_exec(reader, "PRAGMA query_only=1; PRAGMA cache_size=-32768;", nullptr, nullptr, nullptr);
    const auto prepare = [this](const char* sql) { return std::make_unique<Statement>(db, sql); };
    const auto prepareRead = [this](const char* sql) { return std::make_unique<Statement>(reader, sql); };
    begin = prepare("BEGIN IMMEDIATE");
    commit = prepare("COMMIT");
    rollback = prepare("ROLLBACK");
    find = prepare("SELECT 1 FROM players WHERE id = ?");
    findName = prepare("SELECT 1 FROM players WHERE reading = ?1 AND id <> ?2 LIMIT 1");
    insert = prepare("INSERT INTO players(id, name, phone, reading) VALUES(?, ?, ?, ?)");
    update = prepare("UPDATE players SET name = ?, phone = ?, reading = ? WHERE id = ?");
    rename = prepare("UPDATE players SET name = ?, reading = ? WHERE id = ?");
    addScore = prepare("UPDATE players SET drift = min(drift + ?2, ?3) WHERE id = ?1");
    addGreen = prepare("UPDATE players SET green = min(green + ?2, ?3) WHERE id = ?1");
    green = prepareRead("SELECT green FROM players WHERE id = ?");
    take = prepare("UPDATE players SET green = green - ?2 WHERE id = ?1 AND green >= ?2");
    record = prepare("INSERT INTO withdrawals(player, amount) VALUES(?, ?)");
    drift = prepareRead("SELECT name, drift FROM players WHERE drift > 0 ORDER BY drift DESC, rowid LIMIT ?");
    greenBoard = prepareRead("SELECT name, green FROM players WHERE green > 0 ORDER BY green DESC, rowid LIMIT ?");
    findPush = prepare("SELECT 1 FROM green_pushes WHERE player = ? AND push = ?");
    recordPush = prepare("INSERT INTO green_pushes(player, push, coins) VALUES(?, ?, ?)");
    findWithdrawal = prepare("SELECT amount FROM withdrawals WHERE player = ? AND request = ?");
    recordRequest = prepare("INSERT INTO withdrawals(player, amount, request) VALUES(?, ?, ?)");
  }

  ~Database() {
    begin.reset(), commit.reset(), rollback.reset(), find.reset(), findName.reset(), insert.reset(), update.reset();
    rename.reset(), addScore.reset(), addGreen.reset(), green.reset(), take.reset(), record.reset(), drift.reset();
    greenBoard.reset(), findPush.reset(), recordPush.reset(), findWithdrawal.reset(), recordRequest.reset();
    sqlite3_close(reader);
    sqlite3_close(db);
  }

  // Closes the database and tells why it cannot be used: its disk is full, or what `otherwise` says. A full disk can
  // show as an input or output error of the files beside the database, or as a file that it cannot make.
  [[noreturn]] void Refuse(const std::string& file, const std::string& otherwise) {
    const int error = db && sqlite3_errcode(db) == SQLITE_FULL ? ENOSPC : db ? sqlite3_system_errno(db) : 0;
    sqlite3_close(db);
    db = nullptr;
    const std::string folder = std::filesystem::path(file).parent_path();
    if (error == ENOSPC || error == EDQUOT || IsDiskFull(folder)) {
      throw std::runtime_error("The disk that holds " + folder + " is full. Make some room on it and start again.");
    }
    throw std::runtime_error(otherwise);
  }

  void Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string reason = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("Database: " + reason);
    }
  }

  bool Exists(const std::string& id) {
    const bool found = find->Bind(id).Step();
    find->Reset();
    return found;
  }

  // Whether another player holds a name that reads as this one.
  bool NameTakenFrom(const std::string& id, const std::string& name) {
    const bool taken = findName->Bind(ReadingOf(name), id).Step();
    findName->Reset();
    return taken;
  }

  // Gives an older file's table a text column that it lacks; the names are the code's own.
  void AddColumn(const std::string& table, const std::string& column) {
    Statement has(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    const bool present = has.Bind(table, column).Step();
    has.Reset();
    if (!present) Execute(("ALTER TABLE " + table + " ADD COLUMN " + column + " TEXT").c_str());
  }

  // Each name is kept with its reading, by which names are compared. The records of a file whose readings were
  // made by other rules, or by none, get theirs again here, whatever their names, and two of them that now read
  // alike stay as they are.
  void AddReadings() {
    AddColumn("players", "reading");
    Execute("CREATE INDEX IF NOT EXISTS players_by_reading ON players(reading)");
    Execute("CREATE TABLE IF NOT EXISTS reading_rules(rules TEXT NOT NULL)");
    const std::string rules = ReadingRules();
    Statement made(db, "SELECT 1 FROM reading_rules WHERE rules = ?");
    const bool current = made.Bind(rules).Step();
    made.Reset();
    if (current) return;
    std::vector<std::pair<std::string, std::string>> readings;
    Statement names(db, "SELECT id, name FROM players");
    while (names.Step()) readings.emplace_back(names.Text(0), ReadingOf(names.Text(1)));
    names.Reset();
    Statement write(db, "UPDATE players SET reading = ?2 WHERE id = ?1");
    Statement forget(db, "DELETE FROM reading_rules");
    Statement keep(db, "INSERT INTO reading_rules(rules) VALUES(?)");
    Execute("BEGIN IMMEDIATE");
    bool written = true;
    for (const auto& [id, reading] : readings) written = written && write.Bind(id, reading).Run();
    if (!written || !forget.Run() || !keep.Bind(rules).Run()) {
      throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(db));
    }
    Execute("COMMIT");
  }

  // A withdrawal may carry the id of the request, so that the same request sent again is known; an older file's
  // withdrawals have none.
  void AddWithdrawalRequests() {
    AddColumn("withdrawals", "request");
    Execute("CREATE UNIQUE INDEX IF NOT EXISTS withdrawals_by_request ON withdrawals(player, request)");
  }

  // Runs `work` in a transaction that is kept only when it says Done.
  Outcome Transaction(const std::function<Outcome()>& work) {
    const std::scoped_lock hold(lock);
    if (batchDepth > 0) return work();
    try {
      begin->Run();
      const Outcome outcome = work();
      if (outcome == Outcome::Done) {
        commit->Run();
        full = false;
      } else {
        rollback->Run();
      }
      return outcome;
    } catch (const StepFailure& failure) {
      // A failed statement may already have ended the transaction.
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      const bool noRoom = (failure.code & 0xff) == SQLITE_FULL || failure.system == ENOSPC ||
                          failure.system == EDQUOT || ((failure.code & 0xff) == SQLITE_IOERR && IsDiskFull(folder));
      if (noRoom) throw DiskFull(folder, !std::exchange(full, true));
      throw std::runtime_error(std::string("Database: ") + failure.what());
    }
  }

  std::vector<BoardRow> Board(Statement& query) {
    const std::scoped_lock hold(readLock);
    std::vector<BoardRow> rows;
    rows.reserve(kBoardRows);
    query.Bind(int64_t{kBoardRows});
    while (query.Step()) rows.push_back({query.Text(0), query.Int(1)});
    query.Reset();
    return rows;
  }
};

GameStore::GameStore(const std::string& file) : database(std::make_unique<Database>(file)) {}
GameStore::~GameStore() = default;

GameStore::Outcome GameStore::Register(const std::string& id, const std::string& name, const std::string& phone) {
  return database->Transaction([&] {
    if (database->NameTakenFrom(id, name)) return Outcome::NameTaken;
    const std::string reading = ReadingOf(name);
    Statement& write = database->Exists(id) ? database->update->Bind(name, phone, reading, id)
                                            : database->insert->Bind(id, name, phone, reading);
    return write.Run() ? Outcome::Done : Outcome::NameTaken;
  });
}

GameStore::Outcome GameStore::Rename(const std::string& id, const std::string& name) {
  return database->Transaction([&] {
    if (!database->Exists(id)) return Outcome::UnknownPlayer;
    if (database->NameTakenFrom(id, name)) return Outcome::NameTaken;
    return database->rename->Bind(name, ReadingOf(name), id).Run() ? Outcome::Done : Outcome::NameTaken;
  });
}

GameStore::Outcome GameStore::AddScore(const std::string& id, int64_t amount) {
  return database->Transaction([&] {
    database->addScore->Bind(id, amount, kMostAmount).Run();
    return sqlite3_changes(database->db) == 1 ? Outcome::Done : Outcome::UnknownPlayer;
  });
}

GameStore::Outcome GameStore::AddGreenCoins(const std::string& id, int64_t amount, const std::string& pushId) {
  return database->Transaction([&] {
    if (!pushId.empty()) {
      const bool counted = database->findPush->Bind(id, pushId).Step();
      database->findPush->Reset();
      if (counted) return Outcome::Done;
    }
    database->addGreen->Bind(id, amount, kMostAmount).Run();
    if (sqlite3_changes(database->db) != 1) return Outcome::UnknownPlayer;
    if (pushId.empty()) return Outcome::Done;
    return database->recordPush->Bind(id, pushId, amount).Run() ? Outcome::Done : Outcome::UnknownPlayer;
  });
}

std::optional<int64_t> GameStore::GreenCoins(const std::string& id) {
  const std::scoped_lock hold(database->readLock);
  Statement& query = database->green->Bind(id);
  const std::optional<int64_t> coins = query.Step() ? std::optional(query.Int(0)) : std::nullopt;
  query.Reset();
  return coins;
}

GameStore::Outcome GameStore::Withdraw(const std::string& id, int64_t amount, const std::string& requestId,
                                       int64_t* taken) {
  if (taken) *taken = amount;
  return database->Transaction([&] {
    if (!database->Exists(id)) return Outcome::UnknownPlayer;
    if (!requestId.empty()) {
      Statement& earlier = database->findWithdrawal->Bind(id, requestId);
      const std::optional<int64_t> recorded = earlier.Step() ? std::optional(earlier.Int(0)) : std::nullopt;
      earlier.Reset();
      if (recorded) {
        if (taken) *taken = *recorded;
        return Outcome::Done;
      }
    }
    database->take->Bind(id, amount).Run();
    if (sqlite3_changes(database->db) != 1) return Outcome::NotEnough;
    const bool recorded = requestId.empty() ? database->record->Bind(id, amount).Run()
                                            : database->recordRequest->Bind(id, amount, requestId).Run();
    return recorded ? Outcome::Done : Outcome::NotEnough;
  });
}

std::vector<BoardRow> GameStore::DriftBoard() { return database->Board(*database->drift); }
std::vector<BoardRow> GameStore::GreenBoard() { return database->Board(*database->greenBoard); }

void GameStore::Batch(const std::function<void()>& work) {
  database->Transaction([&] {
    struct InBatch {
      int& depth;
      ~InBatch() { --depth; }
    } inBatch{++database->batchDepth};
    work();
    return Outcome::Done;
  });
}

}  // namespace Tovra
