#pragma once

// The crash driver's parts shared by its flows: the context a flow writes
// with, the lines it prints, and the table of flows. Each flow file registers
// its flows with a static `FlowRegistration`.

#include "invoicing/invoice_line.h"

#include <QList>
#include <QString>

#include <functional>
#include <random>

namespace wexa::crash {

// What every flow writes with: the acting administrator, the parties and a
// seeded source of choices.
class DriverContext {
public:
    explicit DriverContext(unsigned seed) : _random(seed) {}

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    // An amount of money between 1.00 and 500.00.
    double amount() { return pick(100, 50000) / 100.0; }
    qint64 anyCustomer() { return customers.at(pick(0, static_cast<int>(customers.size()) - 1)); }
    qint64 anySupplier() { return suppliers.at(pick(0, static_cast<int>(suppliers.size()) - 1)); }

    // Reads the parties, adding one customer and one supplier when there are
    // none (a reset empties them).
    void ensureParties();

    qint64 userId = 0;
    QList<qint64> customers;  // the walk-in customer left out
    QList<qint64> suppliers;

private:
    std::mt19937 _random;
};

// Prints one line and flushes it, so that a kill right after loses nothing printed.
void say(const QString& line);
// Prints "ACK <table> <id> <number> <total>" for a document its service call
// has returned, reading its number and total back.
void acknowledge(const QString& table, qint64 id);

struct CrashFlow {
    QString name;
    // Runs before READY, so no kill or statement point lands in it; may be empty.
    std::function<void(DriverContext&)> prepare;
    // Writes one document (or one step of the flow) and acknowledges it.
    std::function<void(DriverContext&)> step;
};

struct FlowRegistration {
    explicit FlowRegistration(CrashFlow flow);
};

const CrashFlow* findFlow(const QString& name);

// Stock to sell from, bought once through the real purchase save: one item
// without lots and one with a lot, which makes it tracked; a flow's prepare.
void stockForSales(DriverContext& context);
// The two items stockForSales bought, the untracked one first, as (id, name).
const QList<std::pair<qint64, QString>>& stockedItems();
// A line of pieces of the stocked item at the index.
InvoiceLine stockedLine(int index, double qty, double price);

}  // namespace wexa::crash
