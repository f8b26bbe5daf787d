/*
 * Reads a whole SQLite table into a map at Open, answers every getter from that map, and writes
 * back just the keys noted as changed. A setter updates the map and notes its key; Save then turns
 * each noted key into a replaced or a deleted row, within one transaction. Open has to run first,
 * as rows read from the file overwrite whatever the map holds under the same keys. SaveTogether
 * counts its living objects, and Save holds back until that count is zero again.
 */
#include "platform/storage/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/per_game.h"
#include "platform/core/text.h"
#include "platform/storage/files.h"

namespace Tovra::Prefs {
namespace {

using Value = std::variant<int, float, std::string>;

// Tells why the folder cannot be used: its disk is full, or what `otherwise` says.
[[noreturn]] void Refuse(const std::string& folder, int systemError, const std::string& otherwise) {
  // A spent quota counts as a full disk.
  if (systemError == ENOSPC || systemError == EDQUOT || Files::IsDiskFull(folder)) {
    throw std::runtime_error("The disk that holds " + folder + " is full. Make some room on it and start again.");
  }
  throw std::runtime_error(otherwise);
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype([](sqlite3_stmt* s) { sqlite3_finalize(s); })>;

class Store {
 public:
  // The database is closed before the lock is let go, so no other game can enter the folder while
  // this one still has the file open.
  ~Store() {
    Close();
    if (lock >= 0) close(lock);
  }

  void Open(const std::string& folder) {
    Files::MakeFolder(folder);
    lock = open((folder + "/lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock < 0) {
      const int error = errno;
      Refuse(folder, error, "The data folder cannot be written: " + folder);
    }
    // LOCK_NB makes a second game fail at once instead of waiting. The lock lasts as long as its
    // descriptor, so Close, which ends only the database, leaves the folder taken.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("Another game is already using " + folder);

    const std::string path = folder + "/preferences.db";
    int result = Load(path);
    // Only these results put the file aside, and only once: a second failure is reported below.
    // Other errors, such as a full disk, leave the file in its place.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
      SetAside(path);
      result = Load(path);
    }
    // A full disk can show as an input or output error of the files beside the database, or as a file it cannot make.
    if (result != SQLITE_OK) {
      // SQLITE_FULL is turned into ENOSPC by hand, so that Refuse names the full disk whatever the
      // system error says.
      const int error = result == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(database);
      Refuse(folder, error, Format("Cannot open {0}: {1}", path, sqlite3_errstr(result)));
    }
    // A file that opens only for reading would lose every save of the run without a word on the screen.
    if (sqlite3_db_readonly(database, "main") != 0 || Run("BEGIN IMMEDIATE") != SQLITE_OK ||
        Run("COMMIT") != SQLITE_OK) {
      // The error must be read before Close, which sets the database to null.
      const int error = sqlite3_system_errno(database);
      Close();
      Refuse(folder, error,
             "The preferences cannot be written: " + path + ". Let the game write to it and start again.");
    }
  }

  // Without a database, as after Close, this returns true and writes nothing.
  bool Save() {
    if (changed.empty() || !database) return true;
    bool saved = Run("BEGIN") == SQLITE_OK;
    // The first key that fails stops the writing. The set is emptied only after COMMIT, so a
    // failed save keeps every key for the next one.
    for (const std::string& key : changed) saved = saved && Write(key);
    if (saved && Run("COMMIT") == SQLITE_OK) {
      changed.clear();
      return true;
    }
    // The message is taken before ROLLBACK, which would replace it with its own result.
    Log::Error(Format("The preferences could not be saved: {0}", sqlite3_errmsg(database)));
    Run("ROLLBACK");
    return false;
  }

  // The statements go first, because sqlite3_close refuses to close a connection that still has
  // one. A second call finds only nulls and does nothing.
  void Close() {
    put.reset();
    erase.reset();
    sqlite3_close(database);
    database = nullptr;
  }

  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, Value, std::less<>> values;
  // Keys touched since the last successful save. One that is here but not in the map stands for a
  // row to delete.
  std::set<std::string, std::less<>> changed;

 private:
  int Run(const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr); }

  // A statement that cannot be prepared comes back empty, so callers have to test it.
  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
  }

  // On failure the connection may stay open and the map partly filled; SetAside clears both before
  // the second try. The local statements end on return, so they do not hold up that close.
  int Load(const std::string& path) {
    if (const int result = sqlite3_open(path.c_str(), &database)) return result;
    if (const int result = Run("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                               "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)")) {
      return result;
    }
    // A sound file gives the single row "ok"; any other answer counts as damage.
    const Statement check = Prepare("PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW || TextOf(check.get(), 0) != "ok") return SQLITE_CORRUPT;
    put = Prepare("INSERT OR REPLACE INTO preferences(key, value) VALUES(?, ?)");
    erase = Prepare("DELETE FROM preferences WHERE key = ?");
    const Statement rows = Prepare("SELECT key, value FROM preferences");
    if (!put || !erase || !rows) return SQLITE_CORRUPT;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) ReadRow(rows.get());
    return result == SQLITE_DONE ? SQLITE_OK : result;
  }

  static std::string TextOf(sqlite3_stmt* row, int column) {
    // The text is fetched before its length, since fetching may convert the value. Using the
    // length keeps a text with a zero byte whole; a null becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : "";
  }

