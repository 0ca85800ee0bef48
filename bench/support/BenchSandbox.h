#pragma once

// The sandbox a benchmark runs against: the one $KELDORA_SANDBOX_FILE names,
// or one started here (its address then in that variable) and stopped when
// this goes. Needs KELDORA_SOURCE_DIR.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

class BenchSandbox
{
public:
    BenchSandbox()
    {
        m_addrFile = qEnvironmentVariable("KELDORA_SANDBOX_FILE");
        if (!m_addrFile.isEmpty() && QFile::exists(m_addrFile)) {
            m_ready = true;
            return;
        }
        m_addrFile = m_dir.filePath("sandbox.json");
        QProcess start;
        start.start(source() + "/sandbox/start.sh", {"--daemon", "--addr-file", m_addrFile});
        if (!start.waitForFinished(60000) || start.exitCode() != 0) {
            std::fprintf(stderr, "the sandbox did not start\n");
            return;
        }
        qputenv("KELDORA_SANDBOX_FILE", m_addrFile.toUtf8());
        m_own = m_ready = true;
    }
    ~BenchSandbox()
    {
        if (m_own)
            QProcess::execute(source() + "/sandbox/stop.sh", {"--addr-file", m_addrFile});
    }
    BenchSandbox(const BenchSandbox &) = delete;
    BenchSandbox &operator=(const BenchSandbox &) = delete;

    bool ready() const { return m_ready; }

private:
    static QString source() { return QStringLiteral(KELDORA_SOURCE_DIR); }

    QTemporaryDir m_dir;
    QString m_addrFile;
    bool m_own = false;
    bool m_ready = false;
};
