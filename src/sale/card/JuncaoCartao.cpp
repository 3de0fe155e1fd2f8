/*
 * Collects a list of cards to be joined to a main card, then moves the items of their sales into
 * the main card's open sale. Adicionar checks and values a card when it is typed; Juntar reads the
 * sales again just before the move, since they may have changed while the list was on the screen,
 * and hands the cards one by one to moverCartao. The main card's TmdCartao object is shared state:
 * its item counters and gross advance as items arrive, and its card number is borrowed during
 * validation. The main sale is committed before the first card is touched, and that is the state
 * desfazer goes back to when a statement of the move fails. The moved items, the emptied sales and
 * the new totals are then committed together.
 */
#include "sale/card/JuncaoCartao.h"

#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>

using namespace RegrasCartao;

namespace {

// Juntar's writes go through this connection, and so do the queries that must see rows the join
// has changed but not committed. The valuation in valorizar starts with a query on the auxiliary
// one.
constexpr quint8 kPrincipalJuncao = TMDDatabase::ibtPrincipal;

void avisarJuncao(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

QDateTime momentoAberturaJuncao(const DataSet &ds)
{
    // criarVendaVazia sets an opening hour but no VCA_DTABERTURA, so a sale it made falls back to
    // its cash date here.
    const QDate dia = ds.FieldByName(QStringLiteral("VCA_DTABERTURA")).isNull() ? ds.FieldByName(QStringLiteral("CAI_DATA")).asDate()
                                                                                 : ds.FieldByName(QStringLiteral("VCA_DTABERTURA")).asDate();
    return QDateTime(dia, ds.FieldByName(QStringLiteral("VCA_HRABERTURA")).asTime());
}

// The opening moment of a card's sale: its opening date (the cash date when it has none) and hour.
QDateTime aberturaCartaoJuncao(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // An unreadable or missing sale gives an invalid moment, which moverCartao leaves out when it
    // looks for the earliest opening.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAI_DATA, VCA_DTABERTURA, VCA_HRABERTURA FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                              ds, kPrincipalJuncao, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return momentoAberturaJuncao(*ds);
}

// Ten percent worked out as base x 10 / 100 with a single rounding: 12.3456 gives 1.2346, and
// 33.33 gives 3.333 where cents would give 3.33.
Currency servicoDezPorCento(Currency base)
{
    // Kept to the currency's four decimals, not to cents.
    return Currency::productRounded({base, Currency(10)}, 100, 4, Currency::Rounding::HalfUp);
}

} // namespace

// The card text is trimmed because Adicionar compares it with trimmed input. The main card's
// object is held by reference and has to outlive this one.
JuncaoCartao::JuncaoCartao(TmdCartao &principal, const QString &Cartao, const QString &ModoVenda)
    : m_principal(principal), m_cartao(Cartao.trimmed()), m_modo(ModoVenda)
{
}

// What is left to pay of the minimum C after the gross B plus the service charge T less the
// discount D. With C = 50, B = 30, T = 3 and D = 2 the card already owes 31, so 19 is left; with B
// = 60 it owes 61 and the result is zero, never negative.
Currency JuncaoCartao::ConsumacaoReal(Currency C, Currency B, Currency T, Currency D)
{
    if (C > B + T - D)
        return Untfuncoes::Arredondar(C - B - T + D, 2);
    return Currency();
}

// False means that no card was added. Typing a listed card again and confirming takes it out and
// also returns false, so the list may have shrunk on that result.
bool JuncaoCartao::Adicionar(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        avisarJuncao(QStringLiteral("Informe o cartão para adicionar na lista."));
        return false;
    }
    if (t == m_cartao) {
        avisarJuncao(QStringLiteral("Cartão inválido, pois é igual ao cartão principal."));
        return false;
    }
    // The module's own check (number, check digit, ranges, inactive, finished today, another
    // join, advance opening) tells its refusal; it works on the main card's date.
    const qint64 numeroPrincipal = m_principal.rCAR_CODIGO;
    // The validation leaves the typed card's number in rCAR_CODIGO. It is read from there and the
    // main card's number put back before the result is examined, so a refusal too leaves the
    // shared object naming the main card.
    const bool valido = m_principal.ValidarCartao(t, true, false);
    const qint64 numero = m_principal.rCAR_CODIGO;
    m_principal.rCAR_CODIGO = numeroPrincipal;
    if (!valido)
        return false;
    // Compared by the number the validation produced and not by the text, so two spellings that
    // give the same number count as one card.
    const auto listado = std::find_if(m_cartoes.begin(), m_cartoes.end(), [&](const Linha &l) { return l.CAR_CODIGO == numero; });
    if (listado != m_cartoes.end()) {
        if (Untfuncoes::Confirmar(QStringLiteral("Cartão já foi incluído na lista. Deseja excluí-lo?")))
            m_cartoes.erase(listado);
        return false;
    }
    Linha l;
    l.CAR_CODIGO = numero;
    if (!valorizar(l))
        return false;
    m_cartoes.push_back(l);
    // Juntar walks the list in this order, so it also settles how the moved items are numbered and
    // printed, whatever order the cards were typed in.
    std::sort(m_cartoes.begin(), m_cartoes.end(), [](const Linha &a, const Linha &b) { return a.CAR_CODIGO < b.CAR_CODIGO; });
    return true;
}

