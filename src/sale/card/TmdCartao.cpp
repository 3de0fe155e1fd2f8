// The tab-card rules: card numbers and their check digit, the day's intervals, the look-ups of
// card sales over the open days, the card locks, the control numbers, the customer binding and
// the activation of cards.
#include "sale/card/TmdCartao.h"
#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"

#include "cash/TMDCaixa.h"
#include "core/Autorizacao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ProximoControle.h"
#include "sale/model/TMDVenda.h"

// Holds one shared module object that takes a typed card number to its sale and keeps the card
// locked while that sale is worked on. ValidarCartao checks the number and leaves it in
// rCAR_CODIGO; ConsVendaCartao then finds the sale, follows a joined card to its main card, takes
// the locks and fills the module's current-sale fields. SairCartaoGravado ends the work by
// committing, LiberarCartao by rolling back. Look-ups mostly run on ibtAuxiliar, card locks live
// in ibtTravamento, and ibtPrincipal is committed or rolled back along with those locks. Control
// numbers are chosen and reserved separately, through the counters and VENDACARTAOAUX.
TmdCartao *mdCartao = nullptr;

MENDRO_REGISTRO_GANCHOS(TmdCartao::Telas)
MENDRO_REGISTRO_GANCHOS(TmdCartao::Ganchos)

namespace RegrasCartao {

bool ativa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// Compares the stored text character for character, so a lower-case letter or a stray blank in the
// setting makes the answer false.
bool exata(const char *chave, const char *valor)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String(valor);
}

// Gives the date range over which a card's sale counts as current. Both ends are inclusive,
// because the queries use them in BETWEEN.
void intervaloAberto(QDate &ini, QDate &fim)
{
    // This call has to come first: the two bounds are read from MDIdentity straight after it.
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    ini = MDIdentity->dMenorDataAberta;
    fim = MDIdentity->dMaiorDataAberta;
    // One missing bound discards the other as well, so the range shrinks to the single cash date
    // rather than staying half open.
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
}

// Turns typed text into a number, or nothing when it isn't purely digits. " 00123 " gives 123, so
// leading zeros are lost; "12-3" and "-5" give nothing. "0" gives 0, not nothing, so callers that
// need a real card must also test for a positive value.
std::optional<qint64> numeroCartao(const QString &texto)
{
    const QString t = texto.trimmed();
    // Fifteen digits reach at most 999999999999999, far below the limit of qint64, so the
    // conversion at the end can't overflow.
    if (t.isEmpty() || t.size() > 15)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return t.toLongLong();
}

} // namespace RegrasCartao

using namespace RegrasCartao;

TmdCartao::TmdCartao()
{
    // Without the module no setting is read here, and the fields keep the values they had before
    // the constructor body.
    if (!ModuloExiste())
        return;
    dDataVenda = MDIdentity->dCAI_DATA;
    bCFG_CARTXSERV = ativa("CFG_CARTXSERV");
    bCFG_CARTXSERVPERG = ativa("CFG_CARTXSERVPERG");
    bCFG_CARALTERARTXSERV = ativa("CFG_CARALTERARTXSERV");
    bCFG_CARALTERARTXSERVFECHATO = ativa("CFG_CARALTERARTXSERVFECHATO");
    bCFG_CARAREA = ativa("CFG_CARAREA");
    bCFG_CARJUNCAOENTRARFECHATO = ativa("CFG_CARJUNCAOENTRARFECHATO");
    // This switch needs exactly "S", unlike its neighbours, which go through ConfiguracaoAtiva.
    bCFG_CARDESCTO = exata("CFG_CARDESCTO", "S");
    sCFG_CARAREATIPO = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARAREATIPO")).toUpper();
    sCFG_CARAREALEGENDA = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARAREALEGENDA")).toUpper().trimmed();
    // The legend ends in a colon whatever the setting holds: "Mesa " becomes "MESA:", "Mesa:"
    // becomes "MESA:" with no second colon, and an empty setting becomes ":". The trim above must
    // come first, or a trailing blank would hide an existing colon.
    if (!sCFG_CARAREALEGENDA.endsWith(QLatin1Char(':')))
        sCFG_CARAREALEGENDA += QLatin1Char(':');
    CarregarConfiguracoesTela();
}

// Kept apart from the constructor so that these settings can be read again on the living object.
// It touches only these four fields, so a sale in progress keeps its state.
void TmdCartao::CarregarConfiguracoesTela()
{
    sCFG_CARPORTARIA = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARPORTARIA"));
    sCFG_CARCONSUMAPERG = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARCONSUMAPERG"));
    vCFG_CARVLRCONSUMA = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_CARVLRCONSUMA"));
    vCFG_CARVLRMESA = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_CARVLRMESA"));
}

