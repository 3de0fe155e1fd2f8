/*
 * Cancels items of the loaded sale. Each public deletion asks for confirmation and, where the
 * settings want it, a supervisor, then builds a list of launch numbers that cancelarNumeros passes
 * one at a time to cancelarAtual. There the order is fixed: fiscal printer, sale record set,
 * database apply, joined-card charges, commit. Nearly everything shares the cursor of
 * MDVenda->cdsVendaItem, so a method that walks or searches that set moves it for its caller, who
 * must Locate again before reading a field. Results gather in ItensExcluidos, Producao and
 * Impressos; Concluir reads the last two and so has to run after the deletions.
 */
#include "sale/composition/ExclusaoItem.h"
#include "sale/composition/ItemMesaRestaurante.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"

#include <QSet>

namespace {

int inteiro(const ClientDataSet &it, const char *campo)
{
    return int(it.FieldByName(QString::fromLatin1(campo)).asInteger());
}

bool impresso(const ClientDataSet &it)
{
    return it.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("S");
}

// Rounded to two places as one product, so the list, the receipt line and the printer test in
// cancelarAtual all see the same amount: 0.335 at 9.90 gives 3.3165, shown as 3.32.
Currency subtotal(const ClientDataSet &it)
{
    return Untfuncoes::Arredondar(it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()
                                      * it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                                  2);
}

// Product first, then its level after a slash; a blank level leaves the product alone, with no
// trailing slash. The confirmation, the list and the fiscal printer all use this text.
QString produtoNivel(const ClientDataSet &it)
{
    const QString nivel = it.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
    const QString produto = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    return nivel.isEmpty() ? produto : produto + QLatin1Char('/') + nivel;
}

bool cancelado(const ClientDataSet &it)
{
    return it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S");
}
} // namespace

MENDRO_REGISTRO_GANCHOS(ExclusaoItem::Ganchos)

std::vector<ItemExclusao> ExclusaoItem::Itens()
{
    // An inactive item set gives an empty list. Otherwise the walk ends past the last record, so a
    // caller cannot count on the current item being the one it had before.
    std::vector<ItemExclusao> itens;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return itens;
    // The observation mark counts the coded observations as well as the typed one: the item set's
    // own mark, which it computes only while the flag is on.
    struct BuscaObservacao
    {
        // The member initialiser runs before the constructor's body, so the old flag is saved
        // before it is set to true. The destructor puts it back on every way out, an exception
        // included.
        const bool antes = MDIdentity->bBuscaQtdeItem;
        BuscaObservacao() { MDIdentity->bBuscaQtdeItem = true; }
        ~BuscaObservacao() { MDIdentity->bBuscaQtdeItem = antes; }
    } buscaObservacao;
    for (it.First(); !it.Eof(); it.Next()) {
        if (cancelado(it))
            continue;
        // The values fill ItemExclusao by position: a field added or moved in that struct has to
        // be added or moved here too. MsgTransfMesa is tested with hasField because the item set
        // does not necessarily carry it; without it the note stays empty.
        itens.push_back({inteiro(it, "VIT_NUMLANCTO"), inteiro(it, "VIT_POSICAOCLI"), produtoNivel(it),
                         it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                         it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(), subtotal(it), inteiro(it, "GAR_CODIGO"),
                         it.FieldByName(QStringLiteral("Observacao2")).asString() == QLatin1String("SIM"),
                         it.hasField(QStringLiteral("MsgTransfMesa")) ? it.FieldByName(QStringLiteral("MsgTransfMesa")).asString() : QString()});
    }
    // The order comes from this sort and not from the record set, whose own order may differ from
    // the launch numbers.
    std::sort(itens.begin(), itens.end(), [](const ItemExclusao &a, const ItemExclusao &b) {
        return a.VIT_NUMLANCTO < b.VIT_NUMLANCTO;
    });
    return itens;
}

int ExclusaoItem::tipoVenda()
{
    // No sale loaded: the counter's rules, as the dialog had before it served every sale type.
    const ClientDataSet &v = MDVenda->cdsVenda;
    return v.Active() && !v.IsEmpty() ? int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) : tvBalcao;
}

