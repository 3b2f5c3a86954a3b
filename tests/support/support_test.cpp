/*
 * Checks the helpers that turn stored or typed values into numbers, money, dates, identifiers,
 * JSON and shown text, and those that turn failures into sentences for a person. Many tests walk a
 * local table whose rows carry a name, an input and the expected result, and SCOPED_TRACE puts the
 * row's name into the failure output. Number readers are given a fallback outside the readable
 * results, so getting it back proves the input was refused. The error tests go from the raised
 * type through the caught base reference to the sentence shown. The time zone and the C allocator
 * are process-wide, so the tests on them set them up, or put them back, themselves.
 */
#include "fixtures/cent_cases.h"
#include "fixtures/expect_failure.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/files.h"
#include "support/freed_memory.h"
#include "support/identifiers.h"
#include "support/json.h"
#include "support/mixed_text.h"
#include "support/money.h"
#include "support/row.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/typed_numbers.h"
#include "support/values.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wexa {
namespace {

// Names may repeat, as in a join that selects two id columns. Reading by name gives the first
// match (7, not 9), and setting an existing name changes its value in place, while a new name is
// added at the end.
TEST(Row, KeepsColumnOrderAndDuplicateNames) {
    Row row{{"id", 7}, {"name", "a"}, {"id", 9}};
    EXPECT_EQ(row.columns(), (QStringList{"id", "name", "id"}));
    EXPECT_EQ(row.value("id").toInt(), 7);
    // An unknown column reads as a null value instead of raising, so a misspelt name looks the
    // same as a database NULL here.
    EXPECT_TRUE(row.value("missing").isNull());
    row.set("name", "b");
    row.set("extra", 1);
    EXPECT_EQ(row.columns(), (QStringList{"id", "name", "id", "extra"}));
    EXPECT_EQ(row["name"].toString(), "b");
}

struct IntCase {
    const char* name;
    QVariant value;
    // The result of toInt when -1 is passed as fallback. The readable rows give 42, 17 and -3, so
    // -1 can only mean that the value was refused.
    qint64 expected;
};

TEST(Values, ToIntReadsOnlyWholeNumbersInTextForm) {
    const IntCase cases[] = {
        {"integer", QVariant(qint64(42)), 42},
        {"padded text", QVariant(" 17 "), 17},
        {"negative text", QVariant("-3"), -3},
        {"real 2.0 is not a whole-number text", QVariant(2.0), -1},
        {"text 2.0", QVariant("2.0"), -1},
        {"letters", QVariant("abc"), -1},
        {"null", QVariant(), -1},
        {"empty", QVariant(""), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A real is refused even when it is whole: 2.0 has the text form "2.0", and the point
        // makes it no whole-number text. Surrounding blanks are accepted, so " 17 " gives 17.
        EXPECT_EQ(toInt(c.value, -1), c.expected);
    }
}

// The three number readings differ only in commas; one table shows each
// reading side by side so a value can never be read two ways by mistake.
TEST(Values, ThreeNumberReadingsDifferOnlyInCommas) {
    struct Case {
        const char* name;
        QVariant value;
        double asIs;
        double commaAsPoint;
        double commaAsGrouping;
    };
    // The comma rows show where the readers part. "1,5" is refused as it stands because one digit
    // after a comma is no thousands group, reads as 1.5 with the comma as point, and as 15 with
    // the comma dropped. "1,250.50" is refused by the comma-as-point reader, since it would then
    // hold two points. Values that are not finite are refused by all three, whether they come as
    // text or as a stored real.
    const Case cases[] = {
        {"plain text", QVariant(" 12.5 "), 12.5, 12.5, 12.5},
        {"decimal comma", QVariant("1,5"), -1, 1.5, 15},
        {"grouped thousands", QVariant("1,250.50"), 1250.5, -1, 1250.5},
        {"stored real", QVariant(2.25), 2.25, 2.25, 2.25},
        {"stored integer", QVariant(qint64(7)), 7, 7, 7},
        {"null", QVariant(), -1, -1, -1},
        {"word", QVariant("abc"), -1, -1, -1},
        {"not a number", QVariant("nan"), -1, -1, -1},
        {"infinite text", QVariant("1e400"), -1, -1, -1},
        {"infinite real", QVariant(std::numeric_limits<double>::infinity()), -1, -1, -1},
        {"stored NaN", QVariant(std::numeric_limits<double>::quiet_NaN()), -1, -1, -1},
        {"infinity spelled short", QVariant("inf"), -1, -1, -1},
        {"negative infinity spelled out", QVariant("-Infinity"), -1, -1, -1},
        {"largest finite", QVariant("1e308"), 1e308, 1e308, 1e308},
        {"empty text", QVariant(""), -1, -1, -1},
        // Arabic-Indic digits and the Arabic decimal separator are not read
        // as numbers: unreadable, never a part of them or a zero.
        {"Arabic-Indic digits", QVariant(QStringLiteral("١٢")), -1, -1, -1},
        {"Arabic-Indic decimal", QVariant(QStringLiteral("١٢٫٥")), -1, -1, -1},
        {"Arabic separator between Latin digits", QVariant(QStringLiteral("12٫5")), -1, -1, -1},
        {"digit and letters", QVariant("12abc"), -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(toDouble(c.value, -1), c.asIs);
        EXPECT_DOUBLE_EQ(toDoubleCommaAsPoint(c.value, -1), c.commaAsPoint);
        EXPECT_DOUBLE_EQ(toDoubleCommaAsGrouping(c.value, -1), c.commaAsGrouping);
    }
}

// What a number field makes of digits typed on an Arabic layout, read
// afterwards as the field's own reader reads the Latin form.
TEST(Values, ArabicTypedNumbersReadAsTheirLatinForm) {
    struct Case {
        const char* name;
        QString typed;
        // The exact text latinNumberText must return. The two numbers below are what the readers
        // make of that text, not of the typed one.
        QString latin;
        double commaAsPoint;
        double commaAsGrouping;
    };
    // The Arabic decimal separator becomes a point and the Arabic thousands separator disappears,
    // so the second row ends as "1250.75" and both readers agree on it. Only a Latin comma still
    // leaves them apart: "2,5" gives 2.5 or 25.
    const Case cases[] = {
        {"digits and decimal separator", QStringLiteral("١٢٫٥"), QStringLiteral("12.5"), 12.5,
         12.5},
        {"thousands separator", QStringLiteral("١٬٢٥٠٫٧٥"), QStringLiteral("1250.75"), 1250.75,
         1250.75},
        {"mixed with Latin digits", QStringLiteral("1٠5"), QStringLiteral("105"), 105, 105},
        {"all ten digits", QStringLiteral("٠١٢٣٤٥٦٧٨٩"), QStringLiteral("0123456789"), 123456789,
         123456789},
        // A Latin comma keeps the meaning each reader gives it.
        {"Latin comma kept", QStringLiteral("٢,٥"), QStringLiteral("2,5"), 2.5, 25},
        {"other text kept", QStringLiteral("abc-"), QStringLiteral("abc-"), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Conversion has to come before reading, because the readers themselves refuse
        // Arabic-Indic digits, as the table of the previous test shows.
        const QString latin = latinNumberText(c.typed);
        EXPECT_EQ(latin, c.latin);
        EXPECT_DOUBLE_EQ(toDoubleCommaAsPoint(latin, -1), c.commaAsPoint);
        EXPECT_DOUBLE_EQ(toDoubleCommaAsGrouping(latin, -1), c.commaAsGrouping);
    }
}

TEST(Values, ToDoubleAndToText) {
    EXPECT_DOUBLE_EQ(toDouble(QVariant("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(toDouble(QVariant(qint64(3))), 3.0);
    EXPECT_DOUBLE_EQ(toDouble(QVariant("x"), 4.0), 4.0);
    EXPECT_DOUBLE_EQ(toDouble(QVariant("nan"), 1.0), 1.0);
    // Without a second argument the fallback is 0.0, so a null cannot be told from a stored zero
    // unless the caller passes a fallback of its own.
    EXPECT_DOUBLE_EQ(toDouble(QVariant()), 0.0);
    // 9223372036854775808 is one more than the largest qint64, so it must give the fallback and
    // not wrap to a negative number. "12.5" is refused as well, not cut to 12.
    for (const QVariant& unreadable :
         {QVariant(QStringLiteral("١٢")), QVariant("1e400"), QVariant("12.5"),
          QVariant("9223372036854775808"), QVariant("nan")}) {
        EXPECT_EQ(toInt(unreadable, -1), -1) << toText(unreadable).toStdString();
    }

    // A real keeps its point even when it is whole, so 2.0 gives "2.0" while the integer 12 gives
    // "12". 0.1 is written in its short form, without the digits of its binary approximation.
    const std::pair<QVariant, QString> texts[] = {
        {QVariant(), ""},         {QVariant(2.0), "2.0"},
        {QVariant(12.5), "12.5"}, {QVariant(qint64(12)), "12"},
        {QVariant(true), "true"}, {QVariant(0.1), "0.1"},
        {QVariant("نص"), "نص"},
    };
    for (const auto& [value, expected] : texts) {
        EXPECT_EQ(toText(value), expected) << expected.toStdString();
    }
}

TEST(Values, ToFlag) {
    // Each row holds the value, the fallback and the expected flag. For readable values the
    // fallback is the opposite of the expected flag, so returning the fallback by mistake fails
    // the row. Null and "maybe" are the ones that must return it. Letter case does not matter, and
    // any nonzero number counts as true, 0.5 included.
    const std::tuple<QVariant, bool, bool> cases[] = {
        {QVariant(qint64(1)), false, true}, {QVariant(qint64(0)), true, false},
        {QVariant("true"), false, true},    {QVariant("FALSE"), true, false},
        {QVariant("1"), false, true},       {QVariant(""), true, false},
        {QVariant(), true, true},           {QVariant("maybe"), true, true},
        {QVariant(0.5), false, true},
    };
    for (const auto& [value, fallback, expected] : cases) {
        EXPECT_EQ(toFlag(value, fallback), expected) << toText(value).toStdString();
    }
}

TEST(Money, RoundsHalfAwayFromZeroAndPrintsTwoDecimals) {
    // 2.675 and 1.005 are stored slightly below the half they are written as, yet must round up to
    // 2.68 and 1.01. Plain scaling and rounding of the stored value is therefore not enough for
    // every amount. The sign is symmetric: -2.675 goes to -2.68.
    const std::pair<double, double> rounding[] = {
        {2.675, 2.68}, {-2.675, -2.68}, {1.005, 1.01},    {0.125, 0.13},
        {0.124, 0.12}, {-0.004, 0.0},   {1234.5, 1234.5},
    };
    for (const auto& [value, expected] : rounding) {
        // EXPECT_DOUBLE_EQ treats 0.0 and -0.0 as equal, so the row for -0.004 checks the amount
        // but not its sign. The sign of a vanished amount is checked on the text, through
        // moneyText.
        EXPECT_DOUBLE_EQ(roundMoney(value), expected) << value;
    }
    EXPECT_EQ(moneyText(1234.5), "1234.50");
    EXPECT_EQ(moneyText(-12), "-12.00");
    EXPECT_EQ(moneyText(-0.001), "0.00");
    EXPECT_EQ(moneyText(1e6), "1000000.00");
    // Stock quantities are compared with a tolerance: a gap of 0.000001 is taken as equal and one
    // of 0.0001 is not.
    EXPECT_TRUE(stockEquals(1.0, 1.000001));
    EXPECT_FALSE(stockEquals(1.0, 1.0001));
}

// One text for every screen: the stored binary value decides, as printf
// rounds it (2.675 is stored just below the half), and a negative amount
// that rounds to nothing never shows its sign.
TEST(Money, TextIsTheSameForEveryAmountAndNeverNegativeZero) {
    // The same 2.675 that roundMoney takes to 2.68 prints as "2.67" here, so a text and a rounded
    // number can differ by a cent when the stored value sits beside a half. 0.005 is stored just
    // above its half and prints "0.01". -0.006 still rounds to a whole cent and keeps its sign.
    const std::pair<double, const char*> texts[] = {
        {2.675, "2.67"},   {-0.004, "0.00"}, {-0.0, "0.00"},      {0.004, "0.00"},
        {-0.006, "-0.01"}, {0.005, "0.01"},  {1234.5, "1234.50"},
    };
    for (const auto& [value, expected] : texts) {
        EXPECT_EQ(moneyText(value), QString::fromLatin1(expected)) << value;
    }
}

// Exactly one cent apart passes every "more than 0.01" rule and two cents do
// not, at every magnitude, whichever side of the cent the subtraction lands.
TEST(Money, OneCentPassesAndTwoCentsDoNotAtAnyMagnitude) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        // A row with oneCent set must not count as exceeding, and a row without it must, hence the
        // negation in the expectations.
        EXPECT_EQ(exceedsByMoreThanCent(c.larger, c.smaller), !c.oneCent);
        // Exceeding has a direction and differing has none: with the arguments swapped the first
        // is false on every row, while differsByMoreThanCent gives the same answer both ways.
        EXPECT_FALSE(exceedsByMoreThanCent(c.smaller, c.larger));
        EXPECT_EQ(differsByMoreThanCent(c.larger, c.smaller), !c.oneCent);
        EXPECT_EQ(differsByMoreThanCent(c.smaller, c.larger), !c.oneCent);
        // The raw subtraction is passed on purpose: it may come out a little over or under 0.01,
        // and the check must still see it as one cent. The same difference must not count as zero.
        EXPECT_EQ(isAboveCent(c.larger - c.smaller), !c.oneCent);
        EXPECT_FALSE(isZeroMoney(c.larger - c.smaller));
    }
    // Near 1e11 neighbouring doubles lie about 0.000015 apart, so base + 0.01 minus base comes
    // back as roughly 0.0099945 and the two-cent step as roughly 0.0200043. A comparison without
    // rounding to cents would depend on which side such a result falls.
    for (const double base : {0.0, 1e6, 123456789.12, 1e11}) {
        SCOPED_TRACE(base);
        EXPECT_FALSE(exceedsByMoreThanCent(base + 0.01, base));
        EXPECT_TRUE(exceedsByMoreThanCent(base + 0.02, base));
        EXPECT_FALSE(differsByMoreThanCent(base - 0.01, base));
        EXPECT_TRUE(differsByMoreThanCent(base - 0.02, base));
    }
    // Half a cent rounds away from zero, as the amounts' rounding does.
    EXPECT_FALSE(exceedsByMoreThanCent(100.005, 100));
    // 0.015 rounds to 0.02, which is more than a cent. The half cent in the line above rounds to
    // at most 0.01, which is not.
    EXPECT_TRUE(exceedsByMoreThanCent(0.015, 0));
    EXPECT_FALSE(isAboveCent(0.01));
    EXPECT_TRUE(isAboveCent(0.02));
    EXPECT_TRUE(isZeroMoney(-0.004));
    EXPECT_FALSE(isZeroMoney(0.005));
    EXPECT_TRUE(isNegativeMoney(-0.006));
    EXPECT_FALSE(isNegativeMoney(-0.004));
    // A NaN amount answers no to both questions: it does not exceed anything and it is not zero. A
    // caller that needs to notice it has to test for it separately.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(exceedsByMoreThanCent(nan, 0));
    EXPECT_FALSE(isZeroMoney(nan));
}

TEST(TimeText, StampsAndTypedDates) {
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    EXPECT_EQ(isoStamp(moment), "2026-03-04T05:06:07.089000");
    // The second argument is the whole fraction in microseconds, not an addition to the
    // milliseconds: 89123 gives .089123, while without it the 89 milliseconds are padded to
    // .089000.
    EXPECT_EQ(isoStamp(moment, 89123), "2026-03-04T05:06:07.089123");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6}$")
                    .match(nowStamp())
                    .hasMatch());
    EXPECT_EQ(todayText(), QDate::currentDate().toString("yyyy-MM-dd"));

    // The cached zone still follows summer time: each side of both changes of
    // a zone that has them gives what Qt's own conversion gives.
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed variable. Without it, conversions could go on using the
    // zone loaded earlier.
    tzset();
    // Both changes fall at 01:00 UTC. In March the Berlin clock then jumps from 02:00 to 03:00,
    // and in October it goes back from 03:00 to 02:00.
    for (const qint64 change :
         {QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toSecsSinceEpoch(),
          QDateTime(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC).toSecsSinceEpoch()}) {
        // The last second before the change, the change itself and one hour after it. A cached
        // offset that is not renewed at the change would be an hour wrong from the second value
        // on.
        for (const qint64 offset : {-1, 0, 3600}) {
            const qint64 micros = (change + offset) * 1000000 + 123456;
            // Qt's date and time hold milliseconds only, so the division by 1000 drops the last
            // three digits and the full fraction 123456 is handed to isoStamp separately.
            EXPECT_EQ(stampOfMicros(micros),
                      isoStamp(QDateTime::fromMSecsSinceEpoch(micros / 1000), 123456));
        }
    }
    // A null array means the variable was not set at all. It is then removed again, because a TZ
    // set to empty text is not the same as no TZ.
    if (savedZone.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", savedZone);
    }
    tzset();

    // A null expectation means the text is refused. A month or day may have one digit and is
    // padded, so " 2026-3-4 " gives "2026-03-04", but three digits are too many. The day must
    // exist: 29 February passes in 2024 and not in 2025. Day-first order, year 0, trailing letters
    // and Arabic-Indic digits are refused.
    const std::pair<const char*, const char*> dates[] = {
        {"2026-03-04", "2026-03-04"},
        {" 2026-3-4 ", "2026-03-04"},
        {"2024-02-29", "2024-02-29"},
        {"2025-02-29", nullptr},
        {"2026-13-01", nullptr},
        {"04/03/2026", nullptr},
        {"", nullptr},
        {"2026-03-04x", nullptr},
        {"2025-02-30", nullptr},
        {"2025-00-10", nullptr},
        {"2025-01-00", nullptr},
        {"2025-01-32", nullptr},
        {"0000-01-01", nullptr},
        {"2025-001-01", nullptr},
        {"٢٠٢٥-٠١-٠١", nullptr},
        {"2025-٠١-01", nullptr},
    };
    for (const auto& [typed, expected] : dates) {
        SCOPED_TRACE(typed);
        const auto parsed = parseTypedDate(typed);
        if (expected == nullptr) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            // ASSERT leaves the test when nothing was parsed, so the empty optional is not
            // dereferenced on the next line.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, expected);
        }
    }
}

// A day reads the same wherever it is shown, whether it was stored alone or
// with the time of day; the bytes a streaming reader keeps agree with it.
TEST(TimeText, ADayShowsYearFirstWithoutItsTime) {
    EXPECT_EQ(dateText(QDate(2026, 12, 18)), "2026-12-18");
    // The year is padded to four digits, so 987 gives "0987".
    EXPECT_EQ(dateText(QDate(987, 1, 2)), "0987-01-02");
    // Text that does not start with a year-first date is shown as it stands: "18-12-2026" is
    // neither reordered nor cut.
    const std::pair<const char*, const char*> stored[] = {
        {"2026-12-18", "2026-12-18"},
        {"2026-12-18T10:30:00", "2026-12-18"},
        {"2026-12-18T10:30:00.123456", "2026-12-18"},
        {"2026-12-18 10:30:00", "2026-12-18"},
        {" 2026-12-18 ", "2026-12-18"},
        {"", ""},
        {"18-12-2026", "18-12-2026"},
    };
    for (const auto& [text, shown] : stored) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dateText(QString::fromUtf8(text)), QString::fromUtf8(shown));
        // dateTextLength returns only how many leading bytes to keep and so has no way to skip
        // blanks at the front. The bytes are trimmed first to match what dateText does with the
        // same text.
        const QByteArray bytes = QString::fromUtf8(text).trimmed().toUtf8();
        EXPECT_EQ(QString::fromUtf8(bytes.first(dateTextLength(bytes))), QString::fromUtf8(shown));
    }
}

