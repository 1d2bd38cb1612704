// The real printer on real CUPS queues: a private cupsd of the test's own (as root, its config,
// spool and socket in a temporary folder) with two cups-pdf queues, one that rejects jobs and one
// that accepts them and, paused, keeps them in its spool so that nothing is printed anywhere.
// Where no cupsd can run, the test says why and skips.
#include "PrintFixture.h"
#include "XSession.h"
#include "print/DrinkReport.h"
#include "print/SystemPrinter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cups/cups.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// The printer description that both queues are created with. Start checks that it exists before it
// launches anything.
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// The limit for a single wait: a CUPS command, the launch of the server, and the time until it
// answers.
constexpr int kWaitMs = 10000;

// Start runs in the constructor and keeps a failure as text, so a machine without CUPS leads to a
// skipped test and not to a failed one. The server is stopped before the members go, while its
// folder still exists.
class PrivateCups
{
public:
    PrivateCups() { m_skipReason = Start(); }
    ~PrivateCups()
    {
        // Sends the CUPS library back to its default server, because the private socket is about
        // to disappear.
        cupsSetServer(nullptr);
        testing_support::Stop(m_cupsd);
    }

    // Empty when the server and its queues are ready.
    QString SkipReason() const { return m_skipReason; }

    // Runs a CUPS command on this server; its output, or nothing with the reason in error.
    QString Command(const QString& program, QStringList arguments, QString* error = nullptr)
    {
        // The two prepends run in reverse, so the command line begins with -h and the socket,
        // followed by the caller's arguments. Without them the command would talk to the machine's
        // own CUPS.
        arguments.prepend(Socket());
        arguments.prepend(QStringLiteral("-h"));
        // Callers use one variable for several commands, so a reason left over from an earlier
        // failure must not look like a new one.
        if (error)
            error->clear();
        QProcess process;
        // Answers in English, which the start-up check reads.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        const bool finished = process.waitForFinished(kWaitMs);
        if (!finished)
            process.kill();
        // A program that could not be started also counts as not finished and ends here.
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            if (error)
                *error = program + QStringLiteral(" failed: ") +
                         QString::fromUtf8(process.readAllStandardError());
            // Commands such as lpadmin may print nothing when they succeed, so an empty result
            // does not mean failure; the error text tells the two apart.
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    QString Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

    // Returns an empty string when all is ready, otherwise the reason to skip. The order matters:
    // folders and configuration before the server, an answering server before the queues, and the
    // queues before the library is pointed at them.
    QString Start()
    {
        if (::geteuid() != 0)
            return QStringLiteral("a private cupsd needs root");
        for (const QString& needed :
             {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"),
              QStringLiteral("/usr/sbin/cupsreject"), QStringLiteral("/usr/sbin/cupsdisable"),
              QStringLiteral("/usr/bin/lpstat"), QStringLiteral("/usr/lib/cups/backend/cups-pdf"),
              kPpd}) {
            if (!QFileInfo::exists(needed))
                return needed + QStringLiteral(" is not installed");
        }
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString dir = m_dir.path();
        // The socket is the sole address listened on, so no network port is opened, and with
        // browsing off the server does not announce its queues.
        WriteConfig(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\n"
                                                                 "LogLevel warn\n"
                                                                 "Browsing Off\n"
                                                                 "WebInterface No\n"
                                                                 "<Location />\n"
                                                                 "  Order allow,deny\n"
                                                                 "  Allow all\n"
                                                                 "</Location>\n")
                                                      .arg(Socket()));
        // Spool, cache, state and logs all go under the temporary folder, so the system's own CUPS
        // directories are left alone.
        WriteConfig(QStringLiteral("cups-files.conf"),
                    QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                   "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/error_log\n"
                                   "AccessLog %1/access_log\nPageLog %1/page_log\n"
                                   "SystemGroup root\n")
                        .arg(dir));
        for (const char* sub : {"spool", "tmp", "cache", "state"})
            QDir(dir).mkdir(QString::fromLatin1(sub));

        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that dies takes its server with it.
        m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -f keeps cupsd in the foreground. Otherwise it would detach, and m_cupsd could neither
        // watch nor stop the real server.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       dir + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                       dir + QStringLiteral("/cups-files.conf")});
        // This says no more than that the program was launched. Whether it takes requests is found
        // out by the loop below.
        if (!m_cupsd.waitForStarted(kWaitMs))
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        QString error;
        const QDeadlineTimer deadline(kWaitMs);
        // lpstat -r ends well either way; only its text tells.
        while (Command(QStringLiteral("/usr/bin/lpstat"), {QStringLiteral("-r")}, &error) !=
               QStringLiteral("scheduler is running\n")) {
            // Gives up early when the server has exited, instead of asking a dead one until the
            // time is up.
            if (deadline.hasExpired() || m_cupsd.state() != QProcess::Running)
                return QStringLiteral("cupsd did not answer: ") + error;
            QThread::msleep(50);
        }