// Returns null before the first criar and again after liberar, so a caller that can run at those
// times has to test the result.
TmdCartao *TmdCartao::instancia()
{
    return mdCartao;
}

// Creates the object on the first call and returns the same one afterwards. The reference belongs
// to the module and is dangling once liberar has run.
TmdCartao &TmdCartao::criar()
{
    if (!mdCartao)
        mdCartao = new TmdCartao;
    return *mdCartao;
}

void TmdCartao::liberar()
{
    delete mdCartao;
    // Resetting the pointer lets a later criar build a new object, and makes a second liberar
    // harmless, since deleting null does nothing.
    mdCartao = nullptr;
}

// ---- Validation of a typed card number.

bool TmdCartao::ValidarCartao(const QString &CAR_CODIGO, bool ValidarCartaoAberto, bool ValidarCartaoAbertoCliente)
{
    // The checks run in a fixed order and the first refusal ends the call with its message. Since
    // rCAR_CODIGO is overwritten on the way, its value is meant for use only after a true result.
    const QString x = CAR_CODIGO.trimmed();
    // Shows the message and returns false, so each check can refuse with a single return
    // statement.
    auto recusar = [&](const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, texto, x.size() < 25);
        return false;
    };
    const std::optional<qint64> numero = numeroCartao(x);
    // Unreadable text becomes 0 and falls into the same refusal as a typed zero. The full number,
    // check digit included, is what the junction query below searches for.
    rCAR_CODIGO = numero.value_or(0);
    if (rCAR_CODIGO <= 0)
        return recusar(QStringLiteral("Número de cartão ") + x + QStringLiteral(" inválido."));

    // A joined card, or a main card with cards joined under it, is refused. (In the look-ups by
    // card, "CAI_DATA + 0" keeps the dates off the sale's key, so the card's own index leads
    // instead of a walk over the day's sales.)
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VC.VCA_CARPRINCIPAL, VC.VCA_CONTROLE FROM VENDACARTAO VC INNER JOIN VENDA V "
                                             "ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAR_CODIGO = :CAR AND VC.CAI_DATA + 0 BETWEEN :INI AND :FIM "
                                             "AND V.VEN_SITUACAO = 'A'"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", rCAR_CODIGO}, {"INI", ini}, {"FIM", fim}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        const QString juncao = QStringLiteral("Operação não permitida. Cartão ") + x + QStringLiteral(" já envolvido em outra junção.");
        // "N" marks a card joined under another one, which is enough to refuse it. Any other value
        // means it may be a main card, and then the cards pointing at its VCA_CONTROLE are
        // counted.
        if (ds->FieldByName(QStringLiteral("VCA_CARPRINCIPAL")).asString() == QLatin1String("N"))
            return recusar(juncao);
        DataSetPtr jn;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDACARTAO VC WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA = :DATA "
                                                 "AND VC.VCA_CONTROLE_PRINCIPAL = :VCA AND EXISTS (SELECT 1 FROM VENDA V WHERE "
                                                 "V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                                 "AND V.VEN_SITUACAO = 'A')"),
                                  jn, TMDDatabase::ibtAuxiliar,
                                  {{"LOJ", MDIdentity->iLojaPadrao},
                                   {"DATA", dDataVenda},
                                   {"VCA", ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger()}})
                == TMDDatabase::rsOk
            && jn->FieldByName(QStringLiteral("N")).asInteger() > 0)
            return recusar(juncao);
    }
    if (ativa("CFG_CARDIGITOVERIFICADOR")) {
        // The last character is the check digit and the rest is the base: "1234" gives base 123,
        // whose computed digit must be 4. A single character can't be split, so it serves as both
        // base and digit.
        rCAR_CODIGO = numeroCartao(x.size() < 2 ? x.left(1) : x.left(x.size() - 1)).value_or(0);
        if (QString::number(Untfuncoes::DigitoVerificadorMod11(rCAR_CODIGO)) != x.right(1))
            return recusar(QStringLiteral("Cartão ") + x + QStringLiteral(" inválido, pois não confere o dígito verificador."));
    }
    // With check digits on, the interval is tested against the base without its digit: for "1234"
    // the allowed range must contain 123. With them off, the whole number is tested.
    if (!PermitirSequenciaCartao(dDataVenda, rCAR_CODIGO))
        return recusar(QStringLiteral("Número de cartão ") + x + QStringLiteral(" fora da faixa permitida."));
    // Puts the full number back. The card register and the sales are searched by the number with
    // its digit, so the remaining checks would look for another card if the shortened base stayed
    // here.
    rCAR_CODIGO = *numero;
    if (CartaoInativo(rCAR_CODIGO))
        return recusar(QStringLiteral("Cartão ") + x + QStringLiteral(" inativo."));
    if (!ConsAberturaUnica(dDataVenda, rCAR_CODIGO))
        return recusar(QStringLiteral("Cartão ") + x + QStringLiteral(" já finalizado neste dia. "));
    // The two flags ask for opposite things: the first demands an open sale on the day, the second
    // demands that there is none. A call that sets both can't succeed. With the setting off,
    // neither flag has any effect.
    if (ativa("CFG_CARABERANTECIPADA")) {
        if (ValidarCartaoAberto && !VerificarCartaoAberto(dDataVenda, rCAR_CODIGO))
            return false;
        if (ValidarCartaoAbertoCliente && !VerificarCartaoAbertoCliente(dDataVenda, rCAR_CODIGO))
            return false;
    }
    return true;
}

