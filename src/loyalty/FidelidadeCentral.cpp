/*
 * Keeps the log of requests to the loyalty programmes, resends sales from it, and marks or frees
 * the promotional coupons linked to a sale. A row in FIDELIDADEREQUISICAO stands for a sale still
 * to be sent: SalvTabeLogFide adds it, a failure only writes its text into it, and ExclTabeLogFide
 * removes it. EnviVendProgFide picks up the closed sales that still have rows, while
 * VeriVendQurmTran reads a flagged sale without rows as already sent. Rows must therefore not be
 * deleted before the programme has the sale.
 */
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/TMDGivexProgFide.h"
#include "loyalty/TMDQurmProgFide.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"

namespace Fidelidade {

namespace {

// The parameter names are shared by the statements below, so renaming one here means changing
// their SQL too.
SqlParams chave(const ChaveVenda &v)
{
    return {{"LOJ", v.loja}, {"DATA", v.data}, {"VEN", v.controle}};
}

// The sale's key and the programme's text.
SqlParams chaveTipo(const ChaveVenda &v, TTpProgFide Tipo)
{
    SqlParams p = chave(v);
    p.emplace_back("TIPO", TextoProgFide(Tipo));
    return p;
}

} // namespace

// tpfQuirm has a setting of its own; any other value reads the second one.
bool ProgramaLigado(TMDCore &m, TTpProgFide Tipo)
{
    return MDSettings(m).ConfiguracaoAtiva(Tipo == TTpProgFide::tpfQuirm ? QStringLiteral("CFG_QUIRMFIDELIDADE")
                                                                         : QStringLiteral("CFG_FIDELIDADEZUNT"));
}

bool AlgumProgramaLigado(TMDCore &m)
{
    return ProgramaLigado(m, TTpProgFide::tpfQuirm) || ProgramaLigado(m, TTpProgFide::tpfGivex)
           || ProgramaFidelidadeAtivo(MDStore(m));
}

// Returns the new row's number within the sale, which AtualizarTabeLogFide needs to find it again.
// Numbers start at 1, leaving 0 free to report a database failure.
int SalvTabeLogFide(TMDCore &m, const ChaveVenda &Venda, const QString &Url, const QString &Json, TTpProgFide Tipo,
                    const QString &Retorno)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(MAX(FID_CODIGO), 0) FROM FIDELIDADEREQUISICAO WHERE "
                                               "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, chave(Venda))
        != TMDDatabase::rsOk)
        return 0;
    // COALESCE turns the missing maximum of a sale without rows into 0, so its first row gets 1;
    // after rows 1 and 2 comes 3. The count runs over both programmes, as the query does not
    // filter by type.
    const int codigo = int(ds->Field(0).asInteger()) + 1;
    SqlParams p = chave(Venda);
    // Each text is cut to 4000 characters, so a longer request is logged incomplete.
    p.insert(p.end(), {{"COD", codigo}, {"URL", Url.left(4000)}, {"JSON", Json.left(4000)},
                       {"RET", Retorno.left(4000)}, {"TIPO", TextoProgFide(Tipo)}});
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO FIDELIDADEREQUISICAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                                 "FID_CODIGO, FID_URL, FID_JSONENVIADO, FID_RETORNO, FID_TIPO) VALUES "
                                                 "(:LOJ, :DATA, :VEN, :COD, :URL, :JSON, :RET, :TIPO)"),
                                  3, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return 0;
    return codigo;
}

// Only the answer of one row changes. The row itself stays, and with it the sale's place in the
// next resend.
bool AtualizarTabeLogFide(TMDCore &m, const ChaveVenda &Venda, int FID_CODIGO, const QString &Retorno)
{
    SqlParams p = chave(Venda);
    p.insert(p.end(), {{"COD", FID_CODIGO}, {"RET", Retorno.left(4000)}});
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE FIDELIDADEREQUISICAO SET FID_RETORNO = :RET WHERE LOJ_CODIGO = :LOJ "
                                                    "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND FID_CODIGO = :COD"),
                                     3, TMDDatabase::ibtAuxiliar, p)
           == TMDDatabase::rsOk;
}

// Removes every row the sale has for this programme, not just the latest; rows of the other
// programme stay.
bool ExclTabeLogFide(TMDCore &m, const ChaveVenda &Venda, TTpProgFide Tipo)
{
    return MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM FIDELIDADEREQUISICAO WHERE LOJ_CODIGO = :LOJ AND "
                                                    "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND FID_TIPO = :TIPO"),
                                     3, TMDDatabase::ibtAuxiliar, chaveTipo(Venda, Tipo))
           == TMDDatabase::rsOk;
}

// A failed read gives -1, so callers must not take every value other than a positive one as
// "nothing pending".
int PendentesDaVenda(TMDCore &m, const ChaveVenda &Venda, TTpProgFide Tipo)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO WHERE LOJ_CODIGO = :LOJ AND "
                                               "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND FID_TIPO = :TIPO"),
                                ds, TMDDatabase::ibtAuxiliar, chaveTipo(Venda, Tipo))
        != TMDDatabase::rsOk)
        return -1;
    return int(ds->Field(0).asInteger());
}

