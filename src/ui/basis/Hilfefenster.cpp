/*
 * Shows the compiled manual in a window of its own and turns F1 into a request for a topic. THilfe
 * opens a help engine on a private collection, registers the help file and keeps its namespace,
 * from which SeitenAdresse builds the page addresses. HilfeBrowser fetches the bytes of those
 * addresses from the same engine. F1Hilfe does not open the window itself: it finds the topic
 * through widget properties and hands it to the callback it was given. An empty m_namensraum means
 * that the help file could not be registered.
 */
#include "Hilfefenster.h"

#include "auxiliary/Hilfe.h"
#include "platform/Installation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpFilterEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeyEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

HilfeBrowser::HilfeBrowser(QHelpEngine& engine, QWidget* parent)
    : QTextBrowser(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("HilfeBrowser"));
    // The manual's pages are written dark on light: they stay so in a dark design too.
    QPalette seite = palette();
    seite.setColor(QPalette::Base, QColor(Qt::white));
    seite.setColor(QPalette::Text, QColor(0x22, 0x22, 0x22));
    setPalette(seite);
    // Addresses outside the help file (web pages) go to the browser of the desktop.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& adresse) {
        if (adresse.scheme() == QStringLiteral("qthelp"))
            setSource(adresse);
        else if (adresse.isRelative())
            setSource(source().resolved(adresse));
        else
            QDesktopServices::openUrl(adresse);
    });
}

// QTextBrowser calls this for pages and for what they embed, such as images and style sheets.
// QTextBrowser cannot read qthelp addresses itself, so these are answered from the engine; the
// rest goes to the base class.
QVariant HilfeBrowser::loadResource(int typ, const QUrl& adresse)
{
    const QUrl ganz = adresse.isRelative() ? source().resolved(adresse) : adresse;
    if (ganz.scheme() == QStringLiteral("qthelp")) {
        const QByteArray daten = m_engine.fileData(ganz);
        // Style sheets are taken as text.
        return typ == QTextDocument::StyleSheetResource ? QVariant(QString::fromUtf8(daten)) : QVariant(daten);
    }
    return QTextBrowser::loadResource(typ, adresse);
}

THilfe::THilfe(const QString& hilfedatei, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_datei(hilfedatei)
{
    setObjectName(QStringLiteral("THilfe"));
    setWindowTitle(QStringLiteral("ZANTOR - Bedienungsanleitung"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);

    // The collection the engine writes to is a copy of the empty one that ships with the program.
    const QString sammlung = m_sammlung.filePath(QStringLiteral("zantor-hilfe.qhc"));
    // The chain stops at the first failure. QFile::copy takes over the permissions of its source,
    // so a collection installed read-only would give a copy the engine could not write to; hence
    // the owner's rights are set afterwards.
    const bool kopiert = m_sammlung.isValid() && QFile::copy(Installation::Datenverzeichnis() + QStringLiteral("hilfe/zantor-hilfe.qhc"), sammlung) &&
                         QFile::setPermissions(sammlung, QFile::ReadOwner | QFile::WriteOwner);
    // The engine is created even when the copy failed, because the browser and the two lists below
    // are built on it. Only the namespace then stays empty, and ZeigeThema reports that with
    // false.
    m_engine = new QHelpEngine(sammlung, this);
    if (kopiert && m_engine->setupData() && m_engine->registerDocumentation(hilfedatei))
        m_namensraum = QHelpEngineCore::namespaceName(hilfedatei);

    auto* leiste = new QToolBar(this);
    m_browser = new HilfeBrowser(*m_engine, this);
    QAction* zurueck = leiste->addAction(QStringLiteral("Zurück"), m_browser, &QTextBrowser::backward);
    QAction* vor = leiste->addAction(QStringLiteral("Vor"), m_browser, &QTextBrowser::forward);
    leiste->addAction(QStringLiteral("Inhalt"), this, [this] { m_browser->setSource(SeitenAdresse(QStringLiteral("index.html"))); });
    leiste->addAction(QStringLiteral("Schließen"), this, &QWidget::close);
    // There is no history yet; the two signals below switch the actions as the browser gains or
    // loses pages to go to.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString titel = m_browser->documentTitle();
        setWindowTitle(titel.isEmpty() ? QStringLiteral("ZANTOR - Bedienungsanleitung") : QStringLiteral("ZANTOR - Bedienungsanleitung - ") + titel);
    });

    auto* reiter = new QTabWidget(this);
    QHelpContentWidget* inhalt = m_engine->contentWidget();
    QHelpIndexWidget* index = m_engine->indexWidget();
    reiter->addTab(inhalt, QStringLiteral("Inhalt"));
    reiter->addTab(index, QStringLiteral("Index"));
    // The contents are read in the background, so the top level can only be opened once the model
    // reports that it is filled. The connection is made before createContents starts the work.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, inhalt, [inhalt] { inhalt->expandToDepth(0); });
    connect(inhalt, &QHelpContentWidget::linkActivated, m_browser, [this](const QUrl& a) { m_browser->setSource(a); });
    connect(index, &QHelpIndexWidget::documentActivated, m_browser,
            [this](const QHelpLink& verweis, const QString&) { m_browser->setSource(verweis.url); });
    m_engine->contentModel()->createContents(m_engine->filterEngine()->activeFilter());
    m_engine->indexModel()->createIndex(m_engine->filterEngine()->activeFilter());

    auto* teilung = new QSplitter(this);
    teilung->addWidget(reiter);
    teilung->addWidget(m_browser);
    teilung->setStretchFactor(1, 3);
    // The two widths add up to the 900 of the window; when it is enlarged, the stretch factor
    // gives the additional room to the page.
    teilung->setSizes({240, 660});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leiste);
    layout->addWidget(teilung);
}