// Checks only the digit, without the other tests of ValidarCartao. Cartao receives the number
// without its last digit, and does so even when the check fails; with the setting off it is left
// untouched, so the caller must have given it a value beforehand.
bool TmdCartao::ValidarDigitoVerificadorCartao(const QString &StrCartao, qint64 &Cartao)
{
    if (!ativa("CFG_CARDIGITOVERIFICADOR"))
        return true;
    const QString t = StrCartao.trimmed();
    Cartao = numeroCartao(t.size() < 2 ? t.left(1) : t.left(t.size() - 1)).value_or(0);
    if (QString::number(Untfuncoes::DigitoVerificadorMod11(Cartao)) == t.right(1))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão inválido, pois não confere o dígito verificador."));
    return false;
}

// Both interval limits belong to the range, and a day may have several intervals, one match being
// enough. With the setting on, a day without intervals allows no card, and a failed query also
// refuses.
bool TmdCartao::PermitirSequenciaCartao(const QDate &CAI_DATA, qint64 CAR_CODIGO)
{
    if (!ativa("CFG_CARINTERVALO"))
        return true;
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM CADINTERVALOCARTAO WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA "
                                                "AND :CAR BETWEEN INT_INFERIOR AND INT_SUPERIOR"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"CAR", CAR_CODIGO}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

// Proposes the highest card number of the day plus one: after 40 and 57 it gives 58, leaving the
// gap unused. Nothing is reserved, so two terminals asking at the same moment can get the same
// answer.
qint64 TmdCartao::ProximoCartaoSequencial(const QDate &CAI_DATA)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(CAR_CODIGO) AS N FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}})
        != TMDDatabase::rsOk)
        return 1;
    // An aggregate without GROUP BY returns exactly one row even when no sale matches, so no test
    // for an empty result is needed.
    return ds->FieldByName(QStringLiteral("N")).asInteger() + 1;
}

// An empty answer covers both an unregistered card and a failed query. CartaoInativo therefore
// treats either as not inactive, and AtivarInativarCartao takes it to mean that the card has yet
// to be inserted.
QString TmdCartao::ConsSituacaoCartao(qint64 Cartao)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAR_SITUACAO FROM CADCARTAO WHERE LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"CAR", Cartao}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CAR_SITUACAO")).asString();
}

bool TmdCartao::CartaoInativo(qint64 CAR_CODIGO)
{
    return ConsSituacaoCartao(CAR_CODIGO) == QLatin1String("I");
}

// ---- Look-ups of card sales.

bool TmdCartao::ConsAberturaUnica(const QDate &CAI_DATA, qint64 CAR_CODIGO)
{
    // With single opening on, a finished sale ('F') of this card on the day blocks it until the
    // next date. An open sale doesn't block it. A failed query counts as a refusal.
    if (!ativa("CFG_CARABERTURAUNICA"))
        return true;
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                                "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ "
                                                "AND VC.CAR_CODIGO = :CAR AND VC.CAI_DATA + 0 = :DATA AND V.VEN_SITUACAO = 'F'"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}, {"DATA", CAI_DATA}})
               == TMDDatabase::rsOk
           && ds->IsEmpty();
}

namespace {

// The open sale of the card on the given dates: its customer, or nothing.
std::optional<int> clienteCartaoAberto(const QDate &ini, const QDate &fim, qint64 CAR_CODIGO)
{
    // Zero and nothing are different answers: 0 means the card is open without a customer, nothing
    // means that no open sale was found or the query failed. Callers must test for presence, not
    // for a value above zero.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 COALESCE(VC.CLI_CODIGO, 0) AS CLI FROM VENDACARTAO VC INNER JOIN VENDA V "
                                             "ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAR_CODIGO = :CAR AND VC.CAI_DATA + 0 BETWEEN :INI AND :FIM "
                                             "AND V.VEN_SITUACAO = 'A'"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}, {"INI", ini}, {"FIM", fim}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return int(ds->FieldByName(QStringLiteral("CLI")).asInteger());
}

