// Benchmarks' runs of the built kovan-cli as a child process: its wall time
// and its own peak resident memory.
#pragma once

#include "support/CaminhosTeste.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace kovan::bench {

// The kovan-cli to measure: the one built with this benchmark, or another
// build's (KOVAN_BENCH_CLI), for a before-and-after comparison.
inline QByteArray programaCli()
{
    const QByteArray outro = qgetenv("KOVAN_BENCH_CLI");
    return outro.isEmpty() ? QByteArray(KOVAN_CLI_PATH) : outro;
}

// The VmHWM line of /proc/<pid>/status in KB (-1 when unreadable).
inline long picoDe(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct ExecucaoCli {
    bool ok = false;      // exited with status 0
    qint64 ms = 0;        // wall time
    long picoKB = -1;     // peak resident memory
};

// Runs kovan-cli with its standard output into `saida`. The peak is the
// child's own VmHWM, read every millisecond until it exits (it only grows, so
// the last reading is the peak): the ru_maxrss that wait4 reports would also
// count this process's memory, which a spawned child shares until it runs the
// program.
inline ExecucaoCli executaCli(const QStringList &args, const QString &saida = QStringLiteral("/dev/null"))
{
    std::vector<QByteArray> textos{programaCli()};
    for (const QString &a : args)
        textos.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    const QByteArray arquivo = saida.toLocal8Bit();
    posix_spawn_file_actions_addopen(&acoes, 1, arquivo.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ExecucaoCli e;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0)
        return e;
    int status = 0;
    for (;;) {
        // Read before asking whether it ended: a child that has just exited is
        // still readable until it is waited for (its memory lines go with its memory).
        const long kb = picoDe(pid);
        if (kb > e.picoKB)
            e.picoKB = kb;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            break;
        if (r < 0)
            return e;
        usleep(1000);
    }
    e.ms = t.elapsed();
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return e;
}

}  // namespace kovan::bench