TEST(Identifiers, CheckedAndQuoted) {
    // A valid name starts with a Latin letter or an underscore and goes on with Latin letters,
    // digits or underscores. Digits in front, blanks, punctuation and Arabic letters are refused.
    const std::pair<const char*, bool> names[] = {
        {"sales_invoices", true}, {"_x1", true},      {"A", true}, {"1abc", false},
        {"a-b", false},           {"a b", false},     {"", false}, {"x\"; DROP", false},
        {"اسم", false},           {"name;--", false},
    };
    for (const auto& [name, valid] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(isValidIdentifier(QString::fromUtf8(name)), valid);
        if (!valid) {
            // Quoting refuses an invalid name instead of escaping it. Escaping is left to names
            // marked NameSource::Schema, as the check after the loop shows.
            EXPECT_THROW(quoteIdentifier(QString::fromUtf8(name)), ArgumentError);
        }
    }
    EXPECT_EQ(quoteIdentifier("items"), "\"items\"");
    // A name read from the schema is taken as it stands, and cannot end the quotes.
    EXPECT_EQ(quoteIdentifier("odd \"name", NameSource::Schema), "\"odd \"\"name\"");
    EXPECT_TRUE(test::failsWith<ArgumentError>([] { requireIdentifier("bad name"); },
                                               "Invalid SQL identifier"));
}

