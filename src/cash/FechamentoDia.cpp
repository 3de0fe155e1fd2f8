#include "cash/FechamentoDia.h"
#include "core/Prompt.h"
#include "core/store/TMDStore.h"

#include "cash/AberturaCaixa.h"
#include "cash/CaixaComum.h"
#include "cash/RelogioCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_travas.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

MENDRO_REGISTRO_GANCHOS(AtualizacaoDiariaServicos)

namespace {

const QString FALHA = QStringLiteral("NÃO FOI POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA. Tente novamente.");

using Avisos::aviso;

void logDia(TMDCore &m, const QString &t)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ENCERRAMENTO"), QStringLiteral("Atualização diária: ") + t);
}

using Caixa::configSim;

// Tables of subsystems that a store may not have yet: their purge is skipped with a log line.
bool tabelaExisteNoBanco(TMDCore &m, const QString &tabela)
{
    DataSetPtr ds;
    return MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), ds, 1, {{"T", tabela}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

bool colunaExiste(TMDCore &m, const QString &tabela, const QString &coluna)
{
    DataSetPtr ds;
    return MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"), ds, 1,
                       {{"T", tabela}, {"C", coluna}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

// The lines of what keeps the day from closing: openings still open or reduced.
QStringList pendentes(TMDCore &m, const QDate &d, bool &ok)
{
    QStringList linhas;
    DataSetPtr ds;
    ok = MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO, CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                    "AND CAI_SITUACAO IN ('A', 'R') ORDER BY PDV_CODIGO"),
                     ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
        == TMDDatabase::rsOk;
    if (!ok)
        return linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 pdv = ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger();
        linhas << (ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString().toUpper() == QLatin1String("A")
                       ? QStringLiteral("- O PDV %1 está aberto (pendente redução e fechamento de caixa)").arg(pdv)
                       : QStringLiteral("- O PDV %1 está reduzido (pendente fechamento de caixa)").arg(pdv));
    }
    return linhas;
}

struct Passo
{
    const char *tabela;    // skipped when the store's database has no such table
    const char *sql;       // the store keeps no other open day
    const char *sqlOutro;  // another day stays open (nullptr: the same statement)
    bool outroSo24h;       // the other-day form only in a 24-hour store
};

// The day's working rows, in the order they go. With no other open day nothing of them stays but
// the auxiliary rows of sales still open between the first and the last open day (:MIN, :MAX);
// while another day stays open, only what belongs to the closed day goes.
const Passo kPurga[] = {
    {"TEFOPERACAO", "DELETE FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D", nullptr, false},
    {"TRPAUX", "DELETE FROM TRPAUX WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM TRPAUX A WHERE A.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM TRP T WHERE T.LOJ_CODIGO = A.LOJ_CODIGO "
     "AND T.TRP_SEQ = A.TRP_SEQ AND (T.CAI_DATA < :MIN OR (T.CAI_DATA = :MIN AND T.TRP_SITUACAO = 'F')))",
     true},
    {"TRP", "DELETE FROM TRP WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM TRP WHERE LOJ_CODIGO = :LOJ AND (CAI_DATA < :MIN OR (CAI_DATA = :MIN AND TRP_SITUACAO = 'F'))", true},
    {"SENHA", "DELETE FROM SENHA WHERE LOJ_CODIGO = :LOJ", "DELETE FROM SENHA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA < :MIN", true},
    {"VENDADELIVERYAUX",
     "DELETE FROM VENDADELIVERYAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND D.VDE_NUMPEDIDO = A.VDE_NUMPEDIDO AND V.CAI_DATA BETWEEN :MIN AND :MAX "
     "AND V.VEN_SITUACAO IN ('A', 'E'))",
     "DELETE FROM VENDADELIVERYAUX A WHERE A.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND D.VDE_NUMPEDIDO = A.VDE_NUMPEDIDO AND V.CAI_DATA = :D AND V.VEN_SITUACAO IN ('F', 'C'))",
     false},
    {"VENDAMESAAUX",
     "DELETE FROM VENDAMESAAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND M.VME_CONTROLE = A.VME_CONTROLE AND V.CAI_DATA BETWEEN :MIN AND :MAX "
     "AND V.VEN_SITUACAO IN ('A', 'P'))",
     "DELETE FROM VENDAMESAAUX A WHERE A.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND M.VME_CONTROLE = A.VME_CONTROLE AND V.CAI_DATA = :D AND V.VEN_SITUACAO IN ('F', 'C'))",
     false},
    {"VENDACARTAOAUX",
     "DELETE FROM VENDACARTAOAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND C.VCA_CONTROLE = A.VCA_CONTROLE AND V.CAI_DATA BETWEEN :MIN AND :MAX "
     "AND V.VEN_SITUACAO = 'A')",
     "DELETE FROM VENDACARTAOAUX A WHERE A.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM VENDA V "
     "JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND C.VCA_CONTROLE = A.VCA_CONTROLE AND V.CAI_DATA = :D AND V.VEN_SITUACAO IN ('F', 'C'))",
     false},
    {"SANGRIAAUX", "DELETE FROM SANGRIAAUX WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM SANGRIAAUX WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D", false},
};

// The pre-sales and the day's pre-orders: each in its own transaction. While another day stays
// open only the finished pre-sales up to the first open day go.
#define PREVENDAS_FINALIZADAS "(SELECT P.PRV_CONTROLE FROM PREVENDA P WHERE P.LOJ_CODIGO = :LOJ AND P.CAI_DATA <= :MIN AND P.PRV_SITUACAO = 'F')"
const Passo kPreVendas[] = {
    {"PREVENDAITEMOBS", "DELETE FROM PREVENDAITEMOBS WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM PREVENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE IN " PREVENDAS_FINALIZADAS, false},
    {"PREVENDAITEM", "DELETE FROM PREVENDAITEM WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM PREVENDAITEM WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE IN " PREVENDAS_FINALIZADAS, false},
    {"PREVENDAAUX", "DELETE FROM PREVENDAAUX WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM PREVENDAAUX WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE IN " PREVENDAS_FINALIZADAS, false},
    {"CADPROMOCAOCUPOM",
     "UPDATE CADPROMOCAOCUPOM C SET C.CUP_CONSUMIDO = 'N' WHERE C.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM PREVENDAPROMOCAOCUPOM PC "
     "JOIN PREVENDA P ON P.LOJ_CODIGO = PC.LOJ_CODIGO AND P.PRV_CONTROLE = PC.PRV_CONTROLE WHERE PC.LOJ_CODIGO = C.LOJ_CODIGO "
     "AND PC.CUP_CODIGO = C.CUP_CODIGO AND P.PRV_SITUACAO = 'A')",
     "", false},
    {"PREVENDAPROMOCAOCUPOM", "DELETE FROM PREVENDAPROMOCAOCUPOM WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM PREVENDAPROMOCAOCUPOM WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE IN " PREVENDAS_FINALIZADAS, false},
    {"PREVENDA", "DELETE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ",
     "DELETE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA <= :MIN AND PRV_SITUACAO = 'F'", false},
};
#undef PREVENDAS_FINALIZADAS
// The closed day's pre-orders go in homologation as well: only the pre-sales wait for it.
const Passo kPrePedidos[] = {
    {"PREPEDIDOFINAL", "DELETE FROM PREPEDIDOFINAL WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D", nullptr, false},
    {"PREPEDIDOITEM", "DELETE FROM PREPEDIDOITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D", nullptr, false},
    {"PREPEDIDO", "DELETE FROM PREPEDIDO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D", nullptr, false},
};

// What the purge needs to know of the store's open days.
struct DiasAbertos
{
    QDate min, max;   // the first and the last open day before the closed one closed
    bool outro = false;
    bool h24 = false;
};

// Runs the steps whose tables exist, on component 1 in the caller's transaction or each in one of
// its own.
bool executarPassos(TMDCore &m, const Passo *passos, size_t n, const QDate &d, const DiasAbertos &dias, bool umaTransacaoCada)
{
    for (size_t i = 0; i < n; ++i) {
        const QString tabela = QString::fromLatin1(passos[i].tabela);
        if (!tabelaExisteNoBanco(m, tabela)) {
            logDia(m, QStringLiteral("não executado, tabela inexistente nesta loja: ") + tabela);
            continue;
        }
        const bool formaOutro = dias.outro && passos[i].sqlOutro && (!passos[i].outroSo24h || dias.h24);
        const QString sql = QString::fromUtf8(formaOutro ? passos[i].sqlOutro : passos[i].sql);
        if (sql.isEmpty())
            continue;
        SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}};
        static const QRegularExpression paramD(QStringLiteral(":D\\b"));
        if (sql.contains(paramD))
            p.push_back({QStringLiteral("D"), d});
        if (sql.contains(QLatin1String(":MIN")))
            p.push_back({QStringLiteral("MIN"), dias.min.isValid() ? dias.min : d});
        if (sql.contains(QLatin1String(":MAX")))
            p.push_back({QStringLiteral("MAX"), dias.max.isValid() ? dias.max : d});
        if (umaTransacaoCada) {
            TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
            if (MDDatabase(m).ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
                return false;
            tr.confirmar();
        } else if (MDDatabase(m).ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk) {
            return false;
        }
    }
    return true;
}