QString nomeCliente(int CLI_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
}

} // namespace

// Looks over the whole range of open days and shows no message, whereas VerificarCartaoAberto
// tests one date and tells the user.
bool TmdCartao::ConsCartaoAberto(qint64 CAR_CODIGO)
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    return clienteCartaoAberto(ini, fim, CAR_CODIGO).has_value();
}

bool TmdCartao::VerificarCartaoAberto(const QDate &CAI_DATA, qint64 CAR_CODIGO)
{
    if (clienteCartaoAberto(CAI_DATA, CAI_DATA, CAR_CODIGO))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão não está aberto."));
    return false;
}

// True means the card is free on that day, the reverse of VerificarCartaoAberto. An open sale is
// refused, and the message names the customer when one is bound to it.
bool TmdCartao::VerificarCartaoAbertoCliente(const QDate &CAI_DATA, qint64 CAR_CODIGO)
{
    const std::optional<int> cliente = clienteCartaoAberto(CAI_DATA, CAI_DATA, CAR_CODIGO);
    if (!cliente)
        return true;
    const QString nome = *cliente > 0 ? nomeCliente(*cliente) : QString();
    Untfuncoes::Mensagem(kAtencao, *cliente > 0 ? QStringLiteral("Cartão em aberto para o cliente \r") + nome
                                                : QStringLiteral("Cartão em aberto neste dia. "));
    return false;
}

// Takes the control number stored in a joined card's row and returns the card number of the main
// row carrying it. The answer is -1 when there is no such row or the query fails, which can't
// clash with a real card.
qint64 TmdCartao::CartaoPrincipal(const QDate &CAI_DATA, int VCA_CONTROLE_PRINCIPAL)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CAR_CODIGO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VCA_CONTROLE = :VCA AND VCA_CARPRINCIPAL = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VCA", VCA_CONTROLE_PRINCIPAL}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return -1;
    return ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger();
}