TEST(DbErrors, ConstraintFailuresAreToldApartByKindAndColumn) {
    using Kind = DbError::Constraint;
    // The arguments are the primary result code, the extended code, the message and, optionally,
    // the statement. SQLite keeps the primary code in the low byte of the extended one: 2067 = 8 *
    // 256 + 19. This statement names users.company_id on purpose, so that a search through the
    // message and statement together would wrongly match that column.
    const DbError unique(19, 2067, "UNIQUE constraint failed: users.username",
                         "INSERT INTO users.company_id");
    const DbError pair(19, 2067, "UNIQUE constraint failed: roles.code, roles.company_id");
    // A primary key violation has its own extended code, 1555 instead of 2067, but the same
    // wording, and must still answer to Kind::Unique.
    const DbError key(19, 1555, "UNIQUE constraint failed: roles.id");
    const DbError foreign(19, 787, "FOREIGN KEY constraint failed");
    const DbError notNull(19, 1299, "NOT NULL constraint failed: users.username");
    const DbError check(19, 275, "CHECK constraint failed: effect IN ('allow','deny')");
    const DbError busy(5, 5, "database is locked");
    struct Case {
        const char* name;
        // A reference to one of the errors above, so the table is usable only while those locals
        // live.
        const DbError& error;
        Kind kind;
        QString column;
        bool violates;
    };
    // For a constraint over two columns the message lists both, and asking for either is meant to
    // match: roles.company_id is found although roles.code comes first.
    const Case cases[] = {
        {"unique on the column", unique, Kind::Unique, "users.username", true},
        {"unique, any column", unique, Kind::Unique, "", true},
        {"the statement after the message does not count", unique, Kind::Unique, "users.company_id",
         false},
        {"one column of a pair", pair, Kind::Unique, "roles.company_id", true},
        {"a primary key is unique too", key, Kind::Unique, "roles.id", true},
        {"unique is not not-null", unique, Kind::NotNull, "", false},
        {"foreign key", foreign, Kind::ForeignKey, "", true},
        {"not null on the column", notNull, Kind::NotNull, "users.username", true},
        {"not null on another column", notNull, Kind::NotNull, "users.full_name", false},
        {"check", check, Kind::Check, "", true},
        {"a busy database is no constraint", busy, Kind::Unique, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.violates(c.kind, c.column), c.violates);
    }
    // Full, I/O, corrupt and not a database against constraint, busy and error.
    const std::pair<int, bool> codes[] = {{13, true},  {10, true}, {11, true}, {26, true},
                                          {19, false}, {5, false}, {1, false}};
    for (const auto& [code, storage] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DbError(code, code, "x").isStorageFailure(), storage);
    }
}

