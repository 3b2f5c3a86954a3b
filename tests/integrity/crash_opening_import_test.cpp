// Kills and statement points over the opening posting and the catalogue
// import commit, with each flow's own all-or-nothing checks beside the
// invariant checker's.
#include "db/connection.h"
#include "integrity/crash_fixture.h"

#include <QHash>

namespace wexa::test {
namespace {

// Reads the database the driver wrote, on a read-only connection of its own.
class Reader {
public:
    explicit Reader(const QString& path) : _connection(path, Connection::Mode::ReadOnly) {}
    Rows rows(const QString& sql, const QVariantList& args = {}) {
        return _connection.run(sql, args, true).rows;
    }
    qint64 count(const QString& sql, const QVariantList& args = {}) {
        return toInt(rows(sql, args).value(0).valueAt(0));
    }

private:
    Connection _connection;
};

// The drafts printed on one POSTING line went through one posting run: all
// of them are posted or none is (those of a killed run are posted by the
// next). A closed phase is closed.
QStringList checkOpeningRuns(const QString& path, const QStringList& printed) {
    QStringList found;
    Reader reader(path);
    for (const QString& line : printed) {
        const QStringList parts = line.split(' ');
        if (parts.first() == QLatin1String("POSTING")) {
            const QStringList ids = parts.mid(1);
            const Rows statuses =
                reader.rows(QStringLiteral("SELECT status, COUNT(*) AS n FROM "
                                           "opening_setup_records WHERE id IN (%1) GROUP BY status")
                                .arg(ids.join(',')));
            if (statuses.size() != 1 || toInt(statuses.first().value("n")) != ids.size()) {
                QStringList seen;
                for (const Row& row : statuses) {
                    seen.append(toText(row.value("n")) + ' ' + toText(row.value("status")));
                }
                found.append(QStringLiteral("drafts %1 of one posting run are left as %2")
                                 .arg(ids.join(','), seen.join(QStringLiteral(", "))));
            }
        } else if (parts.first() == QLatin1String("CLOSED") && parts.size() == 3) {
            if (reader.count(QStringLiteral("SELECT COALESCE(MAX(is_closed), 0) FROM "
                                            "opening_setup_meta WHERE company_id = ? AND "
                                            "fiscal_year_id = ?"),
                             {parts.at(1).toLongLong(), parts.at(2).toLongLong()}) != 1) {
                found.append(
                    QStringLiteral("the closed phase of year %1 is open").arg(parts.at(2)));
            }
        }
    }
    return found;
}

// Each workbook a run began to commit is imported whole or not at all:
// its batch with one audit row per workbook row and its new items, or no
// batch, no item and no alias of it. An acknowledged import is there with
// the counts the commit returned.
QStringList checkImports(const QString& path, const QStringList& printed) {
    QHash<QString, QStringList> results;  // by file hash
    for (const QString& line : printed) {
        const QStringList parts = line.split(' ');
        if (parts.first() == QLatin1String("IMPORTED") && parts.size() == 7) {
            results.insert(parts.at(1), parts.mid(2));
        }
    }
    QStringList found;
    Reader reader(path);
    for (const QString& line : printed) {
        const QStringList parts = line.split(' ');
        if (parts.first() != QLatin1String("IMPORTING") || parts.size() != 5) {
            continue;
        }
        const QString hash = parts.at(1);
        const QString fileName = parts.at(2);
        const QString token = parts.at(3);
        const Row batch = reader
                              .rows(QStringLiteral("SELECT id, total_rows FROM "
                                                   "item_import_batches WHERE company_id = 1 "
                                                   "AND file_hash = ?"),
                                    {hash})
                              .value(0);
        const qint64 items = reader.count(
            QStringLiteral("SELECT COUNT(*) FROM items WHERE instr(notes, ?) > 0"), {fileName});
        if (batch.isEmpty()) {
            const qint64 aliases = reader.count(
                QStringLiteral(
                    "SELECT COUNT(*) FROM item_import_aliases WHERE instr(alias, ?) > 0"),
                {token});
            if (items != 0 || aliases != 0) {
                found.append(QStringLiteral("%1 is not imported but left %2 items and %3 aliases")
                                 .arg(fileName)
                                 .arg(items)
                                 .arg(aliases));
            }
            if (results.contains(hash)) {
                found.append(QStringLiteral("the acknowledged import of %1 is gone").arg(fileName));
            }
            continue;
        }
        const auto decisions = [&](const QString& in) {
            return reader.count(QStringLiteral("SELECT COUNT(*) FROM item_import_rows WHERE "
                                               "batch_id = ? AND decision IN (%1)")
                                    .arg(in),
                                {batch.value("id")});
        };
        const qint64 created = decisions(QStringLiteral("'CREATE'"));
        if (toInt(batch.value("total_rows")) != parts.at(4).toLongLong() || created != items) {
            found.append(QStringLiteral("%1 is imported with %2 of its %3 rows and %4 items for "
                                        "%5 created")
                             .arg(fileName, toText(batch.value("total_rows")), parts.at(4))
                             .arg(items)
                             .arg(created));
        }
        const QStringList result = results.value(hash);
        const QStringList stored{
            QString::number(created),
            QString::number(decisions(QStringLiteral("'LINK', 'LINK_DEDUP_AT_COMMIT'"))),
            QString::number(decisions(QStringLiteral("'SKIP'"))),
            QString::number(decisions(QStringLiteral("'LINK_DEDUP_AT_COMMIT'")))};
        if (!result.isEmpty() && result.mid(1) != stored) {
            found.append(QStringLiteral("%1 was acknowledged as %2 but holds %3")
                             .arg(fileName, result.mid(1).join('/'), stored.join('/')));
        }
    }
    return found;
}

class OpeningImportCrash : public Crash {
protected:
    void useChecksOf(const QString& flow) {
        if (flow == QLatin1String("opening")) {
            flowCheck = [this](const QStringList& printed) {
                return checkOpeningRuns(path, printed);
            };
        } else {
            flowCheck = [this](const QStringList& printed) { return checkImports(path, printed); };
        }
    }
};

class OpeningImportKills : public OpeningImportCrash,
                           public testing::WithParamInterface<const char*> {};

TEST_P(OpeningImportKills, NoKillPostsOrImportsHalfOrLosesWhatWasAcknowledged) {
    const QString flow = QLatin1String(GetParam());
    useChecksOf(flow);
    if (flow == QLatin1String("import")) {
        // Writing and analysing a workbook writes nothing and takes longer
        // than the commit: the kills start when the commit begins and spread
        // over it and into the next workbook.
        killRepeatedly(flow, killsPerFlow(), 300, "IMPORTING");
    } else {
        killRepeatedly(flow, killsPerFlow(), 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, OpeningImportKills, testing::Values("opening", "import"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

class OpeningImportStatements : public OpeningImportCrash,
                                public testing::WithParamInterface<const char*> {};

TEST_P(OpeningImportStatements, EveryStatementOfOneStepIsASafePlaceToStop) {
    const QString flow = QLatin1String(GetParam());
    useChecksOf(flow);
    // The import of a few hundred rows runs about 700 statements: the short
    // form stops it at every 10th (from a seeded first one), the long form at each.
    EXPECT_GT(stepThroughStatements(flow, flow == QLatin1String("import") ? 10 : 1), 5);
}

INSTANTIATE_TEST_SUITE_P(Writers, OpeningImportStatements, testing::Values("opening", "import"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// The flows' own checks must be able to fail: a posting run or an import
// left half-done by hand is reported.
TEST_F(OpeningImportCrash, TheFlowChecksCatchAHalfPostingAndAHalfImport) {
    const struct {
        const char* flow;
        const char* breaking;
        const char* expected;
    } cases[] = {
        {"opening",
         "UPDATE opening_setup_records SET status = 'DRAFT' WHERE id = (SELECT MAX(id) FROM "
         "opening_setup_records)",
         "of one posting run are left as"},
        {"import", "DELETE FROM item_import_batches", "is not imported but left"},
        {"import", "DELETE FROM item_import_rows WHERE decision = 'CREATE'", "items for 0 created"},
    };
    unsigned seed = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breaking);
        const QString flow = QLatin1String(c.flow);
        useChecksOf(flow);
        // A workbook of its own each time, so each case sees only its own breakage.
        const DriverRun run = runToEnd(driverArguments(flow, ++seed, 1));
        ASSERT_TRUE(run.ended) << run.error.toStdString();
        ASSERT_TRUE(flowCheck(run.lines).isEmpty());
        Connection(path).run(QLatin1String(c.breaking), {}, false);
        const QStringList found = flowCheck(run.lines);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& line) {
            return line.contains(c.expected);
        })) << found.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace wexa::test
