#pragma once

#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>

#include <functional>

class QHelpEngine;

/** Shows the pages of the compiled help: relative links stay inside the help file. */
class HilfeBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HilfeBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int typ, const QUrl& adresse) override;

private:
    QHelpEngine& m_engine;
};

/**
 * The program's help window: the manual's contents and index on the left, the page on the right. It reads
 * the compiled help ("zantor.qch") through Qt's help engine, with a collection file of its own in a
 * temporary folder, so the help folder is only read.
 */
class THilfe : public QWidget {
    Q_OBJECT
public:
    THilfe(const QString& hilfedatei, QWidget* parent = nullptr);
    ~THilfe() override;

    /** Shows a topic's page; an unknown topic shows the first page. False when the help file cannot be read. */
    bool ZeigeThema(const QString& thema);
    /** The address of the page shown ("qthelp://…/einstellungen.htm"). */
    QUrl Adresse() const;
    QString Hilfedatei() const { return m_datei; }
    HilfeBrowser* Browser() const { return m_browser; }

private:
    QUrl SeitenAdresse(const QString& seite) const;

    QString m_datei;
    QTemporaryDir m_sammlung;
    QHelpEngine* m_engine = nullptr;
    HilfeBrowser* m_browser = nullptr;
    QString m_namensraum;
};

/**
 * F1 in every window of the program: the topic is the property "hilfethema" of the window that has the
 * focus (or of its nearest parent that has one). A window with the property "nurHilfedatei" shows its
 * topic only from the help file, never in the browser.
 */
class F1Hilfe : public QObject {
    Q_OBJECT
public:
    using tZeige = std::function<void(const QString& thema, bool nurHilfedatei)>;
    F1Hilfe(tZeige zeige, QObject* parent);
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    /** Gives a window its topic. */
    static void SetzeThema(QWidget& fenster, const QString& thema, bool nurHilfedatei = false);

private:
    tZeige m_zeige;
};