        // -E makes a new queue enabled and accepting, so the restriction has to come after it.
        // Disabling Holding stops the printing but not the taking of jobs; rejecting on Refusing
        // turns new jobs away.
        const QStringList queues[] = {
            {QStringLiteral("/usr/sbin/lpadmin"), QStringLiteral("-p"), QStringLiteral("Holding"),
             QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
             QStringLiteral("-P"), kPpd},
            {QStringLiteral("/usr/sbin/cupsdisable"), QStringLiteral("Holding")},
            {QStringLiteral("/usr/sbin/lpadmin"), QStringLiteral("-p"), QStringLiteral("Refusing"),
             QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
             QStringLiteral("-P"), kPpd},
            {QStringLiteral("/usr/sbin/cupsreject"), QStringLiteral("Refusing")},
        };
        for (const QStringList& command : queues) {
            Command(command.first(), command.mid(1), &error);
            // Success is judged by the error text, since the output of these commands is not used.
            if (!error.isEmpty())
                return error;
        }
        // From here on the CUPS library in this process talks to the private server, which is what
        // makes its queues visible to SystemPrinter.
        cupsSetServer(QFile::encodeName(Socket()).constData());
        return QString();
    }

    void WriteConfig(const QString& name, const QString& text)
    {
        // The file is closed when the function returns, so its text is on disk before cupsd is
        // launched.
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    // Declared before the process, so it is destroyed after it: the folder outlives the server
    // that writes into it.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_skipReason;
};

class CupsQueueTest : public PrintTest
{
protected:
    void TearDown() override
    {
        // PrintOn leaves the test's own SystemPrinter installed, and that object is gone by now,
        // so the fixture's printer is put back before the base class cleans up.
        print::InstallPrinter(&printer);
        PrintTest::TearDown();
    }

    // Prints Martini on the queue and returns the report's failure message.
    QString PrintOn(print::SystemPrinter& system, const QString& queue)
    {
        // The installed printer and the one the engine draws on must be the same object.
        print::InstallPrinter(&system);
        print::PageEngine engine(system, mixbook->Glasses());
        print::ReportRequest request;
        // A queue that is not listed would give -1, so the test first asserts that both are there.
        request.printerIndex = static_cast<int>(system.Printers().indexOf(queue));
        request.drinks = QStringList{QStringLiteral("Martini")};
        print::DrinkReport report(mixbook->m_db.get(), engine);
        return print::RunReport(report, request);
    }

    // Built together with the fixture, so the server is up and selected before the test body
    // creates its SystemPrinter.
    PrivateCups cups;
};

TEST_F(CupsQueueTest, AJobTheQueueRefusesIsAnErrorAndTheNextAcceptedJobIsNot)
{
    if (!cups.SkipReason().isEmpty())
        GTEST_SKIP() << cups.SkipReason().toStdString();
    print::SystemPrinter system;
    // CUPS may add printers it finds on the network.
    ASSERT_TRUE(system.Printers().contains(QStringLiteral("Holding")) &&
                system.Printers().contains(QStringLiteral("Refusing")))
        << system.Printers().join(u' ').toStdString();

    // CUPS words the reason in the client's language: "Destination "Refusing" is not accepting
    // jobs." in English.
    const QString refused = PrintOn(system, QStringLiteral("Refusing"));
    // The fixed start of the message and the queue's name are checked separately, which leaves the
    // translated words between them open.
    EXPECT_TRUE(refused.startsWith(print::PrintFailureMessage(482, QString())) &&
                refused.contains(QStringLiteral("Refusing")))
        << refused.toStdString();
    // Uses the same SystemPrinter again, so this also shows that the refusal does not carry over
    // to the next job. An empty message means success.
    EXPECT_EQ(PrintOn(system, QStringLiteral("Holding")), QString());
    const QString jobs = cups.Command(QStringLiteral("/usr/bin/lpstat"), {QStringLiteral("-o")});
    // Jobs are listed by queue name and number, such as "Holding-1". The paused queue still holds
    // its job, so exactly one is found however soon lpstat runs.
    EXPECT_EQ(jobs.count(QStringLiteral("Holding-")), 1) << jobs.toStdString();
    EXPECT_EQ(jobs.count(QStringLiteral("Refusing-")), 0) << jobs.toStdString();
}

} // namespace