  void ReadRow(sqlite3_stmt* row) {
    const std::string key = TextOf(row, 0);
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: values[key] = Saturate(sqlite3_column_int64(row, 1)); break;
      case SQLITE_FLOAT: values[key] = float(sqlite3_column_double(row, 1)); break;
      case SQLITE_TEXT: values[key] = TextOf(row, 1); break;
      // Nulls and blobs stay out of the map, so their keys read as missing.
      default: break;
    }
  }

  void SetAside(const std::string& path) {
    // Closing must not fold the write-ahead log into the damaged file.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    // Rows read before the damage showed must not mix with those of the new file.
    values.clear();
    std::string aside = path + ".damaged";
    // The first damaged file ends in ".damaged", the next in ".damaged-2", then ".damaged-3", so
    // no earlier copy is overwritten.
    for (int copy = 2; Files::Exists(aside); ++copy) aside = Format("{0}.damaged-{1}", path, copy);
    // The log and shared-memory files move along under matching names; left behind, they would be
    // taken for those of the new database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      if (Files::Exists(path + suffix) && !Files::Rename(path + suffix, aside + suffix)) {
        throw std::runtime_error("The damaged preferences cannot be set aside: " + path);
      }
    }
    Log::Error("The preferences are damaged. They were set aside as " + aside + " and the game starts afresh.");
  }

  bool Write(const std::string& key) {
    const auto found = values.find(key);
    sqlite3_stmt* statement = found == values.end() ? erase.get() : put.get();
    // SQLITE_STATIC makes no copy. The key and the value live in containers that do not change
    // before the step is done.
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (found != values.end()) {
      const Value& value = found->second;
      if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(statement, 2, *number);
      if (const float* number = std::get_if<float>(&value)) sqlite3_bind_double(statement, 2, *number);
      if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, 2, text->data(), int(text->size()), SQLITE_STATIC);
      }
    }
    sqlite3_step(statement);
    // The reset returns the error of the step before it, so one test covers both, and it readies
    // the statement for the next key.
    return sqlite3_reset(statement) == SQLITE_OK;
  }

  int lock = -1;
  sqlite3* database = nullptr;
  Statement put;
  Statement erase;
};

// Gives null both for a missing key and for one that holds another type.
template <class T>
const T* Find(std::string_view key) {
  const auto& values = PerGame<Store>().values;
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void Set(std::string_view key, T value) {
  // An equal value of the same type is no change, which spares a write. The integer 1 over the
  // text "1" is one, as Find sees no integer there.
  if (const T* old = Find<T>(key); old && *old == value) return;
  PerGame<Store>().values[std::string(key)] = std::move(value);
  PerGame<Store>().changed.emplace(key);
}

}  // namespace

void Open(const std::string& folder) { PerGame<Store>().Open(folder); }

bool Has(std::string_view key) { return PerGame<Store>().values.contains(key); }

int GetInt(std::string_view key, int fallback) {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

int GetCount(std::string_view key, int least, int most, int fallback) {
  const auto found = PerGame<Store>().values.find(key);
  if (found == PerGame<Store>().values.end()) return fallback;
  // The wide type lets a number too large for int reach the range check before it is narrowed. A
  // real of 3.0 gives 3, while 3.5 leaves this empty and so gives the fallback.
  std::optional<int64_t> number;
  if (const int* whole = std::get_if<int>(&found->second)) number = *whole;
  if (const float* real = std::get_if<float>(&found->second);
      real && std::isfinite(*real) && std::trunc(*real) == *real && std::abs(*real) < 1e18F) {
    number = int64_t(*real);
  }
  if (const auto* text = std::get_if<std::string>(&found->second)) number = ParseInt(*text);
  return number && *number >= least && *number <= most ? int(*number) : fallback;
}

float GetAmount(std::string_view key, float least, float most, float fallback) {
  const float* value = Find<float>(key);
  // Not-a-number fails both comparisons and so gives the fallback.
  return value && *value >= least && *value <= most ? *value : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const float* value = Find<float>(key);
  return value && std::isfinite(*value) ? *value : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int AddInt(std::string_view key, int amount) {
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  // A stored text "5" plus 2 becomes the integer 7; a missing or unreadable value counts as 0.
  SetInt(key, SaturatingAdd(GetCount(key, kLeast, kMost), amount));
  return GetInt(key);
}

void Delete(std::string_view key) {
  if (PerGame<Store>().values.erase(std::string(key))) PerGame<Store>().changed.emplace(key);
}

void DeleteAll() {
  Store& store = PerGame<Store>();
  // The keys are noted before the map is cleared, or Save would not know which rows to delete.
  for (const auto& [key, value] : store.values) store.changed.insert(key);
  store.values.clear();
}

namespace {
struct Together {
  // How many SaveTogether objects are alive; they may nest.
  int open = 0;
  bool due = false;
};
}  // namespace

bool Save() {
  Together& together = PerGame<Together>();
  // The true returned here means that the save is noted, not that it is done.
  if (together.open > 0) return together.due = true;
  return PerGame<Store>().Save();
}

SaveTogether::SaveTogether() { ++PerGame<Together>().open; }

SaveTogether::~SaveTogether() {
  Together& together = PerGame<Together>();
  // The count drops before Save is called, which would otherwise only note itself again.
  if (--together.open == 0 && std::exchange(together.due, false)) Save();
}

// The folder lock stays held, and getters and setters go on working in memory.
void Seal() { PerGame<Store>().Close(); }

}  // namespace Tovra::Prefs
