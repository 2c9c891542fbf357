// Builds a shipped database from SQL text: runs the given SQL files, in order, into a fresh SQLite
// file. The file is built under a temporary name and renamed into place only when every statement
// succeeded, so a failed build never leaves a half-made database where the program would take it.
//
//   dorvik_sqlrun OUTPUT.mdb FILE.sql [FILE.sql ...]

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// Runs one file's statements; reports the file and SQLite's message on failure.
bool runFile(sqlite3* db, const fs::path& path)
{
    std::string sql;
    if (!readFile(path, sql)) {
        std::cerr << "dorvik_sqlrun: cannot read " << path.string() << '\n';
        return false;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "dorvik_sqlrun: " << path.string() << ": " << (error ? error : "unknown error") << '\n';
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool exec(sqlite3* db, const char* statement)
{
    if (sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::cerr << "dorvik_sqlrun: " << statement << ": " << sqlite3_errmsg(db) << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: dorvik_sqlrun OUTPUT FILE.sql [FILE.sql ...]\n";
        return 2;
    }
    const fs::path output = argv[1];
    fs::path temp = output;
    temp += ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        std::cerr << "dorvik_sqlrun: cannot create " << temp.string() << ": " << sqlite3_errmsg(db) << '\n';
        sqlite3_close(db);
        return 1;
    }

    // One transaction for all files: the database holds everything or nothing.
    bool ok = exec(db, "BEGIN");
    for (int i = 2; ok && i < argc; ++i)
        ok = runFile(db, argv[i]);
    ok = ok && exec(db, "COMMIT");
    // A shipped file is copied byte for byte; leave no free pages behind.
    ok = ok && exec(db, "VACUUM");
    if (sqlite3_close(db) != SQLITE_OK)
        ok = false;

    if (!ok) {
        fs::remove(temp, ec);
        return 1;
    }
    fs::create_directories(output.parent_path().empty() ? fs::path(".") : output.parent_path(), ec);
    fs::rename(temp, output, ec);
    if (ec) {
        std::cerr << "dorvik_sqlrun: cannot rename " << temp.string() << " to " << output.string() << ": "
                  << ec.message() << '\n';
        fs::remove(temp, ec);
        return 1;
    }
    return 0;
}
