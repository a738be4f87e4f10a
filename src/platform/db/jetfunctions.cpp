/*
 * Gives a SQLite connection a set of extra SQL functions for text, numbers and dates, and prepares
 * SQL so that it can call them. A statement is first passed through rewriteJetSql, which renames
 * the calls SQLite's grammar would take for its own keywords; the connection must have had
 * registerJetFunctions before the statement is prepared. At run time each callback reads its
 * arguments as SQLite values, works on them as QString or double, and hands the result back
 * through the context. A NULL first argument gives NULL, except in the two functions that exist to
 * deal with NULL. Nothing is kept between calls.
 */
#include "platform/db/jetfunctions.h"

#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

namespace vv::db {

namespace {

// English whatever the system's locale; indexed by month minus one.
const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
// Starts with Monday because Qt's dayOfWeek() counts Monday as 1.
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// An argument as text; a figure held as a real number is written as every
// figure is (no exponent, no ".0" after a whole number).
QString textArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return numberText(sqlite3_value_double(v));
    // The text is fetched before its byte count: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then gives the length of that converted text. NULL comes out as an empty
    // string, so callers that must tell the two apart test the type first.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, as the byte array is gone when this
    // returns. An empty string becomes empty text, not NULL.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// Takes text that begins with a yyyy-MM-dd date, and leaves `out` alone when it returns false. The
// character after the date is skipped unread, so a space or a "T" will do. "2024-03-07 14:05" has
// 16 characters and gives 14:05; with fewer than 16 the time is midnight.
bool parseDateTime(const QString& s, QDateTime& out)
{
    const QString t = s.trimmed();
    if (t.size() >= 10) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) {
            QTime time(0, 0);
            if (t.size() >= 19)
                time = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
            else if (t.size() >= 16)
                time = QTime::fromString(t.mid(11, 5), QStringLiteral("HH:mm"));
            // An unreadable time does not make the text any less a date: "2024-03-07 25:00" counts
            // as midnight of that day.
            if (!time.isValid())
                time = QTime(0, 0);
            out = QDateTime(d, time);
            return true;
        }
    }
    return false;
}

QString pad2(int v) { return QString::number(v).rightJustified(2, u'0'); }

// Walks the pattern, turning each run of one letter into a part of the date, with the run's length
// choosing the form. For 7 March 2024, 14:05:09, "dd/mm/yyyy hh:mm:ss" gives "07/03/2024
// 14:05:09": the first "mm" is the month, the second follows an hour and is the minutes. The date
// must be valid, since month and weekday index the name tables.
QString formatDate(const QDateTime& dt, const QString& pattern)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    const QString p = pattern;
    const int n = p.size();
    int i = 0;
    // Length of the run of `c` from position i, in either case; `c` must be lower case.
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && p[k].toLower() == c)
            ++k;
        return k - i;
    };
    // Decides what "m" means. A colon leaves it set, as in "hh:mm"; other plain characters and the
    // other date letters clear it.
    bool lastWasHour = false;
    while (i < n) {
        const QChar c = p[i].toLower();
        if (p[i] == u'"' || p[i] == u'\'') {
            const QChar q = p[i];
            int k = i + 1;
            while (k < n && p[k] != q)
                out.append(p[k++]);
            // Steps over the closing quote. If there is none, the rest of the pattern has been
            // copied and i lands past n, which ends the loop.
            i = k + 1;
            continue;
        }
        if (p[i] == u'\\' && i + 1 < n) {
            out.append(p[i + 1]);
            i += 2;
            continue;
        }
        int len = 0;
        if (c == u'y') {
            len = run(c);
            // One or two letters give the year's last two digits (2024 is "24"), three or more all
            // four.
            out += len >= 3 ? QString::number(d.year()).rightJustified(4, u'0') : pad2(d.year() % 100);
            lastWasHour = false;
        } else if (c == u'm') {
            len = run(c);
            if (lastWasHour && len <= 2) {  // minutes after an hour, as "hh:mm"
                out += len == 2 ? pad2(t.minute()) : QString::number(t.minute());
            } else if (len >= 4) {
                out += QString::fromLatin1(kMonths[d.month() - 1]);
            } else if (len == 3) {
                out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            } else {
                out += len == 2 ? pad2(d.month()) : QString::number(d.month());
            }
            lastWasHour = false;
        } else if (c == u'd') {
            len = run(c);
            if (len >= 4)
                out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
            else if (len == 3)
                out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
            else
                out += len == 2 ? pad2(d.day()) : QString::number(d.day());
            lastWasHour = false;
        } else if (c == u'h') {
            len = run(c);
            out += len >= 2 ? pad2(t.hour()) : QString::number(t.hour());
            lastWasHour = true;
        } else if (c == u'n') {
            len = run(c);
            out += len >= 2 ? pad2(t.minute()) : QString::number(t.minute());
            lastWasHour = false;
        } else if (c == u's') {
            len = run(c);
            out += len >= 2 ? pad2(t.second()) : QString::number(t.second());
            lastWasHour = false;
        } else {
            out.append(p[i]);
            // Without this the length would stay 0 and the loop would never move on.
            len = 1;
            if (p[i] != u':')
                lastWasHour = false;
        }
        i += len;
    }
    return out;
}

