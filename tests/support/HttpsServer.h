/*
 * Gives a test a real HTTPS server that lives as long as the object. The constructor makes a key
 * and certificate with openssl, starts a Python script and waits for it to print its port; the
 * destructor ends the process. A test asks Fehlt() first, then constructs the object and checks
 * Laeuft(), puts files into Ordner() and has its client trust Zertifikat(). The first part of the
 * path given to Adresse() picks the server's behaviour, so slow, stalled, endless and redirected
 * downloads need no further setup.
 */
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
    // Names the first missing program, or gives an empty text when both are there. Python is
    // looked for at the same fixed path the constructor starts.
    static QString Fehlt()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return QStringLiteral("openssl fehlt (Debian-Paket openssl)");
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            return QStringLiteral("python3 fehlt (Debian-Paket python3)");
        return QString();
    }

    // Blocks until the server can be reached or has failed. Failure is not reported here but
    // leaves m_port at 0.
    HttpsServer()
    {
        // Served files get a folder of their own, so the private key beside it is not handed out.
        QDir(m_ordner.path()).mkpath(QStringLiteral("www"));
        // With -nodes the key has no passphrase, which Python would otherwise ask for. The address
        // is also given as subjectAltName, since clients match an IP address against that entry
        // and not against the common name.
        const int rc = QProcess::execute(QStringLiteral("openssl"),
                                         {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                                          QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                          QStringLiteral("-keyout"), Schluessel(), QStringLiteral("-out"), Zertifikat()});
        if (rc != 0)
            return;
        // Besides the files: "/endlos/…" sends without end, "/langsam/NAME" sends NAME in eight pieces 0.05 s
        // apart, "/stockend/NAME" half of NAME and then nothing for a minute, "/umleitung/NAME" redirects to "/NAME" on the same server,
        // "/fremd/NAME" to the same file under another host name.
        const QString skript = QStringLiteral(
            "import functools,http.server,os,ssl,sys,time\n"
            "class H(http.server.SimpleHTTPRequestHandler):\n"
            "    def log_message(self,*a): pass\n"
            "    def do_GET(self):\n"
            "        teile=self.path.split('/',2)\n"
            "        art=teile[1] if len(teile)>2 else ''\n"
            "        if art=='endlos':\n"
            "            self.send_response(200); self.end_headers()\n"
            "            try:\n"
            "                while True: self.wfile.write(b'x'*65536)\n"
            "            except Exception: return\n"
            "        if art=='langsam':\n"
            "            daten=open(os.path.join(sys.argv[1],teile[2]),'rb').read()\n"
            "            self.send_response(200); self.send_header('Content-Length',str(len(daten))); self.end_headers()\n"
            "            schritt=max(1,-(-len(daten)//8))\n"
            "            for i in range(0,len(daten),schritt):\n"
            "                time.sleep(0.05); self.wfile.write(daten[i:i+schritt]); self.wfile.flush()\n"
            "            return\n"
            "        if art=='stockend':\n"
            "            daten=open(os.path.join(sys.argv[1],teile[2]),'rb').read()\n"
            "            self.send_response(200); self.send_header('Content-Length',str(len(daten))); self.end_headers()\n"
            "            self.wfile.write(daten[:len(daten)//2]); self.wfile.flush(); time.sleep(60)\n"
            "            return\n"
            "        if art in ('umleitung','fremd'):\n"
            "            host='127.0.0.1' if art=='umleitung' else 'localhost'\n"
            "            self.send_response(302); self.send_header('Location','https://%s:%d/%s'%(host,self.server.server_address[1],teile[2]))\n"
            "            self.send_header('Content-Length','0'); self.end_headers(); return\n"
            "        return super().do_GET()\n"
            "h=functools.partial(H,directory=sys.argv[1])\n"
            "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
            "c=ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
            "c.load_cert_chain(sys.argv[2],sys.argv[3])\n"
            "s.socket=c.wrap_socket(s.socket,server_side=True)\n"
            "print(s.server_address[1],flush=True)\n"
            "s.serve_forever()\n");
        // Behind "-c SCRIPT" the arguments are sys.argv[1] to [3]: folder, certificate, key. For
        // "langsam" the piece size is rounded up: 100 bytes give pieces of 13, seven full ones and
        // a last one of 9.
        m_prozess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, Ordner(), Zertifikat(), Schluessel()});
        // The script binds port 0, so the system picks a free one. The port is printed once the
        // socket is listening, so a client may connect as soon as the line is here.
        if (m_prozess.waitForReadyRead(30000))
            m_port = m_prozess.readLine().trimmed().toInt();
    }

    // The script serves forever and has to be killed. Waiting for its end comes before the members
    // go, the folder with its files among them.
    ~HttpsServer()
    {
        m_prozess.kill();
        m_prozess.waitForFinished(5000);
    }

    // Tells whether a port was read at the start; a process that dies later is not noticed.
    bool Laeuft() const { return m_port > 0; }
    QString Ordner() const { return m_ordner.filePath(QStringLiteral("www")); }
    QString Zertifikat() const { return m_ordner.filePath(QStringLiteral("server.pem")); }
    // `datei` comes without a leading slash: "a.bin" is sent plainly, "langsam/a.bin" in pieces.
    // Before a successful start the address would carry port 0.
    QString Adresse(const QString& datei) const { return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_port).arg(datei); }

private:
    QString Schluessel() const { return m_ordner.filePath(QStringLiteral("server.key")); }

    QTemporaryDir m_ordner;
    QProcess m_prozess;
    // 0 means that no server was started.
    int m_port = 0;
};
