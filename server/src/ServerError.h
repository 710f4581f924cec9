// The two failures that cross the server's layers. A StorageError means the
// store could not answer (connection lost, disk fault, busy past its
// timeout): the request is answered 503 and nothing is acknowledged. An
// ApiError is a refusal of the request, with the HTTP status it gets.
#pragma once

#include <stdexcept>
#include <string>

namespace hexpop::server {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message) : std::runtime_error(message), m_Status(status) {}
    int Status() const { return m_Status; }

private:
    int m_Status;
};

}  // namespace hexpop::server
