/*
 * Checks that one collection of icons is loaded from a SQLite store into a tIconDat and that
 * images are then found by name. Most tests write small stores into a temporary folder, set DBFN,
 * and call LadeIcons before SucheIcon. The tIconDat carries the path, the number of the loaded
 * collection and the list of entries from call to call, so the order of the loads matters.
 * Messages for the user are collected by SkriptBenutzer, and the last test reads the store made by
 * the build.
 */
#include "SkriptBenutzer.h"
#include "auxiliary/Iconstore.h"
#include "basis/TextRoutinen.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestIconstore : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

    /** A store with the given rows (name, SVG, collection), written with the table of the real one. */
    QString Store(const QString& name, const QList<std::tuple<QString, QString, int>>& zeilen)
    {
        // Use a new name for each store: in an existing file the table is already there, and the
        // rows would be added to the old ones.
        const QString pfad = m_ordner.filePath(name);
        {
            // The handle and its query live in an inner block because removeDatabase must be
            // called after they are gone; Qt otherwise warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schreiben");
            db.setDatabaseName(pfad);
            if (!db.open())
                return QString();
            QSqlQuery q(db);
            q.exec("CREATE TABLE tbl_Icons (ID INTEGER PRIMARY KEY, Bildname TEXT, Data TEXT, Collection INTEGER)");
            // One transaction for all rows: without it SQLite would commit each insert on its own,
            // which is slow for the 10001 rows of grenzenDesStores.
            db.transaction();
            for (const auto& [bild, svg, sammlung] : zeilen) {
                q.prepare("INSERT INTO tbl_Icons (Bildname, Data, Collection) VALUES (?, ?, ?)");
                q.addBindValue(bild);
                q.addBindValue(svg);
                q.addBindValue(sammlung);
                q.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("schreiben");
        return pfad;
    }

    // Deletes the rows but keeps the table, so a second query would succeed and find nothing. An
    // unchanged list after the next load therefore proves that the rows were not read again.
    static void Leere(const QString& pfad)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "leeren");
            db.setDatabaseName(pfad);
            db.open();
            QSqlQuery(db).exec("DELETE FROM tbl_Icons");
            db.close();
        }
        QSqlDatabase::removeDatabase("leeren");
    }