// The open days around the closing of D, read in the caller's transaction: D counts as open.
bool lerDias(TMDCore &m, const QDate &d, bool h24, DiasAbertos &dias)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT MIN(CAI_DATA) AS MENOR, MAX(CAI_DATA) AS MAIOR, "
                                   "SUM(CASE WHEN CAI_DATA <> :D THEN 1 ELSE 0 END) AS OUTROS FROM CAIXASITUACAO "
                                   "WHERE LOJ_CODIGO = :LOJ AND (CAI_ABERTO = 'S' OR CAI_DATA = :D)"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
        != TMDDatabase::rsOk)
        return false;
    dias.h24 = h24;
    dias.min = ds->IsEmpty() || ds->FieldByName(QStringLiteral("MENOR")).isNull() ? d : ds->FieldByName(QStringLiteral("MENOR")).asDate();
    dias.max = ds->IsEmpty() || ds->FieldByName(QStringLiteral("MAIOR")).isNull() ? d : ds->FieldByName(QStringLiteral("MAIOR")).asDate();
    dias.outro = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("OUTROS")).asInteger() > 0;
    return true;
}

// Runs a follow-up job through its hook; false (logged) when no provider is there.
template <typename F>
bool servico(TMDCore &m, const Gancho<F> &g, const QString &nome, auto &&chamar)
{
    if (g) {
        chamar();
        return true;
    }
    logDia(m, QStringLiteral("não executado, indisponível: ") + nome);
    return false;
}

