/*
 * Lists the orders waiting to be called and completes one by alerting its pager, putting its
 * number on the panel and closing its production. A pager alert cannot be rolled back, so Concluir
 * surrounds it with committed steps: an intent row in CHAMADAPEDIDO before it, a mark on that row
 * after it, and then a single transaction that writes the results and deletes the intent. An
 * intent still in the table thus stands for a completion that did not finish. TratarQuedaChamada
 * goes through those of this terminal and runs the same final transaction, without sending to the
 * pager again.
 */
#include "production/ConcluirProducao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/TMDSettings.h"

namespace ConcluirProducao {

namespace {

// Shared by Listar and Consultar, which append further AND conditions and an ORDER BY, so the text
// must end inside the WHERE clause. The dates run from the first to the last open cash date: with
// the 3rd and the 5th open, sales of the 4th are included too. With no open cash both limits are
// null and no sale matches.
const QString kSelecao = QStringLiteral(
    "SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA, VP.PGE_CODIGO, VP.VPG_SITUACAO, VB.VBA_CTRLALEAT, VD.VDE_NUMPEDIDO, "
    "VM.VME_CONTROLE, VM.MES_CODIGO, VC.VCA_CONTROLE, VC.CAR_CODIGO, VA.VMA_NUMERO, PNL.PNL_CODIGO || ' - ' || PNL.PNL_DESCRICAO AS PNL_DESCR "
    "FROM VENDA V "
    "LEFT JOIN VENDAPAGER VP ON VP.LOJ_CODIGO = V.LOJ_CODIGO AND VP.CAI_DATA = V.CAI_DATA AND VP.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN VENDABALCAO VB ON VB.LOJ_CODIGO = V.LOJ_CODIGO AND VB.CAI_DATA = V.CAI_DATA AND VB.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN VENDAMANUAL VA ON VA.LOJ_CODIGO = V.LOJ_CODIGO AND VA.CAI_DATA = V.CAI_DATA AND VA.VEN_CONTROLE = V.VEN_CONTROLE "
    "LEFT JOIN CADPDV PDV ON PDV.LOJ_CODIGO = V.LOJ_CODIGO AND PDV.PDV_CODIGO = V.PDV_CODIGO "
    "LEFT JOIN CADPAINELSENHA PNL ON PNL.LOJ_CODIGO = V.LOJ_CODIGO AND PNL.PNL_CODIGO = PDV.PNL_CODIGO "
    "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA BETWEEN (SELECT MIN(CAI_DATA) FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND "
    "CAI_ABERTO = 'S') AND (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S')");

// The LEFT JOINs leave nulls for every kind of sale the row is not, and these are read as 0.
int inteiro(const DataSet &ds, const char *campo)
{
    const SqlValue v = ds.FieldByName(QString::fromLatin1(campo));
    return v.isNull() ? 0 : int(v.asInteger());
}

// Turns a row of kSelecao into a list line. The sale type decides which joined table supplies the
// visible number and its caption; tables (3) and cards (4) also carry a second number.
Linha linhaDe(const DataSet &ds, const Modo &modo)
{
    Linha l;
    l.tipoVenda = inteiro(ds, "VEN_TIPOVENDA");
    l.CAI_DATA = ds.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    l.VEN_CONTROLE = inteiro(ds, "VEN_CONTROLE");
    // Outside pager mode the number is forced to 0, even if the sale has a pager row, and that 0
    // is what the intent later stores.
    l.pager = modo.pager ? inteiro(ds, "PGE_CODIGO") : 0;
    l.situacaoPager = ds.FieldByName(QStringLiteral("VPG_SITUACAO")).asString().trimmed().toUpper();
    l.painel = ds.FieldByName(QStringLiteral("PNL_DESCR")).asString().trimmed();
    switch (l.tipoVenda) {
    case 1:
        l.tipoTexto = QStringLiteral("BALCÃO");
        l.controle1 = inteiro(ds, "VBA_CTRLALEAT");
        l.legenda1 = QStringLiteral("Controle:");
        break;
    case 2:
        l.tipoTexto = QStringLiteral("DELIVERY");
        l.controle1 = inteiro(ds, "VDE_NUMPEDIDO");
        l.legenda1 = QStringLiteral("Pedido:");
        break;
    case 3:
        l.tipoTexto = QStringLiteral("MESA");
        l.controle1 = inteiro(ds, "VME_CONTROLE");
        l.controle2 = QString::number(inteiro(ds, "MES_CODIGO"));
        l.legenda1 = QStringLiteral("Controle:");
        l.legenda2 = QStringLiteral("Mesa:");
        break;
    case 4:
        l.tipoTexto = QStringLiteral("CARTÃO");
        l.controle1 = inteiro(ds, "VCA_CONTROLE");
        l.controle2 = QString::number(inteiro(ds, "CAR_CODIGO"));
        l.legenda1 = QStringLiteral("Controle:");
        l.legenda2 = QStringLiteral("Cartão:");
        break;
    case 5:
        l.tipoTexto = QStringLiteral("NF MANUAL");
        l.controle1 = inteiro(ds, "VMA_NUMERO");
        l.legenda1 = QStringLiteral("Nº NF:");
        break;
    default:
        // An unknown type keeps the common fields and leaves the captions and numbers as Linha
        // initializes them.
        break;
    }
    return l;
}

// The list shows only what is still waiting, while a lookup by number is wider: a sale whose pager
// is 'F' is missing from the list but can still be found and called again; only 'C' is refused. In
// pager mode without a panel, a sale with no pager row drops out because its null fails the
// comparison. With a panel, COALESCE counts it as 'A', so it can still be called on the panel.
QString filtro(const Modo &modo, bool lista)
{
    QString w;
    if (modo.pager)
        w += modo.painel ? (lista ? QStringLiteral(" AND COALESCE(VP.VPG_SITUACAO, 'A') = 'A'") : QStringLiteral(" AND COALESCE(VP.VPG_SITUACAO, 'A') <> 'C'"))
                         : (lista ? QStringLiteral(" AND VP.VPG_SITUACAO = 'A'") : QStringLiteral(" AND VP.VPG_SITUACAO <> 'C'"));
    // The panel condition applies to the list alone: a sale already in SENHA leaves the list, yet
    // Consultar still finds it.
    if (modo.painel && lista)
        w += QStringLiteral(" AND PDV.PNL_CODIGO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SENHA S WHERE S.LOJ_CODIGO = V.LOJ_CODIGO AND "
                            "S.CAI_DATA = V.CAI_DATA AND S.VEN_CONTROLE = V.VEN_CONTROLE)");
    return w;
}

// The completion's rows, in the transaction the caller opened: the pager closed when it was
// called, the number on the panel, the production end of a counter sale, the intent removed.
bool gravarConclusao(TMDCore &m, const Modo &modo, int loja, const QDate &data, int ven, int tipoVenda, bool pagerChamado, int &posicao)
{
    // Every statement here uses transaction mode 0, so nothing lasts until the caller confirms. On
    // false the caller must cancel, since earlier statements may already have run.
    TMDDatabase &db = MDDatabase(m);
    const SqlParams chave{{"LOJ", loja}, {"DATA", data}, {"VEN", ven}};
    if (pagerChamado
        && db.ExecutarSQL(QStringLiteral("UPDATE VENDAPAGER SET VPG_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                         "VEN_CONTROLE = :VEN"),
                          0, TMDDatabase::ibtPrincipal, chave)
               != TMDDatabase::rsOk)
        return false;
    // A position of 0 means the number did not reach the queue, so the whole completion fails
    // instead of closing an order that was never shown.
    if (modo.painel) {
        posicao = ChamadaPedido::ChamarPainelSenhaNaTransacao(m, data, ven);
        if (posicao == 0)
            return false;
    }
    // Only items without an end time are stamped, so calling an order again keeps the times
    // recorded before.
    if (tipoVenda == 1
        && db.ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = :HORA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                         "VEN_CONTROLE = :VEN AND VIT_HRPRODUCAOFIM IS NULL"),
                          0, TMDDatabase::ibtPrincipal,
                          {{"LOJ", loja}, {"DATA", data}, {"VEN", ven}, {"HORA", db.DataHoraServidor()}})
               != TMDDatabase::rsOk)
        return false;
    // The intent is deleted in the same transaction as the results: either both last, or the
    // intent remains for TratarQuedaChamada. This is what keeps a finished completion from being
    // repeated.
    return db.ExecutarSQL(QStringLiteral("DELETE FROM CHAMADAPEDIDO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"), 0,
                          TMDDatabase::ibtPrincipal, chave)
           == TMDDatabase::rsOk;
}

} // namespace

