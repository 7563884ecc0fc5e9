// Building a new local database in a temporary file and renaming it at the end.
#include "data/CriaBanco.h"

#include "data/Database.h"
#include "data/TravaLeitura.h"
#include "data/esquema/EsquemaDDL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovan {

// Builds a new database in a temporary file named after the target plus the process id. It creates
// the schema and the read lock there, runs the optional carga, and only then renames the file into
// place. The inner block releases the attachment before the rename. Every failure after the
// temporary name is chosen removes that file, and each error comes back as a Portuguese message in
// ResultadoCriacao rather than as an exception.
ResultadoCriacao criaBanco(const QString &arquivo, const std::function<void(db::Attachment &)> &carga,
                           const std::function<void(const QString &)> &etapa)
{
    ResultadoCriacao r;
    auto avisa = [&](const QString &t) {
        if (etapa)
            etapa(t);
    };
    const QFileInfo info(arquivo);
    if (info.exists()) {
        r.erro = QStringLiteral("O banco de dados %1 já existe; nada foi alterado.")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return r;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        r.erro = QStringLiteral("Não foi possível criar a pasta %1.")
                     .arg(QDir::toNativeSeparators(info.absolutePath()));
        return r;
    }
    const QString temp = info.absoluteFilePath() +
                         QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    // Removes any file left at the temporary name, so the new database starts from nothing.
    QFile::remove(temp);
    try {
        {
            avisa(QStringLiteral("Criando o arquivo do banco de dados..."));
            db::ConnectParams p;
            p.database = temp;
            auto att = db::Attachment::create(p);
            avisa(QStringLiteral("Criando tabelas, geradores, gatilhos e índices..."));
            esquema::criaEsquema(*att);
            if (!garanteTrava(*att, kTravaLeituraPacotes))
                throw db::Error(QStringLiteral("Não foi possível criar a trava da leitura de pacotes."));
            if (carga) {
                avisa(QStringLiteral("Carregando os dados de referência..."));
                carga(*att);
            }
        }
        // The target is checked again, since it may have appeared while building. QFile::rename
        // also refuses to replace an existing file.
        if (QFileInfo::exists(info.absoluteFilePath()) || !QFile::rename(temp, info.absoluteFilePath())) {
            QFile::remove(temp);
            r.erro = QStringLiteral("Não foi possível gravar o banco de dados %1.")
                         .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
            return r;
        }
    } catch (const std::exception &e) {
        QFile::remove(temp);
        // A db::Error keeps its own message. Any other std::exception falls back to what().
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        r.erro = QStringLiteral("Não foi possível criar o banco de dados: %1")
                     .arg(dbe ? dbe->message() : QString::fromUtf8(e.what()));
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace kovan
