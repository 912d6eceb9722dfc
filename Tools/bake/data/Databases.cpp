/*
 * Writes the configuration database and the first save with SQLite. Both follow the same path:
 * open a fresh file under a temporary name, create the tables and insert the rows within one
 * transaction, then commit, close and move the file into place. Smart pointers own the connection
 * and the statements, so an early return releases them and the uncommitted transaction is lost.
 * The statements must be gone before the connection closes, which is why the rows are inserted in
 * functions of their own.
 */
#include "Writers.h"

#include "Files.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace bakedata
{
namespace
{

// Values of the first save that the game relies on: at any other guide step no tutorial shows.
constexpr int kPlayerId = 0;
constexpr int kFirstGuideStep = 2;
constexpr int kFullEnergy = 5;
constexpr int kFirstCheckInType = 1;
constexpr int kFirstLevel = 1;
constexpr int kOptionSound = 1;
constexpr int kOptionMusic = 2;
constexpr int kOptionOn = 1;

struct CloseDatabase
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DatabasePtr = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Returns false in each case, so a caller can report and leave in one statement. SQLite hands back
// a null connection when it cannot allocate one, and there is then no message to ask for.
bool fail(sqlite3* db, const std::string& what, std::string& error)
{
    error = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

bool openFresh(const std::string& path, const std::string& key, DatabasePtr& db, std::string& error)
{
    // A file left by an earlier run would already contain the tables, and CREATE TABLE would fail.
    std::remove(path.c_str());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open(path.c_str(), &raw);
    // Ownership is taken before the result is checked, because a failed sqlite3_open usually still
    // returns a connection that has to be closed.
    db.reset(raw);
    if (rc != SQLITE_OK)
        return fail(raw, "cannot create " + path, error);
    // The key has to be set before the first statement touches the file. An empty key skips this
    // step.
    if (!key.empty() && sqlite3_key(raw, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
        return fail(raw, "cannot key " + path, error);
    return true;
}

bool exec(sqlite3* db, const std::string& sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // Names the failed SQL by its text up to the first parenthesis; "COMMIT" has none and appears
    // whole. Freeing a null message is harmless.
    error = sql.substr(0, sql.find('(')) + ": " + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

// Binds each value in order (ints and texts) and steps once.
class Insert
{
public:
    // A constructor cannot return a failure, so a statement that did not prepare stays null and
    // the first call of row reports it.
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        m_statement.reset(raw);
    }

    template <typename... Values>
    bool row(std::string& error, const Values&... values)
    {
        if (!m_statement)
            return fail(m_db, "prepare", error);
        // A statement that has been stepped must be reset before it accepts new values, so one
        // Insert can serve many rows.
        sqlite3_reset(m_statement.get());
        // The fold over the comma operator runs from left to right, so the first value goes to
        // parameter 1, the next to 2 and so on, matching the question marks.
        int index = 0;
        (bind(++index, values), ...);
        // An INSERT returns no rows, so success is SQLITE_DONE rather than SQLITE_OK.
        if (sqlite3_step(m_statement.get()) != SQLITE_DONE)
            return fail(m_db, "insert", error);
        return true;
    }

private:
    void bind(int index, int value) { sqlite3_bind_int(m_statement.get(), index, value); }
    void bind(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries may be passed to row.
        sqlite3_bind_text(m_statement.get(), index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }

    sqlite3* m_db;
    StatementPtr m_statement;
};

// Takes over the connection, since the file may be moved only after it is closed.
bool finish(DatabasePtr db, const std::string& tmp, const std::string& path, std::string& error)
{
    if (!exec(db.get(), "COMMIT", error))
        return false;
    // Closed by hand rather than by the deleter, so that the result can be checked; SQLite refuses
    // to close while a statement is still open.
    if (sqlite3_close(db.release()) != SQLITE_OK)
    {
        error = "cannot close " + tmp;
        return false;
    }
    return moveIntoPlace(tmp, path, error);
}

// The statements are finalised on return, before the database is closed.
bool insertConfigRows(sqlite3* db, const DataSources& sources, std::string& error)
{
    Insert stage(db, "INSERT INTO stageconfig VALUES(?, ?, ?, ?, ?)");
    for (const auto& level : sources.levels)
        if (!stage.row(error, level.level, level.text, level.starScores[0], level.starScores[1],
                       level.starScores[2]))
            return false;

    Insert checkIn(db, "INSERT INTO checkindata VALUES(?, ?, ?)");
    // Types and days are stored counting from 1: checkIn[0][2] becomes type 1, day 3.
    for (size_t table = 0; table < sources.checkIn.size(); ++table)
        for (size_t day = 0; day < sources.checkIn[table].size(); ++day)
            if (!checkIn.row(error, static_cast<int>(table + 1), static_cast<int>(day + 1),
                             sources.checkIn[table][day]))
                return false;

    Insert common(db, "INSERT INTO commondata VALUES(?, ?, ?)");
    // The last column holds the number of award tables, which is also the highest type stored
    // above.
    return common.row(error, sources.commonId, sources.checkInUpdateTime,
                      static_cast<int>(sources.checkIn.size()));
}

bool insertFirstSaveRows(sqlite3* db, std::string& error)
{
    // The values follow the column order of the player table, as no columns are named. The row
    // starts 0, '', 2, 5, and the last question mark is checkintype, set to 1.
    Insert player(db, "INSERT INTO player VALUES(?, '', ?, ?, 0, 0, 0, ?, 0, 0, 0, 0, 0)");
    Insert stage(db, "INSERT INTO stage VALUES(?, ?, 0, 0)");
    Insert option(db, "INSERT INTO option VALUES(?, ?, ?)");
    return player.row(error, kPlayerId, kFirstGuideStep, kFullEnergy, kFirstCheckInType) &&
           stage.row(error, kPlayerId, kFirstLevel) &&
           option.row(error, kOptionSound, kOptionOn, std::string("sound")) &&
           option.row(error, kOptionMusic, kOptionOn, std::string("music"));
}

} // namespace

bool writeConfigDatabase(const DataSources& sources, const std::string& path, std::string& error)
{
    const std::string tmp = temporaryFor(path);
    DatabasePtr db;
    // BEGIN opens the transaction that finish commits, so tables and rows arrive together and
    // SQLite need not sync to disk after each insert.
    if (!openFresh(tmp, "", db, error) ||
        !exec(db.get(),
              "BEGIN;"
              "CREATE TABLE stageconfig(level INTEGER PRIMARY KEY, data TEXT NOT NULL, onestarscore INTEGER,"
              " twostarscore INTEGER, threestarscore INTEGER);"
              "CREATE TABLE checkindata(type INTEGER, day INTEGER, award TEXT, PRIMARY KEY(type, day));"
              "CREATE TABLE commondata(id INTEGER PRIMARY KEY, checkinupdatetime INTEGER, checkintypenum "
              "INTEGER);",
              error))
        return false;

    if (!insertConfigRows(db.get(), sources, error))
        return false;
    return finish(std::move(db), tmp, path, error);
}

bool writeSaveDatabase(const std::string& key, const std::string& path, std::string& error)
{
    const std::string tmp = temporaryFor(path);
    DatabasePtr db;
    // The column order here must agree with the unnamed VALUES lists in insertFirstSaveRows.
    if (!openFresh(tmp, key, db, error) ||
        !exec(db.get(),
              "BEGIN;"
              "CREATE TABLE player(id INTEGER PRIMARY KEY, name TEXT, guidestep INTEGER, energy INTEGER,"
              " getenergystart INTEGER, lastcheckintime INTEGER, checkindays INTEGER, checkintype INTEGER,"
              " unlimitenergy INTEGER, unlimitenergystart INTEGER, unlimitenergyend INTEGER,"
              " permanentenergy INTEGER, hadrecharge INTEGER);"
              "CREATE TABLE stage(playerid INTEGER, level INTEGER, score INTEGER, star INTEGER,"
              " PRIMARY KEY(playerid, level));"
              "CREATE TABLE option(type INTEGER PRIMARY KEY, value INTEGER, name TEXT);",
              error))
        return false;

    if (!insertFirstSaveRows(db.get(), error))
        return false;
    return finish(std::move(db), tmp, path, error);
}

} // namespace bakedata