// An empty text means the exchange succeeded. Transport failures are sorted out first, since the
// status matters only once an answer has arrived.
QString FalhaTroca(const HttpExchange::Resultado &r)
{
    if (!r.ok())
        return r.falha == HttpExchange::Falha::Redirecionamento ? QStringLiteral("o serviço respondeu com um redirecionamento")
               : r.falha == HttpExchange::Falha::RespostaGrande ? QStringLiteral("resposta maior que o permitido")
               : r.falha == HttpExchange::Falha::Prazo || r.falha == HttpExchange::Falha::RespostaPerdida
                   ? QStringLiteral("o serviço não respondeu no prazo")
                   : r.erro;
    // Only 200 counts as success; a 204, for example, comes back as "HTTP 204".
    return r.status == 200 ? QString() : QStringLiteral("HTTP %1").arg(r.status);
}

// The text log is written on every call, the operator's notice only with Exibir. Without Venda
// there is no sale to name, so Lista and Intencao are ignored. Intencao is the FID_CODIGO of the
// log row that receives the error.
void RegistrarFalhaTroca(TMDCore &m, const QString &Programa, const QString &Erro, const QString &Url, int TipoRequ, bool Exibir,
                         const ChaveVenda *Venda, int Intencao, ListaFalhasFidelidade *Lista)
{
    const QString erroWS = QStringLiteral("Erro ao acessar o WS do Programa de Fidedalide %1. Erro: ").arg(Programa);
    if (Exibir)
        Avisos::aviso(QStringLiteral("Houve problema de comunicação com o Programa de Fidedalide %1, ou seja, a venda não vai ser "
                                     "contabilizada no programa. \rErro: ")
                          .arg(Programa)
                      + Erro);
    MDLogs(m).GravarLogTXT(erroWS + HttpExchange::paraLog(Erro) + QStringLiteral(" Endereço: ") + HttpExchange::paraLog(Url)
                           + QStringLiteral(" pi_TipoRequ: ") + QString::number(TipoRequ));
    if (!Venda)
        return;
    // The list gets the bare error, as its line already names the sale; the log row gets the
    // longer text with the programme.
    if (Lista)
        Lista->append(LinhaFalha(*Venda, Erro));
    (void)AtualizarTabeLogFide(m, *Venda, Intencao, erroWS + Erro); // a database error was shown
}

// The text has no line break of its own unless Motivo brings one, which lets EnviVendProgFide show
// one sale per line.
QString LinhaFalha(const ChaveVenda &Venda, const QString &Motivo)
{
    return QStringLiteral("Data Caixa: ") + Venda.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Controle: ")
           + QString::number(Venda.controle) + QStringLiteral(" - Motivo Rejeição: ") + Motivo;
}