TEST(DbErrors, ListedConstraintsBecomeTheCallersSentence) {
    // The returned callable keeps its own copy of the error and so does not depend on how long the
    // temporary passed in lives.
    const auto failing = [](const DbError& error) { return [error] { throw error; }; };
    // An initializer_list does not own its elements in a way that can be copied out: the array
    // behind it lives as long as this variable. Passing it on during the test is fine, but a copy
    // of the list must not outlive it.
    const std::initializer_list<ConstraintMessage> messages = {
        {DbError::Constraint::Unique, "users.username", "taken"},
        {DbError::Constraint::ForeignKey, "", "in use"},
    };
    EXPECT_TRUE(test::failsWith<UserError>(
        [&] {
            withConstraintMessages(
                messages, failing(DbError(19, 2067, "UNIQUE constraint failed: users.username")));
        },
        "taken"));
    EXPECT_TRUE(test::failsWith<UserError>(
        [&] {
            withConstraintMessages(messages,
                                   failing(DbError(19, 787, "FOREIGN KEY constraint failed")));
        },
        "in use"));
    // Anything else passes unchanged.
    EXPECT_TRUE(test::failsWith<DbError>(
        [&] {
            // The kind matches the first entry but the column does not, so the kind alone must not
            // be enough to choose a sentence.
            withConstraintMessages(
                messages, failing(DbError(19, 2067, "UNIQUE constraint failed: roles.code")));
        },
        "UNIQUE constraint failed: roles.code"));
    // When nothing is raised, the result of the callable is returned to the caller, so a write
    // that yields an id can be wrapped directly.
    EXPECT_EQ(withConstraintMessages(messages, [] { return 7; }), 7);
}