// Finds the sale of a card, locks what belongs to it and copies it to Venda and to the module
// fields. True has two meanings: with VEN_CONTROLE above zero an existing sale was loaded; with
// zero the card has no sale yet but is locked, ready for a new one. False leaves the current-sale
// fields cleared.
bool TmdCartao::ConsVendaCartao(VendaCartaoConsultada &Venda, qint64 CAR_CODIGO, const QString &VEN_SITUACAO,
                                bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo, int VEN_CONTROLE)
{
    QString situacao = VEN_SITUACAO.trimmed();
    const bool situacaoPedida = !situacao.isEmpty();
    if (!situacaoPedida && ativa("CFG_CARABERANTECIPADA"))
        situacao = QStringLiteral("A"); // the card must be open
    // An empty situacao still searches for open sales, but it is kept empty on purpose: further
    // down it tells a card that may start a sale from one that had to have one already.
    const QString buscada = situacao.isEmpty() ? QStringLiteral("A") : situacao;
    auto limpar = [&] {
        // The new value is built completely before it is assigned, so reading Venda.CAI_DATA here
        // still gives the old date. CAR_CODIGO is captured by reference, so after a junction was
        // followed it holds the main card's number.
        Venda = VendaCartaoConsultada{.CAI_DATA = Venda.CAI_DATA, .CAR_CODIGO = CAR_CODIGO};
        iVCA_CONTROLE = iVEN_CONTROLE = 0;
        iPOR_CODIGO = iVCA_QTDMESA = 0;
        vVCA_VLRPORTARIA = vVCA_VLRCONSUMACAO = vVCA_CONSUMACAOREAL = vVCA_TOTMESA = Currency();
        iCLI_CODIGO = iCLI_CODIGO_VDCARTAO = 0;
        sCLI_NOME.clear();
        return false;
    };
    // The other terminals' committed work is seen afresh.
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    DataSetPtr ds;
    // The sale number narrows the search only when the caller also named a situation; otherwise it
    // is ignored.
    const bool umaVenda = situacaoPedida && VEN_CONTROLE > 0;
    // Repeats until the row found isn't a joined one. If card 12 is joined under card 7, the first
    // turn finds 12 marked "N", CartaoPrincipal yields 7, and the second turn loads the sale of 7.
    // An ordinary card leaves on the first turn.
    for (;;) {
        QDate ini, fim;
        intervaloAberto(ini, fim);
        SqlParams params{{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}, {"CAR", CAR_CODIGO}, {"SIT", buscada}};
        if (umaVenda)
            params.push_back({"VEN", VEN_CONTROLE});
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VC.VCA_CONTROLE, VC.VCA_AREA, VC.VCA_HRABERTURA, VC.VCA_CARPRINCIPAL, "
                                                 "VC.VCA_CONTROLE_PRINCIPAL, VC.POR_CODIGO, VC.VCA_QTDMESA, VC.VCA_TOTMESA, VC.VCA_VLRPORTARIA, "
                                                 "VC.VCA_VLRCONSUMACAO, VC.VCA_CONSUMACAOREAL, VC.CAI_DATA, VC.VEN_CONTROLE, V.VEN_VLRBRUTO, "
                                                 "V.VEN_VLRTOTAL, V.VEN_VLRDESCTO, VC.CLI_CODIGO, V.VEN_SITUACAO FROM VENDACARTAO VC "
                                                 "INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                                 "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA + 0 BETWEEN :INI "
                                                 "AND :FIM AND VC.CAR_CODIGO = :CAR AND V.VEN_SITUACAO = :SIT ")
                                      + (umaVenda ? QStringLiteral("AND VC.VEN_CONTROLE = :VEN ") : QString())
                                      + QStringLiteral("ORDER BY VC.CAI_DATA DESC"),
                                  ds, TMDDatabase::ibtAuxiliar, params)
            != TMDDatabase::rsOk)
            return limpar();
        if (ds->IsEmpty() || ds->FieldByName(QStringLiteral("VCA_CARPRINCIPAL")).asString() != QLatin1String("N"))
            break;
        // A joined card leads to its main card.
        Venda.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        CAR_CODIGO = CartaoPrincipal(Venda.CAI_DATA, int(ds->FieldByName(QStringLiteral("VCA_CONTROLE_PRINCIPAL")).asInteger()));
        if (CAR_CODIGO < 0)
            return limpar();
    }
    Venda.CAR_CODIGO = CAR_CODIGO;
    if (ds->IsEmpty()) {
        // No row is a refusal when the caller asked for a situation or when cards must be opened
        // beforehand. Only with both absent may the card go on and start a sale.
        if (!situacao.isEmpty()) {
            if (ativa("CFG_CARABERANTECIPADA"))
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cartão não está aberto. "));
            return limpar();
        }
        int grupo = 0;
        if (ativa("CFG_CARTRABSERVIDORCAIXA") && !VerificaTravaCartoesSecundariosServidorCaixa(CAR_CODIGO, grupo))
            return limpar();
        // The card is locked although it has no sale yet, so that two terminals can't open it at
        // the same time. On failure ConsTravaCartao has already released the terminal's locks.
        if (!ConsTravaCartao(CAR_CODIGO, ExibirMsgRegBloqueado, ValidarCartaoInativo, grupo))
            return limpar();
        Venda = VendaCartaoConsultada{.CAI_DATA = Venda.CAI_DATA.isValid() ? Venda.CAI_DATA : dDataVenda, .CAR_CODIGO = CAR_CODIGO};
        // The customer fields are left alone here, unlike in limpar, so a customer bound before
        // the first sale of the card stays in place.
        iVCA_CONTROLE = iVEN_CONTROLE = 0;
        iPOR_CODIGO = iVCA_QTDMESA = 0;
        vVCA_VLRPORTARIA = vVCA_VLRCONSUMACAO = vVCA_CONSUMACAOREAL = vVCA_TOTMESA = Currency();
        return true;
    }
    Venda.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const int controle = int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger());
    const int clienteLinha = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    int grupo = 0;
    // Joined cards are locked first, then the cash server is asked if that setting is on, and the
    // main card comes last. The first failure stops the chain. Venda and the sale fields are
    // filled only after all of it succeeds, so they never describe a sale whose locks were
    // refused.
    if (!TravaCartoesSecundarios(Venda.CAI_DATA, controle, ExibirMsgRegBloqueado)
        || (ativa("CFG_CARTRABSERVIDORCAIXA") && !VerificaTravaCartoesSecundariosServidorCaixa(CAR_CODIGO, grupo))
        || !ConsTravaCartao(CAR_CODIGO, ExibirMsgRegBloqueado, ValidarCartaoInativo, grupo))
        return limpar();
    Venda.VCA_AREA = ds->FieldByName(QStringLiteral("VCA_AREA")).asString();
    Venda.VCA_CONTROLE = controle;
    Venda.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    Venda.VCA_HRABERTURA = ds->FieldByName(QStringLiteral("VCA_HRABERTURA")).asTime();
    Venda.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    Venda.VEN_VLRDESCTO = ds->FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    Venda.VEN_VLRTOTAL = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
    Venda.VEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    iVCA_CONTROLE = Venda.VCA_CONTROLE;
    iVEN_CONTROLE = Venda.VEN_CONTROLE;
    iPOR_CODIGO = int(ds->FieldByName(QStringLiteral("POR_CODIGO")).asInteger());
    iVCA_QTDMESA = int(ds->FieldByName(QStringLiteral("VCA_QTDMESA")).asInteger());
    vVCA_VLRPORTARIA = ds->FieldByName(QStringLiteral("VCA_VLRPORTARIA")).asCurrency();
    vVCA_VLRCONSUMACAO = ds->FieldByName(QStringLiteral("VCA_VLRCONSUMACAO")).asCurrency();
    vVCA_CONSUMACAOREAL = ds->FieldByName(QStringLiteral("VCA_CONSUMACAOREAL")).asCurrency();
    vVCA_TOTMESA = ds->FieldByName(QStringLiteral("VCA_TOTMESA")).asCurrency();
    // The row's customer, unless the module holds one and the row has none.
    if (!(iCLI_CODIGO > 0 && clienteLinha <= 0))
        iCLI_CODIGO = clienteLinha;
    if (iCLI_CODIGO > 0)
        sCLI_NOME = nomeCliente(iCLI_CODIGO);
    return true;
}