const QString kMovimentoPendente = QStringLiteral("O arquivo de movimento não foi enviado à matriz e continua pendente: ele segue na próxima "
                                                  "abertura do dia ou em \"Comunicação\" > \"Enviar arquivo de movimento pendente\".");

// The movement export; false (and the operator told at once) when the file waits to be sent.
// `soComMovimento`: only when a closed day waits (see the hook).
bool exportarMovimento(TMDCore &m, QStringList &pendencias, bool soComMovimento)
{
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    bool enviado = true;
    if (!servico(m, srv.exportarMovimento, QStringLiteral("exportação do movimento"),
                 [&] { enviado = srv.exportarMovimento(MDIdentity(m).iLojaPadrao, soComMovimento); })) {
        pendencias << QStringLiteral("exportação do movimento: não executada, indisponível");
        return false;
    }
    if (enviado)
        return true;
    logDia(m, QStringLiteral("movimento não enviado à matriz, pendente"));
    Untfuncoes::Mensagem(kAtencao, kMovimentoPendente);
    pendencias << QStringLiteral("arquivo de movimento não enviado à matriz (pendente de envio)");
    return false;
}

// The log database's purge result as the general log records it.
QString textoFalhaLimpezaLog(int resposta)
{
    switch (resposta) {
    case 4: return QStringLiteral("Erro ao tentar realizar o backup do banco de log.");
    case 5: return QStringLiteral("Erro ao tentar restaurar o backup do banco de log.");
    case 6: return QStringLiteral("Erro de conexão com o banco de dados de log.");
    default: return QStringLiteral("Erro ao executar o processo de limpeza do banco de log.");
    }
}

bool falha(TMDCore &m, const QString &onde)
{
    logDia(m, QStringLiteral("falha em ") + onde);
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    aviso(FALHA);
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
    return false;
}

// The update of D started: written before the day row is closed, removed when everything after
// it ran, so a crash in between is finished at the next closing.
bool marcarPendente(const QDate &d)
{
    QSaveFile f(Untfuncoes::ArquivoAtualizacaoPendente());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1());
    return f.commit();
}

} // namespace

namespace Untfuncoes {

QString ArquivoAtualizacaoPendente()
{
    TMDCore &m = ModuloAtual();
    return QDir(MDIdentity(m).sPathINI.isEmpty() ? QDir::currentPath() : MDIdentity(m).sPathINI).filePath(QStringLiteral("AtualizacaoDiaria.pendente"));
}

bool ConfirmarEncerramentoDia(const QDate &Data)
{
    return TfrmMensagemEncerramentoDia::ExibirForm(Data);
}

} // namespace Untfuncoes

bool TfrmMensagemEncerramentoDia::ExibirForm(const QDate &Data)
{
    // The kit's question box runs over the dimmed backdrop; this one is titled after the
    // operation, with a close button (which answers "Não"), "Não" focused, and F12 opens the
    // fiscal menu.
    const QString d = Caixa::DataTexto(Data);
    PromptQuestion q;
    q.titulo = QStringLiteral("ENCERRAMENTO DE DIA");
    q.texto = QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + d
              + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + d + QStringLiteral("?");
    q.botao = 2;
    q.menuFiscal = true;
    q.fechar = true;
    return PromptService::atual().confirmar(q);
}

