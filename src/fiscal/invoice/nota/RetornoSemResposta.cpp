// A document the authority never answered (the middleware's no-answer codes): the authority may
// hold it or not, so it cannot be issued again under its number. The sale as issued is cancelled
// and kept under its old control, its document pending for a cancellation at the authority; the
// sale goes on under a new control and its document is issued again, as an NFC-e in offline
// contingency (a store that works with contingency) or as a CF-e SAT (a terminal that falls back
// to SAT). Without either, the sale is only cancelled.
//
// Journal first: the move of the sale, the cancelled copy, the pending state of the old document
// and the transmission's intent (moved to the new control and number) are one transaction, so a
// fall leaves either the sale as it was with its intent open (the start asks the middleware about
// the old document) or the new state whole: the old document pending (the pending run settles it
// at the authority) and the new one's intent open (the start asks the middleware about it and
// never sends it twice).
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"
#include "sale/model/ProximoControle.h"
#include "sale/model/TMDVenda.h"

#include <QDateTime>

#include <stdexcept>

namespace Nfce {

namespace {

const QString kTagM20 = QStringLiteral("GERAÇÃO_NOTA");

void logM20(TMDCore &md, const QString &texto)
{
    MDLogs(md).GravarLogPDVTXT(kTagM20, texto);
}

// A statement that must succeed; its failure is told by the database part and ends the handling.
void executar(TMDDatabase &db, const QString &sql, const SqlParams &p, const char *etapa)
{
    if (db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
        throw std::runtime_error(etapa);
}

// Every stored column of a table, from the database catalogue.
QStringList colunas(TMDDatabase &db, const QString &tabela)
{
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF INNER JOIN RDB$FIELDS F ON "
                                    "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T AND "
                                    "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"),
                     ds, TMDDatabase::ibtAuxiliar, {{"T", tabela}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        throw std::runtime_error("colunas da tabela");
    QStringList l;
    for (ds->First(); !ds->Eof(); ds->Next())
        l << ds->Field(0).asString().trimmed();
    return l;
}

// The rows of the sale's table under the new control copied under the old one: the given key
// columns take the given values, every other column is copied as it is.
void copiar(TMDCore &md, const QString &tabela, const QList<QPair<QString, SqlValue>> &chaves, int novo, const QDate &data)
{
    TMDDatabase &db = MDDatabase(md);
    QStringList dados = colunas(db, tabela);
    QStringList nomes, valores;
    SqlParams p{{"NOVO", novo}, {"DATA", data}, {"LOJ", MDIdentity(md).iLOJ_CODIGO}};
    int i = 0;
    for (const auto &[coluna, valor] : chaves) {
        dados.removeAll(coluna);
        nomes << coluna;
        const QByteArray nome = "K" + QByteArray::number(i++);
        valores << QLatin1Char(':') + QString::fromLatin1(nome);
        p.push_back({nome, valor});
    }
    const auto aspas = [](const QStringList &l) {
        QStringList r;
        for (const QString &c : l)
            r << QLatin1Char('"') + c + QLatin1Char('"');
        return r.join(QStringLiteral(", "));
    };
    executar(db,
             QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 WHERE VEN_CONTROLE = :NOVO AND CAI_DATA = :DATA AND "
                            "LOJ_CODIGO = :LOJ")
                 .arg(tabela, aspas(nomes), aspas(dados), valores.join(QStringLiteral(", "))),
             p, "cópia da venda");
}

// The next free number of a sale mode's column on the open cash days (tables, tab cards, delivery
// orders), past the ones another terminal reserved, the day counter raised to it.
int proximoNumero(TMDCore &md, const QDate &data, const QString &tabela, const QString &coluna, const QString &tabelaAux)
{
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLojaPadrao;
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    QDate ini = MDIdentity(md).dMenorDataAberta, fim = MDIdentity(md).dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = data;
    BuscaControleLivre b;
    b.contador = MDCounters(md).ExibirControleData(loja, data, coluna);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT %2 FROM %1 WHERE LOJ_CODIGO = :L AND CAI_DATA BETWEEN :INI AND :FIM AND %2 IS NOT NULL "
                                    "ORDER BY %2")
                         .arg(tabela, coluna),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"INI", ini}, {"FIM", fim}})
        != TMDDatabase::rsOk)
        return -1;
    for (ds->First(); !ds->Eof(); ds->Next())
        b.usados.push_back(int(ds->Field(0).asInteger()));
    b.disponivel = [&](int n) {
        DataSetPtr d;
        return db.Consultar(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE LOJ_CODIGO = :L AND %2 = :N AND CAI_DATA BETWEEN :INI AND :FIM "
                                           "UNION ALL SELECT FIRST 1 1 FROM %3 WHERE LOJ_CODIGO = :L AND %2 = :N")
                                .arg(tabela, coluna, tabelaAux),
                            d, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"N", n}, {"INI", ini}, {"FIM", fim}})
                   == TMDDatabase::rsOk
               && d->IsEmpty();
    };
    b.gerar = [&](int n) { return MDCounters(md).GerarControleData(loja, data, coluna, n, false); };
    return ProximoControleLivre(b);
}

} // namespace