private slots:
    void ladenUndSuchen()
    {
        tIconDat icons;
        icons.DBFN = Store("Icons.db3", {{"save_as", "<svg>office-save</svg>", 1},
                                         {"Printer", "<svg>office-print</svg>", 1},
                                         {"save_as", "<svg>mono-save</svg>", 2},
                                         {"pdf", "<svg>bunt-pdf</svg>", 0}});
        QVERIFY(!icons.DBFN.isEmpty());
        SkriptBenutzer benutzer;
        QCOMPARE(Iconstore::SucheIcon(icons, "save_as"), QString()); // nothing loaded yet

        Iconstore::LadeIcons(icons, 1, benutzer);
        QCOMPARE(icons.ColID, 1);
        QCOMPARE(icons.slIcons->size(), 2);
        QCOMPARE(icons.slIcons->first(), "Printer" + TextRoutinen::FeldTrenner + "<svg>office-print</svg>"); // by name
        // Another letter case and surrounding blanks still find the image.
        QCOMPARE(Iconstore::SucheIcon(icons, " printer "), QString("<svg>office-print</svg>"));
        QCOMPARE(Iconstore::SucheIcon(icons, "SAVE_AS"), QString("<svg>office-save</svg>"));
        QCOMPARE(Iconstore::SucheIcon(icons, "pdf"), QString());

        // The same collection again: the store is opened, but not queried again.
        Leere(icons.DBFN);
        Iconstore::LadeIcons(icons, 1, benutzer);
        QCOMPARE(icons.slIcons->size(), 2);
        QVERIFY(benutzer.Anfragen().empty());
        // With the file gone, loading the same collection must report an error: the check for the
        // file comes before the shortcut for a collection that is already loaded.
        QVERIFY(QFile::remove(icons.DBFN));
        benutzer.Antworte(idOK);
        Iconstore::LadeIcons(icons, 1, benutzer);
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));
        QCOMPARE(benutzer.Letzte().Anweisung, "Datenbank '" + icons.DBFN + "' NICHT gefunden!");
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        QCOMPARE(icons.slIcons->size(), 2); // what was loaded stays

        // Collection 2 after 1 replaces the list completely.
        icons.DBFN = Store("Icons2.db3", {{"save_as", "<svg>mono-save</svg>", 2}});
        Iconstore::LadeIcons(icons, 2, benutzer);
        QCOMPARE(icons.ColID, 2);
        QCOMPARE(*icons.slIcons, QStringList{"save_as" + TextRoutinen::FeldTrenner + "<svg>mono-save</svg>"});
        QCOMPARE(Iconstore::SucheIcon(icons, "printer"), QString());

        // A collection without rows empties the list but keeps the number, so it is asked for again next time.
        Iconstore::LadeIcons(icons, 1, benutzer);
        QVERIFY(icons.slIcons->isEmpty());
        QCOMPARE(icons.ColID, 2);
    }

    /** An oversized image, or a store far larger than any icon set, is left to the built-in images. */
    void grenzenDesStores()
    {
        SkriptBenutzer benutzer;
        tIconDat icons;
        // 5 + 1048576 + 6 characters, 11 more than 1024 * 1024. Only this image is left out; the
        // other row of the collection must still load.
        const QString riesig = "<svg>" + QString(1024 * 1024, 'x') + "</svg>";
        icons.DBFN = Store("gross.db3", {{"save_as", riesig, 1}, {"Printer", "<svg>office-print</svg>", 1}});
        Iconstore::LadeIcons(icons, 1, benutzer);
        QCOMPARE(Iconstore::SucheIcon(icons, "save_as"), QString());
        QCOMPARE(Iconstore::SucheIcon(icons, "Printer"), QString("<svg>office-print</svg>"));

        QList<std::tuple<QString, QString, int>> viele;
        // The loop includes 10000, so 10001 rows are written. The whole store is then refused, not
        // cut down to its first entries.
        for (int i = 0; i <= 10000; ++i)
            viele.append({QString("bild%1").arg(i), "<svg/>", 1});
        tIconDat vieleIcons;
        vieleIcons.DBFN = Store("viele.db3", viele);
        Iconstore::LadeIcons(vieleIcons, 1, benutzer);
        QVERIFY(!vieleIcons.slIcons || vieleIcons.slIcons->isEmpty());
        QCOMPARE(Iconstore::SucheIcon(vieleIcons, "bild1"), QString());
        QVERIFY(benutzer.Anfragen().empty());
    }

    void entryWithSeveralSeparators()
    {
        tIconDat icons;
        const QString t = TextRoutinen::FeldTrenner;
        // The list is set directly, without a store. An entry is split at FeldTrenner into name
        // and image: a third piece is ignored, and an entry without a separator has no image, so
        // the search returns an empty string.
        icons.slIcons = QStringList{"a" + t + "<svg/>" + t + "Rest", "b" + t + "<svg>b</svg>", "ohne Trenner"};
        QCOMPARE(Iconstore::SucheIcon(icons, "a"), QString("<svg/>"));
        QCOMPARE(Iconstore::SucheIcon(icons, "B"), QString("<svg>b</svg>"));
        QCOMPARE(Iconstore::SucheIcon(icons, "ohne Trenner"), QString());
    }

    void fehler_data()
    {
        // datei also decides what fehler() puts on disk before loading. %1 in anweisung stands for
        // the full path, and an empty inhalt means that the message must have no content.
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("anweisung");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("kein Pfad") << ""
                                   << "Datenbank \"Icons.db3\" NICHT gefunden!"
                                   << "";
        QTest::newRow("fehlt") << "fehlt.db3"
                               << "Datenbank '%1' NICHT gefunden!"
                               << "";
        // SQLite reads the header only when it first needs the file, so a file of other bytes
        // fails at the query and not at opening.
        QTest::newRow("keine Datenbank") << "kaputt.db3"
                                         << "Fehler bei Datenbankabfrage"
                                         << "Fehlermeldung:\r\r";
        QTest::newRow("andere Tabelle") << "fremd.db3"
                                        << "Fehler bei Datenbankabfrage"
                                        << "Fehlermeldung:\r\r";
    }
    void fehler()
    {
        QFETCH(QString, datei);
        QFETCH(QString, anweisung);
        QFETCH(QString, inhalt);
        tIconDat icons;
        if (!datei.isEmpty())
            icons.DBFN = m_ordner.filePath(datei);
        if (datei == "kaputt.db3") {
            QFile f(icons.DBFN);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (datei == "fremd.db3") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fremd");
            db.setDatabaseName(icons.DBFN);
            QVERIFY(db.open());
            QSqlQuery(db).exec("CREATE TABLE andere (x INTEGER)");
            db.close();
            // db is still in scope here, so it is replaced by an empty handle to let go of the
            // connection before removeDatabase.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("fremd");
        }
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        Iconstore::LadeIcons(icons, 1, benutzer);
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));
        QCOMPARE(benutzer.Letzte().Anweisung, anweisung.contains("%1") ? anweisung.arg(icons.DBFN) : anweisung);
        QVERIFY2(inhalt.isEmpty() ? benutzer.Letzte().Inhalt.isEmpty() : benutzer.Letzte().Inhalt.startsWith(inhalt),
                 qPrintable(benutzer.Letzte().Inhalt));
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        QVERIFY(!icons.slIcons || icons.slIcons->isEmpty());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty()); // every connection closed again
    }

    /** The store the build makes: all three looks of every icon name the program uses. */
    void gebauterStore()
    {
        SkriptBenutzer benutzer;
        tIconDat icons;
        icons.DBFN = ZANTOR_ICONSTORE;
        QStringList namen;
        for (const QString& datei : QDir(ZANTOR_QUELLEN "/data/icons/gc").entryList({"*.svg"}))
            namen << datei.chopped(4);
        // Guards the loops below: with a wrong folder the list would be empty and they would check
        // nothing.
        QVERIFY(namen.size() >= 27);
        for (const int sammlung : {0, 1, 2}) {
            Iconstore::LadeIcons(icons, sammlung, benutzer);
            QCOMPARE(icons.ColID, sammlung);
            // Equal counts together with the lookups below mean that a collection has neither
            // missing nor additional icons.
            QCOMPARE(icons.slIcons->size(), namen.size());
            for (const QString& name : namen)
                QVERIFY2(Iconstore::SucheIcon(icons, name).startsWith("<svg"), qPrintable(name));
        }
        QVERIFY(benutzer.Anfragen().empty());
        // The looks differ: office and monochrome are not the coloured picture.
        Iconstore::LadeIcons(icons, 0, benutzer);
        // The image is kept in its own string because the next load replaces the list.
        const QString bunt = Iconstore::SucheIcon(icons, "pdf");
        Iconstore::LadeIcons(icons, 2, benutzer);
        QVERIFY(Iconstore::SucheIcon(icons, "pdf") != bunt);
        QVERIFY(!Iconstore::SucheIcon(icons, "pdf").contains("#1E88E5"));
    }
};

QTEST_GUILESS_MAIN(TestIconstore)
#include "TestIconstore.moc"
