#include "cash/FechamentoDia.h"

#include "cash/AberturaCaixa.h"
#include "cash/CaixaComum.h"
#include "cash/RelogioCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "sale/model/TMD.h"
#include "shell/access/Untfuncoes_acesso.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

MENDRO_REGISTRO_GANCHOS(AtualizacaoDiariaServicos)

namespace {

const QString ATENCAO = QStringLiteral("ATENÇÃO");
const QString AGUARDE = QStringLiteral("Aguarde, processando...");
const QString FALHA = QStringLiteral("NÃO FOI POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA. Tente novamente.");

void aviso(const QString &t)
{
    Untfuncoes::Mensagem(ATENCAO, t);
}

void logDia(TMDCore &m, const QString &t)
{
    m.GravarLogPDVTXT(QStringLiteral("ENCERRAMENTO"), QStringLiteral("Atualização diária: ") + t);
}

bool sim(TMDCore &m, const char *chave)
{
    return m.LerConfiguracao(QString::fromLatin1(chave)).toUpper() == QLatin1String("S");
}

// Tables of subsystems that a store may not have yet: their purge is skipped with a log line.
bool tabelaExiste(TMDCore &m, const QString &tabela)
{
    DataSetPtr ds;
    return m.Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), ds, 1, {{"T", tabela}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

bool colunaExiste(TMDCore &m, const QString &tabela, const QString &coluna)
{
    DataSetPtr ds;
    return m.Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"), ds, 1,
                       {{"T", tabela}, {"C", coluna}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

// The lines of what keeps the day from closing: openings still open or reduced.
QStringList pendentes(TMDCore &m, const QDate &d, bool &ok)
{
    QStringList linhas;
    DataSetPtr ds;
    ok = m.Consultar(QStringLiteral("SELECT PDV_CODIGO, CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                    "AND CAI_SITUACAO IN ('A', 'R') ORDER BY PDV_CODIGO"),
                     ds, 1, {{"LOJ", m.iLojaPadrao}, {"D", d}})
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
    const char *tabela;   // skipped when the store's database has no such table
    const char *sql;
};

// The day's working rows, in the order they go (a store with one open day keeps nothing of them
// but the auxiliary rows of sales still open).
const Passo kPurga[] = {
    {"TEFOPERACAO", "DELETE FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"},
    {"TRPAUX", "DELETE FROM TRPAUX WHERE LOJ_CODIGO = :LOJ"},
    {"TRP", "DELETE FROM TRP WHERE LOJ_CODIGO = :LOJ"},
    {"SENHA", "DELETE FROM SENHA WHERE LOJ_CODIGO = :LOJ"},
    {"VENDADELIVERYAUX", "DELETE FROM VENDADELIVERYAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
                         "JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                         "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND D.VDE_NUMPEDIDO = A.VDE_NUMPEDIDO AND V.VEN_SITUACAO IN ('A', 'E'))"},
    {"VENDAMESAAUX", "DELETE FROM VENDAMESAAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
                     "JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                     "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND M.VME_CONTROLE = A.VME_CONTROLE AND V.VEN_SITUACAO IN ('A', 'P'))"},
    {"VENDACARTAOAUX", "DELETE FROM VENDACARTAOAUX A WHERE A.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V "
                       "JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                       "WHERE V.LOJ_CODIGO = A.LOJ_CODIGO AND C.VCA_CONTROLE = A.VCA_CONTROLE AND V.VEN_SITUACAO = 'A')"},
    {"SANGRIAAUX", "DELETE FROM SANGRIAAUX WHERE LOJ_CODIGO = :LOJ"},
};

// The finished pre-sales and the day's pre-orders: each in its own transaction.
const Passo kPreVendas[] = {
    {"PREVENDAITEMOBS", "DELETE FROM PREVENDAITEMOBS WHERE LOJ_CODIGO = :LOJ"},
    {"PREVENDAITEM", "DELETE FROM PREVENDAITEM WHERE LOJ_CODIGO = :LOJ"},
    {"PREVENDAAUX", "DELETE FROM PREVENDAAUX WHERE LOJ_CODIGO = :LOJ"},
    {"PREVENDAPROMOCAOCUPOM", "DELETE FROM PREVENDAPROMOCAOCUPOM WHERE LOJ_CODIGO = :LOJ"},
    {"PREVENDA", "DELETE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ"},
    {"PREPEDIDOFINAL", "DELETE FROM PREPEDIDOFINAL WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"},
    {"PREPEDIDOITEM", "DELETE FROM PREPEDIDOITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"},
    {"PREPEDIDO", "DELETE FROM PREPEDIDO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"},
};

// Runs the steps whose tables exist, on component 1 in the caller's transaction.
bool executarPassos(TMDCore &m, const Passo *passos, size_t n, const QDate &d, bool umaTransacaoCada)
{
    for (size_t i = 0; i < n; ++i) {
        const QString tabela = QString::fromLatin1(passos[i].tabela);
        if (!tabelaExiste(m, tabela)) {
            logDia(m, QStringLiteral("não executado, tabela inexistente nesta loja: ") + tabela);
            continue;
        }
        SqlParams p{{"LOJ", m.iLojaPadrao}};
        const QString sql = QString::fromLatin1(passos[i].sql);
        if (sql.contains(QLatin1String(":D")))
            p.push_back({QStringLiteral("D"), d});
        if (umaTransacaoCada) {
            TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
            if (m.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
                return false;
            tr.confirmar();
        } else if (m.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk) {
            return false;
        }
    }
    return true;
}

template <typename F>
void servico(TMDCore &m, const Gancho<F> &g, const QString &nome, auto &&chamar)
{
    if (g)
        chamar();
    else
        logDia(m, QStringLiteral("não executado, indisponível: ") + nome);
}

bool falha(TMDCore &m, const QString &onde)
{
    logDia(m, QStringLiteral("falha em ") + onde);
    Untfuncoes::Mensagem(ATENCAO, AGUARDE, false, false, false);
    aviso(FALHA);
    m.CancelarTransacao(TMDDatabase::ibtPrincipal);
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
    TMDCore &m = TMDCore::atual();
    return QDir(m.sPathINI.isEmpty() ? QDir::currentPath() : m.sPathINI).filePath(QStringLiteral("AtualizacaoDiaria.pendente"));
}

bool ConfirmarEncerramentoDia(const QDate &Data)
{
    const QString d = Caixa::DataTexto(Data);
    return Confirmar(QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + d
                         + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + d + QStringLiteral("?"),
                     false, 2);
}

namespace {

// Everything after the day row: idempotent steps, each committed on its own, then the jobs.
bool concluirAtualizacao(TMDCore &m, const QDate &d)
{
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    if (!m.gb_SISTHMLG && !executarPassos(m, kPreVendas, std::size(kPreVendas), d, true))
        return falha(m, QStringLiteral("pré-vendas e pré-pedidos"));
    if (m.gb_Sincronismo) {
        DataSetPtr ds;
        if (m.Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D "
                                       "AND V.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N'"),
                        ds, 1, {{"LOJ", m.iLojaPadrao}, {"D", d}})
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("movimento do dia"));
        if (ds->IsEmpty()) {
            TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
            if (m.ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"), 0, 1,
                              {{"LOJ", m.iLojaPadrao}, {"D", d}})
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("dia sem movimento"));
            tr.confirmar();
        }
    }
    // The day's audit file goes to the back office's folder.
    if (!m.sPathAuditoria.isEmpty() && !m.sPathAuditoriaRetaguarda.isEmpty()) {
        const QString nome = QStringLiteral("mq%1%2%3.sys").arg(m.sLOJ_CODLJSITE, m.sLOJ_CODFRSITE, d.toString(QStringLiteral("ddMMyyyy")));
        const QString origem = QDir(m.sPathAuditoria).filePath(nome);
        if (QFile::exists(origem) && CopiarArquivo(origem, QDir(m.sPathAuditoriaRetaguarda).filePath(nome), true, false))
            QFile::remove(origem);
    }
    servico(m, srv.compactarArquivosLog, QStringLiteral("compactação dos logs do PDV"), [&] { srv.compactarArquivosLog(); });
    Mensagem(ATENCAO, AGUARDE, false, false, false);
    if (m.gb_Sincronismo)
        servico(m, srv.exportarMovimento, QStringLiteral("exportação do movimento"), [&] { srv.exportarMovimento(m.iLojaPadrao); });
    if (m.LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) > 0)
        servico(m, srv.exportarFidelidade, QStringLiteral("exportação da fidelidade"), [&] { srv.exportarFidelidade(m.iLojaPadrao); });
    const QString cta = m.LerConfiguracao(QStringLiteral("CFG_CTACLIENTE"));
    if ((cta == QLatin1String("E") || cta == QLatin1String("A")) && !m.LerConfiguracao(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().isEmpty())
        servico(m, srv.exportarSaldo, QStringLiteral("arquivo de saldo do convênio"), [&] { srv.exportarSaldo(d); });
    Mensagem(ATENCAO, QStringLiteral("Atualização do dia ") + Caixa::DataTexto(d) + QStringLiteral(" realizada com sucesso."));
    m.GravarLogBD(m.iLojaPadrao, 115, 2, QStringLiteral("LOJ: %1 - DATA: %2").arg(m.iLojaPadrao).arg(Caixa::DataTexto(d)));
    if (sim(m, "CFG_BKPAUTOMATICO")) {
        if (srv.backupAutomatico)
            srv.backupAutomatico();
        else
            aviso(QStringLiteral("O backup automático ainda não está disponível."));
    }
    servico(m, srv.limpezaLog, QStringLiteral("limpeza do banco de log"), [&] { srv.limpezaLog(); });
    servico(m, srv.statusLojaApp, QStringLiteral("status da loja no aplicativo de pedidos"), [&] { srv.statusLojaApp(); });
    QFile::remove(ArquivoAtualizacaoPendente());
    return true;
}

} // namespace

bool AtualizacaoDiaria(const QDate &Data, int PDV)
{
    TMD &m = *MD;
    AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
    const QDate d = Data;
    bool ok = false;
    const QStringList abertos = pendentes(m, d, ok);
    if (!ok)
        return false;
    if (!abertos.isEmpty()) {
        aviso(QStringLiteral("NÃO SERÁ POSSÍVEL FAZER A ATUALIZAÇÃO DIÁRIA.\rFoi constatado o seguinte:\r") + abertos.join(QStringLiteral(";\r"))
              + QStringLiteral("."));
        return false;
    }
    if (!TratarQuedaSistema(d, 0, false))
        return false;
    const SqlParams dia{{"LOJ", m.iLojaPadrao}, {"D", d}};
    (void)m.ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_TIPOVENDA = 3 AND NOT EXISTS "
                                       "(SELECT 1 FROM VENDAMESA M WHERE M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA "
                                       "AND M.VEN_CONTROLE = V.VEN_CONTROLE)"),
                        3, 1, dia); // a failure is shown; the check of the open sales follows
    (void)m.ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_TIPOVENDA = 4 AND NOT EXISTS "
                                       "(SELECT 1 FROM VENDACARTAO C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                       "AND C.VEN_CONTROLE = V.VEN_CONTROLE)"),
                        3, 1, dia);
    DataSetPtr vendas;
    if (m.Consultar(QStringLiteral("SELECT DISTINCT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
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
    if (sim(m, "CFG_REDZVALIDARDADOSNAOCAPT")) {
        if (!srv.reducaoZPendente) {
            aviso(QStringLiteral("A verificação dos dados de Redução Z ainda não está disponível."));
            return false;
        }
        if (!srv.reducaoZPendente(d, 0))
            return false;
    }
    if (!ConfirmarEncerramentoDia(d)) {
        m.CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }

    Mensagem(ATENCAO, AGUARDE, false, false);
    if (!marcarPendente(d)) {
        Mensagem(ATENCAO, AGUARDE, false, false, false);
        aviso(FALHA);
        return false;
    }
    {
        // The day row and the day's working rows: one transaction.
        TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
        (void)m.ExecutarSQL(QStringLiteral("UPDATE VENDAPAGER SET VPG_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                           "AND VPG_SITUACAO = 'A'"),
                            0, 1, dia); // a pager left open is only a display
        if (!m.gb_SISTHMLG)
            AtualizarEstPosicaoDiaAnt(m, m.iLojaPadrao);
        DataSetPtr tef;
        if (m.Consultar(QStringLiteral("SELECT FIRST 1 COALESCE(FIN_CODIGO, 0) AS FIN FROM VENDAFINALTEF WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                       "AND FIN_CODIGO < 100"),
                        tef, 1, dia)
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("pagamentos TEF"));
        if (!tef->IsEmpty() && tef->FieldByName(QStringLiteral("FIN")).asInteger() > 0) {
            SqlParams p = dia;
            p.push_back({QStringLiteral("FIN"), tef->FieldByName(QStringLiteral("FIN")).asInteger()});
            if (m.ExecutarSQL(QStringLiteral("UPDATE VENDAFINALTEF V SET V.FIN_CODIGO = :FIN WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D "
                                             "AND NOT EXISTS (SELECT 1 FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND F.FIN_CODIGO = V.FIN_CODIGO)"),
                              0, 1, p)
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("pagamentos TEF"));
        }
        const QDateTime agora = Caixa::Agora();
        if (m.ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N', CAI_DTFECHAMENTO = :DT, CAI_HRFECHAMENTO = :HR "
                                         "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"),
                          0, 1,
                          {{"DT", agora.date()},
                           {"HR", QTime(agora.time().hour(), agora.time().minute(), agora.time().second())},
                           {"LOJ", m.iLojaPadrao},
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
            && m.ExecutarSQL(QStringLiteral("UPDATE CONTROLE SET ") + zerar.join(QStringLiteral(", ")) + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ"),
                             0, 1, {{"LOJ", m.iLojaPadrao}})
                   != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("contadores"));
        if (!executarPassos(m, kPurga, std::size(kPurga), d, false))
            return falha(m, QStringLiteral("tabelas de trabalho do dia"));
        PontoQueda::Marcar("atualizacao.antesconfirmar");
        tr.confirmar();
    }
    PontoQueda::Marcar("atualizacao.diafechado");
    return concluirAtualizacao(m, d);
}

void EncerramentoDia(int PDV)
{
    TMD &m = *MD;
    if (Untfuncoes::FiltrarUsuario(m, m.iLojaPadrao, m.sUSU_NOME, QStringLiteral("AtualizacaoDiaria")) < 2) {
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
            && m.Consultar(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D"), ds, 1,
                           {{"LOJ", m.iLojaPadrao}, {"D", d}})
                   == TMDDatabase::rsOk
            && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("CAI_ABERTO")).asString() == QLatin1String("N")) {
            logDia(m, QStringLiteral("retomada da atualização interrompida do dia ") + Caixa::DataTexto(d));
            Mensagem(ATENCAO, AGUARDE, false, false);
            concluirAtualizacao(m, d);
            return;
        }
        QFile::remove(ArquivoAtualizacaoPendente()); // its day was never closed: the update starts over
    }
    CarregarConfigLoja24Horas();
    if (m.bCFG_LOJA24H) {
        aviso(QStringLiteral("O encerramento de dia por PDV (loja 24 horas) ainda não está disponível."));
        return;
    }
    AberturaServicos &ab = AberturaServicos::instancia();
    if (m.gb_NFCSAT && m.gb_PDVTrabNotaFiscCons) {
        if (ab.listarNFCeContingencia)
            ab.listarNFCeContingencia(0);
        else
            aviso(QStringLiteral("O envio das NFC-e em contingência ainda não está disponível."));
    }
    if (ab.enviarFidelidade)
        ab.enviarFidelidade();
    else
        logDia(m, QStringLiteral("não executado, indisponível: reenvio das vendas de fidelidade pendentes"));
    DataSetPtr dias;
    if (m.Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S' ORDER BY CAI_DATA"), dias, 1,
                    {{"LOJ", m.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return;
    if (dias->IsEmpty()) {
        Mensagem(ATENCAO, QStringLiteral("Não há nenhum dia em aberto."), true);
        return;
    }
    const QDate d = dias->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    if (!AtualizacaoDiaria(d, PDV))
        return;
    if (m.LerConfiguracao(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO")) == QLatin1String("S"))
        servico(m, AtualizacaoDiariaServicos::instancia().caixaDiarioIntegracao, QStringLiteral("arquivo do caixa diário para integração"),
                [&] { AtualizacaoDiariaServicos::instancia().caixaDiarioIntegracao(d); });
    logDia(m, QStringLiteral("não executado, indisponível: atualizador externo (/D)"));
}

} // namespace Untfuncoes
