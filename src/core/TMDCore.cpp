#include "core/TMDCore.h"

#include "core/GanchoRecurso.h"
#include "core/db/Schema.h"

#include "core/IniFile.h"
#include "core/U_cipher.h"
#include "core/security/Segredo.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_system.h"
#include "core/startup/ArquivosIni.h"
#include "core/startup/Pastas.h"
#include "core/startup/TMDGanchos.h"

#include <stdexcept>
#include <QCoreApplication>
#include <QDir>

TMDCore *TMDCore::s_instancia = nullptr;

MENDRO_REGISTRO_GANCHOS(TMDGanchos)

TMDCore::TMDCore()
    : TMDCounters(static_cast<TMDDatabase &>(*this))
    , TMDLogs(static_cast<TMDDatabase &>(*this), static_cast<TMDIdentity &>(*this))
    , TMDJournal(static_cast<TMDIdentity &>(*this), static_cast<TMDLogs &>(*this))
    , TMDConexao(static_cast<TMDDatabase &>(*this))
    , TMDSettings(*this, *this)
    , TMDConfigFiscal(*this, *this)
    , TMDStore(*this, *this)
    , TMDLojas(*this, *this)
    , TMDCountersCaixa(static_cast<TMDConexao &>(*this))
{
    aoLiberarEntrada = [this] { DesbloquearTecladoMouse(); };
    if (!s_instancia)
        s_instancia = this;
}

TMDCore::~TMDCore()
{
    forget(this);
}

TMDCore &TMDCore::atual()
{
    if (!s_instancia)
        throw std::logic_error("central data module not created");
    return *s_instancia;
}

bool TMDCore::exists()
{
    return s_instancia != nullptr;
}

void TMDCore::makeCurrent(TMDCore *modulo)
{
    s_instancia = modulo;
}

void TMDCore::forget(const TMDCore *modulo)
{
    if (s_instancia == modulo)
        s_instancia = nullptr;
}

std::unique_ptr<ParteModulo> &TMDCore::slotParte(const std::type_info &tipo)
{
    return m_partes[std::type_index(tipo)];
}

std::unique_ptr<ParteModulo> &ParteModuloDetalhe::slot(TMDCore &md, const std::type_info &tipo)
{
    return md.slotParte(tipo);
}

TMDCore *moduloDe(TMDDatabase &db)
{
    return dynamic_cast<TMDCore *>(&db);
}

QString TMDCore::pastaDadosPadrao()
{
    return Untfuncoes::PastaDadosPadrao();
}

bool TMDCore::falhar(const QString &texto)
{
    Untfuncoes::MensagemSistema(QStringLiteral("ERRO"), texto);
    DesconectarBD();
    return false;
}

