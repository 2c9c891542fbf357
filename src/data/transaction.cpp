#include "data/transaction.h"

namespace dorvik::data {

Transaction::Transaction(std::shared_ptr<Connection> connection) : conn_(std::move(connection))
{
    if (!conn_)
        return;
    conn_->begin();
    active_ = true;
}

Transaction::~Transaction()
{
    if (!active_)
        return;
    try {
        conn_->rollback();
    } catch (const DataError&) {
        // Nothing more can be undone here; SQLite drops the open transaction when the file closes.
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    conn_->commit(); // throws with the transaction still open: the destructor rolls it back
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    conn_->rollback();
}

} // namespace dorvik::data