// ---- Locks.

bool TmdCartao::travar(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo)
{
    // Takes the lock of one card in CADCARTAO. The situation is read on ibtAuxiliar, while the
    // lock itself belongs to ibtTravamento and therefore outlasts the rollbacks done on the
    // auxiliary transaction.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAR_SITUACAO FROM CADCARTAO WHERE LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    // A card used for the first time has no row to lock, so inserting it takes the place of the
    // lock.
    if (ds->IsEmpty())
        return IncluirCartao(CAR_CODIGO, ExibirMsgRegBloqueado);
    if (ValidarCartaoInativo && ds->FieldByName(QStringLiteral("CAR_SITUACAO")).asString() == QLatin1String("I")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão Inativo."));
        return false;
    }
    // Setting CAR_CODIGO to itself changes no data; the pending update is what keeps other
    // transactions from writing the row until ibtTravamento is committed or rolled back.
    return MDDatabase->TravaRegistro(QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO = CAR_CODIGO"),
                                     QStringLiteral("LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ExibirMsgRegBloqueado,
                                     TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}});
}

bool TmdCartao::ConsTravaCartao(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo, int VCA_CONTROLE_PRINCIPAL)
{
    // A refused card releases every lock the terminal holds (on the cash server too).
    if (travar(CAR_CODIGO, ExibirMsgRegBloqueado, ValidarCartaoInativo)
        && (!ativa("CFG_CARTRABSERVIDORCAIXA")
            || travarServidorCaixa(CAR_CODIGO, ExibirMsgRegBloqueado, ValidarCartaoInativo, VCA_CONTROLE_PRINCIPAL)))
        return true;
    LiberarCartao();
    return false;
}

// Since the insert belongs to the lock transaction, LiberarCartao also removes the new card, and
// it stays registered only when that transaction is committed. If another terminal is inserting
// the same card, this insert fails; every failure is shown with the same blocked-record message.
bool TmdCartao::IncluirCartao(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado)
{
    // The uncommitted row holds the card as the update of an existing one does.
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (:LOJ, :CAR, 'N')"), 0,
                                TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}})
        == TMDDatabase::rsOk)
        return true;
    if (ExibirMsgRegBloqueado)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Registro Bloqueado."));
    return false;
}

bool TmdCartao::TravaCartoesSecundarios(const QDate &CAI_DATA, int VCA_CONTROLE, bool ExibirMsgRegBloqueado)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAR_CODIGO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VCA_CONTROLE_PRINCIPAL = :VCA AND VCA_CARPRINCIPAL = 'N'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VCA", VCA_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    // The numbers are copied out before the first lock, so the walk over the result is finished
    // when travar starts its own queries on the same transaction.
    std::vector<qint64> cartoes;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes.push_back(ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger());
    // The locks already taken stay until the screen rolls back.
    for (qint64 cartao : cartoes)
        if (!travar(cartao, ExibirMsgRegBloqueado, false))
            return false;
    return true;
}

// Gives up the terminal's work as a whole: uncommitted changes in ibtPrincipal are lost together
// with the card locks. It must not be used merely to free one card while a sale still has work to
// keep.
void TmdCartao::LiberarCartao()
{
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    encerrarServidorCaixa(false);
}

void TmdCartao::SairCartao(bool ImprimirTickets)
{
    (void)SairCartaoGravado(ImprimirTickets); // a failed store was told
}

