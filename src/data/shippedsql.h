#pragma once
// The SQL text of the two shipped databases, built into the program from src/data/sql: the job
// template "db1.mdb" and the settings database "db2.mdb". Each is one or more files, run in order.

#include <span>

namespace dorvik::data::shippedsql {

std::span<const char* const> job();
std::span<const char* const> settings();

} // namespace dorvik::data::shippedsql
