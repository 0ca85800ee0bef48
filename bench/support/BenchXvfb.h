#pragma once

// A private X server for the benchmarks that measure a real window: Xvfb on
// a display it picks itself, at 1280 x 720 in 24 bits, stopped when this goes.

#include <QProcess>
#include <QString>

class BenchXvfb
{
public:
    BenchXvfb()
    {
        // With -displayfd the server writes its display number there once it takes connections.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("Xvfb"),
                        {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"});
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("Xvfb did not start (scripts/install-deps.sh installs it)");
            return;
        }
        QByteArray out;
        while (!out.contains('\n') && m_process.waitForReadyRead(20000))
            out += m_process.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            m_error = QStringLiteral("Xvfb named no display");
            return;
        }
        m_display = QStringLiteral(":%1").arg(number);
    }
    ~BenchXvfb()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    BenchXvfb(const BenchXvfb &) = delete;
    BenchXvfb &operator=(const BenchXvfb &) = delete;

    bool ready() const { return !m_display.isEmpty(); }
    // ":N", for DISPLAY.
    QString display() const { return m_display; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};