bool TmdCartao::SairCartaoGravado(bool ImprimirTickets)
{
    // Whether tickets are due is settled before the sale is stored, but they are printed only
    // after the commit.
    const bool tickets = ImprimirTickets && itensSemTicket();
    // The launches are stored as they are made; what is still pending (the additional
    // information, the customer count) goes now. A failed store is told and dropped.
    if (MDVenda->VendaAberta() && MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        MDVenda->FecharVenda();
        bVendaAberta = false;
        return false;
    }
    // The sale is committed before the lock is let go. In the opposite order another terminal
    // could take the card and read the sale without the changes just made.
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    encerrarServidorCaixa(true);
    // A card left without a sale keeps the previous value, so m_ultimaVenda goes on pointing at
    // the last real sale.
    if (iVEN_CONTROLE > 0)
        m_ultimaVenda = {dDataVenda, iVEN_CONTROLE};
    // Stored first, then the tickets: the run reads the sale as stored and marks what it sends.
    if (tickets)
        imprimirTickets();
    MDVenda->FecharVenda();
    bVendaAberta = false;
    return true;
}

// ---- Customer binding and activation.

void TmdCartao::BuscarClienteRelacionadoCartao(const QString &sCARTAO, qint64 &rCARTAO)
{
    // The results are cleared first, so a search without a match can't leave the previous customer
    // bound to the card.
    rCARTAO = 0;
    iCLI_CODIGO = 0;
    sCLI_NOME.clear();
    DataSetPtr ds;
    const QString sql = QStringLiteral("SELECT FIRST 1 CLI_CODIGO, CLI_NOME, CLI_CARTAO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND ");
    bool achou = MDDatabase->Consultar(sql + QStringLiteral("CLI_CARTAO = :CARTAO"), ds, TMDDatabase::ibtAuxiliar,
                                       {{"LOJ", MDIdentity->iLojaPadrao}, {"CARTAO", sCARTAO.trimmed()}})
                     == TMDDatabase::rsOk
                 && !ds->IsEmpty();
    // The registration number is tried only when no customer has this text as card. If "77" is the
    // registration of a customer whose CLI_CARTAO is "1234", the caller gets card 1234 from typing
    // 77.
    if (!achou)
        achou = MDDatabase->Consultar(sql + QStringLiteral("CLI_MATRICULA = :MAT"), ds, TMDDatabase::ibtAuxiliar,
                                      {{"LOJ", MDIdentity->iLojaPadrao}, {"MAT", sCARTAO.trimmed()}})
                    == TMDDatabase::rsOk
                && !ds->IsEmpty();
    if (!achou)
        return;
    // A customer can be found while rCARTAO stays 0, when the stored card is blank or not purely
    // digits. Callers should test the card number and iCLI_CODIGO separately.
    rCARTAO = numeroCartao(ds->FieldByName(QStringLiteral("CLI_CARTAO")).asString()).value_or(0);
    iCLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    sCLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
}

// Refreshes name and phone from iCLI_CODIGO. When the customer isn't found or the query fails,
// both keep their earlier values.
void TmdCartao::ObterDadosCliente()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME, CLI_FONE FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"CLI", iCLI_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    sCLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    sCLI_FONE = ds->FieldByName(QStringLiteral("CLI_FONE")).asString();
}

bool TmdCartao::AtivarInativarCartao(const QString &ModoVenda, const QString &sCARTAO, QChar cOper, const QString &sMotivo,
                                     const QDate &sData)
{
    const std::optional<qint64> cartao = numeroCartao(sCARTAO);
    if (!cartao || *cartao <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de cartão ") + sCARTAO.trimmed() + QStringLiteral(" inválido."));
        return false;
    }
    // Only 'I' inactivates; any other operation letter activates the card.
    const bool inativar = cOper == QLatin1Char('I');
    const bool existe = !ConsSituacaoCartao(*cartao).isEmpty();
    // Each direction has its own setting for asking an authorisation. A refusal leaves before
    // anything is written and before the locks are released.
    if (ativa(inativar ? "CFG_CARAUTDESATCART" : "CFG_CARAUTATIVCART")) {
        QString supervisor;
        const bool touch = existe && ModoVenda != QLatin1String("D");
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch, supervisor))
            return false;
    }
    // The date is filled only when a registered card is inactivated. In the other cases it is
    // null, so activating a card again wipes its old inactivation date, while the reason is
    // overwritten with sMotivo in both directions.
    const SqlParams p{{"LOJ", MDIdentity->iLOJ_CODIGO},
                      {"CAR", *cartao},
                      {"SIT", inativar ? QStringLiteral("I") : QStringLiteral("N")},
                      {"MOT", sMotivo},
                      {"DATA", existe && inativar ? SqlValue(sData) : SqlValue()}};
    const QString sql = existe ? QStringLiteral("UPDATE CADCARTAO SET CAR_SITUACAO = :SIT, CAR_DTINATIVACAO = :DATA, "
                                                "CAR_MOTIVOINATIVACAO = :MOT WHERE LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR")
                               : QStringLiteral("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO, CAR_DTINATIVACAO, "
                                                "CAR_MOTIVOINATIVACAO) VALUES (:LOJ, :CAR, :SIT, :DATA, :MOT)");
    // Its own transaction on component 3: the card's lock, if this terminal holds one, is
    // released with the rest of the terminal's work below.
    const bool ok = MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
    // Runs whether or not the write succeeded, so uncommitted sale work of this terminal is
    // dropped in either case.
    LiberarCartao();
    return ok;
}