// Only the number of decimals is taken from the pattern: the "0" and "#" signs straight after its
// first dot, so "0.00" gives two and a pattern without a dot none.
QString formatNumber(double v, const QString& pattern)
{
    const int dot = pattern.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0)
        for (int k = dot + 1; k < pattern.size() && (pattern[k] == u'0' || pattern[k] == u'#'); ++k)
            ++decimals;
    // A half rounds away from zero.
    const double scale = std::pow(10.0, decimals);
    // The small addition lifts a half that binary arithmetic left just short: 1.005 * 100 is
    // 100.49999999999999, which would round to 100, but with it the result is 101, so 1.01.
    // Working on the absolute value keeps both signs alike.
    const double r = std::round(std::abs(v) * scale + 1e-9) / scale;
    QString s = QString::number(r, 'f', decimals);
    // The sign is put back only if something is left after rounding: -0.004 with two decimals is
    // "0.00", not "-0.00".
    if (v < 0 && r != 0.0)
        s.prepend(u'-');
    return s;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = argc > 1 ? textArg(argv[1]) : QString();
    // Read before textArg converts the value, since SQLite does not define a value's type after a
    // conversion.
    const int type = sqlite3_value_type(argv[0]);
    const bool isNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    resultText(ctx, jetFormat(textArg(argv[0]), isNumber, sqlite3_value_double(argv[0]), pattern));
}

// Qt's case mapping covers letters outside ASCII too, which SQLite's built-in upper() leaves as
// they are by default.
void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
}


void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (argc > 1) {  // SQLite's own two-argument form: trim(text, characters)
        // Strips any character found in the second argument from both ends: trim('xxabx', 'x') is
        // "ab".
        QString s = textArg(argv[0]);
        const QString chars = textArg(argv[1]);
        int b = 0, e = s.size();
        while (b < e && chars.contains(s[b]))
            ++b;
        while (e > b && chars.contains(s[e - 1]))
            --e;
        return resultText(ctx, s.mid(b, e - b));
    }
    resultText(ctx, trimSpaces(textArg(argv[0]), true, true));
}

// Whole results go back as integers, so 12.0 is 12 while 12.5 stays real.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Passed straight through, as a large integer would lose digits on its way through a double.
    if (type == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const double v = type == SQLITE_FLOAT ? sqlite3_value_double(argv[0]) : leadingNumber(textArg(argv[0]));
    // Below 9e15 a double still holds every whole number exactly, so the cast loses nothing.
    if (v == std::floor(v) && std::abs(v) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// Positions count from 1, and a start below that is taken as 1: Mid('abcdef', 3, 2) is "cd". A
// start past the end gives empty text.
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString s = textArg(argv[0]);
    const qint64 start = std::max<qint64>(1, sqlite3_value_int64(argv[1]));
    if (argc > 2) {
        // Held at 0 because QString::mid takes a negative length as "to the end".
        const qint64 len = std::max<qint64>(0, sqlite3_value_int64(argv[2]));
        return resultText(ctx, s.mid(static_cast<int>(start - 1), static_cast<int>(len)));
    }
    resultText(ctx, s.mid(static_cast<int>(start - 1)));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Held at 0 because QString::left returns the whole string for a negative count; fnRight does
    // the same for right().
    resultText(ctx, textArg(argv[0]).left(static_cast<int>(std::max<qint64>(0, sqlite3_value_int64(argv[1])))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).right(static_cast<int>(std::max<qint64>(0, sqlite3_value_int64(argv[1])))));
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Passing the value itself on keeps its type, so a number stays a number.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

double numberArg(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return leadingNumber(textArg(v));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Rounds down, not towards zero: -2.5 gives -3.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::floor(numberArg(argv[0]))));
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, numberArg(argv[0]));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // A half goes to the even neighbour (2.5 is 2, 3.5 is 4).
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(numberArg(argv[0]))));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts as
    // two.
    sqlite3_result_int(ctx, static_cast<int>(textArg(argv[0]).size()));
}