bool TMDCore::Iniciar(const QString &pastaDados)
{
    const QString pasta = pastaDados.isEmpty() ? pastaDadosPadrao() : pastaDados;
    ArquivosIni ini;
    QString erro;
    if (!ini.ler(pasta, erro))
        return falhar(erro);

    iLojaPadrao = ini.lojaPadrao;
    iLOJ_CODIGO = ini.lojaPadrao;
    iPDV_CODIGO = ini.pdv;
    // The installation works with the replication program: the screens that need it check it runs.
    bREPLICADOR = ini.replicador;
    iECFPorta = ini.ecfPorta;
    iECFVelocidade = ini.ecfVelocidade;
    sNomeMaquina = Untfuncoes::NomeComputador();
    sIP = Untfuncoes::ObterIP();
    sStringBasica = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    sStringBasica2 = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica2);
    sStrSnh = U_cipher::cipherKey(U_cipher::CipherKey::StrSnh);
    Segredo::definirChave(ini.chaveSegredos);
    Pastas::definir(*this, pasta,
                    QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : pasta);
    if (!ini.pastaEcf.trimmed().isEmpty())
        sPathECF = QDir::cleanPath(QDir(pasta).absoluteFilePath(ini.pastaEcf.trimmed())) + QLatin1Char('/');
    // The folders are checked before any database is opened: a terminal that could not write its
    // logs and journal stops before it has touched a row. They are created once the store is known.
    QString falhou;
    if (!Pastas::verificar(*this, falhou))
        return falhar(QStringLiteral("Não foi possível criar a pasta:\r%1\rO sistema será finalizado.")
                          .arg(QDir::toNativeSeparators(falhou)));

    auto params = [&](const QString &banco) {
        FbConnectionParams p;
        p.database = banco;
        p.user = ini.usuario;
        p.password = ini.senha;
        return p;
    };
    paramsServidor = params(ini.servidor);
    paramsLog = params(ini.bancoLog);
    paramsLocal = params(ini.bancoLocal);                 // empty database: none
    paramsServidorCaixa = params(ini.servidorCaixa);
    DefinirBancoLog(paramsLog);
    bLogBanco = ini.logBanco;
    sIPServidor = TMDConexao::hostDe(ini.servidor);
    bBancoLocal = false;

    const QString semBanco = QStringLiteral("Não foi possível conectar ao banco de dados:\r%1\r%2\r"
                                            "O sistema será finalizado.");
    try {
        abrirConexao(paramsServidor);
    } catch (const FbError &e) {
        return falhar(semBanco.arg(paramsServidor.database, e.message()));
    }
    try {
        auto log = FbAttachment::attach(paramsLog); // opened and closed again by its writers
        try {
            // A database made by an earlier version gets the schema steps it lacks (each recorded
            // in its version table), before anything reads it.
            Schema::aplicar(*ibdConexao(), Schema::Banco::Loja);
            Schema::aplicar(*log, Schema::Banco::Log);
        } catch (const FbError &e) {
            return falhar(QStringLiteral("Não foi possível atualizar o banco de dados:\r%1\r"
                                         "O sistema será finalizado.").arg(e.message()));
        }
    } catch (const FbError &e) {
        return falhar(semBanco.arg(paramsLog.database, e.message()));
    }
    if (!paramsServidorCaixa.database.isEmpty() && !ConectarServidorCaixa())
        return falhar(QStringLiteral("Não foi possível conectar ao servidor do caixa:\r%1\r"
                                     "O sistema será finalizado.").arg(paramsServidorCaixa.database));

    if (!CarregarConfigGeral())
        return falhar(QStringLiteral("Não foi possível carregar as configurações da loja %1.\r"
                                     "O sistema será finalizado.").arg(iLojaPadrao));

    switch (CarrConfMndrCFG()) {
    case ResultadoCfg::Ok:
        break;
    case ResultadoCfg::Alterado: {
        const QString texto = QStringLiteral("As configurações fiscais da loja %1 foram alteradas fora do sistema.\r"
                                             "O sistema será finalizado.").arg(iLojaPadrao);
        if (aoGravarLogErro)
            aoGravarLogErro(texto);
        return falhar(texto);
    }
    case ResultadoCfg::Erro:
        return falhar(QStringLiteral("Não foi possível carregar as configurações fiscais da loja %1.\r"
                                     "O sistema será finalizado.").arg(iLojaPadrao));
    }

    if (!carregarIdentidade())
        return false;

    if (!Pastas::criar(*this, falhou))
        return falhar(QStringLiteral("Não foi possível criar a pasta:\r%1\rO sistema será finalizado.")
                          .arg(QDir::toNativeSeparators(falhou)));

    TMDGanchos &g = TMDGanchos::instancia();
    // The printer itself is started (and its absence told) by the program's entry.
    (void)chamarOuAvisar(g.carregarBibliotecasECF, {false, QStringLiteral("O driver da impressora fiscal")}, *this);
    (void)chamarOuAvisar(g.configurarRelatorioWindows, {false, QStringLiteral("A configuração dos relatórios")}, *this,
                         paramsServidor.database);
    if (!CarregarConfiguracao())
        return false; // told by the step that asked for the end
    // In homologation the terminal's local database is brought up to the server's (its answer is
    // not needed to go on: the terminal works on the server).
    if (gb_SISTHMLG)
        (void)chamarOuAvisar(g.sincronizarServidorComLocal, {true, QStringLiteral("A sincronização do banco local")});
    // An operation journal left by an interruption asks for the recovery.
    (void)chamarOuAvisar(g.tratarQuedaSistema,
                         {ExisteControleOperacao(), QStringLiteral("A recuperação de operações interrompidas")}, *this);
    (void)chamarOuAvisar(g.aoConcluirCriacao, {false, QStringLiteral("A conclusão da criação do módulo")}, *this);
    return true;
}

