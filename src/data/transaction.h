#pragma once
// Writes that belong together: begun on construction, written by commit(), undone by rollback() or by
// leaving the scope without a commit (an exception on the way out). Nests on the connection's count.

#include "data/datacontrol.h"

#include <memory>

namespace dorvik::data {

class Transaction {
public:
    explicit Transaction(std::shared_ptr<Connection> connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    std::shared_ptr<Connection> conn_;
    bool active_ = false;
};

} // namespace dorvik::data