namespace Untfuncoes {

namespace {

// Everything after the day row: idempotent steps, each committed on its own, then the jobs.
bool concluirAtualizacao(TMDCore &m, const QDate &d, const DiasAbertos &dias, int pdv)
{
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    if (!MDConfigFiscal(m).gb_SISTHMLG && !executarPassos(m, kPreVendas, std::size(kPreVendas), d, dias, true))
        return falha(m, QStringLiteral("pré-vendas"));
    if (MDConfigFiscal(m).gb_Sincronismo) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D "
                                       "AND V.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N'"),
                        ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("movimento do dia"));
        if (ds->IsEmpty()) {
            TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
            if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"), 0, 1,
                              {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("dia sem movimento"));
            // The promotions imported on a day without sales are imported again.
            (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTULTIMPORTACAO = NULL WHERE LOJ_CODIGO = :LOJ "
                                                           "AND PRM_DTULTIMPORTACAO = :D"),
                                            0, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}});
            tr.confirmar();
        }
    }
    if (!executarPassos(m, kPrePedidos, std::size(kPrePedidos), d, dias, true))
        return falha(m, QStringLiteral("pré-pedidos"));
    // The day's audit file goes to the back office's folder.
    if (!MDIdentity(m).sPathAuditoria.isEmpty() && !MDIdentity(m).sPathAuditoriaRetaguarda.isEmpty()) {
        const QString nome = QStringLiteral("mq%1%2%3.sys").arg(MDIdentity(m).sLOJ_CODLJSITE, MDIdentity(m).sLOJ_CODFRSITE, d.toString(QStringLiteral("ddMMyyyy")));
        const QString origem = QDir(MDIdentity(m).sPathAuditoria).filePath(nome);
        if (QFile::exists(origem) && CopiarArquivo(origem, QDir(MDIdentity(m).sPathAuditoriaRetaguarda).filePath(nome), true, false))
            QFile::remove(origem);
    }
    // What the follow-up jobs leave undone; the update's last message names it. The day's message
    // comes after the backup, the log purge and the ordering platform's status, not before them: a
    // message of success shown first would stand even when a job the settings ask for (a backup with
    // no service behind it, a purge the log database refused) was then left undone, and the manager
    // would close the store believing the day complete.
    QStringList pendencias;
    const auto executar = [&](const auto &gancho, const QString &nome, auto &&chamar) {
        if (!servico(m, gancho, nome, chamar))
            pendencias << nome + QStringLiteral(": não executada, indisponível");
    };
    executar(srv.compactarArquivosLog, QStringLiteral("compactação dos logs do PDV"), [&] { srv.compactarArquivosLog(); });
    Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    if (MDConfigFiscal(m).gb_Sincronismo)
        (void)exportarMovimento(m, pendencias, false); // the operator was told, the summary names it
    if (MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) > 0)
        executar(srv.exportarFidelidade, QStringLiteral("exportação da fidelidade"), [&] { srv.exportarFidelidade(MDIdentity(m).iLojaPadrao); });
    const QString cta = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CTACLIENTE"));
    // "N" is the configuration screen's "Nenhum": no balance exchange.
    const QString imp = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().toUpper();
    if ((cta == QLatin1String("E") || cta == QLatin1String("A")) && !imp.isEmpty() && imp != QLatin1String("N"))
        executar(srv.exportarSaldo, QStringLiteral("arquivo de saldo do convênio"), [&] { srv.exportarSaldo(d); });
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 115, 2, QStringLiteral("LOJ: %1 - DATA: %2").arg(MDIdentity(m).iLojaPadrao).arg(Caixa::DataTexto(d)));
    if (configSim(m, "CFG_BKPAUTOMATICO")) {
        if (srv.backupAutomatico) {
            srv.backupAutomatico();
        } else {
            aviso(QStringLiteral("O backup automático ainda não está disponível."));
            pendencias << QStringLiteral("backup automático: não executado, indisponível");
        }
    }
    // The log database is rebuilt only while no other terminal may write to it; otherwise it waits
    // for a later closing.
    if (!AcessandoModoExclusivo(MDIdentity(m).iPDV_CODIGO, pdv)) {
        logDia(m, QStringLiteral("limpeza do banco de log adiada: outro terminal em uso"));
    } else {
        int resposta = 0;
        bool limpo = true;
        executar(srv.limpezaLog, QStringLiteral("limpeza do banco de log"), [&] { limpo = srv.limpezaLog(resposta); });
        if (!limpo) {
            MDLogs(m).GravarLogTXT(textoFalhaLimpezaLog(resposta) + QStringLiteral(" iResposta = ") + QString::number(resposta));
            pendencias << QStringLiteral("limpeza do banco de log: ") + textoFalhaLimpezaLog(resposta);
        }
    }
    // Only a store that takes online orders has a status on the platform to close.
    if (MDSettings(m).LojaUtilAPPZuntFood())
        executar(srv.statusLojaApp, QStringLiteral("status da loja no aplicativo de pedidos"), [&] { srv.statusLojaApp(); });
    if (pendencias.isEmpty())
        Mensagem(kAtencao, QStringLiteral("Atualização do dia ") + Caixa::DataTexto(d) + QStringLiteral(" realizada com sucesso."));
    else
        aviso(QStringLiteral("Atualização do dia ") + Caixa::DataTexto(d) + QStringLiteral(" realizada, com pendências:\r- ")
              + pendencias.join(QStringLiteral("\r- ")));
    QFile::remove(ArquivoAtualizacaoPendente());
    return true;
}

} // namespace