// The card's situation and open sale on the main card's date, then its discount, service charge,
// entrance fee, minimum consumption and what of it is left to pay.
bool JuncaoCartao::valorizar(Linha &l)
{
    const QDate dataPrincipal = m_principal.dDataVenda;
    DataSetPtr ds;
    // The inner joins ask for an open sale on the main card's date. An empty result therefore
    // covers a card that is not registered, one without a sale and one whose open sale belongs to
    // another cash day.
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CAR_SITUACAO, VC.VCA_VLRPORTARIA, VC.CLI_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, "
                                             "V.VEN_VLRBRUTO FROM CADCARTAO C INNER JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = C.LOJ_CODIGO "
                                             "AND VC.CAR_CODIGO = C.CAR_CODIGO AND VC.CAI_DATA = :DATA INNER JOIN VENDA V "
                                             "ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                             "AND V.VEN_SITUACAO = 'A' WHERE C.LOJ_CODIGO = :LOJ AND C.CAR_CODIGO = :CAR"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dataPrincipal}, {"CAR", l.CAR_CODIGO}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    const bool antecipada = exata("CFG_CARABERANTECIPADA", "S");
    const QString situacao = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("CAR_SITUACAO")).asString();
    if (situacao == QLatin1String("I")) {
        avisarJuncao(QStringLiteral("Cartão Inválido."));
        return false;
    }
    // A card without an open sale on this date passes only under the advance-opening setting. Its
    // gross then counts as zero here, and Juntar creates an empty sale for it if no open cash day
    // has one.
    if ((ds->IsEmpty() || situacao == QLatin1String("C") || situacao == QLatin1String("F")) && !antecipada) {
        avisarJuncao(QStringLiteral("Cartão não está aberto."));
        return false;
    }
    if (!m_principal.PermitirSequenciaCartao(dataPrincipal, l.CAR_CODIGO)) {
        avisarJuncao(QStringLiteral("Número de cartão fora da faixa permitida."));
        return false;
    }
    if (!m_principal.ConsAberturaUnica(dataPrincipal, l.CAR_CODIGO)) {
        avisarJuncao(QStringLiteral("Cartão já finalizado neste dia. "));
        return false;
    }
    const bool aberta = !ds->IsEmpty();
    const Currency bruto = aberta ? ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency() : Currency();

    // Discount of the store's rules, when the cards take it.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_TRABREGRADESCONTO")).toUpper() == QLatin1String("S") && m_principal.bCFG_CARDESCTO
        && aberta)
        l.VlrDesctoSempre = MDVenda->CalculaDescontoSempre(int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()), true, false,
                                                           ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                                           int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()));
    // Service charge over the gross less the discount.
    if (bruto > Currency() && m_principal.bCFG_CARTXSERV) {
        // The discount has to be known before this point: a gross of 100 with a discount of 10 is
        // charged on 90, so 10% gives 9 and not 10.
        const Currency base = bruto - l.VlrDesctoSempre;
        if (!m_principal.bCFG_CARTXSERVPERG) {
            l.VCA_VLRTXSERV = servicoDezPorCento(base);
        } else if (m_principal.bCFG_CARALTERARTXSERV) {
            // The dialog's result is not examined: taxa starts at zero, and what the dialog leaves
            // in it becomes the charge.
            Currency taxa;
            (void)chamarOuAvisar(TmdCartao::Telas::instancia().TaxaServico, {true, QStringLiteral("A taxa de serviço")}, m_modo, 4, base,
                                 taxa);
            l.VCA_VLRTXSERV = taxa;
        } else {
            l.VCA_VLRTXSERV = Untfuncoes::Confirmar(QStringLiteral("Confirma Taxa de Serviço 10%?"), false, 2) ? servicoDezPorCento(base) : Currency();
        }
    }
    // Entrance fee: the stored one, or the choice when the fee is charged at the exit.
    l.VCA_VLRPORTARIA = aberta ? ds->FieldByName(QStringLiteral("VCA_VLRPORTARIA")).asCurrency() : Currency();
    if (m_principal.sCFG_CARPORTARIA == QLatin1String("S") && !antecipada) {
        l.POR_CODIGO = 0;
        l.VCA_VLRPORTARIA = Currency();
        int codigo = 0;
        Currency valor;
        // Whatever the dialog leaves is taken, chosen or not.
        (void)chamarOuAvisar(TmdCartao::Telas::instancia().Portaria, {true, QStringLiteral("A escolha da portaria")}, m_modo, codigo, valor);
        // If the code is left at 0, moverCartao keeps the POR_CODIGO already stored on the sale
        // but still writes this fee.
        l.POR_CODIGO = codigo;
        l.VCA_VLRPORTARIA = valor;
    }
    // Minimum consumption.
    if (m_principal.vCFG_CARVLRCONSUMA > Currency())
        l.VCA_VLRCONSUMACAO = m_principal.sCFG_CARCONSUMAPERG != QLatin1String("S") || Untfuncoes::Confirmar(QStringLiteral("Confirma Consumação?"))
                                  ? m_principal.vCFG_CARVLRCONSUMA
                                  : Currency();
    // Comes last because the remainder of the minimum consumption depends on the discount, the
    // service charge and the minimum settled above.
    return atualizarValores(l);
}

