#include "KRStoreWriter.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordJson.h"
#include "KRText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The text being written: a buffer appended to in place. A file is hundreds of
// thousands of small pieces, and QByteArray's own append goes through its
// general insert each time.
class Output
{
public:
    explicit Output(qsizetype capacity) : m_bytes(capacity, Qt::Uninitialized), m_at(m_bytes.data()) {}

    Output &operator+=(char c)
    {
        *room(1) = c;
        ++m_at;
        return *this;
    }
    Output &operator+=(QByteArrayView bytes)
    {
        append(bytes.data(), bytes.size());
        return *this;
    }
    void append(const char *bytes, qsizetype size)
    {
        std::memcpy(room(size), bytes, size_t(size));
        m_at += size;
    }
    // Where the next `size` bytes go; commit() says how many were written.
    char *room(qsizetype size)
    {
        const qsizetype used = m_at - m_bytes.constData();
        if (used + size > m_bytes.size()) {
            m_bytes.resize(std::max(2 * m_bytes.size(), used + size));
            m_at = m_bytes.data() + used;
        }
        return m_at;
    }
    void commit(char *end) { m_at = end; }

    QByteArray take()
    {
        m_bytes.truncate(m_at - m_bytes.constData());
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes; // its size is the room made; m_at marks the end written
    char *m_at;
};

// Keys are given to the writer in sorted order (the order QJsonObject keeps).
class Writer
{
public:
    // Room for the expected size and a little growth beyond it.
    Writer(bool pretty, qsizetype expected)
        : m_out(std::max<qsizetype>(1 << 16, expected + expected / 16)), m_pretty(pretty)
    {
    }

    QByteArray take() { return m_out.take(); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(QLatin1String name)
    {
        separate();
        m_out += '"';
        m_out += QByteArrayView(name.data(), name.size());
        m_out += m_pretty ? QByteArrayView("\": ") : QByteArrayView("\":");
        m_afterKey = true;
    }
    void key(const QString &name)
    {
        separate();
        text(name);
        m_out += m_pretty ? QByteArrayView(": ") : QByteArrayView(":");
        m_afterKey = true;
    }

    void value(const QString &s)
    {
        separate();
        text(s);
    }
    void value(bool b)
    {
        separate();
        m_out += b ? QByteArrayView("true") : QByteArrayView("false");
    }
    void integer(qint64 n)
    {
        separate();
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
        m_out.append(buffer, r.ptr - buffer);
    }
    // `where` names the field for the error, built only when it is needed.
    template <typename Where>
    void number(double d, Where where)
    {
        if (!std::isfinite(d)) {
            const QString path = where();
            throw KRJsonError(path, QStringLiteral("cannot write %1 at %2: only finite numbers can be saved")
                                        .arg(std::isnan(d) ? QStringLiteral("a value that is not a number")
                                                           : QStringLiteral("an infinite number"),
                                             path));
        }
        separate();
        if (d == 0) {
            m_out += '0'; // -0 too, as QJsonDocument writes it
            return;
        }
        char buffer[32];
        // QJsonValue keeps a whole number up to 2^53 as an integer, written in
        // full ("1000000", where to_chars would give "1e+06").
        if (std::fabs(d) <= 9007199254740992.0 && std::trunc(d) == d) {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, qint64(d));
            m_out.append(buffer, r.ptr - buffer);
            return;
        }
        if (std::fabs(d) >= 1e15) {
            // Here to_chars may spell out every digit of a large whole number
            // where QJsonDocument writes the shortest digits padded with zeros.
            m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            return;
        }
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        m_out.append(buffer, r.ptr - buffer);
    }
    void uuid(const QUuid &id)
    {
        separate();
        static const char digits[] = "0123456789ABCDEF";
        const QByteArray raw = id.toRfc4122();
        char buffer[38];
        int at = 0;
        buffer[at++] = '"';
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                buffer[at++] = '-';
            const auto byte = static_cast<unsigned char>(raw.at(i));
            buffer[at++] = digits[byte >> 4];
            buffer[at++] = digits[byte & 15];
        }
        buffer[at++] = '"';
        m_out.append(buffer, at);
    }

private:
    void open(char c)
    {
        separate();
        m_out += c;
        ++m_depth;
        m_first = true;
    }
    void close(char c)
    {
        --m_depth;
        if (m_pretty)
            newLine();
        m_out += c;
        m_first = false;
        if (m_depth == 0 && m_pretty)
            m_out += '\n';
    }
    // Before a key or an array element: the comma and the line break.
    void separate()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_depth == 0)
            return;
        if (!m_first)
            m_out += ',';
        if (m_pretty)
            newLine();
        m_first = false;
    }
    // A line break and the indentation of the current depth, appended at once.
    void newLine()
    {
        static const char lineStart[] = "\n                                                                ";
        const qsizetype width = 1 + 4 * qsizetype(m_depth);
        if (width < qsizetype(sizeof lineStart)) {
            m_out.append(lineStart, width);
            return;
        }
        m_out += '\n';
        for (int i = 0; i < m_depth; ++i)
            m_out.append("    ", 4);
    }

    // The text as a JSON string in UTF-8, written straight into the buffer.
    void text(const QString &s)
    {
        const auto *p = reinterpret_cast<const char16_t *>(s.utf16());
        const qsizetype n = s.size();
        // At most six bytes for each UTF-16 unit (a \u00XX escape), and the quotes.
        char *out = m_out.room(6 * n + 2);
        *out++ = '"';
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                if (c >= 0x20 && c != u'"' && c != u'\\') {
                    *out++ = char(c);
                    continue;
                }
                *out++ = '\\';
                switch (c) {
                case u'"': *out++ = '"'; break;
                case u'\\': *out++ = '\\'; break;
                case u'\b': *out++ = 'b'; break;
                case u'\f': *out++ = 'f'; break;
                case u'\n': *out++ = 'n'; break;
                case u'\r': *out++ = 'r'; break;
                case u'\t': *out++ = 't'; break;
                default: {
                    static const char digits[] = "0123456789abcdef";
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = digits[(c >> 4) & 15];
                    *out++ = digits[c & 15];
                }
                }
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(c)) {
                if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                    const char32_t u = QChar::surrogateToUcs4(c, p[++i]);
                    *out++ = char(0xF0 | (u >> 18));
                    *out++ = char(0x80 | ((u >> 12) & 0x3F));
                    *out++ = char(0x80 | ((u >> 6) & 0x3F));
                    *out++ = char(0x80 | (u & 0x3F));
                } else {
                    // A lone half is no Unicode character: QJsonDocument would
                    // write it as an escape that strict readers refuse, so it
                    // is saved as U+FFFD, the replacement character.
                    *out++ = char(0xEF);
                    *out++ = char(0xBF);
                    *out++ = char(0xBD);
                }
            } else {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        *out++ = '"';
        m_out.commit(out);
    }

    Output m_out;
    bool m_pretty;
    int m_depth = 0;
    bool m_first = true;
    bool m_afterKey = false;
};

