#pragma once
// A list of statements, each with its own bound values, run in one transaction on the
// connection's worker. Opening a database runs some hundreds of statements; one call and one
// commit for all of them is what keeps a sign-in from waiting on as many round trips and
// journal syncs.

#include <sqlite3.h>

#include "host/core/json.h"
#include "host/core/result.h"

namespace tvh::host::sql {

enum class BatchMode {
  // Every statement runs; one that fails is reported in its place and the rest still run. The
  // transaction commits with the failures reported (an idempotent schema script expects some
  // statements to fail on a file that already has what they make).
  kTolerant,
  // The first failure rolls every statement back and fails the whole call.
  kAllOrNothing,
};

// `statements` is an array of {"query": text, "values": array (optional)}, checked by the
// caller. Answers one outcome per statement, in order: {"rowsAffected": n, "lastInsertId": id}
// or {"error": "<SQLite's message> (code N)"}. Runs inside the caller's transaction when one is
// open (as a savepoint), else in a transaction of its own. Statements that begin, end or
// roll back transactions or savepoints are refused: they would end the batch's own.
Result<Json> run_batch(sqlite3* db, const Json& statements, BatchMode mode);

}  // namespace tvh::host::sql
