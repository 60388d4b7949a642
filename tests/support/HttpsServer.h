#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

/**
 * An HTTPS server of the test's own on loopback: a certificate made for 127.0.0.1 (which also serves as
 * the authority a client must be told to trust) and Python's file server over TLS, serving `Ordner()`.
 */
class HttpsServer {
public:
    static QString Fehlt()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return QStringLiteral("openssl fehlt (Debian-Paket openssl)");
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            return QStringLiteral("python3 fehlt (Debian-Paket python3)");
        return QString();
    }

    HttpsServer()
    {
        QDir(m_ordner.path()).mkpath(QStringLiteral("www"));
        const int rc = QProcess::execute(QStringLiteral("openssl"),
                                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                                          QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                          QStringLiteral("-keyout"), Schluessel(), QStringLiteral("-out"), Zertifikat()});
        if (rc != 0)
            return;
        const QString skript = QStringLiteral(
            "import functools,http.server,ssl,sys\n"
            "h=functools.partial(http.server.SimpleHTTPRequestHandler,directory=sys.argv[1])\n"
            "h.log_message=lambda *a:None\n"
            "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
            "c=ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
            "c.load_cert_chain(sys.argv[2],sys.argv[3])\n"
            "s.socket=c.wrap_socket(s.socket,server_side=True)\n"
            "print(s.server_address[1],flush=True)\n"
            "s.serve_forever()\n");
        m_prozess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, Ordner(), Zertifikat(), Schluessel()});
        if (m_prozess.waitForReadyRead(30000))
            m_port = m_prozess.readLine().trimmed().toInt();
    }

    ~HttpsServer()
    {
        m_prozess.kill();
        m_prozess.waitForFinished(5000);
    }

    bool Laeuft() const { return m_port > 0; }
    QString Ordner() const { return m_ordner.filePath(QStringLiteral("www")); }
    QString Zertifikat() const { return m_ordner.filePath(QStringLiteral("server.pem")); }
    QString Adresse(const QString& datei) const { return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_port).arg(datei); }

private:
    QString Schluessel() const { return m_ordner.filePath(QStringLiteral("server.key")); }

    QTemporaryDir m_ordner;
    QProcess m_prozess;
    int m_port = 0;
};