// The pager setting belongs to the terminal's identity, while the panel setting is read from the
// configuration on each call; both can be on at once.
Modo ModoAtual(TMDCore &m)
{
    Modo modo;
    modo.pager = MDIdentity(m).bPDV_PAGER;
    modo.painel = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TRABPAINELSENHA")).trimmed().toUpper() == QLatin1String("S");
    return modo;
}

bool Listar(TMDCore &m, const Modo &modo, std::vector<Linha> &linhas)
{
    // Clearing first means a failed query leaves an empty list, not the previous one.
    linhas.clear();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(kSelecao + filtro(modo, true) + QStringLiteral(" ORDER BY V.VEN_TIPOVENDA, V.CAI_DATA, V.VEN_CONTROLE"), ds,
                                TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back(linhaDe(*ds, modo));
    return true;
}

// Finds one sale by type and visible number, keeping a database failure (Erro) apart from a number
// that matches nothing. The output line is changed only when a sale is found.
Busca Consultar(TMDCore &m, const Modo &modo, int tipoVenda, int controle, Linha &linha)
{
    QString sql = kSelecao + filtro(modo, false);
    SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}};
    // Counter sales are looked up by their control number; the other kinds by the number the
    // list shows for them.
    static const char *const colunas[] = {"", "VB.VBA_CTRLALEAT", "VD.VDE_NUMPEDIDO", "VM.VME_CONTROLE", "VC.VCA_CONTROLE", "VA.VMA_NUMERO"};
    // The type is used directly as an index into colunas, whose entry 0 is a filler, so this check
    // must come before the lookup. Type 3, for example, compares VM.VME_CONTROLE.
    if (tipoVenda < 1 || tipoVenda > 5)
        return Busca::NaoEncontrada;
    // Only the column name, taken from the fixed array, is placed into the text; the type and the
    // number are bound as parameters.
    sql += QStringLiteral(" AND V.VEN_TIPOVENDA = :TIPO AND %1 = :CTRL ORDER BY V.VEN_TIPOVENDA, V.CAI_DATA, V.VEN_CONTROLE")
               .arg(QString::fromLatin1(colunas[tipoVenda]));
    p.emplace_back(QStringLiteral("TIPO"), tipoVenda);
    p.emplace_back(QStringLiteral("CTRL"), controle);
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return Busca::Erro;
    if (ds->IsEmpty())
        return Busca::NaoEncontrada;
    // The same number can occur on more than one open date. The order makes the earliest win:
    // number 25 on both the 3rd and the 4th returns the sale of the 3rd.
    ds->First();
    linha = linhaDe(*ds, modo);
    return Busca::Encontrada;
}