TEST(DbErrors, APersonSeesNoStatementAndTheLogKeepsIt) {
    const QString statement = "INSERT INTO stores (name) VALUES (?)";
    struct Case {
        const char* name;
        DbError error;
        QString shown;
    };
    // A busy or locked database, a failing disk and a file that cannot be used have sentences of
    // their own, and the other refusals share the general one. Code 26 counts as a storage failure
    // in isStorageFailure, yet its sentence is kDatabaseUnavailable and not kDiskFailure, so that
    // check alone cannot choose the text.
    const Case cases[] = {
        {"a constraint no service named",
         DbError(19, 2067, "UNIQUE constraint failed: stores.name", statement),
         support_text::kDatabaseFailure},
        {"a refusal of another kind", DbError(1, 1, "no such table: stores", statement),
         support_text::kDatabaseFailure},
        {"a full disk", DbError(13, 13, "database or disk is full", statement),
         support_text::kDiskFailure},
        {"a failing write", DbError(10, 778, "disk I/O error", statement),
         support_text::kDiskFailure},
        {"a locked database", DbError(5, 5, "database is locked", statement),
         support_text::kDatabaseBusy},
        {"a locked table", DbError(6, 6, "database table is locked", statement),
         support_text::kDatabaseBusy},
        {"a file that cannot be opened",
         DbError(14, 14, "Cannot open /t/wexa_pharmacy.db: unable to open database file",
                 statement),
         support_text::kDatabaseUnavailable},
        {"a file that is not a database", DbError(26, 26, "file is not a database", statement),
         support_text::kDatabaseUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userText(c.error), c.shown);
        EXPECT_FALSE(userText(c.error).contains("INSERT"));
        EXPECT_EQ(c.error.statement(), statement);
        // what() is the form meant for the log and carries the statement, while userText leaves it
        // out. Both are checked on the same error so that a change to one does not leak into the
        // other.
        EXPECT_TRUE(QString::fromUtf8(c.error.what()).contains(statement));
    }
}

// No English reaches a person: each kind of failure they can meet reads as
// the Arabic sentence of what could not be done; the system's own Arabic
// texts pass as they are.
TEST(UserText, EveryKindOfFailureReadsInArabic) {
    struct Case {
        const char* name;
        // A callable that throws, instead of a stored exception, because the rows raise unrelated
        // types. Kept as plain std::exception values they would lose the type that userText
        // decides by.
        std::function<void()> raise;
        QString shown;
    };
    // A FileError is told apart by its errno: ENOSPC gives the disk sentence, EACCES and EBUSY the
    // general file one. A StateError is decided by its wording: the Arabic message is shown as it
    // is, and the English one is replaced by kUnknownFailure.
    const Case cases[] = {
        {"a person's sentence", [] { throw UserError("لا"); }, "لا"},
        {"a folder that cannot be read",
         [] { throw FileError("Cannot read folder /x: Permission denied", EACCES); },
         support_text::kFileFailure},
        {"a file that cannot be replaced",
         [] { throw FileError("Cannot replace /x/binding.json: Device or resource busy", EBUSY); },
         support_text::kFileFailure},
        {"a full disk under a file", [] { throw FileError("Cannot write /x", ENOSPC); },
         support_text::kDiskFailure},
        {"a lock held too long",
         [] { throw LockTimeoutError("Another process has held /x.lock for over 120 seconds"); },
         support_text::kLockHeldTooLong},
        {"an unreadable reply", [] { throw UnreadableError("Malformed JSON: syntax error"); },
         support_text::kUnreadableData},
        {"no memory", [] { throw std::bad_alloc(); }, support_text::kOutOfMemory},
        {"an internal state in English",
         [] { throw StateError("No tenant database folder was given"); },
         support_text::kUnknownFailure},
        {"an internal argument in English", [] { throw ArgumentError("Unknown batch status: X"); },
         support_text::kUnknownFailure},
        {"an internal failure the system words in Arabic",
         [] { throw StateError("الجهاز غير مربوط"); }, "الجهاز غير مربوط"},
        {"a failure from outside the application", [] { throw std::runtime_error("plain"); },
         support_text::kUnknownFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception& error) {
            // Caught by reference to the base, so the real type is still there for userText to
            // find. Catching by value would slice it to std::exception.
            EXPECT_EQ(userText(error), c.shown);
        }
    }
}