// The deterministic flag lets SQLite reuse a result for equal arguments, so a function added here
// must depend on its arguments alone.
void add(sqlite3* db, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**))
{
    sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn,
                               nullptr, nullptr, nullptr);
}

} // namespace

// Only the plain space is stripped; tabs and line breaks stay. The end never passes the start, so
// text of spaces alone gives an empty string.
QString trimSpaces(const QString& s, bool left, bool right)
{
    int b = 0, e = s.size();
    if (left)
        while (b < e && s[b] == u' ')
            ++b;
    if (right)
        while (e > b && s[e - 1] == u' ')
            --e;
    return s.mid(b, e - b);
}

// Numbers go by the pattern's decimals, text that starts with a date by its date letters; other
// text comes back unchanged whatever the pattern. An empty pattern returns the value as it is.
QString jetFormat(const QString& value, bool isNumber, double number, const QString& pattern)
{
    if (isNumber)
        return pattern.isEmpty() ? value : formatNumber(number, pattern);
    if (value.isEmpty())
        return value;
    QDateTime dt;
    if (parseDateTime(value, dt))
        return pattern.isEmpty() ? value : formatDate(dt, pattern);
    return value;
}

// SQLite keeps functions per connection, so each connection needs this call. It also tells
// functions apart by argument count, hence one entry for every form.
void registerJetFunctions(sqlite3* db)
{
    add(db, "Format", 1, fnFormat);
    add(db, "Format", 2, fnFormat);
    add(db, "UCase", 1, fnUCase);
    add(db, "LCase", 1, fnLCase);
    // SQLite matches function names without regard to case, so these two take the place of its
    // built-in trim().
    add(db, "Trim", 1, fnTrim);
    add(db, "Trim", 2, fnTrim);
    add(db, "Val", 1, fnVal);
    add(db, "Mid", 2, fnMid);
    add(db, "Mid", 3, fnMid);
    // This name and the two like it must match what rewriteJetSql writes.
    add(db, "JetLeft", 2, fnLeft);
    add(db, "JetRight", 2, fnRight);
    add(db, "JetIsNull", 1, fnIsNull);
    add(db, "Nz", 1, fnNz);
    add(db, "Nz", 2, fnNz);
    add(db, "Int", 1, fnInt);
    add(db, "CDbl", 1, fnCDbl);
    add(db, "CLng", 1, fnCLng);
    add(db, "Len", 1, fnLen);
}

// LEFT and RIGHT are join words to SQLite and ISNULL an operator, so calls by those names are
// renamed. "SELECT Left(a, 2) FROM t LEFT JOIN u" becomes "SELECT JetLeft(a, 2) FROM t LEFT JOIN
// u": the second has no bracket after it and stays.
QString rewriteJetSql(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {  // copy quoted text untouched
            const QChar close = c == u'[' ? u']' : c;
            out.append(c);
            ++i;
            while (i < n) {
                out.append(sql[i]);
                if (sql[i] == close) {
                    // A doubled quote stands for one inside the text, as in 'it''s', so it does
                    // not end it. Square brackets have no such form.
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {  // doubled quote
                        out.append(sql[i + 1]);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        // A word starts only where no letter, digit, underscore or dot comes before it, so the
        // name in "t.Left" is copied letter by letter and never renamed.
        if (c.isLetter() && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_' || sql[i - 1] == u'.'))) {
            int k = i;
            while (k < n && (sql[k].isLetterOrNumber() || sql[k] == u'_'))
                ++k;
            const QString word = sql.mid(i, k - i);
            int j = k;
            while (j < n && sql[j].isSpace())
                ++j;
            const bool call = j < n && sql[j] == u'(';
            if (call && word.compare(QLatin1String("Left"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("JetLeft");
            else if (call && word.compare(QLatin1String("Right"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("JetRight");
            else if (call && word.compare(QLatin1String("IsNull"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("JetIsNull");
            else
                out += word;
            // Continues right after the word, not at j, so the spaces before a bracket are copied
            // too.
            i = k;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace vv::db