// Shows `texto` only when it refuses, so a caller can simply return on false. The setting is read
// for counter sales alone; the other types pass at once.
bool ExclusaoItem::permitido(const QString &texto)
{
    // Only the counter has a switch that forbids deleting.
    if (tipoVenda() != tvBalcao || !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALNAOPERMITIREXCITEM")))
        return true;
    Untfuncoes::Mensagem(kAtencao, texto);
    return false;
}

// Always when the sale type asks for it on every item; else only when a printed item goes.
bool ExclusaoItem::autorizar(bool itemImpresso, QString &supervisor)
{
    // Cleared first, so a true result with an empty supervisor means that no authorisation was
    // needed.
    supervisor.clear();
    struct Chaves
    {
        const char *item, *impresso;
    };
    // Rows follow the order of the sale types from tvBalcao on, and the index is the distance from
    // it: a type two above tvBalcao takes the third row, the CFG_MESAUTCANC pair. A new type needs
    // its row in the same place.
    static const Chaves porTipo[] = {{"CFG_BALAUTCANCITEM", "CFG_BALAUTCANCCUP"}, {"CFG_DELAUTCANCITEM", "CFG_DELAUTCANCPED"},
                                     {"CFG_MESAUTCANCITEM", "CFG_MESAUTCANCMESA"}, {"CFG_CARAUTCANCITEM", "CFG_CARAUTCANCCART"},
                                     {"CFG_MANAUTCANCITEM", "CFG_MANAUTCANCNOTA"}};
    const int tipo = tipoVenda();
    // The range test keeps the index inside the table; a type outside it falls back to the
    // counter's row.
    const Chaves &c = porTipo[tipo >= tvBalcao && tipo <= tvManual ? tipo - tvBalcao : 0];
    const auto sim = [](const char *chave) {
        return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).toUpper() == QLatin1String("S");
    };
    // Either setting is enough. The second is looked up only for a printed item whose sale type
    // does not already ask on every item; a value other than "S" or "s" counts as no.
    const bool pedir = sim(c.item) || (itemImpresso && sim(c.impresso));
    return !pedir || Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, m_touch, supervisor);
}

// Works on whatever record is current, so the caller must have located the item. A false result
// makes cancelarNumeros stop the run.
bool ExclusaoItem::cancelarAtual(const QString &supervisor, const QDateTime &hora)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    // Taken before CancVendaItem touches the record, since the receipt line and the lists are
    // written after it. VIT_NUMLANCTO identifies the item in the sale, while VIT_NUMLANCTOF is the
    // number given to the fiscal printer.
    const int numero = inteiro(it, "VIT_NUMLANCTO");
    const int numeroF = inteiro(it, "VIT_NUMLANCTOF");
    const int produto = inteiro(it, "PRO_CODIGO");
    const Currency total = subtotal(it);
    // A table's item on a restaurant printer is cancelled on the printer's table, journalled.
    const bool mesa = m_fiscal && tipoVenda() == tvMesa && MDVenda->cdsVendaMesa.Active() && !MDVenda->cdsVendaMesa.IsEmpty();
    // The printer goes first: when it refuses, the sale has not been changed and the item simply
    // stays. An item with a zero total or no VIT_NUMLANCTOF skips the printer and is cancelled in
    // the sale only.
    if (m_fiscal && total > Currency() && numeroF > 0) {
        QString aliquota, motivo;
        (void)TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false); // the item was registered with it
        const Untecf::DadosCancelarItem dados{
            .Modelo = MDIdentity->iECF, .NumItem = QString::number(numeroF), .Codigo = QString::number(produto),
            .Descricao = produtoNivel(it), .Aliquota = aliquota,
            .Qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency().format(Untfuncoes::MascaraQTDE()),
            .VlrUnit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency().format(QStringLiteral("#####0.00"))};
        if (mesa) {
            ItemMesaRestaurante::Intencao i{.LOJ_CODIGO = inteiro(it, "LOJ_CODIGO"),
                                            .CAI_DATA = it.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                            .VEN_CONTROLE = inteiro(it, "VEN_CONTROLE"),
                                            .MES_CODIGO = inteiro(MDVenda->cdsVendaMesa, "MES_CODIGO"),
                                            .Supervisor = supervisor};
            i.VendaItem.VIT_NUMLANCTO = QString::number(numero);
            if (!ItemMesaRestaurante::Cancelar(i, dados))
                return false; // the printer said why
        } else if (!Untecf::CancelarItem(dados)) {
            return false; // the printer said why
        }
    }
    // Read ahead of the cancellation because it also chooses the code passed to CancVendaItem, "D"
    // for a printed item and "A" for one that is not.
    const bool foiImpresso = impresso(it);
    if (foiImpresso)
        Impressos << QString::number(numero);
    // Where a joined card's item came from, read before the item leaves.
    int origem = 0;
    // An origin of 0 stands for an item that no joined card brought, and then no charge is worked
    // out again below.
    if (tipoVenda() == tvCartao) {
        ClientDataSet &juncao = MDVenda->cdsVendaItemJuncao;
        if (juncao.Active() && juncao.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
            origem = inteiro(juncao, "VEN_CONTROLEORIGEM");
    }
    MDVenda->CancVendaItem(supervisor, hora, foiImpresso ? QStringLiteral("D") : QStringLiteral("A"), true);
    // A manual note reaches the database only when it is paid: its cancelled items go with it.
    if (tipoVenda() != tvManual) {
        // A non-zero result is a failure: the pending changes are dropped so that they do not go
        // along with a later apply.
        if (MDVenda->AplicarVenda() != 0) {
            MDVenda->CancelarAlteracoesVenda();
            return false; // told by the record set's apply
        }
        // The card the item came from is charged for what is left of its items, committed with
        // the item. Done for every item, also on the all-items run, so that a run a printer stops
        // half-way leaves each joined card charged for what stays.
        if (origem > 0)
            atualizarCartao(false, origem);
        // Committing item by item is what lets a run stop half-way and keep the earlier
        // cancellations; the transaction stays open for the next item.
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        if (mesa)
            ItemMesaRestaurante::Concluir();
    }
    // Padding keeps the receipt columns aligned: item 7 is written with two spaces before it, and
    // the amount fills nine places. Longer values are not cut, they widen the line.
    ItensExcluidos << QStringLiteral("*** ITEM ") + QString::number(numero).rightJustified(3) + QStringLiteral(" EXCLUÍDO  ")
                          + MDIdentity->sMOE_SIMBOLO + total.format(QStringLiteral("###,###,##0.00")).rightJustified(9)
                          + QLatin1Char('-');
    Producao << QString::number(numero);
    bExcluiuItem = true;
    return true;
}

