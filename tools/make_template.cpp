// Builds the template database from its SQL source: wexa_make_template OUT.db IN.sql...
// The output is written to a temporary file and renamed, so a failed build never
// leaves a half-made template behind.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Returns 2 on wrong usage, 1 when a step fails and 0 once the finished file is in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: wexa_make_template OUT.db IN.sql...\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    // A leftover from an earlier failed run would be opened as it is, and the SQL would run on top
    // of its tables.
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::cerr << "cannot create " << tmp << ": " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    // The scripts run in command line order on one connection, so a later one can build on tables
    // from an earlier one.
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[i] << "\n";
            sqlite3_close(db);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        char* error = nullptr;
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::cerr << argv[i] << ": " << (error ? error : "unknown error") << "\n";
            sqlite3_free(error);
            sqlite3_close(db);
            return 1;
        }
    }
    char* error = nullptr;
    // Rebuilds the file compactly. SQLite refuses this inside a transaction, so a script that
    // leaves one open fails here.
    if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "VACUUM: " << (error ? error : "unknown error") << "\n";
        sqlite3_free(error);
        sqlite3_close(db);
        return 1;
    }
    // Closed before the rename, so the file is complete when it gets its final name.
    sqlite3_close(db);
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("rename");
        return 1;
    }
    return 0;
}