THilfe::~THilfe()
{
    // The engine reads contents and index in threads of its own, which use the engine's data until they end:
    // a window closed at once (F1 in a dialog that is then closed) waits for them, a few milliseconds. Then
    // the engine goes, before the temporary collection it has open.
    const QDeadlineTimer frist(10000);
    // Waits in steps of 2 ms and gives up after 10 seconds, so a stuck thread cannot hold the
    // window forever.
    while ((m_engine->contentModel()->isCreatingContents() || m_engine->indexModel()->isCreatingIndex()) && !frist.hasExpired())
        QThread::msleep(2);
    // The engine is also a child of this window, but QObject deletes children only after the
    // members are gone, and m_sammlung with its folder is a member. Deleting it here puts it first
    // and takes it off the list of children.
    delete m_engine;
}

QUrl THilfe::SeitenAdresse(const QString& seite) const
{
    return QUrl(QStringLiteral("qthelp://") + m_namensraum + QStringLiteral("/doc/") + seite);
}

bool THilfe::ZeigeThema(const QString& thema)
{
    if (m_namensraum.isEmpty())
        return false;
    // findFile gives an invalid address when the registered help has no such page. The first page
    // is shown instead, and the result is still true, because the help itself could be read.
    QUrl adresse = m_engine->findFile(SeitenAdresse(Hilfe::Seite(thema)));
    if (!adresse.isValid())
        adresse = SeitenAdresse(QStringLiteral("index.html"));
    m_browser->setSource(adresse);
    return true;
}

QUrl THilfe::Adresse() const
{
    return m_browser->source();
}

F1Hilfe::F1Hilfe(tZeige zeige, QObject* parent)
    : QObject(parent)
    , m_zeige(std::move(zeige))
{
}

// Stores the topic as dynamic properties, which eventFilter reads back by the same names. A window
// without the second property counts as false there.
void F1Hilfe::SetzeThema(QWidget& fenster, const QString& thema, bool nurHilfedatei)
{
    fenster.setProperty("hilfethema", thema);
    if (nurHilfedatei)
        fenster.setProperty("nurHilfedatei", true);
}

bool F1Hilfe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return QObject::eventFilter(objekt, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // The keypad flag is ignored, but F1 with Shift, Ctrl or Alt is left to others.
    if (taste->key() != Qt::Key_F1 || (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(objekt, ereignis);
    // Objects that are no widgets, such as a QWindow, let the key through so that it can still
    // reach a widget.
    auto* widget = qobject_cast<QWidget*>(objekt);
    if (!widget)
        return QObject::eventFilter(objekt, ereignis);
    // The nearest topic wins: a dialog's own topic comes before that of the window it belongs to.
    // Returning true consumes the key, so no parent handles it a second time.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const QString thema = w->property("hilfethema").toString();
        if (!thema.isEmpty()) {
            m_zeige(thema, w->property("nurHilfedatei").toBool());
            return true;
        }
        if (w->objectName() == QStringLiteral("THilfe"))
            return true; // F1 inside the help window itself
    }
    return QObject::eventFilter(objekt, ereignis);
}