// ---- Control numbers.

bool TmdCartao::ControleDisponivel(int VCA_CONTROLE)
{
    // A number is free when no card sale of the open days uses it and no reservation in
    // VENDACARTAOAUX holds it. The second test has no date, so a reservation blocks its number as
    // long as the row exists. A failed query counts as taken, which avoids handing out a number
    // that couldn't be checked.
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND VCA_CONTROLE = :N "
                                             "AND CAI_DATA BETWEEN :INI AND :FIM"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"N", VCA_CONTROLE}, {"INI", ini}, {"FIM", fim}})
            != TMDDatabase::rsOk
        || !ds->IsEmpty())
        return false;
    return MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM VENDACARTAOAUX WHERE LOJ_CODIGO = :LOJ AND VCA_CONTROLE = :N"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", VCA_CONTROLE}})
               == TMDDatabase::rsOk
           && ds->IsEmpty();
}

// Gathers what the search in ProximoControleLivre needs: the counter's value, the numbers in use
// in ascending order, a test for a single number and, if wanted, a way to advance the counter.
int TmdCartao::ObterProximoControle(const QDate &CAI_DATA, bool GerarControle)
{
    const int loja = MDIdentity->iLojaPadrao;
    BuscaControleLivre b;
    b.contador = MDCounters->ExibirControleData(loja, CAI_DATA, QStringLiteral("VCA_CONTROLE"));
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VCA_CONTROLE FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN "
                                             ":INI AND :FIM AND VCA_CONTROLE IS NOT NULL ORDER BY VCA_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"INI", ini}, {"FIM", fim}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            b.usados.push_back(int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger()));
    b.disponivel = [this](int n) { return ControleDisponivel(n); };
    // Without GerarControle this callback stays empty, so the call only looks up a number and has
    // no means of moving the counter. The lambda holds references to local variables and is valid
    // only until this method returns.
    if (GerarControle) // a failure is told and logged by the counters
        b.gerar = [&](int n) { return MDCounters->GerarControleData(loja, CAI_DATA, QStringLiteral("VCA_CONTROLE"), n, false); };
    return ProximoControleLivre(b);
}

// Makes a number this terminal's own by inserting it in VENDACARTAOAUX, and returns 0 when none
// could be reserved. The insert is the deciding step: if two terminals both find 57 free, one
// insert succeeds and the other reports a duplicate key, so that terminal searches again.
int TmdCartao::ReservarControle()
{
    // Bounded: a failure that is not a taken number ends the reservation instead of repeating.
    for (;;) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        const int n = ObterProximoControle(dDataVenda, true);
        if (n <= 0)
            return 0;
        // Ends the reading transaction of the search, so the insert starts in a new one.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        const quint8 r = MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDACARTAOAUX (LOJ_CODIGO, VCA_CONTROLE) VALUES (:LOJ, :N)"), 3,
                                                 TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", n}});
        if (r == TMDDatabase::rsOk)
            return n;
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        // A duplicate key only means that another terminal was quicker, so the loop goes on.
        // Repeating after any other error could go on forever.
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0; // shown by the database layer
    }
}

// Takes the next number straight from the counter, without the search for free numbers or the
// reservation used by ReservarControle.
void TmdCartao::MudarControle(const QDate &CAI_DATA)
{
    iVCA_CONTROLE = MDCounters->GerarControleData(MDIdentity->iLojaPadrao, CAI_DATA, QStringLiteral("VCA_CONTROLE"));
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    // With no card row loaded, only iVCA_CONTROLE changes and there is nothing to edit.
    if (!vc.Active() || vc.IsEmpty())
        return;
    // The row in memory must carry the same number as iVCA_CONTROLE. Post closes the edit in the
    // client dataset.
    vc.Edit();
    vc.setValue(QStringLiteral("VCA_CONTROLE"), iVCA_CONTROLE);
    vc.Post();
}