// A pager that could not be reached does not stop the completion: the panel and production rows
// are still written and ok becomes true with pagerChamado false, so a caller has to look at both.
// In that case the VENDAPAGER row is left as it was.
Resultado Concluir(TMDCore &m, const Modo &modo, const Linha &linha, int alerta, const ChamadaPedido::ProtocoloPager &protocolo,
                   const QString &porta)
{
    // A sale has one intent row at most, matched by store, date and sale. Calling it again
    // overwrites the row, sets it back to 'E' and assigns it to the terminal making the call.
    Resultado r;
    TMDDatabase &db = MDDatabase(m);
    const int loja = MDIdentity(m).iLojaPadrao;
    const SqlParams chave{{"LOJ", loja}, {"DATA", linha.CAI_DATA}, {"VEN", linha.VEN_CONTROLE}};
    // The intent first: without it the pager is not alerted.
    if (db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CHAMADAPEDIDO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, PGE_CODIGO, "
                                      "CHP_TIPOVENDA, CHP_PAINEL, CHP_SITUACAO, CHP_HORA) VALUES (:LOJ, :DATA, :VEN, :PDV, :PGE, :TIPO, :PNL, "
                                      "'E', CURRENT_TIMESTAMP) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
                       3, TMDDatabase::ibtPrincipal,
                       {{"LOJ", loja},
                        {"DATA", linha.CAI_DATA},
                        {"VEN", linha.VEN_CONTROLE},
                        {"PDV", MDIdentity(m).iPDV_CODIGO},
                        {"PGE", linha.pager},
                        {"TIPO", linha.tipoVenda},
                        {"PNL", modo.painel ? QStringLiteral("S") : QStringLiteral("N")}})
        != TMDDatabase::rsOk) {
        r.erro = QStringLiteral("A chamada não pôde ser registrada.");
        return r;
    }
    PontoQueda::Marcar("pedido.intencao");
    if (modo.pager) {
        // Alerts count from 1 and the arrays from 0, so alert 2 uses index 1; qBound keeps the
        // index within 0 to 2 whatever value arrives.
        const int i = qBound(1, alerta, 3) - 1;
        r.pagerChamado = alerta >= 1 && alerta <= 3
                             ? ChamadaPedido::EnviarComandoPager(porta, ChamadaPedido::LinhaComandoPager(protocolo.linhaComando, linha.pager,
                                                                                                         protocolo.comando[i], protocolo.intensidade[i]))
                             : ChamadaPedido::EnviarComandoPager(porta, QByteArray());
        PontoQueda::Marcar("pedido.pager.enviado");
        // The 'P' mark is committed on its own, before the final transaction. If the program stops
        // between the two, TratarQuedaChamada reads it and closes the pager; an intent still at
        // 'E' leaves the pager open.
        if (r.pagerChamado
            && db.ExecutarSQL(QStringLiteral("UPDATE CHAMADAPEDIDO SET CHP_SITUACAO = 'P' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              3, TMDDatabase::ibtPrincipal, chave)
                   != TMDDatabase::rsOk) {
            // Returning here skips the final transaction, so the intent stays in the table at 'E'.
            r.erro = QStringLiteral("A chamada do pager não pôde ser registrada.");
            return r;
        }
        PontoQueda::Marcar("pedido.pager.marcado");
    }
    // Opened only after the pager has been dealt with, so no transaction stays open while the port
    // is being written.
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (!gravarConclusao(m, modo, loja, linha.CAI_DATA, linha.VEN_CONTROLE, linha.tipoVenda, r.pagerChamado, r.posicaoPainel)) {
        // The rollback undoes the result rows but not the intent, which was committed earlier and
        // is still there for TratarQuedaChamada.
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        r.erro = QStringLiteral("A conclusão da venda %1 não pôde ser gravada.").arg(linha.VEN_CONTROLE);
        // The position may already have been filled in before a later statement failed; its SENHA
        // row was rolled back, so it must not be reported.
        r.posicaoPainel = 0;
        return r;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    r.ok = true;
    return r;
}

// Takes only the intents of this terminal, so a call in progress on another terminal is not
// touched. Running it with no intents left changes nothing and returns true.
bool TratarQuedaChamada(TMDCore &m)
{
    TMDDatabase &db = MDDatabase(m);
    const int loja = MDIdentity(m).iLojaPadrao;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT CAI_DATA, VEN_CONTROLE, CHP_TIPOVENDA, CHP_PAINEL, CHP_SITUACAO FROM CHAMADAPEDIDO WHERE "
                                    "LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The panel choice comes from the intent, not from the current settings, so the order is
        // finished the way it was begun. The pager flag can stay unset because gravarConclusao
        // works from chamado instead.
        Modo modo;
        modo.painel = ds->FieldByName(QStringLiteral("CHP_PAINEL")).asString().trimmed() == QLatin1String("S");
        // Only a line the transmitter took counts as called; otherwise the pager stays in use and
        // the order stays listed, to be called again.
        const bool chamado = ds->FieldByName(QStringLiteral("CHP_SITUACAO")).asString().trimmed() == QLatin1String("P");
        int posicao = 0;
        // Each intent has its own transaction. A failure stops the loop with false, but the sales
        // confirmed before it stay finished and their intents are gone, so a later run continues
        // with the rest.
        db.IniciarTransacao(TMDDatabase::ibtPrincipal);
        if (!gravarConclusao(m, modo, loja, ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), inteiro(*ds, "VEN_CONTROLE"),
                             inteiro(*ds, "CHP_TIPOVENDA"), chamado, posicao)) {
            db.CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
        db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    }
    return true;
}

} // namespace ConcluirProducao