// The card's open sale on any open cash day: its keys and gross (a card without one counts on the
// main card's date at zero), and what of the minimum consumption is left.
bool JuncaoCartao::atualizarValores(Linha &l)
{
    // Called when the card is listed and again by Juntar. It renews the sale's keys, its gross and
    // the remainder but leaves the discount, service charge, entrance fee and minimum as they were
    // settled at listing, so the user is not asked a second time.
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    // With open sales on several cash days the latest one is taken. Adding 0 makes the date an
    // expression, which keeps the database from using an index on that column for the range.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VC.CAI_DATA, VC.VEN_CONTROLE, VC.VCA_CONTROLE, V.VEN_VLRBRUTO FROM VENDACARTAO VC "
                                             "INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                             "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAR_CODIGO = :CAR "
                                             "AND VC.CAI_DATA + 0 BETWEEN :INI AND :FIM AND V.VEN_SITUACAO = 'A' ORDER BY VC.CAI_DATA DESC"),
                              ds, kPrincipalJuncao, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", l.CAR_CODIGO}, {"INI", ini}, {"FIM", fim}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        // A VEN_CONTROLE of 0 is the mark by which Juntar knows that it must create a sale for
        // this card.
        l.CAI_DATA = m_principal.dDataVenda;
        l.VEN_CONTROLE = l.VCA_CONTROLE = 0;
        l.TotBruto = Currency();
    } else {
        l.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        l.VCA_CONTROLE = int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger());
        l.TotBruto = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    }
    // Items added since the card was listed lower the remainder: with a minimum of 50 and neither
    // service nor discount, a gross that went from 30 to 45 brings it from 20 down to 5.
    l.ConsumacaoReal = ConsumacaoReal(l.VCA_VLRCONSUMACAO, l.TotBruto, l.VCA_VLRTXSERV, l.VlrDesctoSempre);
    return true;
}

void JuncaoCartao::Remover(size_t indice)
{
    // An index past the end is ignored, and so is a negative one, which becomes a huge value when
    // converted to size_t.
    if (indice < m_cartoes.size())
        m_cartoes.erase(m_cartoes.begin() + qint64(indice));
}

// Any result but rsOk counts as a failure, a duplicate key included. Nothing is rolled back here;
// the false travels up to Juntar, which does it.
bool JuncaoCartao::executar(const QString &sql, const SqlParams &p)
{
    return MDDatabase->ExecutarSQL(sql, 0, kPrincipalJuncao, p) == TMDDatabase::rsOk;
}

