#include "core/startup/ArquivosIni.h"

#include "core/startup/TMDConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

QString LerValorIni(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return padrao;
    QTextStream in(&f);
    bool naSecao = false;
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = linha.indexOf(QLatin1Char('='));
        if (naSecao && eq > 0 && linha.left(eq).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(eq + 1).trimmed();
    }
    return padrao;
}

QString ArquivosIni::bancoLogPadrao(const QString &servidor)
{
    // Same server and folder, file MendroLog.fdb.
    const int barra = int(std::max(servidor.lastIndexOf(QLatin1Char('/')), servidor.lastIndexOf(QLatin1Char('\\'))));
    const int doisPontos = int(servidor.lastIndexOf(QLatin1Char(':')));
    const int corte = std::max(barra, doisPontos);
    return servidor.left(corte + 1) + QStringLiteral("MendroLog.fdb");
}

bool ArquivosIni::ler(const QString &pasta, QString &erro)
{
    const QDir dir(pasta);
    const QString mendro = dir.filePath(nomeMendro());
    const QString pdvIni = dir.filePath(nomePDV());
    const QString secao = QStringLiteral("Configuracoes");
    for (const QString &arq : {mendro, pdvIni}) {
        if (!QFileInfo(arq).isFile()) {
            erro = QStringLiteral("Arquivo de configuração não encontrado: %1\r"
                                  "O sistema será finalizado.").arg(QDir::toNativeSeparators(arq));
            return false;
        }
    }
    servidor = LerValorIni(mendro, secao, QStringLiteral("Servidor"));
    if (servidor.isEmpty()) {
        erro = QStringLiteral("O servidor do banco de dados não foi informado em %1 (Servidor).\r"
                              "O sistema será finalizado.").arg(nomeMendro());
        return false;
    }
    // A bare relative path is taken from the data folder.
    auto absoluto = [&](const QString &s) {
        return (s.isEmpty() || !TMDConexao::hostDe(s).isEmpty() || QFileInfo(s).isAbsolute()) ? s : dir.filePath(s);
    };
    servidor = absoluto(servidor);
    bancoLog = absoluto(LerValorIni(mendro, secao, QStringLiteral("BancoLog")));
    if (bancoLog.isEmpty())
        bancoLog = bancoLogPadrao(servidor);
    bancoLocal = absoluto(LerValorIni(mendro, secao, QStringLiteral("BancoLocal")));
    servidorCaixa = LerValorIni(mendro, secao, QStringLiteral("ServidorCaixa"));
    usuario = LerValorIni(mendro, secao, QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
    senha = LerValorIni(mendro, secao, QStringLiteral("Senha"));
    bool ok = false;
    lojaPadrao = LerValorIni(mendro, secao, QStringLiteral("LojaPadrao")).toInt(&ok);
    if (!ok || lojaPadrao <= 0) {
        erro = QStringLiteral("A loja padrão não foi informada em %1 (LojaPadrao).\r"
                              "O sistema será finalizado.").arg(nomeMendro());
        return false;
    }
    pdv = LerValorIni(pdvIni, secao, QStringLiteral("PDV")).toInt(&ok);
    if (!ok || pdv <= 0) {
        erro = QStringLiteral("O número do PDV não foi informado em %1 (PDV).\r"
                              "O sistema será finalizado.").arg(nomePDV());
        return false;
    }
    ecfPorta = LerValorIni(pdvIni, secao, QStringLiteral("ECFPorta")).toInt();
    ecfVelocidade = LerValorIni(pdvIni, secao, QStringLiteral("ECFVelocidade")).toInt();
    return true;
}
