// Measures a Qt Widgets program's start-up from inside it, the same way for
// any program and without changing it: loaded as a generic plugin
// (QT_QPA_GENERIC_PLUGINS=startupprobe), it waits for the first paint of a
// widget, lets that paint reach the screen, then prints one line
//   startup-probe <wall clock, microseconds since the epoch> <VmRSS kB> <VmHWM kB>
//                 <processor time, user and system, microseconds>
// and ends the process at once. bench/startup.sh reads that line.
// With STARTUP_PROBE_SMAPS set to a file name, /proc/self/smaps at that
// moment is copied there too, to see where the memory goes.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A "VmRSS:"-style line of /proc/self/status, in kB; -1 when missing.
long long statusField(const QByteArray &status, const QByteArray &name)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

class StartupProbe : public QObject
{
public:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (!painted && Event->type() == QEvent::Paint && Watched->isWidgetType()) {
            painted = true;
            // The paint in progress ends with the flush to the screen; the
            // timer fires after it.
            QTimer::singleShot(0, this, &StartupProbe::report);
        }
        return false;
    }

private:
    void report()
    {
        const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        QFile file(QStringLiteral("/proc/self/status"));
        const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL
            + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        std::printf("startup-probe %lld %lld %lld %lld\n", now, statusField(status, "VmRSS:"),
            statusField(status, "VmHWM:"), cpu);
        std::fflush(stdout);
        const QString smaps = qEnvironmentVariable("STARTUP_PROBE_SMAPS");
        if (!smaps.isEmpty()) {
            // Read and written, not copied: a /proc file tells no size.
            QFile in(QStringLiteral("/proc/self/smaps"));
            QFile out(smaps);
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
                out.write(in.readAll());
            }
        }
        // Nothing after the first frame belongs to the start-up.
        ::_exit(0);
    }

    bool painted = false;
};

} // namespace

class StartupProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")
public:
    QObject *create(const QString &Key, const QString &) override
    {
        if (Key.compare(QLatin1String("startupprobe"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        auto *probe = new StartupProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "startup_probe.moc"