int TEnviarNotaNFCE::TratarRetornoM20(TMDCore &md, int VEN_CONTROLE, const QDate &dVenData, bool enviarSAT, TQfxNFCe &vQfxNFC)
{
    TMDDatabase &db = MDDatabase(md);
    TMDIdentity &id = MDIdentity(md);
    TMDSettings &cfg = MDSettings(md);
    const int antigo = VEN_CONTROLE;
    const int loja = id.iLOJ_CODIGO;
    const bool contingencia = cfg.LerConfiguracao(QStringLiteral("CFG_NFCETRABCONTINGOFFLINE")).trimmed() == QLatin1String("S");
    const bool reemitir = contingencia || enviarSAT;
    const QString serie = cfg.LerConfiguracao(QStringLiteral("CFG_NFCESERIEPADRAO")).trimmed();
    const QString codigoJustM20 = cfg.LerConfiguracao(QStringLiteral("CFG_NFCEJUSTIFICATIVAM20")).trimmed();
    // What the answer told of the document, before the cancellation's answer takes its place.
    const QString chave = vQfxNFC.Retorno.chNFe.trimmed();
    const QDateTime momentoRetorno = LerDhRetorno(vQfxNFC.Retorno.dhRetorno);
    logM20(md, QStringLiteral("TratamentoM20 | Ven_Controle = %1 | Cai_Data = %2").arg(antigo).arg(dVenData.toString(QStringLiteral("dd/MM/yyyy"))));
    logM20(md, QStringLiteral("TratamentoM20 | TrabalhaCont = ") + (contingencia ? QStringLiteral("True") : QStringLiteral("False")));

    int numero = 0;
    int novo = 0;
    auto devolverNumero = [&] {
        // A number drawn and not used goes back to the free list.
        if (numero > 0)
            (void)db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) "
                                                "VALUES (:L, 65, :S, :N)"),
                                 3, TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"S", serie}, {"N", numero}});
    };
    try {
        if (contingencia && !enviarSAT) {
            if (!TQfxNFCe::ObterNumeroLivre(db, loja, serie.toInt(), 65, numero))
                numero = TQfxNFCe::GerarControleNFe(db, loja, serie, 65);
            if (numero <= 0) {
                numero = 0;
                throw std::runtime_error("nenhum número de NFC-e pôde ser obtido");
            }
        }
        int justificativaConting = -1;
        int tipoVenda = 0;
        QList<QPair<QString, SqlValue>> chaveModo;
        if (reemitir) {
            novo = MDCounters(md).GerarControleData(loja, dVenData, QStringLiteral("VEN_CONTROLE"));
            if (novo <= 0)
                throw std::runtime_error("novo controle da venda");
            logM20(md, QStringLiteral("TratamentoM20 | Novo Controle = %1").arg(novo));
            if (!enviarSAT) {
                justificativaConting = BuscarJustificativa(md, QStringLiteral("J"), QStringLiteral("SERVICO SEFAZ INOPERANTE"));
                if (justificativaConting <= 0)
                    throw std::runtime_error("justificativa da contingência");
            }
            DataSetPtr ds;
            if (db.Consultar(QStringLiteral("SELECT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                             ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"D", dVenData}, {"V", antigo}})
                    != TMDDatabase::rsOk
                || ds->IsEmpty())
                throw std::runtime_error("venda não encontrada");
            tipoVenda = int(ds->Field(0).asInteger());
            // The cancelled copy takes a number of its mode of its own: the sale going on keeps its
            // table, tab card or order.
            int numeroModo = 0;
            switch (tipoVenda) {
            case 1:
                numeroModo = MDCounters(md).GerarControleData(loja, dVenData, QStringLiteral("VBA_CONTROLE"));
                chaveModo = {{QStringLiteral("VEN_CONTROLE"), antigo}, {QStringLiteral("VBA_CONTROLE"), numeroModo}};
                break;
            case 2:
                numeroModo = proximoNumero(md, dVenData, QStringLiteral("VENDADELIVERY"), QStringLiteral("VDE_NUMPEDIDO"),
                                           QStringLiteral("VENDADELIVERYAUX"));
                chaveModo = {{QStringLiteral("VEN_CONTROLE"), antigo}, {QStringLiteral("VDE_NUMPEDIDO"), numeroModo}};
                break;
            case 3:
                numeroModo = proximoNumero(md, dVenData, QStringLiteral("VENDAMESA"), QStringLiteral("VME_CONTROLE"),
                                           QStringLiteral("VENDAMESAAUX"));
                chaveModo = {{QStringLiteral("VEN_CONTROLE"), antigo}, {QStringLiteral("VME_CONTROLE"), numeroModo}};
                break;
            case 4:
                numeroModo = proximoNumero(md, dVenData, QStringLiteral("VENDACARTAO"), QStringLiteral("VCA_CONTROLE"),
                                           QStringLiteral("VENDACARTAOAUX"));
                chaveModo = {{QStringLiteral("VEN_CONTROLE"), antigo}, {QStringLiteral("VCA_CONTROLE"), numeroModo}};
                break;
            default:
                break;
            }
            if (tipoVenda >= 1 && tipoVenda <= 4 && numeroModo <= 0)
                throw std::runtime_error("número do modo de venda");
        }

        const SqlParams velho{{"L", loja}, {"D", dVenData}, {"V", antigo}};
        const SqlParams atual{{"L", loja}, {"D", dVenData}, {"V", novo}};
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (reemitir) {
            // The sale and every row that hangs on it (the keys cascade) move to the new control.
            executar(db, QStringLiteral("UPDATE VENDA SET VEN_CONTROLE = :N WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     {{"L", loja}, {"D", dVenData}, {"V", antigo}, {"N", novo}}, "troca do controle da venda");
            const QList<QPair<QString, SqlValue>> soVenda{{QStringLiteral("VEN_CONTROLE"), antigo}};
            copiar(md, QStringLiteral("VENDA"), soVenda, novo, dVenData);
            static const char *const tabelasModo[] = {"VENDABALCAO", "VENDADELIVERY", "VENDAMESA", "VENDACARTAO"};
            if (tipoVenda >= 1 && tipoVenda <= 4)
                copiar(md, QString::fromLatin1(tabelasModo[tipoVenda - 1]), chaveModo, novo, dVenData);
            for (const char *t : {"VENDANFE", "VENDAITEM", "VENDAITEMNFE", "VENDAFINAL", "VENDAFINALTEF"})
                copiar(md, QString::fromLatin1(t), soVenda, novo, dVenData);
            logM20(md, QStringLiteral("TratamentoM20 | Gerou a Cópia da Nota"));
            SqlParams p = velho;
            p.push_back({"JUS", codigoJustM20.isEmpty() ? SqlValue() : SqlValue(codigoJustM20.toInt())});
            executar(db, QStringLiteral("UPDATE VENDANFE SET VNE_STATUS = 'P', VNE_NOTAPENDENTE = 'S', VNE_SATPROTOCOLO = NULL, "
                                        "JUS_CODIGOCANC = :JUS, VNE_TIPOENVIOPENDENTE = 'T' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                        "AND VEN_CONTROLE = :V"),
                     p, "nota pendente");
            logM20(md, QStringLiteral("TratamentoM20 | Atualizou para Pendente"));
        } else {
            executar(db, QStringLiteral("UPDATE VENDANFE SET VNE_STATUS = 'T' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     velho, "nota transmitida");
            logM20(md, QStringLiteral("TratamentoM20 | Atualizou para Transmitida (Cancelamento)"));
        }
        executar(db, QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                 velho, "venda cancelada");
        logM20(md, QStringLiteral("TratamentoM20 | Atualizou para Cancelada"));
        executar(db, QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                 velho, "itens cancelados");
        logM20(md, QStringLiteral("TratamentoM20 | Cancelou os itens"));
        SqlParams item = velho;
        item.push_back({"PDV", id.iPDV_CODIGO});
        item.push_back({"AB", id.iCAI_ABERTURA});
        item.push_back({"HORA", QDateTime::currentDateTime()});
        executar(db, QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, CCI_ABERTURA, "
                                    "CCI_HORA, CCI_USUOPERADOR, CCI_USUGERENTE, CCI_MOMENTO) SELECT I.LOJ_CODIGO, I.CAI_DATA, "
                                    "I.VEN_CONTROLE, I.VIT_NUMLANCTO, :PDV, :AB, :HORA, 'SISTEMA***', '', 'S' FROM VENDAITEMNFE I "
                                    "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V AND NOT EXISTS (SELECT 1 "
                                    "FROM CANCVENDAITEM C WHERE C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA AND "
                                    "C.VEN_CONTROLE = I.VEN_CONTROLE AND C.VIT_NUMLANCTO = I.VIT_NUMLANCTO)"),
                 item, "cancelamento dos itens");
        logM20(md, QStringLiteral("TratamentoM20 | Gerou a CancVendaItem"));
        if (reemitir) {
            SqlParams p = atual;
            p.push_back({"ANTIGO", antigo});
            QString sets = QStringLiteral("VNE_NOTAORIGINAL = (SELECT O.VNE_NUMERO FROM VENDANFE O WHERE O.LOJ_CODIGO = :L AND "
                                          "O.CAI_DATA = :D AND O.VEN_CONTROLE = :ANTIGO)");
            if (enviarSAT) {
                sets += QStringLiteral(", VNE_MODELODOC = 59, VNE_NUMERO = 0");
            } else {
                const QDateTime agora = QDateTime::currentDateTime();
                sets += QStringLiteral(", VNE_STATUS = 'O', VNE_HORACONTING = :HORA, VNE_DATACONTING = :DIA, "
                                       "JUS_CODIGOCONTING = :JUS, VNE_TIPOEMISSAO = 9, VNE_NUMERO = :NUM");
                p.push_back({"HORA", agora.time()});
                p.push_back({"DIA", agora.date()});
                p.push_back({"JUS", justificativaConting});
                p.push_back({"NUM", numero});
            }
            const QString sql = QStringLiteral("UPDATE VENDANFE SET ") + sets
                                + QStringLiteral(" WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V");
            executar(db, sql, p, "dados da nova nota");
            logM20(md, QStringLiteral("TratamentoM20 | Atualizou os dados da nota"));
            logM20(md, QStringLiteral("TratamentoM20 | SQL = ") + sql);
            // The transmission's intent follows the document: the start asks about the new one.
            executar(db, QStringLiteral("UPDATE NFCEENVIO SET VEN_CONTROLE = :N, NEV_NUMERO = :NUM WHERE LOJ_CODIGO = :L AND "
                                        "CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     {{"L", loja}, {"D", dVenData}, {"V", antigo}, {"N", novo}, {"NUM", numero}}, "intenção de envio");
        } else {
            // Nothing more goes out for this sale: the pending run settles its document.
            executar(db, QStringLiteral("DELETE FROM NFCEENVIO WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), velho,
                     "intenção de envio");
        }
        tr.confirmar();
    } catch (const std::exception &e) { // the transaction was rolled back with its scope
        devolverNumero();
        const QString msg = QString::fromUtf8(e.what());
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("Falha na replicação da venda(%1): %2").arg(antigo).arg(msg));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na replicação da venda: ") + msg);
        return 0;
    }
    PontoQueda::Marcar("nfce.m20.copiada");

    // The sale loaded for the caller follows it to its new control (it is stored before its
    // document goes out; a set still holding changes is left as it is, and said in the log).
    TMDVenda &venda = MDVenda(md);
    if (reemitir && venda.cdsVenda.Active() && int(venda.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) == antigo
        && venda.cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate() == dVenData) {
        const bool pendente = venda.cdsVenda.ChangeCount() > 0 || (venda.cdsVendaItem.Active() && venda.cdsVendaItem.ChangeCount() > 0)
                              || (venda.cdsVendaFinal.Active() && venda.cdsVendaFinal.ChangeCount() > 0);
        if (pendente) {
            logM20(md, QStringLiteral("TratamentoM20 | Venda carregada com alterações pendentes: mantida no controle %1").arg(antigo));
        } else {
            venda.FecharVenda();
            venda.AbrirVenda(dVenData, novo);
        }
    }

    // The old document is cancelled at the authority; its answer is not recorded here: the
    // document stays pending and the pending run settles it.
    QString justificativa;
    if (reemitir && !codigoJustM20.isEmpty()) {
        logM20(md, QStringLiteral("TratamentoM20 | Obter Justificativa"));
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :L AND JUS_CODIGO = :C"), ds,
                         TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", codigoJustM20.toInt()}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            justificativa = ds->Field(0).asString().trimmed();
    }
    if (justificativa.isEmpty())
        justificativa = QStringLiteral("CANCELAMENTO DE NOTA POR FALHAS NA COMUNICAÇÃO COM A SEFAZ");
    logM20(md, QStringLiteral("TratamentoM20 | Preparando para enviar cancelamento"));
    if (chave.isEmpty()) {
        // Without the document's key there is nothing to name: the pending run asks by number.
        logM20(md, QStringLiteral("TratamentoM20 | Sem chave de acesso no retorno; o cancelamento fica para as pendentes"));
    } else {
        const QDateTime evento = (momentoRetorno.isValid() ? momentoRetorno : QDateTime::currentDateTime()).addSecs(1);
        vQfxNFC.CancelaNota.chNFe = chave;
        vQfxNFC.CancelaNota.dhEvento = evento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                       + TGerarNotaNFCE::FusoHorarioUF(id.sLOJ_UF, evento);
        vQfxNFC.CancelaNota.xJust = justificativa;
        vQfxNFC.CancelaNota.tpEvento = QStringLiteral("110111");
        vQfxNFC.CancelaNota.nSeqEvento = QStringLiteral("1");
        const ResultadoQfx canc = vQfxNFC.Cancelar();
        logM20(md, QStringLiteral("TratamentoM20 | Tratando retorno do cancelamento (%1)").arg(canc.ok() ? vQfxNFC.Retorno.cStat : canc.mensagem));
        if (!vQfxNFC.Retorno.mensagemSEFAZ.trimmed().isEmpty())
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mensagem Sefaz: ") + vQfxNFC.Retorno.mensagemSEFAZ);
    }
    PontoQueda::Marcar("nfce.m20.cancelamento");
    if (!reemitir)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nota cancelada. servidor off-line e sem opções de contingência para a UF selecionada."));
    logM20(md, QStringLiteral("TratamentoM20 | Fim do processo"));
    return reemitir ? novo : 0;
}

ResultadoRetorno TEnviarNotaNFCE::TratarSemResposta(TMDCore &md, int iNumControle, const QDate &dVenData, bool ExibirErro,
                                                    bool AutoAtendimento, TQfxNFCe &vQfxNFC, QStringList *psl_msgRet)
{
    TMDIdentity &id = MDIdentity(md);
    TMDLogs &logs = MDLogs(md);
    const int tipo = id.iPDV_TIPOEMISSAOQFX;
    const bool enviarSAT = tipo == emNFC_SAT;
    const bool respostaSat = !vQfxNFC.Retorno.nCFe.trimmed().isEmpty() && !ehNulo(vQfxNFC.Retorno.nCFe);
    ResultadoRetorno res;
    res.mensagem = vQfxNFC.Retorno.cStat + QStringLiteral(" >> ") + vQfxNFC.Retorno.xMotivo;
    const bool reemitir = enviarSAT
                          || MDSettings(md).LerConfiguracao(QStringLiteral("CFG_NFCETRABCONTINGOFFLINE")).trimmed() == QLatin1String("S");
    const int novo = TratarRetornoM20(md, iNumControle, dVenData, enviarSAT, vQfxNFC);
    if (novo <= 0) {
        // Only cancelled (no way to issue it again), or the handling failed and the sale stands as
        // it was, its document unanswered.
        res.desfecho = reemitir ? ResultadoRetorno::Desfecho::SemResposta : ResultadoRetorno::Desfecho::Cancelado;
        return res;
    }
    res.novoControle = novo;
    res.desfecho = ResultadoRetorno::Desfecho::SemResposta; // until the new document is answered

    // The document of the new control, built and sent.
    if (enviarSAT)
        id.iPDV_TIPOEMISSAOQFX = emSAT;
    vQfxNFC.NotaFiscal.Reiniciar();
    vQfxNFC.Retorno.Limpar();
    vQfxNFC.NotaFiscal.Nota().tipoemissao = TTipoEmissaoQfx(id.iPDV_TIPOEMISSAOQFX);
    TGerarNotaNFCE gerar(md);
    const bool gerado = gerar.GerarNFCe(novo, dVenData, vQfxNFC.NotaFiscal, !respostaSat && !enviarSAT);
    bool enviado = false;
    ResultadoQfx envio;
    if (gerado) {
        vQfxNFC.EnderecoIP = gerar.EnderecoIP;
        vQfxNFC.Porta = gerar.Porta;
        if (TTransmitirNotaNFCE::GravarIntencaoEnvio(md, vQfxNFC, dVenData, novo)) {
            PontoQueda::Marcar("nfce.m20.reemissao");
            envio = vQfxNFC.EnviarNota();
            PontoQueda::Marcar("nfce.m20.reemitida");
            enviado = true;
            const QString numero = QString::number(vQfxNFC.NotaFiscal.Nota().nNF);
            if (!envio.ok())
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro na transmissão da NFC-e [Pendente]: ") + envio.mensagem);
            else if (!vQfxNFC.Retorno.mensagemSEFAZ.trimmed().isEmpty()) {
                if (psl_msgRet)
                    *psl_msgRet << QStringLiteral("Nota: ") + numero + QStringLiteral(" - ") + RetorQfxSefaz(vQfxNFC.Retorno.cStat)
                                       + QStringLiteral(" >> ") + vQfxNFC.Retorno.mensagemSEFAZ
                                << QString();
                else
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mensagem Sefaz: ") + vQfxNFC.Retorno.mensagemSEFAZ);
            }
        } else {
            logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("Intenção de envio da venda %1 não gravada; a nota não foi transmitida.").arg(novo));
        }
    }
    id.iPDV_TIPOEMISSAOQFX = tipo;
    if (!enviado)
        return res; // the new document waits for the contingency or pending run
    const bool respondido = envio.ok() && !vQfxNFC.Retorno.cStat.trimmed().isEmpty();
    bool decidido = envio.falha == ResultadoQfx::Falha::Rede;
    if (enviarSAT) {
        if (respondido) {
            // A SAT answering without the authority: recorded now. A second missing answer is not
            // handled again here: the document stays unanswered for a query.
            const ResultadoRetorno sat = RetornoSefazNFCe(md, novo, dVenData, ExibirErro, AutoAtendimento, vQfxNFC, nullptr, false);
            decidido = decidido || sat.desfecho == ResultadoRetorno::Desfecho::Registrado
                       || sat.desfecho == ResultadoRetorno::Desfecho::Rejeitado;
            if (sat.ok())
                res.desfecho = ResultadoRetorno::Desfecho::Reemitido;
            else
                res.mensagem = sat.mensagem;
        }
    } else if (respondido) {
        // Issued offline: the document stays as the handling left it ('O') until the
        // contingency run sends it on; what the middleware answered prints its DANFE.
        decidido = true;
        if (!vQfxNFC.Retorno.chNFe.trimmed().isEmpty())
            res.desfecho = ResultadoRetorno::Desfecho::Reemitido;
    }
    if (decidido && !TTransmitirNotaNFCE::ApagarIntencaoEnvio(md, dVenData, novo)) // the next start asks again: harmless
        logs.GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"), QStringLiteral("Intenção de envio da venda %1 não apagada.").arg(novo));
    return res;
}

} // namespace Nfce
