#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

namespace ardcard {

// Cancels the statement a connection is running, from any thread: the
// fetch's Stop and the query time-out both come from outside the thread
// that waits on the database. SQLite is interrupted (sqlite3_interrupt); an
// ODBC driver is asked to cancel through SQLCancel on the statement's
// handle. The data layer tells it which statement runs.
class StatementCanceller {
public:
    void attachSqlite(sqlite3* db);
    // An ODBC statement handle (SQLHSTMT) starts or stops running; null for
    // SQLite, whose interrupt works on the whole connection.
    void begin(void* odbcStatement);
    void end();
    void cancel();
    bool cancelled() const { return cancelled_; }

private:
    std::mutex mutex_; // held while cancelling, so the statement outlives the call
    sqlite3* sqlite_ = nullptr;
    void* statement_ = nullptr;
    bool running_ = false;
    std::atomic<bool> cancelled_{false};
};

// Runs `expire` on a thread of its own when `seconds` pass before the
// object is destroyed; destroying it earlier waits for nothing.
class Deadline {
public:
    Deadline(int seconds, std::function<void()> expire);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace ardcard
