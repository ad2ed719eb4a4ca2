/*
 * Lets any thread stop the running statement, and runs a callback when a timer lapses first. begin
 * and end bracket each statement; cancel, under the same mutex, interrupts an attached SQLite
 * connection or else cancels the ODBC handle. Deadline's thread waits on a condition variable that
 * its destructor signals, then joins it.
 */
#include "connection/statement_cancel.h"

#include <chrono>
#include <sql.h>
#include <sqlite3.h>

namespace ardcard {

void StatementCanceller::attachSqlite(sqlite3* db) {
    const std::lock_guard lock(mutex_);
    sqlite_ = db;
}

void StatementCanceller::begin(void* odbcStatement) {
    const std::lock_guard lock(mutex_);
    statement_ = odbcStatement;
    running_ = true;
    cancelled_ = false;
}

void StatementCanceller::end() {
    const std::lock_guard lock(mutex_);
    statement_ = nullptr;
    running_ = false;
}

void StatementCanceller::cancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    // Outside a statement the request is only recorded, and the next begin clears it.
    if (!running_)
        return;
    if (sqlite_)
        sqlite3_interrupt(sqlite_);
    else if (statement_)
        SQLCancel(static_cast<SQLHSTMT>(statement_));
}

Deadline::Deadline(int seconds, std::function<void()> expire) {
    thread_ = std::thread([this, seconds, expire = std::move(expire)] {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
            expire();
    });
}

Deadline::~Deadline() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

} // namespace ardcard
