#include "KRJson.h"
#include "KRJsonTree.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The strict readers shared by the catalogue and the data file's records.
class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void readsEachKind();
    void rejects_data();
    void rejects();
    void integers_data();
    void integers();
    void parse_data();
    void parse();
    void treeTakesWhatParseTakes_data();
    void treeTakesWhatParseTakes();
    void treeReadsValuesAsParseDoes_data();
    void treeReadsValuesAsParseDoes();
    void listsNameTheFailingElement();
    void pathsCompose();
    void unwrittenPathsComposeAlike();
};

namespace {

QJsonObject object(const char *text)
{
    return KRJson::parse(QByteArray(text)).toObject();
}

} // namespace

void TestJson::readsEachKind()
{
    const QJsonObject o = object(R"({"t": "hi", "n": 3e0, "i": 7.0, "b": false,
        "a": [1, "x"], "o": {"k": 1}, "ts": ["a", ""]})");
    QCOMPARE(KRJson::text(o, QLatin1String("t"), QString()), QStringLiteral("hi"));
    QCOMPARE(KRJson::number(o, QLatin1String("n"), QString()), 3.0);
    QCOMPARE(KRJson::integer(o, QLatin1String("i"), QString()), qint64(7));
    QCOMPARE(KRJson::boolean(o, QLatin1String("b"), QString()), false);
    QCOMPARE(KRJson::array(o, QLatin1String("a"), QString()).size(), 2);
    QCOMPARE(KRJson::object(o, QLatin1String("o"), QString()).value(u"k"_s).toInt(), 1);
    QCOMPARE(KRJson::texts(o, QLatin1String("ts"), QString()), QStringList({u"a"_s, u""_s}));
}

void TestJson::rejects_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("kind"); // text, number, integer, bool, array, object, texts
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << R"({})" << "text" << "missing key at rec.k";
    QTest::newRow("null") << R"({"k": null})" << "number" << "null value at rec.k";
    QTest::newRow("number as string") << R"({"k": "3"})" << "number"
                                      << "wrong type at rec.k: expected a number, found a string";
    QTest::newRow("true is no number") << R"({"k": true})" << "number"
                                       << "wrong type at rec.k: expected a number, found a boolean";
    QTest::newRow("string as number") << R"({"k": 3})" << "text"
                                      << "wrong type at rec.k: expected a string, found a number";
    QTest::newRow("bool as 1") << R"({"k": 1})" << "bool"
                               << "wrong type at rec.k: expected a boolean, found a number";
    QTest::newRow("object for array") << R"({"k": {}})" << "array"
                                      << "wrong type at rec.k: expected an array, found an object";
    QTest::newRow("array for object") << R"({"k": []})" << "object"
                                      << "wrong type at rec.k: expected an object, found an array";
    QTest::newRow("integer from string") << R"({"k": "7"})" << "integer"
                                         << "wrong type at rec.k: expected an integer, found a string";
    QTest::newRow("text list element") << R"({"k": ["a", 2]})" << "texts"
                                       << "wrong type at rec.k[1]: expected a string, found a number";
    QTest::newRow("null list element") << R"({"k": ["a", null]})" << "texts"
                                       << "wrong type at rec.k[1]: expected a string, found null";
    const QString noFloat = u"wrong value at rec.k: expected a number within the 64-bit floating-point range"_s;
    QTest::newRow("number above any float") << R"({"k": 1e400})" << "number" << noFloat;
    QTest::newRow("number below any float") << R"({"k": -2e308})" << "number" << noFloat;
    QTest::newRow("number too small for any float") << R"({"k": 1e-400})" << "number" << noFloat;
    QTest::newRow("integer above any float") << R"({"k": 1e400})" << "integer"
        << "wrong value at rec.k: expected an integer within the 64-bit range, found a number out of range";
}

void TestJson::rejects()
{
    QFETCH(QString, json);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QJsonObject o = object(json.toUtf8().constData());
    const QString path = QStringLiteral("rec");
    try {
        if (kind == u"text"_s)
            KRJson::text(o, QLatin1String("k"), path);
        else if (kind == u"number"_s)
            KRJson::number(o, QLatin1String("k"), path);
        else if (kind == u"integer"_s)
            KRJson::integer(o, QLatin1String("k"), path);
        else if (kind == u"bool"_s)
            KRJson::boolean(o, QLatin1String("k"), path);
        else if (kind == u"array"_s)
            KRJson::array(o, QLatin1String("k"), path);
        else if (kind == u"object"_s)
            KRJson::object(o, QLatin1String("k"), path);
        else
            KRJson::texts(o, QLatin1String("k"), path);
        QFAIL("accepted");
    } catch (const KRJsonError &error) {
        QCOMPARE(error.errorDescription(), message);
        QCOMPARE(QString::fromUtf8(error.what()), message);
        QVERIFY(error.path().startsWith(QLatin1String("rec.k")));
    }
}