void ExclusaoItem::atualizarCartao(bool Todos, int VEN_CONTROLEORIGEM)
{
    // A refused update was told by the database layer; the items cancelled stay cancelled, and the
    // card's closing reads the charges as they stand.
    (void)chamarOuAvisar(Ganchos::instancia().AtualizarValoresExcItem, {true, QStringLiteral("O cálculo das taxas dos cartões juntados")},
                         Todos, VEN_CONTROLEORIGEM);
}

// The requested number always comes first, even when it is not found or is already cancelled, so
// callers check it themselves. Only live items are added after it.
QList<int> ExclusaoItem::grupo(int VIT_NUMLANCTO)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    QList<int> grupo{VIT_NUMLANCTO};
    if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}))
        return grupo;
    const int combinado = inteiro(it, "VIT_COMBINADO");
    const int composto = inteiro(it, "VIT_COMPOSTO");
    const int principalEscolhido = inteiro(it, "VIT_NUMLANCTOPRINCIPAL");
    // A dependent item leads to its main one, and a main item stands for itself. With 6 and 7
    // attached to 5, asking for 6 gives 6, 5, 7, and asking for 5 gives 5, 6, 7.
    const int principal = principalEscolhido > 0 ? principalEscolhido : VIT_NUMLANCTO;
    for (it.First(); !it.Eof(); it.Next()) {
        const int numero = inteiro(it, "VIT_NUMLANCTO");
        if (cancelado(it) || grupo.contains(numero))
            continue;
        // The tests for a value above 0 matter: without them an item with no combo or composition
        // would match every other item that has none, and the whole sale would be cancelled. The
        // last test brings in the main item itself, which the one before it does not look for.
        if ((combinado > 0 && inteiro(it, "VIT_COMBINADO") == combinado)
            || (composto > 0 && inteiro(it, "VIT_COMPOSTO") == composto)
            || inteiro(it, "VIT_NUMLANCTOPRINCIPAL") == principal || (principalEscolhido > 0 && numero == principal))
            grupo << numero;
    }
    return grupo;
}