bool TMDCore::carregarIdentidade()
{
    const QString fim = QStringLiteral("\rO sistema será finalizado.");
    if (!CarregarLoja())
        return falhar(QStringLiteral("A loja %1 não está cadastrada.").arg(iLojaPadrao) + fim);
    if (!CarregarConfigSistema())
        return falhar(QStringLiteral("O PDV %1 não está cadastrado na loja %2.").arg(iPDV_CODIGO).arg(iLojaPadrao) + fim);
    if (!CarregarECF() || !CarregarTEF() || !ConfigurarDisplay() || !CarregarProgramaFidelidade()
        || !CarregarConfigDocIdentificacao(LerConfiguracao(QStringLiteral("PAI_CODIGO"))))
        return falhar(QStringLiteral("Não foi possível carregar os dados da loja %1.").arg(iLojaPadrao) + fim);
    ConfigurarUtilizaTEF();
    return true;
}

bool TMDCore::CarregarConfiguracao()
{
    TMDGanchos &g = TMDGanchos::instancia();
    try {
        // Optional here: the fiscal menu asks for the identification data again.
        return chamarOuAvisar(g.carregarDadosArquPAF, {false, QStringLiteral("Os dados do PAF-ECF")}, *this).value_or(true);
    } catch (const std::exception &e) {
        // The identification data are optional at this point (the fiscal menu checks them again);
        // the fault is logged.
        GravarLogTXT(QStringLiteral("Erro ao carregar os dados do PAF-ECF: ") + QString::fromUtf8(e.what()));
    }
    return true;
}

// The parts' accessors (core/ParteAtual.h): each part is a base of the module.
template <class Parte> Parte &AcessoParte<Parte>::get() const
{
    return TMDCore::atual();
}

template <class Parte> Parte &AcessoParte<Parte>::operator()(TMDCore &modulo) const
{
    return modulo;
}

template <class Parte> const Parte &AcessoParte<Parte>::operator()(const TMDCore &modulo) const
{
    return modulo;
}

#define MENDRO_PARTE(Classe, acesso)                                                               \
    template class AcessoParte<Classe>;                                                            \
    const AcessoParte<Classe> acesso{};
MENDRO_PARTE(TMDDatabase, MDDatabase)
MENDRO_PARTE(TMDIdentity, MDIdentity)
MENDRO_PARTE(TMDCounters, MDCounters)
MENDRO_PARTE(TMDLogs, MDLogs)
MENDRO_PARTE(TMDJournal, MDJournal)
MENDRO_PARTE(TMDInput, MDInput)
MENDRO_PARTE(TMDConexao, MDConexao)
MENDRO_PARTE(TMDSettings, MDSettings)
MENDRO_PARTE(TMDConfigFiscal, MDConfigFiscal)
MENDRO_PARTE(TMDStore, MDStore)
MENDRO_PARTE(TMDLojas, MDLojas)
MENDRO_PARTE(TMDCountersCaixa, MDCountersCaixa)
#undef MENDRO_PARTE

TMDCore &ModuloAtual()
{
    return TMDCore::atual();
}

bool ModuloExiste()
{
    return TMDCore::exists();
}