void TestJson::integers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("value");
    QTest::newRow("7") << "7" << true << qint64(7);
    QTest::newRow("7.0") << "7.0" << true << qint64(7);
    QTest::newRow("7e0") << "7e0" << true << qint64(7);
    QTest::newRow("-3") << "-3" << true << qint64(-3);
    QTest::newRow("max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("7.5") << "7.5" << false << qint64(0);
    QTest::newRow("0.5") << "0.5" << false << qint64(0);
    QTest::newRow("above range") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("1e30") << "1e30" << false << qint64(0);
    QTest::newRow("-1e30") << "-1e30" << false << qint64(0);
    QTest::newRow("2^64") << "18446744073709551616" << false << qint64(0);
    QTest::newRow("-2^64") << "-18446744073709551616" << false << qint64(0);
    QTest::newRow("1e400") << "1e400" << false << qint64(0);
    QTest::newRow("-1e400") << "-1e400" << false << qint64(0);
}

void TestJson::integers()
{
    QFETCH(QString, number);
    QFETCH(bool, accepted);
    QFETCH(qint64, value);
    const QJsonObject o = object((u"{\"minutes\": "_s + number + u"}"_s).toUtf8().constData());
    try {
        const qint64 read = KRJson::integer(o, QLatin1String("minutes"), u"[2]"_s);
        QVERIFY(accepted);
        QCOMPARE(read, value);
    } catch (const KRJsonError &error) {
        QVERIFY2(!accepted, qPrintable(error.errorDescription()));
        QCOMPARE(error.path(), QStringLiteral("[2].minutes"));
        QVERIFY(error.errorDescription().startsWith(
            QLatin1String("wrong value at [2].minutes: expected an integer within the 64-bit range")));
    }
}

void TestJson::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("start"); // empty: accepted
    QTest::newRow("object") << QByteArray("{\"a\": 1}") << QString();
    QTest::newRow("array") << QByteArray(" [1, 2] \n") << QString();
    QTest::newRow("scalar") << QByteArray("\"x\"") << "invalid JSON at offset";
    QTest::newRow("empty file") << QByteArray() << "invalid JSON";
    QTest::newRow("only spaces") << QByteArray("  \n") << "invalid JSON";
    QTest::newRow("cut off") << QByteArray("{\"a\": [\n") << "invalid JSON at offset 8: unterminated array";
    QTest::newRow("two values") << QByteArray("[1] [2]") << "invalid JSON";
    QTest::newRow("stray bracket") << QByteArray("[1]]") << "invalid JSON";
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01", 4) << "invalid JSON";
    QTest::newRow("trailing comma") << QByteArray("[1,]") << "invalid JSON";
    // Text QJsonDocument reads although it is not JSON, or reads as something else.
    QTest::newRow("number without a leading digit") << QByteArray("[.5]") << "invalid JSON: ";
    QTest::newRow("number with a leading zero") << QByteArray("[01]") << "invalid JSON";
    QTest::newRow("raw tab inside a string") << QByteArray("[\"a\tb\"]") << "invalid JSON: ";
    QTest::newRow("raw line feed inside a string") << QByteArray("[\"a\nb\"]") << "invalid JSON";
    QTest::newRow("unknown escape") << QByteArray(R"(["\x41"])") << "invalid JSON";
    QTest::newRow("escaped lone high surrogate") << QByteArray(R"(["\ud800"])") << "invalid JSON";
    QTest::newRow("escaped lone low surrogate") << QByteArray(R"(["\udc00 x"])") << "invalid JSON";
    QTest::newRow("invalid UTF-8 inside a string") << QByteArray("[\"\xc3\x28\"]") << "invalid JSON";
    QTest::newRow("repeated key at the top")
        << QByteArray(R"({"jobs": [1], "jobs": []})")
        << QString::fromUtf8("invalid JSON: the key “jobs” appears twice in one object at the top level");
    QTest::newRow("repeated key deep inside")
        << QByteArray(R"({"jobs": [{"a": 1}, {"b": 1, "c": {"n": 1, "n": 2}}]})")
        << QString::fromUtf8("invalid JSON: the key “n” appears twice in one object at jobs[1].c");
    QTest::newRow("repeated key once unescaped")
        << QByteArray(R"({"a": 1, "\u0061": 2})")
        << QString::fromUtf8("invalid JSON: the key “a” appears twice");
    // Strict JSON that must still be read.
    QTest::newRow("one key in two objects") << QByteArray(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])") << QString();
    QTest::newRow("escaped surrogate pair") << QByteArray(R"(["\ud83d\ude00", "\u00e9\t"])") << QString();
    QTest::newRow("exponent and fraction") << QByteArray("[-0.5e-3, 1E+2, 0]") << QString();
    // Numbers are valid JSON whatever their size; the readers judge the range.
    QTest::newRow("integer beyond 64 bits") << QByteArray("[18446744073709551616, -9223372036854775809]")
                                            << QString();
    QTest::newRow("integer of forty digits") << QByteArray("{\"a\": 1234567890123456789012345678901234567890}")
                                             << QString();
    QTest::newRow("exponent beyond any float") << QByteArray("[1e400, -1E+400, 1e-400, 2e-324]") << QString();
    QTest::newRow("exponent of twenty digits") << QByteArray("[0.5e99999999999999999999]") << QString();
    // A number that is no JSON number stays refused, however large.
    QTest::newRow("huge number with a leading zero") << QByteArray("[0123456789012345678901]") << "invalid JSON";
    QTest::newRow("huge exponent without digits") << QByteArray("[1e400, 1e]") << "invalid JSON";
    QTest::newRow("huge number with a trailing point") << QByteArray("[18446744073709551616.]") << "invalid JSON";
    QTest::newRow("huge number and a repeated key")
        << QByteArray(R"({"n": 1e400, "n": 18446744073709551616})")
        << QString::fromUtf8("invalid JSON: the key “n” appears twice");
    QTest::newRow("huge number and invalid UTF-8")
        << QByteArray("[1e400, \"\xc3\x28\"]") << "invalid JSON";
    QTest::newRow("huge number inside a string is text") << QByteArray(R"(["1e400", "\"1e400"])") << QString();
}

