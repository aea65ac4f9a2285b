#pragma once
// The PostgreSQL server of the server benchmarks: $MINICADE_TEST_POSTGRES, else a throw-away
// server that tools/test-postgres starts for the process and stops at its end.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class TestPostgres {
public:
    TestPostgres() {
        if (const char* address = std::getenv("MINICADE_TEST_POSTGRES"); address && *address) {
            address_ = address;
            return;
        }
        state_ = (std::filesystem::temp_directory_path() / ("minicade-bench-postgres-" + std::to_string(::getpid()))).string();
        std::string script = std::string(MINICADE_SOURCE_DIR) + "/tools/test-postgres";
        if (std::system((script + " start " + state_ + " >&2").c_str()) != 0) return;
        std::ifstream in(state_);
        std::getline(in, address_);
    }
    ~TestPostgres() {
        if (!state_.empty())
            std::system((std::string(MINICADE_SOURCE_DIR) + "/tools/test-postgres stop " + state_).c_str());
    }
    // A new, empty database of the server, or nullopt without a server.
    std::optional<std::string> freshDatabase(const std::string& name) {
        if (address_.empty()) return std::nullopt;
        PGconn* connection = PQconnectdb(address_.c_str());
        bool ok = PQstatus(connection) == CONNECTION_OK;
        PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
        for (const std::string& sql : {"DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", "CREATE DATABASE " + name}) {
            if (!ok) break;
            PGresult* result = PQexec(connection, sql.c_str());
            ok = PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        PQfinish(connection);
        if (!ok) return std::nullopt;
        return databaseAddress(name);
    }

    // The address of the server's database `name`.
    std::string databaseAddress(const std::string& name) const {
        return address_.substr(0, address_.rfind('/') + 1) + name;
    }

private:
    std::string state_;
    std::string address_;
};

inline TestPostgres& testPostgres() {
    static TestPostgres postgres;
    return postgres;
}