// The failures the files and JSON helpers raise are of the kinds above.
TEST(UserText, TheHelpersRaiseFailuresOfTheirKind) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    try {
        parseJson("{\"a\": ");
        ADD_FAILURE() << "malformed JSON read";
    } catch (const std::exception& error) {
        // The text ends after the colon, so this is a syntax failure and reads as unreadable data,
        // not as an unknown failure.
        EXPECT_EQ(userText(error), support_text::kUnreadableData);
    }
    try {
        // A path that exists but is a folder counts as unreadable data, unlike the unwritable path
        // below, which counts as a file failure.
        readSmallFile(folder.path(), 100);
        ADD_FAILURE() << "a folder read as a file";
    } catch (const std::exception& error) {
        EXPECT_EQ(userText(error), support_text::kUnreadableData);
    }
    // A file where a folder should be stops the write for root too.
    const QString plain = folder.filePath("plain");
    writeFileAtomically(plain, "x");
    try {
        writeFileAtomically(plain + "/a.json", "{}");
        ADD_FAILURE() << "written below a file";
    } catch (const std::exception& error) {
        EXPECT_EQ(userText(error), support_text::kFileFailure);
    }
    const QString held = folder.filePath("held.lock");
    // The first lock must stay in scope while the second is tried. Being declared after the
    // temporary folder, it is also released before that folder is removed. The refusal must work
    // between two holders in the same process, too.
    const ExclusiveFileLock first(held, 0);
    try {
        const ExclusiveFileLock second(held, 0);
        ADD_FAILURE() << "a held lock taken twice";
    } catch (const std::exception& error) {
        EXPECT_EQ(userText(error), support_text::kLockHeldTooLong);
    }
}

TEST(JsonText, KeepsKeyOrderRealsAndArabic) {
    Json object = Json::object();
    object["zeta"] = 12.0;
    object["alpha"] = "صيدلية";
    object["count"] = 3;
    EXPECT_EQ(jsonText(object), QString::fromUtf8(R"({"zeta":12.0,"alpha":"صيدلية","count":3})"));
    EXPECT_EQ(jsonText(Json::array({1}), 2), "[\n  1\n]");
    EXPECT_EQ(jsonScalarText(Json(12)), "12");
    EXPECT_EQ(jsonScalarText(Json(12.0)), "12.0");
    // As scalar text a JSON null becomes empty, not the word "null", while true keeps its word.
    EXPECT_EQ(jsonScalarText(Json(nullptr)), "");
    EXPECT_EQ(jsonScalarText(Json(true)), "true");
    // The same kind of failure must read as kUnreadableData in the test above, so what parseJson
    // raises has to be catchable as ArgumentError and still be recognised by userText as
    // unreadable data.
    EXPECT_THROW(parseJson("{\"a\":"), ArgumentError);
    EXPECT_EQ(fromJson(Json(5)).toLongLong(), 5);
    EXPECT_TRUE(fromJson(Json(nullptr)).isNull());
    EXPECT_EQ(toJson(QVariant(2.5)), Json(2.5));
}

struct DepthCase {
    const char* name;
    QByteArray text;
    bool parses;
};

// Deep nesting is refused before the parser sees it: the JSON library copies
// and prints values recursively, and 65,000 levels overflow the stack.
TEST(JsonText, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
    // Writes all the opening characters and then all the closing ones, so the depth argument is
    // exactly the deepest level: nested(2, '[', ']') gives "[[]]".
    const auto nested = [](int depth, char open, char close) {
        return QByteArray(depth, open) + QByteArray(depth, close);
    };
    // 64 levels are the last accepted and 65 the first refused. In the string row an escaped quote
    // stands between the 100 brackets and the 100 braces; a count that took it for the end of the
    // string would see the braces as nesting and refuse valid text.
    const DepthCase cases[] = {
        {"64 arrays", nested(64, '[', ']'), true},
        {"65 arrays", nested(65, '[', ']'), false},
        {"65,000 arrays", nested(65000, '[', ']'), false},
        {"brackets inside a string do not count",
         "{\"a\":\"" + QByteArray(100, '[') + "\\\"" + QByteArray(100, '{') + "\"}", true},
        {"mixed objects and arrays past the limit",
         [] {
             QByteArray text;
             // 40 rounds open an object and an array each, which makes 80 levels. Neither kind
             // passes 64 alone, so separate counts for objects and arrays would let this through.
             for (int i = 0; i < 40; ++i) {
                 text += "{\"k\":[";
             }
             text += "1";
             for (int i = 0; i < 40; ++i) {
                 text += "]}";
             }
             return text;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.parses) {
            EXPECT_NO_THROW(parseJson(c.text));
        } else {
            // The message is checked and not only the type, since parseJson also raises
            // ArgumentError for malformed text. That shows the depth check did the refusing.
            try {
                parseJson(c.text);
                ADD_FAILURE() << "parsed";
            } catch (const ArgumentError& error) {
                EXPECT_TRUE(error.message().contains("nested deeper than 64 levels"));
            }
        }
    }
}

}  // namespace
}  // namespace wexa