void TestJson::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, start);
    try {
        KRJson::parse(bytes);
        QVERIFY2(start.isEmpty(), "accepted");
    } catch (const KRJsonError &error) {
        QVERIFY2(!start.isEmpty(), qPrintable(error.errorDescription()));
        QVERIFY2(error.errorDescription().startsWith(start), qPrintable(error.errorDescription()));
    }
}

// The data file's records are read from the strict check's own parse: it
// must take and refuse exactly what KRJson::parse does, in the same words.
void TestJson::treeTakesWhatParseTakes_data()
{
    parse_data();
    QTest::newRow("top-level number") << QByteArray("42") << "invalid JSON at offset";
    QTest::newRow("top-level null") << QByteArray("null") << "invalid JSON at offset";
    QTest::newRow("zero as a float") << QByteArray("{\"a\": [0.0, -0.0, 0e5]}") << QString();
}

void TestJson::treeTakesWhatParseTakes()
{
    QFETCH(QByteArray, bytes);
    QString byParse, byTree;
    try {
        KRJson::parse(bytes);
    } catch (const KRJsonError &error) {
        byParse = error.errorDescription();
    }
    try {
        const KRJsonTree tree(bytes);
    } catch (const KRJsonError &error) {
        byTree = error.errorDescription();
    }
    QCOMPARE(byTree, byParse);
}

namespace {

// What each reader makes of the value under "k": its result, or its message.
QStringList readings(const std::function<QString(const std::function<QString()> &)> &attempt,
                     const std::function<QString()> &text, const std::function<double()> &number,
                     const std::function<qint64()> &integer, const std::function<bool()> &boolean)
{
    const auto exact = [](double d) {
        return QString::number(d, 'g', 17) + (std::signbit(d) ? u" (negative)"_s : QString());
    };
    return {attempt(text), attempt([&] { return exact(number()); }),
            attempt([&] { return QString::number(integer()); }),
            attempt([&] { return boolean() ? u"true"_s : u"false"_s; })};
}

} // namespace

void TestJson::treeReadsValuesAsParseDoes_data()
{
    QTest::addColumn<QByteArray>("value");
    for (const char *value :
         {"0", "-0", "0.0", "-0.0", "7", "7.0", "7e0", "-3", "1.5", "0.1", "-0.5e-3", "1E+2", "1e300", "-2e308",
          "9223372036854775807", "-9223372036854775808", "9223372036854775808", "18446744073709551615",
          "18446744073709551616", "-18446744073709551616", "-9223372036854775809",
          "1234567890123456789012345678901234567890", "1e400", "-1e400", "1e-400", "2e-324", "3e-324", "5e-324",
          "4.9406564584124654e-324", "true", "false", "null", "\"text\"", "\"\\u00e9\\t\\ud83d\\ude00\"", "[1]",
          "{}"}) {
        QTest::addRow("%s", value) << QByteArray(value);
        // Beside a number no float holds, the text is read again with marks.
        QTest::addRow("%s beside 1e400", value) << QByteArray(value) + ", \"far\": 1e400";
    }
}