bool AtualizacaoDiaria(const QDate &Data, int PDV)
{
    TMDCore &m = ModuloAtual();
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    const QDate d = Data;
    // A 24-hour store relies on the day closing's own lock.
    if (!MDSettings(m).bCFG_LOJA24H && !AcessandoModoExclusivo(MDIdentity(m).iPDV_CODIGO)) {
        aviso(QStringLiteral("Não será possível fazer a Atualização Diária, pois há outro terminal acessando o sistema e isto não é "
                             "permitido."));
        return false;
    }
    bool ok = false;
    const QStringList abertos = pendentes(m, d, ok);
    if (!ok)
        return false;
    if (!abertos.isEmpty()) {
        aviso(QStringLiteral("NÃO SERÁ POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA.\rFoi constatado o seguinte:\r") + abertos.join(QStringLiteral(";\r"))
              + QStringLiteral("."));
        return false;
    }
    // Pre-orders of the day the call centre left open: imported first, or given up and cancelled,
    // before anything of the day is written.
    if (srv.prePedidosAbertos && tabelaExisteNoBanco(m, QStringLiteral("PREPEDIDO")) && srv.prePedidosAbertos(d))
        return false;
    if (!TratarQuedaSistema(d, 0, false))
        return false;
    const SqlParams dia{{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}};
    (void)MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_TIPOVENDA = 3 AND NOT EXISTS "
                                       "(SELECT 1 FROM VENDAMESA M WHERE M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA "
                                       "AND M.VEN_CONTROLE = V.VEN_CONTROLE)"),
                        3, 1, dia); // a failure is shown; the check of the open sales follows
    (void)MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_TIPOVENDA = 4 AND NOT EXISTS "
                                       "(SELECT 1 FROM VENDACARTAO C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                       "AND C.VEN_CONTROLE = V.VEN_CONTROLE)"),
                        3, 1, dia);
    DataSetPtr vendas;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT DISTINCT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                   "AND VEN_SITUACAO IN ('A', 'E', 'P') ORDER BY VEN_TIPOVENDA"),
                    vendas, 1, dia)
        != TMDDatabase::rsOk)
        return false;
    QStringList linhas;
    for (vendas->First(); !vendas->Eof(); vendas->Next()) {
        switch (vendas->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) {
        case 1: linhas << QStringLiteral("- há comanda de balcão aberta (venda Balcão)"); break;
        case 2: linhas << QStringLiteral("- há pedido aberto (venda Delivery)"); break;
        case 3: linhas << QStringLiteral("- há mesa aberta (venda Mesa)"); break;
        case 4: linhas << QStringLiteral("- há cartão aberto (venda Cartão)"); break;
        case 6: linhas << QStringLiteral("- há NF-e em aberto (NF. Eletrônica)"); break;
        default: break;
        }
    }
    if (!linhas.isEmpty()
        && !Confirmar(QStringLiteral("Foi constatado o seguinte:\r") + linhas.join(QStringLiteral(";\r"))
                      + QStringLiteral("\r\rDeseja encerrar o dia mesmo assim?")))
        return false;
    // The open tab cards the day leaves behind stay in the terminal's log.
    DataSetPtr cartoes;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT V.VEN_CONTROLE, V.VEN_SITUACAO, V.VEN_VLRBRUTO, COALESCE(C.CAR_CODIGO, 0) AS CAR_CODIGO, "
                                   "COALESCE(C.VCA_CONTROLE, 0) AS VCA_CONTROLE FROM VENDA V LEFT JOIN VENDACARTAO C "
                                   "ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_SITUACAO IN ('A', 'E', 'P') "
                                   "AND V.VEN_TIPOVENDA = 4 ORDER BY 4, 1, 5"),
                    cartoes, 1, dia)
        != TMDDatabase::rsOk)
        return false;
    for (cartoes->First(); !cartoes->Eof(); cartoes->Next())
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("CARTAO"),
                          QStringLiteral("Encerramento de dia com Cartão em aberto -  Data Anterior: ") + Caixa::DataTexto(d)
                              + QStringLiteral(" Número Cartão: ") + cartoes->FieldByName(QStringLiteral("CAR_CODIGO")).asString().rightJustified(15)
                              + QStringLiteral(" Controle Venda: ") + cartoes->FieldByName(QStringLiteral("VEN_CONTROLE")).asString().rightJustified(10)
                              + QStringLiteral(" Controle Cartão: ") + cartoes->FieldByName(QStringLiteral("VCA_CONTROLE")).asString().rightJustified(10)
                              + QStringLiteral(" Situacao: ") + cartoes->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().left(1).leftJustified(1)
                              + QStringLiteral(" Valor: ")
                              + cartoes->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency().toString(2).rightJustified(13));
    // Below fiscal software version 5.0 the cards still open are printed for the record.
    if (std::round(MDConfigFiscal(m).gr_VersSistPAF * 10.0) / 10.0 < 5.0)
        Untfuncoes::VerificarImprimirCartoesAbertos(QLatin1Char('A'), false, false);
    if (configSim(m, "CFG_REDZVALIDARDADOSNAOCAPT")) {
        if (!srv.reducaoZPendente) {
            aviso(QStringLiteral("A verificação dos dados de Redução Z ainda não está disponível."));
            return false;
        }
        if (!srv.reducaoZPendente(d, 0))
            return false;
    }
    // A 24-hour store's day closing asked already.
    const bool h24 = MDSettings(m).bCFG_LOJA24H;
    if (!h24 && !TfrmMensagemEncerramentoDia::ExibirForm(d)) {
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }

    Mensagem(kAtencao, kAguardeProcessando, false, false);
    DiasAbertos dias;
    if (!marcarPendente(d)) {
        Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        aviso(FALHA);
        return false;
    }
    {
        // The day row and the day's working rows: one transaction.
        TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
        if (h24) {
            // The sales still open go on in the later open day.
            DataSetPtr depois;
            if (MDDatabase(m).Consultar(QStringLiteral("SELECT MIN(CAI_DATA) AS DIA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA > :D "
                                           "AND CAI_ABERTO = 'S'"),
                            depois, 1, dia)
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("dia seguinte"));
            if (!depois->IsEmpty() && !depois->FieldByName(QStringLiteral("DIA")).isNull()
                && !MudarDataVenda(depois->FieldByName(QStringLiteral("DIA")).asDate(), true, d)) {
                logDia(m, QStringLiteral("falha na transferência das vendas em aberto"));
                Mensagem(kAtencao, kAguardeProcessando, false, false, false);
                aviso(QStringLiteral("NÃO SERÁ POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA.\rNão foi possível fazer a transferência de data das "
                                     "vendas em aberto.\rTente novamente em alguns instantes."));
                MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
                QFile::remove(ArquivoAtualizacaoPendente());
                return false;
            }
        }
        (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAPAGER SET VPG_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                           "AND VPG_SITUACAO = 'A'"),
                            0, 1, dia); // a pager left open is only a display
        if (MDConfigFiscal(m).gb_Sincronismo) {
            // The head office reads each sale's and item's own sale type: a sale without one takes
            // that of another sale of its opening and mode, else its mode; its items follow it.
            (void)MDDatabase(m).ExecutarSQL(
                QStringLiteral("UPDATE VENDA V SET V.VEN_TIPOVENDASITE = COALESCE((SELECT FIRST 1 V2.VEN_TIPOVENDASITE FROM VENDA V2 "
                               "WHERE V2.LOJ_CODIGO = V.LOJ_CODIGO AND V2.CAI_DATA = V.CAI_DATA AND V2.PDV_CODIGO = V.PDV_CODIGO "
                               "AND V2.CAI_ABERTURA = V.CAI_ABERTURA AND V2.VEN_TIPOVENDA = V.VEN_TIPOVENDA "
                               "AND COALESCE(V2.VEN_TIPOVENDASITE, 0) <> 0), V.VEN_TIPOVENDA) "
                               "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND COALESCE(V.VEN_TIPOVENDASITE, 0) = 0"),
                0, 1, dia);
            (void)MDDatabase(m).ExecutarSQL(
                QStringLiteral("UPDATE VENDAITEM I SET I.VIT_TIPOVENDASITE = (SELECT V.VEN_TIPOVENDASITE FROM VENDA V "
                               "WHERE V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE) "
                               "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :D AND COALESCE(I.VIT_TIPOVENDASITE, 0) = 0"),
                0, 1, dia);
        }
        if (!MDConfigFiscal(m).gb_SISTHMLG)
            AtualizarEstPosicaoDiaAnt(m, MDIdentity(m).iLojaPadrao);
        DataSetPtr tef;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 COALESCE(FIN_CODIGO, 0) AS FIN FROM VENDAFINALTEF WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                       "AND FIN_CODIGO < 100"),
                        tef, 1, dia)
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("pagamentos TEF"));
        if (!tef->IsEmpty() && tef->FieldByName(QStringLiteral("FIN")).asInteger() > 0) {
            SqlParams p = dia;
            p.push_back({QStringLiteral("FIN"), tef->FieldByName(QStringLiteral("FIN")).asInteger()});
            if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAFINALTEF V SET V.FIN_CODIGO = :FIN WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D "
                                             "AND NOT EXISTS (SELECT 1 FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND F.FIN_CODIGO = V.FIN_CODIGO)"),
                              0, 1, p)
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("pagamentos TEF"));
        }
        const QDateTime agora = Caixa::Agora();
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N', CAI_DTFECHAMENTO = :DT, CAI_HRFECHAMENTO = :HR "
                                         "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"),
                          0, 1,
                          {{"DT", agora.date()},
                           {"HR", QTime(agora.time().hour(), agora.time().minute(), agora.time().second())},
                           {"LOJ", MDIdentity(m).iLojaPadrao},
                           {"D", d}})
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("dia do caixa"));
        // The store's counters that this database keeps per store go back to 0.
        QStringList zerar;
        for (const char *c : {"VEN_CONTROLE", "VBA_CONTROLE", "VDE_NUMPEDIDO", "VME_CONTROLE", "VCA_CONTROLE", "SAN_CONTROLE",
                              "SUP_CONTROLE", "TRP_SEQ", "OIM_CONTROLE"})
            if (colunaExiste(m, QStringLiteral("CONTROLE"), QString::fromLatin1(c)))
                zerar << QString::fromLatin1(c) + QStringLiteral(" = 0");
        if (!zerar.isEmpty()
            && MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CONTROLE SET ") + zerar.join(QStringLiteral(", ")) + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ"),
                             0, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}})
                   != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("contadores"));
        // A store left in offline contingency starts the next day in normal emission.
        if (MDIdentity(m).gb_NFCSAT)
            (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = '0' WHERE LOJ_CODIGO = :LOJ "
                                                           "AND CFG_HABILITACAO = 'CFG_NFCETIPOEMISSAO' "
                                                           "AND COALESCE(TRIM(CFG_VALOR), '') NOT IN ('', '0')"),
                                            0, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}});
        if (!lerDias(m, d, h24, dias))
            return falha(m, QStringLiteral("dias em aberto"));
        if (!executarPassos(m, kPurga, std::size(kPurga), d, dias, false))
            return falha(m, QStringLiteral("tabelas de trabalho do dia"));
        PontoQueda::Marcar("atualizacao.antesconfirmar");
        tr.confirmar();
    }
    PontoQueda::Marcar("atualizacao.diafechado");
    return concluirAtualizacao(m, d, dias, PDV);
}

