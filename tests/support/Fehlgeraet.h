#pragma once

#include <QByteArray>
#include <QIODevice>

/**
 * A device that fails part way: it gives the first `lesbar` bytes of its content and then a read error,
 * and takes `schreibbar` bytes and then a write error (a full disk, a network share that went away).
 */
class Fehlgeraet : public QIODevice {
public:
    Fehlgeraet(QByteArray inhalt, qint64 lesbar, qint64 schreibbar)
        : m_inhalt(std::move(inhalt))
        , m_lesbar(lesbar)
        , m_schreibbar(schreibbar)
    {
    }

    /** What was written before the failure. */
    const QByteArray& Geschrieben() const { return m_geschrieben; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* daten, qint64 hoechstens) override
    {
        const qint64 rest = std::min<qint64>(m_lesbar, m_inhalt.size()) - m_gelesen;
        if (rest <= 0) {
            if (m_gelesen >= m_inhalt.size())
                return 0; // the end, as a file has it
            setErrorString(QStringLiteral("Eingabe-/Ausgabefehler"));
            return -1;
        }
        const qint64 n = std::min(rest, hoechstens);
        std::copy_n(m_inhalt.constData() + m_gelesen, n, daten);
        m_gelesen += n;
        return n;
    }

    qint64 writeData(const char* daten, qint64 anzahl) override
    {
        const qint64 platz = m_schreibbar - m_geschrieben.size();
        if (platz <= 0) {
            setErrorString(QStringLiteral("Kein Platz mehr auf dem Gerät"));
            return -1;
        }
        const qint64 n = std::min(platz, anzahl);
        m_geschrieben.append(daten, n);
        return n;
    }

private:
    QByteArray m_inhalt;
    qint64 m_lesbar;
    qint64 m_schreibbar;
    qint64 m_gelesen = 0;
    QByteArray m_geschrieben;
};