void TestJson::treeReadsValuesAsParseDoes()
{
    QFETCH(QByteArray, value);
    const QByteArray text = "{\"k\": " + value + "}";
    const auto attempt = [](const std::function<QString()> &read) {
        try {
            return read();
        } catch (const KRJsonError &error) {
            return error.errorDescription();
        }
    };
    const QJsonObject parsed = KRJson::parse(text).toObject();
    const KRJsonTree tree(text);
    const KRJsonElement element = tree.root();
    const QLatin1String k("k");
    const QString at = u"rec"_s;
    const QStringList byParse = readings(
        attempt, [&] { return KRJson::text(parsed, k, at); }, [&] { return KRJson::number(parsed, k, at); },
        [&] { return KRJson::integer(parsed, k, at); }, [&] { return KRJson::boolean(parsed, k, at); });
    const QStringList byTree = readings(
        attempt, [&] { return KRJson::text(element, k, at); }, [&] { return KRJson::number(element, k, at); },
        [&] { return KRJson::integer(element, k, at); }, [&] { return KRJson::boolean(element, k, at); });
    QCOMPARE(byTree, byParse);
}

void TestJson::listsNameTheFailingElement()
{
    const QJsonObject o = object(R"({"rows": [{"p": "1"}, {"p": "2"}, {"p": 3}]})");
    const auto decode = [](const QJsonValue &value, const QString &path) {
        return KRJson::text(KRJson::asObject(value, path), QLatin1String("p"), path);
    };
    try {
        KRJson::list(o, QLatin1String("rows"), u"plans[3].pricing"_s, decode);
        QFAIL("accepted");
    } catch (const KRJsonError &error) {
        QCOMPARE(error.path(), QStringLiteral("plans[3].pricing.rows[2].p"));
    }
    const QJsonObject good = object(R"({"rows": [{"p": "1"}, {"p": "2"}]})");
    QCOMPARE(KRJson::list(good, QLatin1String("rows"), QString(), decode), QStringList({u"1"_s, u"2"_s}));
}

void TestJson::pathsCompose()
{
    QCOMPARE(KRJson::keyPath(QString(), u"price"_s), QStringLiteral("price"));
    QCOMPARE(KRJson::keyPath(KRJson::indexPath(u"plans"_s, 3), u"price"_s), QStringLiteral("plans[3].price"));
    QCOMPARE(KRJson::indexPath(QString(), 0), QStringLiteral("[0]"));
    try {
        KRJson::asArray(QJsonObject(), QString());
        QFAIL("accepted");
    } catch (const KRJsonError &error) {
        QCOMPARE(error.errorDescription(),
                 QStringLiteral("wrong type at the top level: expected an array, found an object"));
    }
}

// A path kept as views is written out only for an error; it must read exactly
// as the composed strings do, down a list of lists.
void TestJson::unwrittenPathsComposeAlike()
{
    using KRJson::indexPath;
    using KRJson::keyPath;
    const QString plans = QStringLiteral("plans");
    const KRJsonPath top;
    const KRJsonPath root(plans);
    const KRJsonPath element(root, 3);
    const KRJsonPath key(element, u"price");
    QCOMPARE(top.toString(), QString());
    QCOMPARE(KRJsonPath(top, u"price").toString(), keyPath(QString(), u"price"_s));
    QCOMPARE(KRJsonPath(top, 0).toString(), indexPath(QString(), 0));
    QCOMPARE(KRJsonPath(KRJsonPath(top, 0), u"id").toString(), QStringLiteral("[0].id"));
    QCOMPARE(key.toString(), keyPath(indexPath(plans, 3), u"price"_s));
    QCOMPARE(KRJsonPath(KRJsonPath(key, 12), 0).toString(), QStringLiteral("plans[3].price[12][0]"));
    QCOMPARE(KRJsonPath("[2]").toString(), QStringLiteral("[2]"));

    const QJsonObject o = object(R"({"rows": [[{"p": "1"}], [{"p": "2"}, {"p": 3}]]})");
    const auto cell = [](const QJsonValue &value, const KRJsonPath &path) {
        return KRJson::text(KRJson::asObject(value, path), QLatin1String("p"), path);
    };
    const auto row = [&](const QJsonValue &value, const KRJsonPath &path) {
        return KRJson::listOf(KRJson::asArray(value, path), path, cell);
    };
    try {
        KRJson::list(o, QLatin1String("rows"), key, row);
        QFAIL("accepted");
    } catch (const KRJsonError &error) {
        QCOMPARE(error.path(), QStringLiteral("plans[3].price.rows[1][1].p"));
        QCOMPARE(error.errorDescription(),
                 QStringLiteral("wrong type at plans[3].price.rows[1][1].p: expected a string, found a number"));
    }
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