namespace {

// The day's copy of the daily cash report for the integration, when the store keeps it.
void caixaDiarioIntegracao(TMDCore &m, const QDate &d)
{
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO")) == QLatin1String("S"))
        servico(m, AtualizacaoDiariaServicos::instancia().caixaDiarioIntegracao, QStringLiteral("arquivo do caixa diário para integração"),
                [&] { AtualizacaoDiariaServicos::instancia().caixaDiarioIntegracao(d); });
}

// The end of a day closing: the store's updater starts on its own, hidden, and is not waited for.
void iniciarAtualizador(TMDCore &m)
{
    const QString programa = QDir(MDIdentity(m).sPathExecApli.isEmpty() ? QDir::currentPath() : MDIdentity(m).sPathExecApli).filePath(QStringLiteral("MendroUpdate"));
    if (!QFileInfo(programa).isExecutable()) {
        logDia(m, QStringLiteral("não executado, atualizador ausente: ") + programa);
        return;
    }
    if (!QProcess::startDetached(programa, {QStringLiteral("/D")}))
        logDia(m, QStringLiteral("falha ao iniciar o atualizador: ") + programa);
}

const QString kModuloEncerramento = QStringLiteral("EncerramentoDia");

QString pastaTravas(TMDCore &m)
{
    return MDIdentity(m).sPathINI.isEmpty() ? QDir::currentPath() : QFileInfo(QDir(MDIdentity(m).sPathINI).filePath(QStringLiteral("x"))).absolutePath();
}

// A 24-hour store closes its older day terminal by terminal; the last terminal closes the store's
// day. One terminal of the store at a time, and never a terminal whose program is running.
void encerramentoDia24h(TMDCore &m, int PDV)
{
    Untfuncoes::ArquivoTrava trava;
    if (!Untfuncoes::TravarModulo(kModuloEncerramento, trava, pastaTravas(m))) {
        aviso(QStringLiteral("Existe outra pessoa realizando o encerramento de dia em outro PDV. Por favor, aguarde um momento e tente "
                             "novamente."));
        return;
    }
    DataSetPtr dias;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S' ORDER BY CAI_DATA"), dias, 1,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return;
    if (dias->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhum dia em aberto."), true);
        return;
    }
    QDate d = dias->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    DataSetPtr terminal;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                   "AND CAI_ABERTO = 'S'"),
                    terminal, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
        != TMDDatabase::rsOk)
        return;
    if (terminal->IsEmpty()) {
        // No terminal holds the day any more: the store's day closes at once.
        if (TfrmMensagemEncerramentoDia::ExibirForm(d)) {
            if (Untfuncoes::AtualizacaoDiaria(d, 0))
                caixaDiarioIntegracao(m, d);
        }
        iniciarAtualizador(m);
        return;
    }
    int pdv = PDV;
    if (pdv <= 0) {
        AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
        if (!srv.escolherPDV) {
            aviso(QStringLiteral("A escolha do PDV ainda não está disponível."));
            return;
        }
        // Leaving the choice without a terminal ends the closing here.
        if (!srv.escolherPDV(pdv) || pdv <= 0)
            return;
    }
    Untfuncoes::ArquivoTrava emUso;
    const bool outroPDV = pdv != MDIdentity(m).iPDV_CODIGO;
    if (outroPDV && !Untfuncoes::TravarJanela(pdv, QStringLiteral("MENDRO"), emUso, MDIdentity(m).sPathINI)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("PDV em uso.\r\rVá até o PDV %1 e finalize o sistema.").arg(pdv));
        return;
    }
    struct Liberar
    {
        bool ativo; int pdv; Untfuncoes::ArquivoTrava &t;
        ~Liberar() { if (ativo) Untfuncoes::DestravarJanela(pdv, QStringLiteral("MENDRO"), t); }
    } liberar{outroPDV, pdv, emUso};

    DataSetPtr diaPDV;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 CAI_DATA FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                   "AND CAI_ABERTO = 'S' ORDER BY CAI_DATA"),
                    diaPDV, 1, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PDV", pdv}})
        != TMDDatabase::rsOk)
        return;
    if (diaPDV->IsEmpty()) {
        aviso(QStringLiteral("Não há nenhum dia em aberto para esse PDV."));
        iniciarAtualizador(m);
        return;
    }
    d = diaPDV->FieldByName(QStringLiteral("CAI_DATA")).asDate();

    // Its openings of any date must be closed.
    DataSetPtr caixas;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO, CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                   "AND CAI_SITUACAO IN ('A', 'R') ORDER BY CAI_DATA, CAI_ABERTURA"),
                    caixas, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}})
        != TMDDatabase::rsOk)
        return;
    QStringList linhas;
    for (caixas->First(); !caixas->Eof(); caixas->Next())
        linhas << (caixas->FieldByName(QStringLiteral("CAI_SITUACAO")).asString().toUpper() == QLatin1String("A")
                       ? QStringLiteral("- O PDV %1 está aberto (pendente redução e fechamento de caixa)").arg(pdv)
                       : QStringLiteral("- O PDV %1 está reduzido (pendente fechamento de caixa)").arg(pdv));
    if (!linhas.isEmpty()) {
        aviso(QStringLiteral("NÃO SERÁ POSSÍVEL ENCERRAR ESSE PDV.\rFoi constatado o seguinte:\r") + linhas.join(QStringLiteral(";\r"))
              + QStringLiteral("."));
        return;
    }
    QString status;
    if (!Untfuncoes::VerificarEncerramento(d, status))
        return;
    if (configSim(m, "CFG_REDZVALIDARDADOSNAOCAPT") && status != QLatin1String("F")) {
        AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
        if (!srv.reducaoZPendente) {
            aviso(QStringLiteral("A verificação dos dados de Redução Z ainda não está disponível."));
            return;
        }
        if (!srv.reducaoZPendente(d, pdv))
            return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o encerramento do dia ") + Caixa::DataTexto(d) + QStringLiteral(" do PDV ")
                                   + QString::number(pdv) + QStringLiteral("?"),
                               false, 2))
        return;

    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    {
        TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
        const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}, {"PDV", pdv}};
        DataSetPtr fechado;
        const bool ok = MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                                     "AND PDV_CODIGO = :PDV"),
                                      0, 1, chave)
                            == TMDDatabase::rsOk
                        && MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                                      "AND PDV_CODIGO = :PDV"),
                                       fechado, 1, chave)
                               == TMDDatabase::rsOk
                        && !fechado->IsEmpty() && fechado->FieldByName(QStringLiteral("CAI_ABERTO")).asString() == QLatin1String("N");
        if (!ok) {
            Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
            aviso(QStringLiteral("NÃO FOI POSSÍVEL FAZER O ENCERRAMENTO DO DIA DO PDV. Tente novamente."));
            return; // rolled back here
        }
        tr.confirmar();
    }
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ENCERRAMENTO"), QStringLiteral("Dia %1 encerrado no PDV %2").arg(Caixa::DataTexto(d)).arg(pdv));
    if (status == QLatin1String("P")) {
        QStringList pendencias; // a terminal's day: the operator is told of a movement left pending
        if (MDConfigFiscal(m).gb_Sincronismo)
            (void)exportarMovimento(m, pendencias, true);
    } else if (status == QLatin1String("F")) {
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (TfrmMensagemEncerramentoDia::ExibirForm(d) && Untfuncoes::AtualizacaoDiaria(d, pdv))
            caixaDiarioIntegracao(m, d);
    }
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    iniciarAtualizador(m);
}

} // namespace