QString at(const char *list, qsizetype index, const char *field)
{
    return QStringLiteral("%1[%2].%3").arg(QLatin1String(list)).arg(index).arg(QLatin1String(field));
}

void optionalText(Writer &w, QLatin1String key, const std::optional<QString> &value)
{
    if (value) {
        w.key(key);
        w.value(*value);
    }
}

void optionalUuid(Writer &w, QLatin1String key, const std::optional<QUuid> &value)
{
    if (value) {
        w.key(key);
        w.uuid(*value);
    }
}

void writeClients(Writer &w, const QList<KRClient> &clients)
{
    w.beginArray();
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const KRClient &c = clients.at(i);
        w.beginObject();
        w.key(KRKeys::address); w.value(c.address);
        w.key(KRKeys::created); w.number(c.created.seconds, [&] { return at("clients", i, "created"); });
        w.key(KRKeys::email); w.value(c.email);
        w.key(KRKeys::id); w.uuid(c.id);
        w.key(KRKeys::name); w.value(c.name);
        w.key(KRKeys::notes); w.value(c.notes);
        w.key(KRKeys::phone); w.value(c.phone);
        w.key(KRKeys::source); w.value(c.source);
        w.endObject();
    }
    w.endArray();
}

void writeJobs(Writer &w, const QList<KRJob> &jobs)
{
    w.beginArray();
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const KRJob &j = jobs.at(i);
        w.beginObject();
        w.key(KRKeys::amount); w.number(j.amount, [&] { return at("jobs", i, "amount"); });
        optionalUuid(w, KRKeys::clientID, j.clientID);
        w.key(KRKeys::date); w.number(j.date.seconds, [&] { return at("jobs", i, "date"); });
        w.key(KRKeys::hours); w.number(j.hours, [&] { return at("jobs", i, "hours"); });
        w.key(KRKeys::id); w.uuid(j.id);
        optionalUuid(w, KRKeys::invoiceID, j.invoiceID);
        w.key(KRKeys::notes); w.value(j.notes);
        optionalText(w, KRKeys::planID, j.planID);
        w.key(KRKeys::status); w.value(rawValue(j.status));
        w.key(KRKeys::title); w.value(j.title);
        w.endObject();
    }
    w.endArray();
}

