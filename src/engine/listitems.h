#pragma once
// The look-up lists that the curve callers fill before plotting (`LstSoilAr`, `LstLeadAR`) hold two
// numbers per item at fixed character positions. Every point of every curve reads the same few items
// over and over, so each item's two numbers are read from its text once.
//
// The cache holds a copy of the list it read: the copy shares the list's storage, so any change to the
// job's list (the fillers clear and refill it) gives that list storage of its own and the cache no
// longer matches. Items are read when first asked for, so a faulty item fails exactly where it always
// did.

#include "core/value.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace dorvik::engine {

template <qsizetype Split>
class TwoNumberListItems {
public:
    // The leading number of the item's first `Split` characters.
    double head(const QStringList& list, qsizetype index)
    {
        Item& item = itemFor(list, index);
        if (!item.hasHead) {
            const QString& text = list.at(index);
            item.head = leadingNumber(QString::fromRawData(text.constData(), std::min(Split, text.size())));
            item.hasHead = true;
        }
        return item.head;
    }
    // The leading number of the item's characters after the first `Split`.
    double tail(const QStringList& list, qsizetype index)
    {
        Item& item = itemFor(list, index);
        if (!item.hasTail) {
            const QString& text = list.at(index);
            const qsizetype start = std::min(Split, text.size());
            item.tail = leadingNumber(QString::fromRawData(text.constData() + start, text.size() - start));
            item.hasTail = true;
        }
        return item.tail;
    }

    // Both numbers of an item, the tail read first (as the overburden reads the layer first).
    void tailAndHead(const QStringList& list, qsizetype index, double* tailNumber, double* headNumber)
    {
        Item& item = itemFor(list, index);
        if (!item.hasTail || !item.hasHead) [[unlikely]] {
            *tailNumber = tail(list, index);
            *headNumber = head(list, index);
            return;
        }
        *tailNumber = item.tail;
        *headNumber = item.head;
    }

private:
    struct Item {
        bool hasHead = false;
        bool hasTail = false;
        double head = 0;
        double tail = 0;
    };
    Item& itemFor(const QStringList& list, qsizetype index)
    {
        if (list.constData() != source_.constData() || list.size() != source_.size()) [[unlikely]]
            readAnew(list);
        return items_[size_t(index)];
    }
    // Out of line: the check above is made for every point of every curve, this once per list.
    [[gnu::noinline]] void readAnew(const QStringList& list)
    {
        source_ = list;
        items_.assign(size_t(list.size()), Item{});
    }
    QStringList source_;
    std::vector<Item> items_;
};

} // namespace dorvik::engine
