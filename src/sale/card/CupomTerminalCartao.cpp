#include "sale/card/CupomTerminalCartao.h"
#include "sale/card/TransferenciaCartao.h"

#include "cash/ECFCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "core/ParteAtual.h"

#include <vector>

namespace CupomTerminalCartao {

namespace {

void logCupomTerminal(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Cupom do cartão no terminal: ") + texto);
}

int numeroJournal(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QStringList MontarRodape(const Rodape &r)
{
    QStringList l;
    if (!r.MD5.isEmpty())
        l << QStringLiteral("MD-5:") + r.MD5;
    if (!r.COOConferencia.trimmed().isEmpty()) {
        QString c = QStringLiteral("COO Conferencia: ") + r.COOConferencia.trimmed();
        if (!r.CERConferencia.trimmed().isEmpty())
            c += QStringLiteral(" CER: ") + r.CERConferencia.trimmed();
        l << c;
    }
    if (r.LinhaCartao)
        l << r.TipoVenda + QString::number(r.CAR_CODIGO) + QStringLiteral(" CTRL:") + QString::number(r.VCA_CONTROLE);
    l << QStringLiteral("CLIENTE: ") + QString::number(r.CLI_CARTAO).rightJustified(6, QLatin1Char(' ')) + QLatin1Char(' ')
             + QString(qMax(0, r.Colunas - 16), QLatin1Char(' '));
    for (const QString &m : {r.Mensagem1, r.Mensagem2})
        if (!m.isEmpty())
            l << m.left(r.Colunas);
    return l;
}

QString Estado(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    const bool lido = MDDatabase->Consultar(QStringLiteral("SELECT VCA_CUPOMTERMINAL FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ "
                                                           "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
                      == TMDDatabase::rsOk;
    const QString e = !lido || ds->IsEmpty() ? QStringLiteral("?") : ds->FieldByName(QStringLiteral("VCA_CUPOMTERMINAL")).asString().trimmed();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return e;
}

bool Marcar(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Estado)
{
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar);
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_CUPOMTERMINAL = :EST, VCA_CUPOMPDV = :PDV WHERE LOJ_CODIGO = :LOJ "
                                               "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                0, tr.componente(),
                                {{"EST", Estado.isEmpty() ? SqlValue() : SqlValue(Estado)},
                                 {"PDV", Estado.isEmpty() ? SqlValue() : SqlValue(MDIdentity->iPDV_CODIGO)},
                                 {"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    return true;
}

Queda TratarQuedaCupomTerminalCartao(TMDCore &m)
{
    const int pdv = MDIdentity(m).iPDV_CODIGO;
    if (pdv < 1)
        return Queda::Nenhuma;
    Untmd::tDadosControleOperacao d;
    const bool temJournal = MDJournal(m).ExisteControleOperacao() && MDJournal(m).CarregarDadosControleOperacao(d);
    const bool etapaCupom = temJournal && numeroJournal(d.Etapa) == EtapaCupomTerminalCartao;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VC.LOJ_CODIGO, VC.CAI_DATA, VC.VEN_CONTROLE, VC.VCA_CUPOMTERMINAL, V.VEN_COO, "
                                               "V.VEN_SITUACAO FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                               "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ "
                                               "AND VC.VCA_CUPOMPDV = :PDV AND (VC.VCA_CUPOMTERMINAL = 'P' OR (VC.VCA_CUPOMTERMINAL = 'S' "
                                               "AND V.VEN_SITUACAO IN ('A', 'T')))"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}})
        != TMDDatabase::rsOk) {
        logCupomTerminal(m, QStringLiteral("falha na leitura do banco de dados"));
        return Queda::Pendente;
    }
    // The card the journal names (its coupon's own stage, or an item step of that coupon).
    auto nomeada = [&](const QDate &data, int controle) {
        if (!temJournal)
            return false;
        const int venda = etapaCupom ? numeroJournal(d.Operacao.value(QStringLiteral("VEN_CONTROLE"))) : numeroJournal(d.VEN_CONTROLE);
        return venda == controle && QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd")) == data;
    };
    // A closed coupon whose card waits for its hand-over: the journal's intent is the hand-over's.
    auto entregar = [&](int loja, const QDate &data, int controle) {
        if (!MDJournal(m).GravarControlepOperacao(EtapaTransferenciaCartao, QStringLiteral("S"), loja, data, controle, 4))
            logCupomTerminal(m, QStringLiteral("a transferência da venda %1 não foi registrada no controle de operação").arg(controle));
    };
    // A card whose coupon is settled here is whole (see TmdCartao::fecharCopiaTerminal): an
    // immediate closing's sale ("T") is stored open, so the voiding of half-made sales that
    // follows never takes it.
    auto manterAberta = [&](const SqlParams &chave) {
        return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                        "AND VEN_CONTROLE = :VEN AND VEN_SITUACAO = 'T'"),
                                         0, TMDDatabase::ibtAuxiliar, chave)
               == TMDDatabase::rsOk;
    };
    struct Cartao
    {
        int loja, controle;
        QDate data;
        QString estado, coo, situacao;
    };
    std::vector<Cartao> cartoes;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes.push_back({int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                           int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                           ds->FieldByName(QStringLiteral("VCA_CUPOMTERMINAL")).asString().trimmed(),
                           ds->FieldByName(QStringLiteral("VEN_COO")).asString().trimmed(),
                           ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed()});
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    for (const Cartao &c : cartoes) {
        const int loja = c.loja;
        const QDate data = c.data;
        const int controle = c.controle;
        if (c.estado == QLatin1String("S")) {
            // The coupon stands: the card waits for its hand-over, open.
            if (c.situacao == QLatin1String("T")) {
                TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
                if (!manterAberta({{"LOJ", loja}, {"DATA", data}, {"VEN", controle}})) {
                    logCupomTerminal(m, QStringLiteral("venda %1: falha ao gravar a venda").arg(controle));
                    return Queda::Pendente;
                }
                tr.confirmar();
            }
            // Stopped between the coupon's payment and the hand-over's intent.
            if (etapaCupom && nomeada(data, controle)) {
                logCupomTerminal(m, QStringLiteral("venda %1: cupom já fechado; segue para a transferência").arg(controle));
                entregar(loja, data, controle);
                return Queda::Concluida;
            }
            continue; // its hand-over journal (or the operator) carries it on
        }
        const QString &cooVenda = c.coo;
        const bool doCartao = nomeada(data, controle);
        const bool fechando = doCartao && etapaCupom && d.Operacao.value(QStringLiteral("FECHANDO")) == QLatin1String("S");
        ECFCaixa &ecf = ECFCaixa::atual();
        bool aberto = false;
        QString coo;
        if (!ecf.VerificaECFLigado() || !ecf.CupomAberto(aberto) || !ecf.NumeroCupom(coo)) {
            logCupomTerminal(m, QStringLiteral("venda %1: impressora fiscal sem resposta").arg(controle));
            return Queda::Pendente;
        }
        const SqlParams chave{{"LOJ", loja}, {"DATA", data}, {"VEN", controle}};
        // Closed: the closing was under way, no coupon is open and the printer's last one is the card's.
        const bool fechado = fechando && !aberto && !cooVenda.isEmpty() && numeroJournal(coo) == numeroJournal(cooVenda);
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        if (fechado) {
            int escritos = 0;
            if (!Untpafecf::RegistrarECFR07Faltantes(Untpafecf::PagamentosDoJournal(d.Operacao), escritos)) {
                logCupomTerminal(m, QStringLiteral("venda %1: registros de pagamento (ECFR07) não gravados").arg(controle));
                return Queda::Pendente;
            }
            SqlParams p = chave;
            p.push_back({"FIN", numeroJournal(d.Operacao.value(QStringLiteral("FIN_CODIGO")))});
            p.push_back({"VALOR", Currency::fromString(d.Operacao.value(QStringLiteral("VFI_VALOR")))});
            if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, "
                                                         "FIN_CODIGO, VFI_VALOR) VALUES (:LOJ, :DATA, :VEN, 1, :FIN, :VALOR) "
                                                         "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA)"),
                                          0, tr.componente(), p)
                    != TMDDatabase::rsOk
                || MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_CUPOMTERMINAL = 'S' WHERE LOJ_CODIGO = :LOJ "
                                                            "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                             0, tr.componente(), chave)
                       != TMDDatabase::rsOk
                || !manterAberta(chave)) {
                logCupomTerminal(m, QStringLiteral("venda %1: falha ao gravar o pagamento").arg(controle));
                return Queda::Pendente;
            }
            tr.confirmar();
            (void)ecf.PDVAtualizarGT(QStringLiteral("S")); // the next check takes the printer's grand total; a failure is logged there
            logCupomTerminal(m, QStringLiteral("venda %1: cupom fechado na impressora (COO %2); pagamento gravado").arg(controle).arg(coo));
            entregar(loja, data, controle);
            return Queda::Concluida;
        }
        // Not closed: an open coupon is the card's (nothing else prints on this terminal while its
        // mark stands) and is cancelled; the card goes back to having no coupon.
        if (aberto && !ecf.CancelarCupomAberto()) {
            logCupomTerminal(m, QStringLiteral("venda %1: o cupom aberto não pôde ser cancelado").arg(controle));
            return Queda::Pendente;
        }
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_CF = 'N' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN"),
                                      0, tr.componente(), chave)
                != TMDDatabase::rsOk
            || !manterAberta(chave)
            || MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_CUPOMTERMINAL = NULL, VCA_CUPOMPDV = NULL WHERE "
                                                        "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                         0, tr.componente(), chave)
                   != TMDDatabase::rsOk) {
            logCupomTerminal(m, QStringLiteral("venda %1: falha ao gravar a venda").arg(controle));
            return Queda::Pendente;
        }
        tr.confirmar();
        logCupomTerminal(m, QStringLiteral("venda %1: cupom não fechado%2; o cartão continua aberto")
                                .arg(controle)
                                .arg(aberto ? QStringLiteral(" (cancelado na impressora)") : QString()));
        if (doCartao)
            (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
        return Queda::Desfeita;
    }
    return Queda::Nenhuma;
}

} // namespace CupomTerminalCartao