// Items a tab card brought from the terminal that launched them (the cash server's transfer) are
// cancelled there only: one item, or any item of the sale when `VIT_NUMLANCTO` is 0.
bool ExclusaoItem::lancadoEmOutroTerminal(int VIT_NUMLANCTO)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    if (!v.Active() || v.IsEmpty())
        return false;
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao},
                {"DATA", v.FieldByName(QStringLiteral("CAI_DATA"))},
                {"VEN", v.FieldByName(QStringLiteral("VEN_CONTROLE"))}};
    QString sql = QStringLiteral("SELECT FIRST 1 MI.VIT_NUMLANCTOcaixa FROM MAPEAMENTOVENDAITEM MI INNER JOIN VENDAITEM VI "
                                 "ON VI.LOJ_CODIGO = MI.LOJ_CODIGO AND VI.CAI_DATA = MI.CAI_DATAcaixa AND VI.VEN_CONTROLE = MI.VEN_CONTROLEcaixa "
                                 "AND VI.VIT_NUMLANCTO = MI.VIT_NUMLANCTOcaixa WHERE MI.LOJ_CODIGO = :LOJ AND MI.CAI_DATAcaixa = :DATA "
                                 "AND MI.VEN_CONTROLEcaixa = :VEN AND VI.VIT_CANCELADO = 'N'");
    // Without this condition the query answers for the whole sale. One row is enough either way,
    // as only its existence counts.
    if (VIT_NUMLANCTO > 0) {
        sql += QStringLiteral(" AND MI.VIT_NUMLANCTOcaixa = :ITEM");
        p.push_back({"ITEM", VIT_NUMLANCTO});
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return true; // not known: nothing is cancelled (the database layer told why)
    if (ds->IsEmpty())
        return false;
    Untfuncoes::Mensagem(kAtencao, VIT_NUMLANCTO > 0
                                       ? QStringLiteral("Este item não pode ser cancelado no caixa. É possível cancelá-lo apenas no terminal "
                                                        "onde foi lançado.")
                                       : QStringLiteral("Existem itens que não foram lançados a partir do caixa. É possível cancelá-los apenas "
                                                        "nos terminais onde foram lançados. Nenhum item foi cancelado no caixa."));
    return true;
}

bool ExclusaoItem::ExcluirItem(int VIT_NUMLANCTO)
{
    if (!permitido(m_touch ? QStringLiteral("Não está habilitada a função de exclusão de item.")
                           : QStringLiteral("Não está habilitada a função de exclusão de ítem.")))
        return false;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}) || cancelado(it))
        return false;
    // The second Locate makes the item current again, because the confirmation text and the
    // printed mark passed to autorizar are read from the current record.
    if (lancadoEmOutroTerminal(VIT_NUMLANCTO) || !it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}))
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item \rNº ") + QString::number(VIT_NUMLANCTO)
                               + QStringLiteral(" - ") + produtoNivel(it) + QLatin1Char('?')))
        return false;
    QString supervisor;
    if (!autorizar(impresso(it), supervisor))
        return false;
    // The item goes with the other members of its combo, its composition and its main item.
    return cancelarNumeros(grupo(VIT_NUMLANCTO), supervisor, {});
}

// Does not test whether an item is already cancelled: the callers leave those out while building
// the list. A number no longer in the set is skipped without ending the run.
bool ExclusaoItem::cancelarNumeros(const QList<int> &numeros, const QString &supervisor, const QDateTime &hora)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    bool algum = false;
    for (int numero : numeros) {
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
            continue;
        // The Locate is repeated for each number because cancelarAtual may leave the cursor
        // elsewhere.
        if (!cancelarAtual(supervisor, hora.isValid() ? hora : QDateTime::currentDateTime()))
            break; // the items cancelled before stay cancelled
        algum = true;
    }
    return algum;
}