namespace wexa {
namespace {

TEST(MixedText, KeepsThePageDirectionAndIsolatesTheOtherRuns) {
    // An invisible mark with a strong direction. It is expected in front of a line only where
    // nothing outside the isolates gives that line the page's direction.
    const QString rlm(QChar(0x200F));
    const QString lrm(QChar(0x200E));
    const auto iso = [](const QString& run) { return isolatedRun(run); };
    // U+2067 opens a right-to-left isolate and U+2069 closes it. Text inside an isolate does not
    // influence the direction of the line around it.
    const auto rli = [](const QString& run) { return QChar(0x2067) + run + QChar(0x2069); };
    struct Case {
        const char* name;
        QString text;
        Qt::LayoutDirection page;
        QString expected;
    };
    // "Excel" at the start needs no mark, because the first letter outside its isolate is Arabic.
    // A date alone is isolated whole, leaves no letter outside and so needs one. Lines are judged
    // one by one: of the three in "Lot 7", the Arabic word and "5", only the first and last get
    // the mark. Plain numbers stay unwrapped, but a minus or a percent sign is isolated together
    // with its number so that it keeps its side.
    const Case cases[] = {
        {"opening Latin word", u"Excel ينشئ ملفًا."_qs, Qt::RightToLeft,
         iso("Excel") + u" ينشئ ملفًا."_qs},
        {"code and label", u"ATC / تصنيف"_qs, Qt::RightToLeft, iso("ATC") + u" / تصنيف"_qs},
        {"lot, quantity and stamp", u"دفعة AMX-7 · 140.0 قبل 2026-12-16T01:03:09.447"_qs,
         Qt::RightToLeft,
         u"دفعة "_qs + iso("AMX-7") + u" · 140.0 قبل "_qs + iso("2026-12-16T01:03:09.447")},
        {"negative amount keeps its sign in front", u"الرصيد -70.00"_qs, Qt::RightToLeft,
         u"الرصيد "_qs + iso("-70.00")},
        {"a day alone", u"2026-12-16"_qs, Qt::RightToLeft, rlm + iso("2026-12-16")},
        {"an amount alone", u"120.00"_qs, Qt::RightToLeft, rlm + u"120.00"_qs},
        {"a dash between letters and digits is no sign", u"ABC-70"_qs, Qt::RightToLeft,
         rlm + iso("ABC-70")},
        {"percent stays after its number", u"خصم 15% فقط"_qs, Qt::RightToLeft,
         u"خصم "_qs + iso("15%") + u" فقط"_qs},
        {"plain numbers inside Arabic are left alone", u"رقم 12: "_qs, Qt::RightToLeft,
         u"رقم 12: "_qs},
        {"each line gets the mark it needs", u"Lot 7\nدفعة\n5"_qs, Qt::RightToLeft,
         rlm + iso("Lot 7") + u"\nدفعة\n"_qs + rlm + u"5"_qs},
        {"Arabic alone is unchanged", u"بيع"_qs, Qt::RightToLeft, u"بيع"_qs},
        {"empty stays empty", QString(), Qt::RightToLeft, QString()},
        {"a left-to-right page isolates the Arabic", u"Total الإجمالي 12"_qs, Qt::LeftToRight,
         u"Total "_qs + rli(u"الإجمالي"_qs) + u" 12"_qs},
        {"a left-to-right page opening in Arabic", u"الإجمالي 12"_qs, Qt::LeftToRight,
         lrm + rli(u"الإجمالي"_qs) + u" 12"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString once = mixedText(c.text, c.page);
        EXPECT_EQ(once, c.expected);
        // Texts may pass through more than one place that prepares them, so a second call must
        // recognise the existing marks and isolates and add nothing.
        EXPECT_EQ(mixedText(once, c.page), once) << "applied twice";
        // Whatever the first letter, the text takes the page's direction.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(once.isRightToLeft(), c.page == Qt::RightToLeft);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer puts its own allocator in place of the C library's, which makes the memory
// measurements below meaningless. GCC announces it by this macro and Clang by __has_feature, which
// is tested in a nested condition because a compiler without it could not parse the call.
#define WEXA_TEST_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEXA_TEST_SANITIZER_ALLOCATOR 1
#endif
#endif

#if defined(__GLIBC__) && !defined(WEXA_TEST_SANITIZER_ALLOCATOR)
// The process's resident set, in bytes.
double residentBytes() {
    // The first two numbers in statm are the total size and the resident size, both counted in
    // pages. Only the second is used, but the first has to be read to reach it.
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    // The order of the two conditions matters: fscanf must not run on a null stream. Either
    // failure marks the test as failed, and the function still returns, with 0 if nothing was
    // read.
    if (statm == nullptr || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        ADD_FAILURE() << "no /proc/self/statm";
    if (statm != nullptr)
        std::fclose(statm);
    return static_cast<double>(resident) * 4096.0;
}
#endif

// A report read frees tens of megabytes that the next read needs again: up to
// the bound they stay resident with the allocator (no page is faulted in
// anew), beyond it the free pages are given back.
TEST(FreedMemory, KeptUpToTheBoundAndGivenBackBeyondIt) {
#if !defined(__GLIBC__) || defined(WEXA_TEST_SANITIZER_ALLOCATOR)
    GTEST_SKIP() << "the C library's own allocator only";
#else
    boundAllocatorArenas();
    // The freed blocks lie below one still in use, as a read's records lie
    // below the rows shown: only a trim of the free lists gives them back.
    const auto freedBelowALiveBlock = [](std::size_t bytes) {
        constexpr std::size_t kBlock = 4096;
        std::vector<void*> blocks(bytes / kBlock);
        // Memory becomes resident only when it is written. With the allocator's header a block of
        // 4096 bytes spans a page boundary, so both ends are touched to bring in the pages it
        // covers.
        for (void*& block : blocks) {
            block = std::malloc(kBlock);
            // Written through volatile, so that no allocation is elided.
            auto* written = static_cast<volatile char*>(block);
            written[0] = 1;
            written[kBlock - 1] = 1;
        }
        // The last block taken stays in use, above the others.
        void* live = blocks.back();
        blocks.pop_back();
        for (void* block : blocks)
            std::free(block);
        // The caller owns this block and frees it after measuring. Freed earlier, it would leave
        // the top of the heap open, and the allocator could shrink the heap without
        // releaseFreedMemory.
        return live;
    };
    // Lets go of any surplus that earlier tests freed, so that it is not given back during the
    // first measurement and mistaken for this test's memory.
    releaseFreedMemory();

    constexpr std::size_t kRead = kKeptFreedBytes / 4;
    void* live = freedBelowALiveBlock(kRead);
    double resident = residentBytes();
    releaseFreedMemory();
    // A quarter of the bound was freed and all of it should stay. The resident set may still fall
    // by up to half of that, an eighth of the bound, to allow for changes elsewhere in the
    // process.
    EXPECT_GT(residentBytes(), resident - kRead / 2.0) << "a read's freed memory was given back";
    std::free(live);

    // One and a quarter times the bound is freed this time, which passes it. The resident set must
    // then fall by more than half the bound; that leaves room for pages that stay in use.
    live = freedBelowALiveBlock(kKeptFreedBytes + kRead);
    resident = residentBytes();
    releaseFreedMemory();
    EXPECT_LT(residentBytes(), resident - kKeptFreedBytes / 2.0) << "more than the bound was kept";
    std::free(live);
#endif
}

// A report's large buffers live apart from the arenas: a vector grown past the
// bound keeps every element, takes none of its large buffers from the arenas,
// and hands its memory back to the system when it goes.
TEST(FreedMemory, LargeBuffersLiveApartFromTheArenasAndGoBackWhenFreed) {
#if !defined(__GLIBC__) || defined(WEXA_TEST_SANITIZER_ALLOCATOR)
    GTEST_SKIP() << "the C library's own allocator only";
#else
    // Counts the bytes the allocator's arenas have obtained from the system, without blocks that
    // are mapped separately. A large buffer that raises this figure was therefore taken from an
    // arena.
    const auto arenaBytes = [] { return mallinfo2().arena; };
    // As the application runs: large blocks of its own would stay in the arenas.
    boundAllocatorArenas();
    constexpr qint64 kCount = qint64{1} << 20;  // 8 MB of values
    const std::size_t arena = arenaBytes();
    // Held by pointer so that reset() can destroy the vector, and with it its buffer, at a chosen
    // moment between two measurements. clear() would keep the capacity.
    auto values = std::make_unique<ApartVector<qint64> >();
    for (qint64 i = 0; i < kCount; ++i)
        values->push_back(i * 3);
    // Only the buffers below the bound, on the way up, came from the arenas.
    EXPECT_LT(arenaBytes(), arena + 2 * kApartBytes);
    // The results are gathered in one flag, so that a million elements need a single expectation.
    bool kept = true;
    for (qint64 i = 0; i < kCount; ++i)
        kept = kept && (*values)[static_cast<std::size_t>(i)] == i * 3;
    EXPECT_TRUE(kept);
    const double resident = residentBytes();
    values.reset();
    // Of the 8 MB buffer at least 6 MB must be gone from the resident set. The rest is slack for
    // other changes in the process.
    EXPECT_LT(residentBytes(), resident - 6.0 * (1 << 20)) << "the buffer stayed resident";
#endif
}

// A block that begins and ends inside a page: its contents and the bytes
// either side of it are as they were.
TEST(FreedMemory, TouchedPagesKeepEveryByte) {
    constexpr std::size_t kPage = 4096;
    std::vector<unsigned char> buffer(6 * kPage);
    // Neighbouring bytes differ, because each step adds 31 modulo 256, so a byte that is cleared
    // or overwritten shows up in the comparison with the copy.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<unsigned char>(i * 31 + 7);
    const std::vector<unsigned char> before = buffer;
    // Relative to the buffer this covers bytes 4099 up to 16487, so both ends lie between
    // page-sized steps, with untouched bytes before and after to compare.
    touchPages(buffer.data() + kPage + 3, 3 * kPage + 100);
    // A length of zero is allowed and must leave the buffer unchanged.
    touchPages(buffer.data() + 5, 0);
    EXPECT_EQ(buffer, before);
}

TEST(CopiedCells, KeepOneRecordPerLineAndNothingAPasteWouldObey) {
    struct Case {
        const char* name;
        QString value;
        // The form for a table cell: commas also become blanks, and an apostrophe goes in front of
        // what a spreadsheet would run as a formula. The text form below has neither rule.
        QString cell;
        QString text;
    };
    // A line break, a tab and U+2028 or U+2029 become blanks one for one, so "\r\n" leaves two,
    // while other control and direction characters vanish. The formula check has to look at the
    // text after that removal and past leading blanks, or an override in front of "=1" would hide
    // the sign. A text that is wholly a signed number, such as "-12.50", gets no apostrophe, but
    // "+1+2" does.
    const Case cases[] = {
        {"plain Arabic", "باراسيتامول 500", "باراسيتامول 500", "باراسيتامول 500"},
        {"separators", "a,b\r\nc\td", "a b  c d", "a,b  c d"},
        {"other control characters",
         QString("a") + QChar(0x07) + QChar(0x1B) + "b" + QChar(0x7F) + QChar(0x85) + "c", "abc",
         "abc"},
        {"bidi overrides, embeddings and isolates",
         QString(QChar(0x202E)) + "exe.txt" + QChar(0x202C) + QChar(0x2066) + "x" + QChar(0x2069) +
             QChar(0x202B),
         "exe.txtx", "exe.txtx"},
        {"line and paragraph separators", QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c",
         "a b c", "a b c"},
        {"direction marks", QString(QChar(0x200F)) + "أحمد" + QChar(0x200E) + QChar(0x061C), "أحمد",
         "أحمد"},
        {"a formula", "=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")"},
        {"plus", "+1+2", "'+1+2", "+1+2"},
        {"minus text", "-cmd", "'-cmd", "-cmd"},
        {"at", "@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"a formula behind blanks", "  =1+1", "'  =1+1", "  =1+1"},
        {"a formula behind a dropped override", QString(QChar(0x202E)) + "=1", "'=1", "=1"},
        {"a negative amount stays a number", "-12.50", "-12.50", "-12.50"},
        {"a signed whole number", "+7", "+7", "+7"},
        {"an equals sign inside", "a=b", "a=b", "a=b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copiedCell(c.value), c.cell);
        EXPECT_EQ(copiedText(c.value), c.text);
    }
}

// What is stored is what a copy shows, less the copy's own rules: a name
// typed with invisible direction characters is found by its plain spelling,
// while line feeds of a note and the joiners Arabic shaping uses stay.
TEST(StoredText, DropsWhatAPasteOrSearchWouldNotSee) {
    struct Case {
        const char* name;
        QString value;
        QString stored;
    };
    // U+2028 and U+2029 become blanks, and a blank left at the end stays: "a", U+2028, "b", U+2029
    // is stored as "a b " without trimming. The line feed is kept here, whereas copiedText turns
    // it into a blank.
    const Case cases[] = {
        {"isolates around a name", QString(QChar(0x2067)) + "أحمد علي" + QChar(0x2069), "أحمد علي"},
        {"marks", QString(QChar(0x200F)) + "أحمد" + QChar(0x200E) + QChar(0x061C), "أحمد"},
        {"embeddings and overrides",
         QString(QChar(0x202B)) + "x" + QChar(0x202E) + "y" + QChar(0x202C), "xy"},
        {"line and paragraph separators", QString("a") + QChar(0x2028) + "b" + QChar(0x2029),
         "a b "},
        {"a note's line feed and the joiners", QString("a\nb") + QChar(0x200C) + QChar(0x200D),
         QString("a\nb") + QChar(0x200C) + QChar(0x200D)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storedText(c.value), c.stored);
    }
}

}  // namespace
}  // namespace wexa
