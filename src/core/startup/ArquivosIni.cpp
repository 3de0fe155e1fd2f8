/*
 * Loads an installation's two INI files into the struct's fields. ler() first makes sure both
 * files exist and were read without error, then takes the values in order and stops at the first
 * required one that is missing or invalid, leaving the message in erro. The store database is
 * settled before the log database, whose default is derived from it. Fields are filled as the
 * reading goes, so after a false return some may hold new values and others their old ones.
 */
#include "core/startup/ArquivosIni.h"

#include "core/startup/TMDConexao.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString ArquivosIni::bancoLogPadrao(const QString &servidor)
{
    // Same server and folder, file MendroLog.fdb.
    const int barra = int(std::max(servidor.lastIndexOf(QLatin1Char('/')), servidor.lastIndexOf(QLatin1Char('\\'))));
    const int doisPontos = int(servidor.lastIndexOf(QLatin1Char(':')));
    // The cut falls after whichever separator comes last: "srv:/dados/Loja.fdb" gives
    // "srv:/dados/MendroLog.fdb" and "srv:loja" gives "srv:MendroLog.fdb". With no separator every
    // search returns -1, so left(0) leaves the bare file name.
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
    const IniFile iniMendro(mendro);
    const IniFile iniPdv(pdvIni);
    for (const IniFile *ini : {&iniMendro, &iniPdv})
        if (!ini->error().isEmpty()) {
            erro = ini->error() + QStringLiteral("\rO sistema será finalizado.");
            return false;
        }
    auto lerMendro = [&](const char *chave, const QString &padrao = {}) {
        return iniMendro.readString(secao, QLatin1String(chave), padrao).trimmed();
    };
    auto lerPdv = [&](const char *chave) { return iniPdv.readString(secao, QLatin1String(chave)).trimmed(); };
    servidor = lerMendro("Servidor");
    if (servidor.isEmpty()) {
        erro = QStringLiteral("O servidor do banco de dados não foi informado em %1 (Servidor).\r"
                              "O sistema será finalizado.").arg(nomeMendro());
        return false;
    }
    // A bare relative path is taken from the data folder.
    auto absoluto = [&](const QString &s) {
        // An empty value stays empty, which is how the test on bancoLog below knows that none was
        // set; a value naming a host is a path on that server and is not touched.
        return (s.isEmpty() || !TMDConexao::hostDe(s).isEmpty() || QFileInfo(s).isAbsolute()) ? s : dir.filePath(s);
    };
    servidor = absoluto(servidor);
    bancoLog = absoluto(lerMendro("BancoLog"));
    if (bancoLog.isEmpty())
        bancoLog = bancoLogPadrao(servidor);
    bancoLocal = absoluto(lerMendro("BancoLocal"));
    servidorCaixa = lerMendro("ServidorCaixa");
    const QString logBancoIni = lerMendro("Log_Banco").toUpper();
    // S in either letter case, or 1, turns it on; an absent key or any other text leaves it off.
    logBanco = logBancoIni == QLatin1String("S") || logBancoIni == QLatin1String("1");
    usuario = lerMendro("Usuario");
    if (usuario.isEmpty())
        usuario = QStringLiteral("SYSDBA");
    senha = lerMendro("Senha");
    chaveSegredos = lerMendro("ChaveSegredos");
    const QString replicadorIni = lerMendro("Replicador").toUpper();
    replicador = replicadorIni == QLatin1String("S") || replicadorIni == QLatin1String("1");
    bool ok = false;
    lojaPadrao = lerMendro("LojaPadrao").toInt(&ok);
    // Absent, non-numeric, zero and negative values are all refused.
    if (!ok || lojaPadrao <= 0) {
        erro = QStringLiteral("A loja padrão não foi informada em %1 (LojaPadrao).\r"
                              "O sistema será finalizado.").arg(nomeMendro());
        return false;
    }
    pdv = lerPdv("PDV").toInt(&ok);
    if (!ok || pdv <= 0) {
        erro = QStringLiteral("O número do PDV não foi informado em %1 (PDV).\r"
                              "O sistema será finalizado.").arg(nomePDV());
        return false;
    }
    // Unlike PDV, these are optional: an absent or non-numeric value becomes 0 and the reading
    // goes on.
    ecfPorta = lerPdv("ECFPorta").toInt();
    ecfVelocidade = lerPdv("ECFVelocidade").toInt();
    pastaEcf = lerPdv("PastaECF");
    return true;
}