void writeInvoices(Writer &w, const QList<KRInvoice> &invoices)
{
    w.beginArray();
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        const KRInvoice &inv = invoices.at(i);
        w.beginObject();
        optionalUuid(w, KRKeys::clientID, inv.clientID);
        w.key(KRKeys::date); w.number(inv.date.seconds, [&] { return at("invoices", i, "date"); });
        w.key(KRKeys::dueDate); w.number(inv.dueDate.seconds, [&] { return at("invoices", i, "dueDate"); });
        w.key(KRKeys::id); w.uuid(inv.id);
        w.key(KRKeys::jobIDs);
        w.beginArray();
        for (const QUuid &id : inv.jobIDs)
            w.uuid(id);
        w.endArray();
        w.key(KRKeys::lines);
        w.beginArray();
        for (qsizetype k = 0; k < inv.lines.size(); ++k) {
            const KRInvoiceLine &line = inv.lines.at(k);
            const auto where = [&](const char *field) {
                return QStringLiteral("invoices[%1].lines[%2].%3").arg(i).arg(k).arg(QLatin1String(field));
            };
            w.beginObject();
            w.key(KRKeys::desc); w.value(line.desc);
            w.key(KRKeys::id); w.uuid(line.id);
            w.key(KRKeys::qty); w.number(line.qty, [&] { return where("qty"); });
            w.key(KRKeys::rate); w.number(line.rate, [&] { return where("rate"); });
            w.endObject();
        }
        w.endArray();
        w.key(KRKeys::notes); w.value(inv.notes);
        w.key(KRKeys::number); w.integer(inv.number);
        w.key(KRKeys::paid); w.value(inv.paid);
        if (inv.paidDate) {
            w.key(KRKeys::paidDate);
            w.number(inv.paidDate->seconds, [&] { return at("invoices", i, "paidDate"); });
        }
        w.endObject();
    }
    w.endArray();
}

void writeExpenses(Writer &w, const QList<KRExpense> &expenses)
{
    w.beginArray();
    for (qsizetype i = 0; i < expenses.size(); ++i) {
        const KRExpense &e = expenses.at(i);
        w.beginObject();
        w.key(KRKeys::amount); w.number(e.amount, [&] { return at("expenses", i, "amount"); });
        w.key(KRKeys::category); w.value(rawValue(e.category));
        w.key(KRKeys::date); w.number(e.date.seconds, [&] { return at("expenses", i, "date"); });
        w.key(KRKeys::id); w.uuid(e.id);
        w.key(KRKeys::note); w.value(e.note);
        optionalText(w, KRKeys::planID, e.planID);
        w.key(KRKeys::vendor); w.value(e.vendor);
        w.endObject();
    }
    w.endArray();
}

void writeTrips(Writer &w, const QList<KRTrip> &trips)
{
    w.beginArray();
    for (qsizetype i = 0; i < trips.size(); ++i) {
        const KRTrip &t = trips.at(i);
        w.beginObject();
        w.key(KRKeys::date); w.number(t.date.seconds, [&] { return at("trips", i, "date"); });
        w.key(KRKeys::id); w.uuid(t.id);
        w.key(KRKeys::miles); w.number(t.miles, [&] { return at("trips", i, "miles"); });
        optionalText(w, KRKeys::planID, t.planID);
        w.key(KRKeys::purpose); w.value(t.purpose);
        w.endObject();
    }
    w.endArray();
}

// A map whose keys are written as valid Unicode. Keys that then read alike
// would repeat a key in one object, which no strict reader takes: the later
// key in the map's order wins, as a reader keeping one of them would decide.
template <typename V>
QMap<QString, V> validKeys(const QMap<QString, V> &map)
{
    const auto keys = map.keys();
    if (std::none_of(keys.cbegin(), keys.cend(), KRText::hasLoneSurrogate))
        return map;
    QMap<QString, V> out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out.insert(KRText::validUnicode(it.key()), it.value());
    return out;
}