// An empty open sale for a card that has none, on the main card's date.
bool JuncaoCartao::criarVendaVazia(Linha &l)
{
    // The sale number is taken first because both rows below are keyed by it; without one nothing
    // is inserted.
    const int venda = MDVenda->NovoVEN_CONTROLE();
    if (venda <= 0)
        return false;
    const QDate data = m_principal.dDataVenda;
    const int loja = MDIdentity->iLojaPadrao;
    // Stored as open ('A') with zero totals, which is the situation atualizarValores looks for in
    // a card's sale.
    if (!executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, "
                                 "VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE, "
                                 "VEN_CF, VEN_INFADICIONAL, VEN_NUMSERIE, VEN_COO, VEN_VLRTRANSFCTACL, VEN_TIPOVENDASITE) VALUES (:LOJ, :DATA, "
                                 ":VEN, :ABE, :PDV, 4, 'A', 0, 0, 0, 0, 0, 0, 0, 0, :CF, '', '', '', 0, :SITE)"),
                  {{"LOJ", loja},
                   {"DATA", data},
                   {"VEN", venda},
                   {"ABE", MDIdentity->iCAI_ABERTURA},
                   {"PDV", MDIdentity->iPDV_CODIGO},
                   {"CF", m_principal.sVEN_CF.isEmpty() ? QStringLiteral("N") : m_principal.sVEN_CF},
                   {"SITE", MDIdentity->gi_CodiVendSiteCart}}))
        return false;
    // The control number is taken by its own committed insert, so two terminals never share it.
    const int controle = m_principal.ReservarControle();
    // That number is committed apart from the join, so a later rollback removes the sale made here
    // but does not give the number back.
    if (controle <= 0)
        return false;
    // Mode 'D' sets five more columns to zero. The names here and the zeros in the next string
    // have to match in number, so they change together.
    const QString teclado = m_modo == QLatin1String("D")
                                ? QStringLiteral(", VCA_VLRTXSERV, VCA_QTDCOUVERT, VCA_TOTCOUVERT, VCA_QTDVEIC, VCA_TOTESTACIONA")
                                : QString();
    const QString zeros = m_modo == QLatin1String("D") ? QStringLiteral(", 0, 0, 0, 0, 0") : QString();
    if (!executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_HRABERTURA, "
                                 "VCA_VLRCONSUMACAO, VCA_QTDMESA, VCA_TOTMESA, VCA_VLRPORTARIA, VCA_CARPRINCIPAL")
                      + teclado + QStringLiteral(") VALUES (:LOJ, :DATA, :VEN, :VCA, :CAR, :HORA, 0, 0, 0, 0, 'N'") + zeros
                      + QStringLiteral(")"),
                  {{"LOJ", loja},
                   {"DATA", data},
                   {"VEN", venda},
                   {"VCA", controle},
                   {"CAR", l.CAR_CODIGO},
                   {"HORA", QTime::currentTime()}}))
        return false;
    // The keys are filled in only after both inserts worked; moverCartao finds the sale by them.
    l.CAI_DATA = data;
    l.VEN_CONTROLE = venda;
    l.VCA_CONTROLE = controle;
    l.TotBruto = Currency();
    return true;
}