bool ExclusaoItem::ExcluirMarcados(const QList<int> &Numeros, bool TerminalGarcom, int PrimeiroItemVisita)
{
    if (Numeros.isEmpty())
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão dos itens selecionados?")))
        return false;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    QList<int> numeros;
    bool algumImpresso = false, algumAnterior = false;
    for (int marcado : Numeros)
        for (int numero : grupo(marcado)) {
            // Groups overlap when several members of one are marked: with 5, 6 and 7 together and
            // both 5 and 6 marked, the second group adds nothing. The Locate is needed since grupo
            // has walked the set.
            if (numeros.contains(numero) || !it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}) || cancelado(it))
                continue;
            numeros << numero;
            algumImpresso = algumImpresso || impresso(it);
            // Judged on each member that will go, not just on the marked ones: with a visit
            // starting at 10, marking 12 whose main item is 8 counts as an earlier launch.
            algumAnterior = algumAnterior || numero < PrimeiroItemVisita;
        }
    if (numeros.isEmpty())
        return false;
    // One decision for the whole run.
    QString supervisor;
    // The waiter terminal does not go through autorizar, so the sale type's settings play no part
    // here; when nothing is asked the supervisor stays empty.
    if (TerminalGarcom) {
        if (algumAnterior && MDSettings->LerConfiguracao(QStringLiteral("CFG_TLGAUTGEREXCITEMLANCADOANT")).toUpper() == QLatin1String("S")
            && !Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, m_touch, supervisor))
            return false;
    } else if (!autorizar(algumImpresso, supervisor)) {
        return false;
    }
    // One time is taken for the whole run, so its items share the same cancellation moment;
    // ExcluirItem passes an invalid one instead.
    return cancelarNumeros(numeros, supervisor, QDateTime::currentDateTime());
}

// Reads the lists gathered by this object and does not empty them, so a second call on it would
// send the same items again.
void ExclusaoItem::Concluir(int VEN_CONTROLE)
{
    const int tipo = tipoVenda();
    // Other sale types have no slip setting: the null pointer skips the slip but still lets the
    // production step run.
    const char *slip = tipo == tvMesa ? "CFG_MESIMPRCANCITEM" : tipo == tvCartao ? "CFG_CARIMPRCANCITEM" : nullptr;
    if (slip && !Impressos.isEmpty() && MDSettings->LerConfiguracao(QString::fromLatin1(slip)).toUpper() == QLatin1String("S"))
        Untfuncoes::ImprimirCancelamentoItem(Impressos);
    static const char *const porLancto[] = {"CFG_BALTRPPORLANCTO", "CFG_DELTRPPORLANCTO", "CFG_MESTRPPORLANCTO",
                                            "CFG_CARTRPPORLANCTO"};
    // The range is tested before the index is used, as the table has four entries and a manual
    // note would fall past its end.
    if (Producao.isEmpty() || tipo < tvBalcao || tipo > tvCartao
        || !MDSettings->ConfiguracaoAtiva(QString::fromLatin1(porLancto[tipo - tvBalcao])))
        return;
    QList<int> lanctos;
    // as_const keeps the loop from detaching the shared Qt list and copying it.
    for (const QString &n : std::as_const(Producao))
        lanctos << n.toInt();
    (void)chamarOuAvisar(Ganchos::instancia().CancelarItemTRP, {true, QStringLiteral("A retirada dos itens da produção")},
                         MDIdentity->dCAI_DATA, VEN_CONTROLE, lanctos);
}

bool ExclusaoItem::ExcluirTodos()
{
    if (!permitido(QStringLiteral("Não está habilitada a função de exclusão de item.")) || lancadoEmOutroTerminal(0))
        return false;
    if (!Untfuncoes::Confirmar(m_touch ? QStringLiteral("Confirma exclusão de todos os itens?")
                                       : QStringLiteral("Confirma exclusão de todos itens?"), false, 2))
        return false;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    // Numbers are collected before anything is cancelled, because cancelarNumeros moves the cursor
    // this walk depends on.
    QList<int> numeros;
    bool algumImpresso = false;
    for (it.First(); !it.Eof(); it.Next())
        if (!cancelado(it)) {
            numeros << inteiro(it, "VIT_NUMLANCTO");
            algumImpresso = algumImpresso || impresso(it);
        }
    QString supervisor;
    if (numeros.isEmpty() || !autorizar(algumImpresso, supervisor))
        return false;
    const bool algum = cancelarNumeros(numeros, supervisor, QDateTime::currentDateTime());
    // Every item of a tab card gone: its joined cards owe their whole minimum consumption and no
    // service charge.
    bool todos = true;
    for (it.First(); !it.Eof() && todos; it.Next())
        todos = cancelado(it);
    if (algum && todos && tipoVenda() == tvCartao) {
        atualizarCartao(true, 0);
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    }
    return algum;
}