void writeNumberMap(Writer &w, const QMap<QString, double> &original, const char *path)
{
    const QMap<QString, double> map = validKeys(original);
    w.beginObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        w.key(it.key());
        w.number(it.value(), [&] { return KRJson::keyPath(QLatin1String(path), it.key()); });
    }
    w.endObject();
}

void writeSettings(Writer &w, const KRSettings &s)
{
    const auto where = [](const char *field) {
        return [field] { return QStringLiteral("settings.") + QLatin1String(field); };
    };
    w.beginObject();
    w.key(KRKeys::address); w.value(s.address);
    w.key(KRKeys::area); w.value(s.area);
    w.key(KRKeys::business); w.value(s.business);
    w.key(KRKeys::countMileageAsCost); w.value(s.countMileageAsCost);
    w.key(KRKeys::email); w.value(s.email);
    w.key(KRKeys::gasPrice); w.number(s.gasPrice, where("gasPrice"));
    w.key(KRKeys::goal); w.number(s.goal, where("goal"));
    w.key(KRKeys::invoiceTerms); w.value(s.invoiceTerms);
    w.key(KRKeys::mileageRate); w.number(s.mileageRate, where("mileageRate"));
    w.key(KRKeys::mpg); w.number(s.mpg, where("mpg"));
    w.key(KRKeys::nextInvoiceNumber); w.integer(s.nextInvoiceNumber);
    w.key(KRKeys::phone); w.value(s.phone);
    w.key(KRKeys::priceOverrides); writeNumberMap(w, s.priceOverrides, "settings.priceOverrides");
    w.key(KRKeys::taxRate); w.number(s.taxRate, where("taxRate"));
    w.key(KRKeys::yourName); w.value(s.yourName);
    w.endObject();
}

void writeCalendar(Writer &w, const KRCalendar &c)
{
    w.beginObject();
    w.key(KRKeys::days);
    w.beginArray();
    for (const QList<KRTask> &day : c.days) {
        w.beginArray();
        for (const KRTask &t : day) {
            w.beginObject();
            w.key(KRKeys::day); w.integer(t.day);
            w.key(KRKeys::id); w.value(t.id);
            w.key(KRKeys::kind); w.value(t.kind);
            w.key(KRKeys::planID); w.value(t.planID);
            w.key(KRKeys::text); w.value(t.text);
            w.endObject();
        }
        w.endArray();
    }
    w.endArray();
    w.key(KRKeys::done);
    w.beginArray();
    for (const QString &id : KRRecordJson::sortedMembers(c.done))
        w.value(id);
    w.endArray();
    w.key(KRKeys::notes);
    w.beginObject();
    const QMap<QString, QString> notes = validKeys(c.notes);
    for (auto it = notes.constBegin(); it != notes.constEnd(); ++it) {
        w.key(it.key());
        w.value(it.value());
    }
    w.endObject();
    w.key(KRKeys::planIDs);
    w.beginArray();
    for (const QString &id : c.planIDs)
        w.value(id);
    w.endArray();
    w.key(KRKeys::shares); writeNumberMap(w, c.shares, "calendar.shares");
    w.key(KRKeys::start); w.number(c.start.seconds, [] { return QStringLiteral("calendar.start"); });
    w.endObject();
}

} // namespace

namespace KRStoreWriter {

QByteArray write(const KRData &d, Format format, qsizetype expectedSize)
{
    Writer w(format == Format::pretty, expectedSize);
    w.beginObject();
    if (d.calendar) {
        w.key(KRKeys::calendar);
        writeCalendar(w, *d.calendar);
    }
    w.key(KRKeys::clients); writeClients(w, d.clients);
    w.key(KRKeys::expenses); writeExpenses(w, d.expenses);
    w.key(KRKeys::invoices); writeInvoices(w, d.invoices);
    w.key(KRKeys::jobs); writeJobs(w, d.jobs);
    w.key(KRKeys::settings); writeSettings(w, d.settings);
    w.key(KRKeys::trips); writeTrips(w, d.trips);
    w.key(KRKeys::version); w.integer(d.version);
    w.key(KRKeys::welcomed); w.value(d.welcomed);
    w.endObject();
    return w.take();
}

} // namespace KRStoreWriter