// True only when the join was stored and the main sale opened again. Cupom is added to in that
// case alone.
bool JuncaoCartao::Juntar(QStringList &Cupom)
{
    // Reset on each attempt. It turns true in the one case where the cards, the main one included,
    // have been let go, which a caller must tell apart from failures that leave them held.
    m_liberado = false;
    if (m_cartoes.empty()) {
        avisarJuncao(QStringLiteral("A lista de cartão da junção está vazia."));
        return false;
    }
    TmdCartao &m = m_principal;
    // The screens open the main card's sale before this screen; without it nothing is asked.
    if (!m.bVendaAberta || m.iVEN_CONTROLE <= 0)
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a Junção de Cartão?")))
        return false;

    // The main sale as it stands, stored first.
    MDVenda->AlterarVenda({.CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE, .VEN_VLRBRUTO = m.vTotBruto,
                           .VEN_VLRTOTAL = m.vTotBruto, .VEN_CF = m.CupomGuardado()});
    if (MDVenda->AplicarVenda() != 0) {
        avisarJuncao(MensagensCartao::kErroConfirmacao);
        desfazer();
        return false;
    }
    // This commit sets the point a failed join returns to. Without it the rollback in desfazer
    // would also discard the main sale's values stored just above.
    MDDatabase->ConfirmarTransacaoPermanecerAberta(kPrincipalJuncao);
    // The starting value for the earliest opening; moverCartao puts it back in time when a joined
    // card was opened before it.
    QDateTime abertura = aberturaCartaoJuncao(m.dDataVenda, m.iVEN_CONTROLE);

    // Every listed card held, and its values brought up to date.
    for (Linha &l : m_cartoes) {
        // The cards are held and refreshed in a pass of their own, so a refusal on the third card
        // is met before an item of the first has moved.
        if (!m.ConsTravaCartao(l.CAR_CODIGO, true, true)) {
            // The module let every card go: the main card too.
            MDDatabase->CancelarTransacao(kPrincipalJuncao);
            // desfazer does not fit here because it opens the main sale again, and the main card
            // is no longer held. The sale is closed instead and marked as such.
            MDVenda->CancelarAlteracoesVenda();
            MDVenda->FecharVenda();
            m.bVendaAberta = false;
            m_liberado = true;
            return false;
        }
        // The order matters: VEN_CONTROLE is current only after a successful reading, and a sale
        // is created only when that reading found none. Sales created for earlier cards go with
        // the rollback if a later one fails.
        if (!atualizarValores(l) || (l.VEN_CONTROLE == 0 && !criarVendaVazia(l))) {
            avisarJuncao(MensagensCartao::kErroConfirmacao);
            desfazer();
            return false;
        }
        l.ConsumacaoReal = ConsumacaoReal(l.VCA_VLRCONSUMACAO, l.TotBruto, l.VCA_VLRTXSERV, l.VlrDesctoSempre);
    }

    // The receipt lines are gathered apart and handed to Cupom at the very end, so a failed join
    // leaves the caller's receipt untouched.
    QStringList linhas;
    for (Linha &l : m_cartoes)
        if (!moverCartao(l, linhas, abertura)) {
            avisarJuncao(MensagensCartao::kErroConfirmacao);
            desfazer();
            return false;
        }

    // The main card: its earliest opening and its new gross, then the one commit of the join.
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", m.dDataVenda}, {"VEN", m.iVEN_CONTROLE}};
    SqlParams pa = chave;
    pa.push_back({"DTA", abertura.date()});
    pa.push_back({"HRA", abertura.time()});
    SqlParams pv = chave;
    // moverCartao has by now added each card's gross to vTotBruto: a main sale of 80 joined with
    // cards of 30 and 15 is stored as 125.
    pv.push_back({"BRUTO", m.vTotBruto});
    if (!executar(QStringLiteral("UPDATE VENDACARTAO SET VCA_DTABERTURA = :DTA, VCA_HRABERTURA = :HRA WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                  pa)
        || !executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = :BRUTO, VEN_VLRTOTAL = :BRUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                     pv)) {
        avisarJuncao(MensagensCartao::kErroConfirmacao);
        desfazer();
        return false;
    }
    // Up to here a failure undoes the whole move. From here on the join is stored, so a false
    // below means that the main sale could not be opened again, not that the cards stayed apart.
    MDDatabase->ConfirmarTransacaoPermanecerAberta(kPrincipalJuncao);
    m_cartoes.clear();
    // The main sale read again with the moved items (its item numbers follow them).
    const Currency total = m.vTotBruto;
    // The sale held in memory predates the move, so it is closed and read again. The gross is kept
    // aside and put back afterwards, whatever the opening leaves in vTotBruto.
    MDVenda->FecharVenda();
    if (!m.AbrirVendaCartao(m.dDataVenda, m.iVEN_CONTROLE))
        return false;
    m.vTotBruto = total;
    m.bAlterado = true;
    Cupom += linhas;
    return true;
}

// Moves one card's items after the main card's and leaves its sale at zero, marked as joined.
bool JuncaoCartao::moverCartao(Linha &l, QStringList &cupom, QDateTime &abertura)
{
    // A false can come after some rows have moved and the counters in m have advanced, so the
    // caller must go through desfazer and not simply try the next card.
    TmdCartao &m = m_principal;
    const int loja = MDIdentity->iLojaPadrao;
    const bool teclado = m_modo == QLatin1String("D");
    // Applies in mode 'D' alone and changes two things below: an item's origin is stored as the
    // card number instead of the sale number, and the emptied sale is set to 'F' instead of
    // staying open.
    const bool homologacao = teclado && MDConfigFiscal->gb_SISTHMLG;
    // A sale on an earlier open day comes to the main card's date under a new number.
    if (l.CAI_DATA != m.dDataVenda) {
        const bool existe = MDVenda->ExisteVendaTransfData(loja, l.CAI_DATA, l.VEN_CONTROLE);
        const int novo = MDVenda->MudarControleVendaSQL(4, l.CAI_DATA, l.VEN_CONTROLE, l.VCA_CONTROLE, m.dDataVenda, existe, false, kPrincipalJuncao);
        if (novo <= 0)
            return false;
        // The statements below find the sale by these two keys, so they have to name its new place
        // before the items are read.
        l.CAI_DATA = m.dDataVenda;
        l.VEN_CONTROLE = novo;
    }
    // The items come under the head-office sale type the main card's own items carry (its sale
    // sector, when the store works with sectors), so one card's sale never splits over two types;
    // a main card without items yet takes the sector chosen for it, else the card sales' type.
    int tipoSite = 0;
    {
        // Read on the join's own connection, so items moved from an earlier card in the list are
        // seen as well, and the cards after it follow the same type. Items with a null or zero
        // type are passed over.
        DataSetPtr proprio;
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VIT_TIPOVENDASITE FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN AND COALESCE(VIT_TIPOVENDASITE, 0) > 0 ORDER BY VIT_NUMLANCTO"),
                                  proprio, kPrincipalJuncao, {{"LOJ", loja}, {"DATA", m.dDataVenda}, {"VEN", m.iVEN_CONTROLE}})
            != TMDDatabase::rsOk)
            return false;
        if (!proprio->IsEmpty())
            tipoSite = int(proprio->FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    }
    if (tipoSite <= 0)
        tipoSite = m.iPDV_TIPOVENDASITE;
    if (tipoSite <= 0)
        tipoSite = int(MDVenda->ObterTipoVendaSite(tvCartao, 0));
    DataSetPtr itens;
    // The LEFT JOIN keeps an item whose product has no CADPRODUTO row; an inner join would leave
    // it behind on a sale that is then set to zero.
    if (MDDatabase->Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.VIT_NUMLANCTOPRINCIPAL, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                                             "I.PRO_UNIDADE, I.PNI_DESCRICAO, I.PRO_DESCRICAO, P.PRO_CODBARRA FROM VENDAITEM I "
                                             "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                             "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VEN ORDER BY I.VIT_NUMLANCTO"),
                              itens, kPrincipalJuncao, {{"LOJ", loja}, {"DATA", l.CAI_DATA}, {"VEN", l.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    // With 8 as the main sale's next number the shift is 7: a card's items 1 to 3 become 8 to 10,
    // and a link to item 1 becomes a link to 8. This relies on the card's numbers running from 1
    // without a break.
    const int deslocamento = m.iVIT_NUMLANCTO - 1; // composition links keep pointing at their parent
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const int antigo = int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        const int principal = int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger());
        const int n = m.iVIT_NUMLANCTO;
        // The parameters with O are the item's old key, used in the WHERE, and those with D its
        // new one, used in the SET. The statements share them so that an item and the rows
        // belonging to it end up under the same number.
        const SqlParams p{{"LOJ", loja}, {"ODATA", l.CAI_DATA}, {"OVEN", l.VEN_CONTROLE}, {"ONUM", antigo},
                          {"DDATA", m.dDataVenda}, {"DVEN", m.iVEN_CONTROLE}, {"DNUM", n}};
        const QString onde = QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :ODATA AND VEN_CONTROLE = :OVEN AND VIT_NUMLANCTO = :ONUM");
        const QString chaves = QStringLiteral(" SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VIT_NUMLANCTO = :DNUM");
        // Its cancellation record and observations follow it; its old transfer rows go (keyboard).
        const SqlParams origem{{"LOJ", loja}, {"ODATA", l.CAI_DATA}, {"OVEN", l.VEN_CONTROLE}, {"ONUM", antigo}};
        if (!executar(QStringLiteral("UPDATE CANCVENDAITEM") + chaves + onde, p) || !executar(QStringLiteral("UPDATE VENDAITEMOBS") + chaves + onde, p)
            || (teclado && !executar(QStringLiteral("DELETE FROM VENDAITEMTRANSFCARTAO") + onde, origem)))
            return false;
        // Its cash-server item mapping and its production rows follow it too: neither table is
        // keyed to the item, so nothing would carry them to the main card's sale.
        if (!executar(QStringLiteral("UPDATE MAPEAMENTOVENDAITEM SET CAI_DATAcaixa = :DDATA, VEN_CONTROLEcaixa = :DVEN, "
                                     "VIT_NUMLANCTOcaixa = :DNUM WHERE LOJ_CODIGO = :LOJ AND CAI_DATAcaixa = :ODATA "
                                     "AND VEN_CONTROLEcaixa = :OVEN AND VIT_NUMLANCTOcaixa = :ONUM"),
                      p))
            return false;
        // The TRP rows also carry the control and card numbers, so both are changed to the main
        // card's. The card number is taken from the main sale's own VENDACARTAO row.
        SqlParams pt = p;
        pt.push_back({"VCA", m.iVCA_CONTROLE});
        if (!executar(QStringLiteral("UPDATE TRP SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VIT_NUMLANCTO = :DNUM, TRP_CTRLVENDA = :VCA, "
                                     "TRP_CTRLVENDA2 = (SELECT FIRST 1 C.CAR_CODIGO FROM VENDACARTAO C WHERE C.LOJ_CODIGO = :LOJ "
                                     "AND C.CAI_DATA = :DDATA AND C.VEN_CONTROLE = :DVEN)")
                          + onde,
                      pt))
            return false;
        SqlParams pi = p;
        pi.push_back({"NUMF", m.iVIT_NUMLANCTOF});
        // A value below 1 means that the item has no parent and must be stored as 0. Shifting it
        // too would, with a shift of 7, tie it to item 7 of the main sale.
        pi.push_back({"PRINC", principal >= 1 ? principal + deslocamento : 0});
        pi.push_back({"SITE", tipoSite});
        if (!executar(QStringLiteral("UPDATE VENDAITEM") + chaves
                          + QStringLiteral(", VIT_NUMLANCTOF = :NUMF, VIT_NUMLANCTOPRINCIPAL = :PRINC, VIT_CF = 'N', VIT_HRPRODUCAOINI = NULL, "
                                           "VIT_HRPRODUCAOFIM = NULL, VIT_POSICAOCLI = 0, VIT_TIPOVENDASITE = :SITE")
                          + onde,
                      pi))
            return false;
        // Where the item came from.
        const SqlParams pl{{"LOJ", loja}, {"DATA", m.dDataVenda}, {"VEN", m.iVEN_CONTROLE}, {"NUM", n},
                           {"ORIG", homologacao ? SqlValue(l.CAR_CODIGO) : SqlValue(l.VEN_CONTROLE)}};
        // Stored under the item's new key, since that is where it now lives; the origin value is
        // what still tells which card or sale it came from.
        if (!executar(homologacao ? QStringLiteral("INSERT INTO VENDAITEMTRANSFCARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                                   "CAR_CODIGOORIGEM) VALUES (:LOJ, :DATA, :VEN, :NUM, :ORIG)")
                                  : QStringLiteral("INSERT INTO VENDAITEMJUNCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                                   "VEN_CONTROLEORIGEM) VALUES (:LOJ, :DATA, :VEN, :NUM, :ORIG)"),
                      pl))
            return false;
        // Its line on the main card's receipt.
        const QString barras = itens->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
        // The printed number is the one the item has in the main sale, so the receipt goes on
        // counting from the main card's own items. A blank barcode is replaced by the product
        // code.
        Untfuncoes::TXTRegItem(cupom, {.sNumItem = QString::number(n),
                                       .sCodigo = barras.isEmpty() ? itens->FieldByName(QStringLiteral("PRO_CODIGO")).asString() : barras,
                                       .VlrUnit = itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                                       .Qtde = itens->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                       .sUnidade = itens->FieldByName(QStringLiteral("PRO_UNIDADE")).asString(),
                                       .sNivelDescricao = itens->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString(),
                                       .sDescricao = itens->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString()});
        if (teclado)
            cupom << QStringLiteral("Transf. do cartão ") + QString::number(l.CAR_CODIGO);
        // Both counters live in the main card's object, so the next card continues where this one
        // ends: starting at 8, a card of three items leaves 11 for the next.
        ++m.iVIT_NUMLANCTO;
        ++m.iVIT_NUMLANCTOF;
    }
    const SqlParams chave{{"LOJ", loja}, {"DATA", l.CAI_DATA}, {"VEN", l.VEN_CONTROLE}};
    // This tests the first letter of the mode, while teclado asks for exactly 'D', so a longer
    // mode beginning with D keeps its VENDAITEMCOMBO rows yet is not treated as keyboard.
    if (!m_modo.startsWith(QLatin1Char('D')) && !executar(QStringLiteral("DELETE FROM VENDAITEMCOMBO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                                         "AND VEN_CONTROLE = :VEN"),
                                                        chave))
        return false;
    // The gross now belongs to the main sale; left here as well, it would be counted twice.
    if (!executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = 0, VEN_VLRTOTAL = 0") + (homologacao ? QStringLiteral(", VEN_SITUACAO = 'F'") : QString())
                      + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                  chave))
        return false;
    SqlParams pc = chave;
    pc.push_back({"CONS", l.VCA_VLRCONSUMACAO});
    pc.push_back({"POR", l.VCA_VLRPORTARIA});
    // The main card's control number is what ties the emptied card to the one that received its
    // items. The minimum, service charge and fee stay on this card's own row and are not added to
    // the main sale's gross.
    pc.push_back({"PRINC", m.iVCA_CONTROLE});
    pc.push_back({"REAL", l.ConsumacaoReal});
    pc.push_back({"TAXA", l.VCA_VLRTXSERV});
    pc.push_back({"PORCOD", l.POR_CODIGO > 0 ? SqlValue(l.POR_CODIGO) : SqlValue()});
    if (!executar(QStringLiteral("UPDATE VENDACARTAO SET VCA_VLRCONSUMACAO = :CONS, VCA_QTDMESA = 0, VCA_TOTMESA = 0, VCA_VLRPORTARIA = :POR, "
                                 "POR_CODIGO = COALESCE(:PORCOD, POR_CODIGO), VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :PRINC, "
                                 "VCA_CONSUMACAOREAL = :REAL, VCA_VLRTXSERV = :TAXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                 "AND VEN_CONTROLE = :VEN"),
                  pc))
        return false;
    // The items' mapping was redirected one by one above; this does the same for the sale as a
    // whole, so both name the main sale.
    SqlParams pm{{"LOJ", loja}, {"ODATA", l.CAI_DATA}, {"OVEN", l.VEN_CONTROLE}, {"DDATA", m.dDataVenda}, {"DVEN", m.iVEN_CONTROLE}};
    if (!executar(QStringLiteral("UPDATE MAPEAMENTOVENDA SET CAI_DATAcaixa = :DDATA, VEN_CONTROLEcaixa = :DVEN WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAI_DATAcaixa = :ODATA AND VEN_CONTROLEcaixa = :OVEN"),
                  pm))
        return false;
    // Added only once the statements for this card have worked. If a later card fails, desfazer
    // works the total out again from the items.
    m.vTotBruto = m.vTotBruto + l.TotBruto;
    // The main card takes the earliest opening of the group: opened at 20:00 and joined with a
    // card opened at 18:30 on the same day, it ends with 18:30. An opening that could not be read
    // changes nothing.
    const QDateTime desta = aberturaCartaoJuncao(l.CAI_DATA, l.VEN_CONTROLE);
    if (desta.isValid() && (!abertura.isValid() || desta < abertura))
        abertura = desta;
    return true;
}

// A join that could not be stored: everything since the main sale was stored is rolled back and
// the main sale read again as it stood; the cards stay held until the visit ends.
void JuncaoCartao::desfazer()
{
    TmdCartao &m = m_principal;
    // The rollback comes before the sale is opened again, as otherwise the reading would still
    // find the moved items.
    MDDatabase->CancelarTransacao(kPrincipalJuncao);
    MDVenda->CancelarAlteracoesVenda();
    MDVenda->FecharVenda();
    // vTotBruto may already hold the gross of cards moved before the failure, so it is summed
    // again from the items and not trusted as it stands. If the sale does not open, it is left
    // alone.
    if (m.AbrirVendaCartao(m.dDataVenda, m.iVEN_CONTROLE))
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
}