void EncerramentoDia(int PDV)
{
    TMDCore &m = ModuloAtual();
    if (Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("AtualizacaoDiaria")) < 2) {
        MensagemPermissaoNaoConcedida();
        return;
    }
    // An update that a crash interrupted after closing its day is finished first.
    QFile pendente(ArquivoAtualizacaoPendente());
    if (pendente.open(QIODevice::ReadOnly)) {
        const QDate d = QDate::fromString(QString::fromLatin1(pendente.readAll()).trimmed(), QStringLiteral("yyyy-MM-dd"));
        pendente.close();
        DataSetPtr ds;
        if (d.isValid()
            && MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"), ds, 1,
                           {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", d}})
                   == TMDDatabase::rsOk
            && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("CAI_ABERTO")).asString() == QLatin1String("N")) {
            logDia(m, QStringLiteral("retomada da atualização interrompida do dia ") + Caixa::DataTexto(d));
            Mensagem(kAtencao, kAguardeProcessando, false, false);
            DiasAbertos dias;
            if (lerDias(m, d, MDSettings(m).bCFG_LOJA24H, dias))
                (void)concluirAtualizacao(m, d, dias, 0); // tells its own failure
            return;
        }
        QFile::remove(ArquivoAtualizacaoPendente()); // its day was never closed: the update starts over
    }
    CarregarConfigLoja24Horas();
    AberturaServicos &ab = AberturaServicos::instancia();
    if (MDIdentity(m).gb_NFCSAT && MDIdentity(m).gb_PDVTrabNotaFiscCons) {
        if (ab.listarNFCeContingencia)
            ab.listarNFCeContingencia(MDSettings(m).bCFG_LOJA24H ? PDV : 0);
        else
            aviso(QStringLiteral("O envio das NFC-e em contingência ainda não está disponível."));
    }
    if (!chamarOuAvisar(ab.enviarFidelidade, ReenvioFidelidade(MDStore(m))))
        logDia(m, QStringLiteral("não executado, indisponível: reenvio das vendas de fidelidade pendentes"));
    if (MDSettings(m).bCFG_LOJA24H) {
        encerramentoDia24h(m, PDV);
        return;
    }
    DataSetPtr dias;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S' ORDER BY CAI_DATA"), dias, 1,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return;
    if (dias->IsEmpty()) {
        Mensagem(kAtencao, QStringLiteral("Não há nenhum dia em aberto."), true);
        return;
    }
    // The store's update always runs at the end; the day's integration copy only once the day is
    // really closed, as in the 24-hour branch (a copy of a day the update left open would reach the
    // integration as a finished day).
    const QDate d = dias->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    if (AtualizacaoDiaria(d, 0))
        caixaDiarioIntegracao(m, d);
    iniciarAtualizador(m);
}

} // namespace Untfuncoes
