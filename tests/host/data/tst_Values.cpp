#include "host/data/DbSetting.h"
#include "host/sdk/DbError.h"
#include "host/sdk/Money.h"

#include <QTest>

// Values every program reads from text: database settings and amounts of money.
class ValuesTest : public QObject {
    Q_OBJECT

private slots:
    void settingsThatCannotBeMeantAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // clang-format off
        QTest::newRow("empty") << "  " << "没有指定数据库";
        QTest::newRow("sqlite without a path") << "sqlite:" << "没有给出文件路径";
        QTest::newRow("memory") << ":memory:" << "内存数据库";
        QTest::newRow("memory behind the prefix") << "sqlite::memory:" << "内存数据库";
        QTest::newRow("shared memory") << "file::memory:?cache=shared" << "内存数据库";
        QTest::newRow("uri that does not parse") << "postgresql://u@h:port/db" << "无法解析";
        QTest::newRow("no database name") << "postgresql://u@localhost/" << "缺少数据库名";
        QTest::newRow("system schema") << "postgresql://u@h/db?schema=pg_catalog" << "系统模式";
        QTest::newRow("information schema") << "postgresql://u@h/db?schema=information_schema" << "系统模式";
        QTest::newRow("schema that is not a name") << "postgresql://u@h/db?schema=a;drop" << "模式名无效";
        QTest::newRow("another kind of server") << "mysql://u@h/db" << "无法识别";
        // clang-format on
    }
    void settingsThatCannotBeMeantAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, says);
        try {
            DbSetting::parse(text);
            QFAIL("the setting was accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
    }

    void settingsAreReadOnceAndShownWithoutThePassword() {
        const DbSetting file = DbSetting::parse(QStringLiteral("sqlite:/var/lib/vip/store.sqlite"));
        QVERIFY(!file.isPostgres());
        QCOMPARE(file.path(), QStringLiteral("/var/lib/vip/store.sqlite"));

        const DbSetting server =
            DbSetting::parse(QStringLiteral("postgresql://clerk:s%40cret@db.local:5433/chain?schema=store7"));
        QVERIFY(server.isPostgres());
        QCOMPARE(server.user(), QStringLiteral("clerk"));
        QCOMPARE(server.password(), QStringLiteral("s@cret"));
        QCOMPARE(server.port(), 5433);
        QCOMPARE(server.databaseName(), QStringLiteral("chain"));
        QCOMPARE(server.schema(), QStringLiteral("store7"));
        QVERIFY(!server.display().contains(QLatin1String("cret")));
        QCOMPARE(server.display(), QStringLiteral("postgresql://clerk@db.local:5433/chain?schema=store7"));

        const DbSetting moved = server.withSchema(QStringLiteral("t_1"));
        QCOMPARE(moved.schema(), QStringLiteral("t_1"));
        QCOMPARE(moved.password(), QStringLiteral("s@cret"));
        QCOMPARE(moved.databaseName(), QStringLiteral("chain"));
    }

    void moneyReadsTextTheHostsWay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("plain") << "12.5" << "12.50";
        QTest::newRow("separators") << " 1,234.567 " << "1234.57";
        QTest::newRow("negative half rounds away") << "-0.005" << "-0.01";
        QTest::newRow("fifth decimal rounds") << "0.00005" << "0.00";
        QTest::newRow("not a number") << "12a" << "0.00";
        QTest::newRow("empty") << "" << "0.00";
        QTest::newRow("lone point") << "." << "0.00";
        QTest::newRow("full width digits") << "１２" << "0.00";
        // clang-format on
    }
    void moneyReadsTextTheHostsWay() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Money::fromText(text).toString(), shown);
    }

    // An amount times a rate, as discounts and gifts work it out: exact, and rounded
    // to the cent half away from zero, where doubles would drift below the half.
    void amountTimesRateRoundsAsShown_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("a half cent up") << "0.01" << 0.5 << "0.01";
        QTest::newRow("a half cent down, away from zero") << "-0.01" << 0.5 << "-0.01";
        QTest::newRow("doubles make it 0.10") << "0.70" << 0.15 << "0.11";
        QTest::newRow("doubles make it 2.67") << "2.675" << 1.0 << "2.68";
        QTest::newRow("below the half") << "0.35" << 0.95 << "0.33";
        QTest::newRow("above the half") << "1.01" << 0.95 << "0.96";
        QTest::newRow("a rate with six decimals") << "100.00" << 0.123456 << "12.35";
        QTest::newRow("a percentage with decimals") << "10.00" << 0.955 << "9.55";
        QTest::newRow("ten-thousandths in the amount") << "19.9999" << 0.85 << "17.00";
        QTest::newRow("a multiplier above one") << "33.33" << 1.5 << "50.00";
        QTest::newRow("nothing") << "0" << 0.95 << "0.00";
        QTest::newRow("a rate of 0") << "123.45" << 0.0 << "0.00";
        QTest::newRow("beyond 64 bits on the way") << "900000000000.01" << 95.5 << "85950000000000.96";
        // clang-format on
    }
    void amountTimesRateRoundsAsShown() {
        QFETCH(QString, amount);
        QFETCH(double, rate);
        QFETCH(QString, shown);
        const Money result = Money::fromText(amount).timesRate(rate);
        QCOMPARE(result.toString(), shown);
        // The result is whole cents, so it reads back as it is shown.
        QCOMPARE(result, Money::fromText(shown));
    }
};

QTEST_GUILESS_MAIN(ValuesTest)
#include "tst_Values.moc"
