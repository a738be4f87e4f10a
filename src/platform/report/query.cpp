/*
 * Reads SQL text from left to right, telling quoted texts, quoted names and comments from the
 * places that are filled in. Scanner does the walk and reports what it finds through callbacks;
 * scanQuery, expandQuery and countQuestionMarks differ only in the callbacks they pass.
 * readStatement walks by itself but shares skipQuotedOrComment, so both walks agree on what is
 * quoted.
 */
#include "platform/report/query.h"

#include <algorithm>

namespace vv::report {

namespace {
// A digit cannot begin a name, so the :30 of an unquoted 12:30 is copied, not taken for a
// parameter.
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

const QString kFilter = QStringLiteral("{filter}");

// When a quoted text, a quoted name or a comment begins at `i`, the index
// just after it; else `i`.
int skipQuotedOrComment(const QString& q, int i)
{
    const int n = q.size();
    const QChar c = q[i];
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        int j = i + 1;
        while (j < n) {
            if (q[j] == close) {
                // A doubled quote stands for itself inside the quotes.
                if (close != u']' && j + 1 < n && q[j + 1] == close) {
                    // In 'it''s' the two quotes in the middle are passed together; ending at the
                    // first would leave s' outside and open a new quoted text.
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        // An unclosed quote leaves j at n, and min keeps the result at n instead of one past the
        // end.
        return std::min(j + 1, n);
    }
    if (c == u'-' && i + 1 < n && q[i + 1] == u'-') {
        const int j = q.indexOf(u'\n', i);
        return j < 0 ? n : j;
    }
    if (c == u'/' && i + 1 < n && q[i + 1] == u'*') {
        const int j = q.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return i;
}

// Walks a query and calls back for the pieces that matter; the rest is copied.
struct Scanner {
    // A reference: the query must outlive the scanner. run() calls the callbacks unchecked, so
    // each must be set, if only to an empty lambda.
    const QString& q;
    std::function<void(QChar)> copy;
    std::function<void(const QString&)> param;
    std::function<void()> filter;
    std::function<void()> question;

    void run()
    {
        const int n = q.size();
        int i = 0;
        auto copyUntil = [&](int end) {
            for (; i < end && i < n; ++i)
                copy(q[i]);
        };
        while (i < n) {
            const QChar c = q[i];
            if (const int skip = skipQuotedOrComment(q, i); skip > i) {
                copyUntil(skip);
            } else if ((c == u':' || c == u'@') && i + 1 < n && identStart(q[i + 1])) {
                int j = i + 1;
                while (j < n && identChar(q[j]))
                    ++j;
                param(q.mid(i + 1, j - i - 1));
                i = j;
            } else if (c == u'{' && QStringView(q).mid(i).startsWith(kFilter)) {
                filter();
                i += kFilter.size();
            } else if (c == u'?') {
                question();
                copy(c);
                ++i;
            } else {
                copy(c);
                ++i;
            }
        }
    }
};
} // namespace

QueryParts scanQuery(const QString& query)
{
    QueryParts parts;
    Scanner s{query, [](QChar) {}, [&](const QString& name) { parts.paramNames << name; },
              [&] { parts.hasFilter = true; }, [&] { parts.hasQuestionMark = true; }};
    s.run();
    return parts;
}

// Appends to `values` in the order the ? marks appear in the result, as binding by position needs.
// With "d >= :From AND {filter}" and the filter "a = ? OR b = ?" holding 1 and 2, it gives "d >= ?
// AND (a = ? OR b = ?)" and the values From, 1, 2. The brackets keep the OR inside the filter.
QString expandQuery(const QString& query, const std::function<db::Value(const QString&)>& param,
                    const QString& filterSql, const db::Params& filterValues, db::Params& values)
{
    QString out;
    out.reserve(query.size() + filterSql.size());
    Scanner s{query, [&](QChar c) { out += c; },
              [&](const QString& name) {
                  out += u'?';
                  values.push_back(param(name));
              },
              [&] {
                  if (filterSql.isEmpty()) {
                      out += QLatin1String("1=1");
                  } else {
                      out += u'(' + filterSql + u')';
                      values.insert(values.end(), filterValues.begin(), filterValues.end());
                  }
              },
              [] {}};
    s.run();
    return out;
}

StatementText readStatement(const QString& query)
{
    const int n = query.size();
    // Tested apart because skipQuotedOrComment also passes quoted text, which is no blank.
    auto commentAt = [&](int i) {
        return i + 1 < n && ((query[i] == u'-' && query[i + 1] == u'-') || (query[i] == u'/' && query[i + 1] == u'*'));
    };
    auto skipBlanks = [&](int i, bool semicolons) {
        while (i < n) {
            if (query[i].isSpace() || (semicolons && query[i] == u';'))
                ++i;
            else if (commentAt(i))
                i = skipQuotedOrComment(query, i);
            else
                break;
        }
        return i;
    };
    StatementText st;
    const int begin = skipBlanks(0, false);
    int i = begin;
    while (i < n && query[i].isLetter())
        ++i;
    st.firstWord = query.mid(begin, i - begin).toUpper();
    // The statement ends at the first ";" outside quotes and comments.
    st.end = n;
    while (i < n) {
        if (const int skip = skipQuotedOrComment(query, i); skip > i) {
            i = skip;
        } else if (query[i] == u';') {
            st.end = i;
            break;
        } else {
            ++i;
        }
    }
    // With "select 1; -- done" the end is 8 and moreAfter false; "select 1; x" makes it true.
    st.moreAfter = skipBlanks(st.end, true) < n;
    return st;
}

int countQuestionMarks(const QString& sql)
{
    int count = 0;
    Scanner s{sql, [](QChar) {}, [](const QString&) {}, [] {}, [&] { ++count; }};
    s.run();
    return count;
}

} // namespace vv::report