// A programme that is switched off gives the same result as an empty queue. Enviado means that no
// sale added a line to the failure list.
Reenvio EnviVendProgFide(TMDCore &m, TTpProgFide Tipo, const QList<QDate> &Datas)
{
    if (!ProgramaLigado(m, Tipo))
        return Reenvio::NadaPendente;
    // DISTINCT matters because a sale can have several log rows and would otherwise be sent once
    // for each. Only sales with VEN_SITUACAO 'F' are taken.
    QString sql = QStringLiteral("SELECT DISTINCT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE FROM VENDA V JOIN FIDELIDADEREQUISICAO F "
                                 "ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.CAI_DATA = V.CAI_DATA AND F.VEN_CONTROLE = V.VEN_CONTROLE "
                                 "WHERE V.VEN_SITUACAO = 'F' AND F.FID_TIPO = :TIPO");
    SqlParams p{{"TIPO", TextoProgFide(Tipo)}};
    // An empty list means all dates; it also has to skip the filter because "IN ()" is not valid
    // SQL. Two dates give "IN (:D0, :D1)", with each date bound under the matching name.
    if (!Datas.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < Datas.size(); ++i) {
            const QString nome = QStringLiteral("D%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            p.emplace_back(nome, Datas[i]);
        }
        sql += QStringLiteral(" AND V.CAI_DATA IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_CONTROLE");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return Reenvio::Erro;
    QList<ChaveVenda> vendas;
    // The keys are copied out before anything is sent, since sending changes the log table this
    // query reads.
    for (ds->First(); !ds->Eof(); ds->Next())
        vendas.append({int(ds->Field(0).asInteger()), ds->Field(1).asDate(), int(ds->Field(2).asInteger())});
    if (vendas.isEmpty())
        return Reenvio::NadaPendente;
    ListaFalhasFidelidade falhas;
    // Generic because it serves two client classes through the member names they share. It returns
    // false only when the connection test fails, before any sale is tried; a sale that fails does
    // not stop the next.
    const auto enviar = [&](auto &cliente) {
        cliente.gb_ExibMensExce = false;
        if (!cliente.TestConeInte(false)) {
            Avisos::aviso(QStringLiteral("Exitem dados do Programa de Fidelidade que precisam ser enviados. Verifique sua conexão com a Internet"));
            return false;
        }
        // The client keeps a pointer to falhas, which is declared before the clients and so
        // outlives them.
        cliente.gst_RetoProgFide = &falhas;
        for (const ChaveVenda &v : vendas)
            (void)cliente.EnviDadosNota(v); // a failure adds its line to the list and keeps its row
        return true;
    };
    if (Tipo == TTpProgFide::tpfGivex) {
        TMDGivexProgFide cliente(m);
        if (!enviar(cliente))
            return Reenvio::SemConexao;
    } else {
        TMDQurmProgFide cliente(m);
        if (!enviar(cliente))
            return Reenvio::SemConexao;
    }
    if (falhas.isEmpty())
        return Reenvio::Enviado;
    // Failures are shown together once the run is over, one line for each that was reported.
    Untfuncoes::Mensagem(QStringLiteral("Retorno das vendas que apresentaram problema no envio dos dados para o Programa de Fidelidade Zunt"),
                         falhas.join(QLatin1Char('\n')));
    return Reenvio::ComFalhas;
}

// The second programme runs whatever the first one returned, so a lost connection or a failed sale
// in one does not hold back the other.
void EnviVendProgFideTodos(TMDCore &m)
{
    (void)EnviVendProgFide(m, TTpProgFide::tpfQuirm);  // each run tells the operator what failed
    (void)EnviVendProgFide(m, TTpProgFide::tpfGivex);
}

// True lets the cancellation go on. A sale flagged 'S' for either programme and without log rows
// counts as sent and is refused; an unflagged sale, or one with a row left, passes. The subquery
// does not look at FID_TIPO, so a row of either programme is enough.
bool VeriVendQurmTran(TMDCore &m, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND "
                                               "V.VEN_CONTROLE = :VEN AND (V.VEN_QUIRM = 'S' OR V.VEN_FIDELIDADEZUNT = 'S') AND NOT EXISTS "
                                               "(SELECT 1 FROM FIDELIDADEREQUISICAO F WHERE F.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                               "F.CAI_DATA = V.CAI_DATA AND F.VEN_CONTROLE = V.VEN_CONTROLE)"),
                                ds, TMDDatabase::ibtAuxiliar,
                                {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false; // unread: the cancellation waits (the error was shown)
    if (ds->Field(0).asInteger() == 0)
        return true;
    Avisos::aviso(QStringLiteral("Está venda não pode ser cancelada, pois os dados dela já foram enviados para o Programa de Fidelidade."));
    return false;
}

namespace {

// The coupons of the sale marked, on the component's open transaction (not committed).
bool marcarCupons(TMDCore &m, const ChaveVenda &Venda, bool Consumido, quint8 transacao)
{
    SqlParams p = chave(Venda);
    p.emplace_back("SIT", Consumido ? QStringLiteral("S") : QStringLiteral("N"));
    // Coupons are found through the sale's rows in VENDACUPOMPROMOCIONAL, matched by store and
    // CUP_CONTROLE. A sale without such rows changes no coupon.
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADPROMOCAOCUPOM C SET C.CUP_CONSUMIDO = :SIT WHERE EXISTS (SELECT 1 FROM "
                                                    "VENDACUPOMPROMOCIONAL V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND "
                                                    "V.VEN_CONTROLE = :VEN AND V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CUP_CONTROLE = C.CUP_CONTROLE)"),
                                     transacao, TMDDatabase::ibtAuxiliar, p)
           == TMDDatabase::rsOk;
}

} // namespace

// The link rows must already be in VENDACUPOMPROMOCIONAL when this runs, or there is nothing to
// mark.
bool MarcarCuponsDaVenda(TMDCore &m, const ChaveVenda &Venda, bool Consumido)
{
    return marcarCupons(m, Venda, Consumido, 3);
}

bool CancelarVendaCupomFidelidade(TMDCore &m, const ChaveVenda &Venda)
{
    // Freeing the coupons and unlinking them from the sale is one piece of work: a refused delete
    // must not leave coupons usable again while the cancelled sale still holds them.
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    // Has to come before the delete: the update finds the coupons through the very rows the delete
    // removes, and in the other order none would be freed.
    if (!marcarCupons(m, Venda, false, 0))
        return false; // rolled back
    // Runs on the component of the scope opened above, so it succeeds or is undone together with
    // the freeing of the coupons.
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM VENDACUPOMPROMOCIONAL WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN"),
                                  0, tr.componente(), chave(Venda))
        != TMDDatabase::rsOk)
        return false; // rolled back: the coupons stay as they were
    // Reached only when both statements succeeded; leaving the function earlier ends the scope
    // unconfirmed.
    tr.confirmar();
    return true;
}

} // namespace Fidelidade
