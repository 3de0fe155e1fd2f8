/*
 * Copies a sale stored on this terminal to the cash server, takes it back, and finishes a
 * hand-over that was interrupted. Server writes for one sale share a single transaction, while
 * card-sale numbers are reserved outside it. The sale either opens a new one on the server or is
 * added to the card's open sale there, and a mapping row ties the two together. That mapping tells
 * the transfer and the recovery that the copy was made, and tells the cancellation which items to
 * void. Recovery starts from the journal row, transfers if no mapping is found, then closes the
 * local sale and drops the row.
 */
#include "sale/card/TransferenciaCartao.h"
#include "sale/card/ServidorCaixa.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/journal/OperacaoJournal.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCountersCaixa.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/startup/TMDConexao.h"
#include "sale/model/ProximoControle.h"

#include <vector>

namespace TransferenciaCartao {

namespace {

// Upper bound on the search-and-insert rounds in reservarControle, so constant collisions with
// other terminals end in a failed transfer instead of an endless loop.
constexpr int kTentativasControle = 1000;

// The error hook is optional: with none set the text is dropped and the caller still reports the
// failure through its return value.
void logar(const QString &texto)
{
    TMDDatabase &db = *MDDatabase;
    if (db.aoGravarLogErro)
        db.aoGravarLogErro(QStringLiteral("Transferência para o servidor caixa: ") + texto);
}

int terminal()
{
    // The franchise code doubles as the terminal's number in the mapping tables. An empty or
    // non-numeric code converts to 0, so writing, looking up and cancelling a mapping must all go
    // through this function to agree on the key.
    return ServidorCaixa::FrqProduto().toInt();
}

// The statement on the cash server's transaction 1; false when it failed (told there).
bool executar(const QString &sql, const SqlParams &p)
{
    return MDConexao->ExecutarSQLServidorCaixa(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
}

// The card's open sale on the cash server within its open days; a card joined there to another
// card leads to the main card's sale. Found: the sale's date and number. `valida` false: the
// card is joined to a main card whose sale is not open any more.
bool vendaAbertaServidor(int loja, qint64 cartao, QDate &data, int &venda, bool &valida)
{
    // Goes false only when the card's row points to a main card whose sale was not obtained. A
    // plain "no open sale" returns false with `valida` still true, and the caller then creates a
    // sale, so the two outcomes must stay distinct.
    valida = true;
    const TMDIdentity &id = *MDIdentity;
    const QString base = QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VC.VCA_CONTROLE, COALESCE(VC.VCA_CARPRINCIPAL, 'S') AS PRINCIPAL, "
                                        "VC.VCA_CONTROLE_PRINCIPAL FROM VENDA V INNER JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                        "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L "
                                        "AND V.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_SITUACAO = 'A' AND ");
    // K must stay the last entry, because the second query replaces its value through p.back().
    SqlParams p{{"L", loja}, {"INI", id.dMenorDataAbertaSrvCx}, {"FIM", id.dMaiorDataAbertaSrvCx}, {"K", cartao}};
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(base + QStringLiteral("VC.CAR_CODIGO = :K"), ds, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    if (ds->FieldByName(QStringLiteral("PRINCIPAL")).asString() != QLatin1String("S")) {
        // K changes meaning here, from a card code to a card-sale number. If card 57 has PRINCIPAL
        // 'N' and VCA_CONTROLE_PRINCIPAL 1203, the second query looks for VCA_CONTROLE = 1203
        // within the same open days, and the date and sale number come from that row.
        p.back().second = ds->FieldByName(QStringLiteral("VCA_CONTROLE_PRINCIPAL")).asInteger();
        if (MDConexao->ConsultarServidorCaixa(base + QStringLiteral("VC.VCA_CONTROLE = :K"), ds, TMDDatabase::ibtPrincipal, p)
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            valida = false;
            return false;
        }
    }
    // `ds` holds the card's own row or, for a joined card, the main card's row, so both paths end
    // in the same two reads.
    data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    return true;
}

// The next free card-sale number on the cash server, found as the terminal finds its own: from the
// cash server's day counter, moved into the lowest gap of the numbers its open days use, a number
// being free when neither a card row of those days nor a reservation there holds it; the counter
// there is raised to the number given out (never lowered, so a gap below it stays a gap). -1 when
// the cash server could not be read.
int proximoControleServidorCaixa(int loja, const QDate &data)
{
    const TMDIdentity &id = *MDIdentity;
    const QString campo = QStringLiteral("VCA_CONTROLE");
    const SqlParams dias{{"L", loja}, {"INI", id.dMenorDataAbertaSrvCx}, {"FIM", id.dMaiorDataAbertaSrvCx}};
    BuscaControleLivre b;
    // The callbacks below capture locals by reference, `falhou` among them, so `b` can only be
    // used while this function is running.
    b.contador = MDCountersCaixa->ExibirControleDataServidorCaixa(loja, data, campo);
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT VCA_CONTROLE FROM VENDACARTAO WHERE LOJ_CODIGO = :L AND CAI_DATA BETWEEN "
                                                         ":INI AND :FIM AND VCA_CONTROLE IS NOT NULL ORDER BY VCA_CONTROLE"),
                                          ds, TMDDatabase::ibtAuxiliar, dias)
        != TMDDatabase::rsOk)
        return -1;
    // The used numbers are loaded once, in ascending order, as a snapshot. `disponivel` asks the
    // server again about a candidate, which catches a number taken after this read.
    for (ds->First(); !ds->Eof(); ds->Next())
        b.usados.push_back(int(ds->FieldByName(campo).asInteger()));
    // Ends the read before the search, so that the later checks on this same transaction start
    // afresh and can see what other terminals have committed since.
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
    // A read that fails ends the search: the number is taken as free and its counter raise refused.
    bool falhou = false;
    b.disponivel = [&](int n) {
        if (falhou)
            return true;
        // A copy, because each candidate needs its own N while `dias` keeps only the shop and the
        // open days.
        SqlParams p = dias;
        p.emplace_back(QStringLiteral("N"), n);
        DataSetPtr cartao, reserva;
        // The reservation query has no date range, so a reserved number is blocked whatever the
        // day. With card rows 1, 2 and 4 and a reservation for 3, both 3 and 4 are refused, and 5
        // is accepted if neither table holds it. The second query is skipped when the first one
        // fails.
        falhou = MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 1 FROM VENDACARTAO WHERE LOJ_CODIGO = :L AND CAI_DATA "
                                                                  "BETWEEN :INI AND :FIM AND VCA_CONTROLE = :N"),
                                                   cartao, TMDDatabase::ibtAuxiliar, p)
                     != TMDDatabase::rsOk
                 || MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 1 FROM VENDACARTAOAUX WHERE LOJ_CODIGO = :L "
                                                                     "AND VCA_CONTROLE = :N"),
                                                      reserva, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"N", n}})
                        != TMDDatabase::rsOk;
        MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
        // `falhou` must be tested first: after a failed read one of the datasets may never have
        // been filled, and the short circuit keeps it from being used.
        return falhou || (cartao->IsEmpty() && reserva->IsEmpty());
    };
    // After a failed read the counter is not touched, so a number that was never really checked
    // cannot raise it.
    b.gerar = [&](int n) { return falhou ? -1 : MDCountersCaixa->GerarControleDataServidorCaixa(loja, data, campo, n, false); };
    const int n = ProximoControleLivre(b);
    // The flag is tested again because the search may have ended on a number that was accepted
    // only because a read failed.
    return falhou ? -1 : n;
}

// A card-sale number free on the cash server, reserved there (committed at once); 0 when none
// could be reserved. A number another terminal reserved in between is refused by the key of the
// reservation and the search runs again.
int reservarControle(int loja, const QDate &data)
{
    // Two terminals can both find 12 free. One inserts it; the other gets rsChaveDuplicada,
    // cancels and searches again, and this time `disponivel` sees 12 in VENDACARTAOAUX and refuses
    // it.
    for (int tentativa = 0; tentativa < kTentativasControle; ++tentativa) {
        const int numero = proximoControleServidorCaixa(loja, data);
        // Covers both the -1 of a failed read and a search that gave no usable number. Trying
        // again is kept for duplicate keys alone.
        if (numero <= 0)
            return 0;
        // Uses the auxiliary transaction because the caller has the sale's own writes pending on
        // the principal one. The reservation therefore does not depend on whether the sale is
        // confirmed later.
        const quint8 r = MDConexao->ExecutarSQLServidorCaixa(QStringLiteral("INSERT INTO VENDACARTAOAUX (LOJ_CODIGO, VCA_CONTROLE) VALUES (:L, :N)"),
                                                             3, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"N", numero}});
        if (r == TMDDatabase::rsOk)
            return numero;
        MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0; // another failure than a taken number ends the hand-over
    }
    return 0;
}

// The amounts that move with a sale: written when it is created, added when it joins another and
// subtracted when it is taken back. The names serve both as columns and as parameters. The INSERT
// INTO VENDA in the transfer spells them out by hand, so a change here has to be made there too.
const char *const kValores[] = {"VEN_VLRBRUTO", "VEN_VLRTOTAL", "VEN_VLRDESCTO", "VEN_VLRPAGO",
                                "VEN_TROCO",    "VEN_GORJETA",  "VEN_DIFERENCA", "VEN_VLRCVALE"};

// The SET list that adds the terminal sale's amounts to the sale there ('+') or takes them out
// ('-'), the amounts bound.
QString ajustarValores(QChar sinal, const DataSetPtr &venda, SqlParams &p)
{
    QStringList partes;
    for (const char *c : kValores) {
        const QString n = QString::fromLatin1(c);
        // For VEN_VLRTOTAL and '+' this gives "VEN_VLRTOTAL = COALESCE(VEN_VLRTOTAL, 0) +
        // :VEN_VLRTOTAL". The COALESCE matters because in SQL a null plus a number is null, which
        // would lose the amount.
        partes << QStringLiteral("%1 = COALESCE(%1, 0) %2 :%1").arg(n).arg(sinal);
        const SqlValue x = venda->FieldByName(n);
        // A null amount on the terminal is bound as zero for the same reason: adding null would
        // wipe the total stored on the server.
        p.emplace_back(n, x.isNull() ? SqlValue(Currency()) : x);
    }
    return partes.join(QStringLiteral(", "));
}

} // namespace

// Returns false both when there is no mapping and when the read failed, so callers must look at
// `lido` before treating false as "not sent". MAP_CANCELADO is not consulted: a mapping that was
// taken back still counts as transferred here.
bool Transferida(const Origem &o, bool &lido)
{
    DataSetPtr ds;
    lido = MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 1 FROM MAPEAMENTOVENDA WHERE LOJ_CODIGO = :L AND MAP_TERMINAL = :T "
                                                            "AND CAI_DATAterminal = :D AND VEN_CONTROLEterminal = :V"),
                                             ds, TMDDatabase::ibtAuxiliar,
                                             {{"L", o.LOJ_CODIGO}, {"T", terminal()}, {"D", o.CAI_DATA}, {"V", o.VEN_CONTROLE}})
           == TMDDatabase::rsOk;
    const bool existe = lido && !ds->IsEmpty();
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
    return existe;
}

// The two integers are the cash server's point of sale and opening, and are stored on the sale and
// its items there. Every return before the confirmation at the end leaves the server writes
// unconfirmed. Falhou means the hand-over did not complete, while JaTransferida means a mapping
// for this sale was already there.
Resultado TransferirVendaServidorCaixa(const Origem &o, int PDV_CODIGOsrvCx, int CAI_ABERTURAsrvCx)
{
    const QString prefixo = ServidorCaixa::FrqProduto();
    // Must come before the first mapping lookup: an empty code would make terminal() give 0 and
    // search under a number that identifies no terminal.
    if (prefixo.isEmpty()) {
        logar(QStringLiteral("a loja não tem o código de franquia que identifica o terminal"));
        return Resultado::Falhou;
    }
    bool lido = false;
    if (Transferida(o, lido))
        return Resultado::JaTransferida;
    // Without this check an unreadable mapping table would pass for "not sent", and the sale could
    // be added to the server twice.
    if (!lido)
        return Resultado::Falhou;

    // The terminal's stored sale.
    const SqlParams chave{{"L", o.LOJ_CODIGO}, {"D", o.CAI_DATA}, {"V", o.VEN_CONTROLE}};
    DataSetPtr venda, cartao, itens;
    // The && chain stops at the first failed read. Cancelled items are left behind, and the order
    // by VIT_NUMLANCTO keeps the launch sequence when the items are renumbered below.
    const bool fonte =
        MDDatabase->Consultar(QStringLiteral("SELECT * FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), venda,
                              TMDDatabase::ibtPrincipal, chave)
            == TMDDatabase::rsOk
        && MDDatabase->Consultar(QStringLiteral("SELECT * FROM VENDACARTAO WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                 cartao, TMDDatabase::ibtPrincipal, chave)
               == TMDDatabase::rsOk
        && MDDatabase->Consultar(QStringLiteral("SELECT * FROM VENDAITEM WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                                "AND VIT_CANCELADO = 'N' ORDER BY VIT_NUMLANCTO"),
                                 itens, TMDDatabase::ibtPrincipal, chave)
               == TMDDatabase::rsOk;
    // A sale with no standing items is accepted: its header, card and amounts still go over, and
    // the item loop simply does not run.
    if (!fonte || venda->IsEmpty() || cartao->IsEmpty()) {
        logar(QStringLiteral("a venda %1 deste terminal não foi encontrada").arg(o.VEN_CONTROLE));
        return Resultado::Falhou;
    }
    auto v = [&](const char *c) { return venda->FieldByName(QString::fromLatin1(c)); };
    auto vc = [&](const char *c) { return cartao->FieldByName(QString::fromLatin1(c)); };
    const int loja = MDIdentity->iLojaPadrao;

    // Has to precede the lookups below: vendaAbertaServidor and proximoControleServidorCaixa both
    // limit their queries to the cash server's open days.
    TMDCaixa::instancia().ObterIntervaloCaixaAbertoServidorCaixa();
    QDate dataCaixa;
    int vendaCaixa = 0;
    bool valida = true;
    const bool existente = vendaAbertaServidor(o.LOJ_CODIGO, vc("CAR_CODIGO").asInteger(), dataCaixa, vendaCaixa, valida);
    // The values needed are already copied into locals, so the read transaction can end here
    // whatever the outcome.
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    if (!valida)
        return Resultado::Falhou; // joined there to a card whose sale is closed
    // Last item number in use in the server sale; it matters only when joining an existing one. If
    // the MAX is 7, terminal items 1, 2 and 4 become 8, 9 and 10, while in a new sale they keep 1,
    // 2 and 4.
    int ultimo = 0;
    if (existente) {
        DataSetPtr ds;
        if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT MAX(VIT_NUMLANCTO) AS N FROM VENDAITEM WHERE LOJ_CODIGO = :L "
                                                             "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                              ds, TMDDatabase::ibtPrincipal, {{"L", o.LOJ_CODIGO}, {"D", dataCaixa}, {"V", vendaCaixa}})
            != TMDDatabase::rsOk)
            return Resultado::Falhou;
        ultimo = int(ds->FieldByName(QStringLiteral("N")).asInteger());
        MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    }

    TMDDatabase &srv = MDConexao->ibdServidorCaixa();
    // The earlier lookups used this same transaction, so it is ended before the scope takes it
    // over. From here to confirmar(), the header, card, mapping and items form one unit.
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    TransacaoEscopo tr(srv, TMDDatabase::ibtPrincipal);
    if (!existente) {
        // A new server sale keeps the terminal's date but takes its number from the server's own
        // counter, since the terminal's number may already be used there. Terminal sale 15 may
        // become sale 240, and the mapping records the pair.
        dataCaixa = o.CAI_DATA;
        vendaCaixa = MDCountersCaixa->GerarControleDataServidorCaixa(loja, o.CAI_DATA, QStringLiteral("VEN_CONTROLE"));
        if (vendaCaixa <= 0)
            return Resultado::Falhou;
        SqlParams p{{"L", o.LOJ_CODIGO}, {"D", o.CAI_DATA}, {"V", vendaCaixa}, {"AB", CAI_ABERTURAsrvCx}, {"PDV", PDV_CODIGOsrvCx},
                    {"TIPO", v("VEN_TIPOVENDA")}, {"INF", v("VEN_INFADICIONAL")}};
        for (const char *c : kValores)
            p.emplace_back(QString::fromLatin1(c), v(c).isNull() ? SqlValue(Currency()) : v(c));
        // Stores empty text as null, so the server does not end up with both forms of "no value"
        // in these columns.
        auto texto = [&](const char *c) {
            const SqlValue x = v(c);
            return x.isNull() || x.asString().isEmpty() ? SqlValue() : x;
        };
        // The document code is sent only when the sale carries a document text; a code beside a
        // blank document is dropped.
        p.emplace_back(QStringLiteral("DOC"), v("DOC_DOCUMENTO").asString().trimmed().isEmpty() ? SqlValue() : v("DOC_CODIGO"));
        p.emplace_back(QStringLiteral("NOME"), texto("VEN_NOMECLI"));
        p.emplace_back(QStringLiteral("END"), texto("VEN_ENDERECOCLI"));
        p.emplace_back(QStringLiteral("DOTZ"), texto("VEN_DOTZID"));
        if (!executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                                     "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, "
                                     "VEN_DIFERENCA, VEN_VLRCVALE, VEN_CF, VEN_INFADICIONAL, VEN_TIPOVENDASITE, DOC_CODIGO, VEN_NOMECLI, "
                                     "VEN_ENDERECOCLI, VEN_DOTZID) VALUES (:L, :D, :V, :AB, :PDV, :TIPO, 'A', :VEN_VLRBRUTO, :VEN_VLRTOTAL, "
                                     ":VEN_VLRDESCTO, :VEN_VLRPAGO, :VEN_TROCO, :VEN_GORJETA, :VEN_DIFERENCA, :VEN_VLRCVALE, 'N', :INF, 0, "
                                     ":DOC, :NOME, :END, :DOTZ)"),
                      p))
            return Resultado::Falhou;
        // Taken only in the new-sale branch, as joining an existing sale adds no card row. The
        // reservation runs on the auxiliary transaction and leaves the pending VENDA insert alone.
        const int numero = reservarControle(loja, o.CAI_DATA);
        if (numero <= 0)
            return Resultado::Falhou;
        // VCA is the number reserved on the server, not the terminal's VCA_CONTROLE, which another
        // card there may hold. The row is written with 'S' as a main card, so a later
        // vendaAbertaServidor on this card finds the sale with its first query.
        SqlParams pc{{"L", vc("LOJ_CODIGO")}, {"D", vc("CAI_DATA")}, {"CAR", vc("CAR_CODIGO")}, {"VCA", numero}, {"V", vendaCaixa}};
        const char *const colunas[] = {"VCA_HRABERTURA", "VCA_VLRCONSUMACAO", "VCA_QTDMESA",   "VCA_TOTMESA",     "POR_CODIGO",
                                       "VCA_VLRPORTARIA", "VCA_CONSUMACAOREAL", "VCA_VLRTXSERV", "VCA_QTDCOUVERT", "VCA_TOTCOUVERT",
                                       "VCA_QTDVEIC",     "VCA_TOTESTACIONA",  "VCA_PREFECHATO", "VCA_AREA"};
        QStringList nomes, marcas;
        // One pass builds the bound values, the column list and the placeholder list, which keeps
        // the two lists in the same order. Adding a column takes just a new entry in `colunas`.
        for (const char *c : colunas) {
            pc.emplace_back(QString::fromLatin1(c), vc(c));
            nomes << QString::fromLatin1(c);
            marcas << QLatin1Char(':') + QString::fromLatin1(c);
        }
        if (!executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, CAR_CODIGO, VCA_CONTROLE, VEN_CONTROLE, VCA_CARPRINCIPAL, %1) "
                                     "VALUES (:L, :D, :CAR, :VCA, :V, 'S', %2)")
                          .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      pc))
            return Resultado::Falhou;
    } else {
        // The sale already has its card row, so only the amounts change. With 50.00 there and
        // 30.00 here, the total becomes 80.00. The sum is done in the UPDATE itself, not from a
        // value read earlier.
        SqlParams p{{"L", o.LOJ_CODIGO}, {"D", dataCaixa}, {"V", vendaCaixa}};
        const QString somas = ajustarValores(QLatin1Char('+'), venda, p);
        if (!executar(QStringLiteral("UPDATE VENDA SET %1 WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V").arg(somas), p))
            return Resultado::Falhou;
    }
    DataSetPtr mapa;
    // Run as a query, not through executar(), because RETURNING hands back the generated key that
    // the item mappings below need. It is written in both branches, so each terminal sale merged
    // into a shared server sale has its own mapping.
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("INSERT INTO MAPEAMENTOVENDA (LOJ_CODIGO, MPV_CONTROLE, MAP_TERMINAL, CAI_DATAcaixa, "
                                                         "VEN_CONTROLEcaixa, CAI_DATAterminal, VEN_CONTROLEterminal) VALUES (:L, "
                                                         "GEN_ID(GEN_MAPEAMENTOVENDA, 1), :T, :DC, :VC, :DT, :VT) RETURNING MPV_CONTROLE"),
                                          mapa, TMDDatabase::ibtPrincipal,
                                          {{"L", o.LOJ_CODIGO}, {"T", terminal()}, {"DC", dataCaixa}, {"VC", vendaCaixa}, {"DT", o.CAI_DATA},
                                           {"VT", o.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return Resultado::Falhou;
    const qint64 mapeamento = mapa->FieldByName(QStringLiteral("MPV_CONTROLE")).asInteger();
    int item = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto it = [&](const char *c) { return itens->FieldByName(QString::fromLatin1(c)); };
        const int numeroTerminal = int(it("VIT_NUMLANCTO").asInteger());
        const int numero = existente ? ++ultimo : numeroTerminal;
        qint64 produto = 0;
        // Product codes differ between the two databases, so the server's code is built from the
        // franchise prefix and the local code. One product that cannot be converted abandons the
        // whole transfer, since a partial sale would not match the amounts already written.
        if (!ServidorCaixa::CodigoServidor(prefixo, it("PRO_CODIGO").asInteger(), produto)) {
            logar(QStringLiteral("o produto %1 não cabe com o prefixo %2").arg(it("PRO_CODIGO").asInteger()).arg(prefixo));
            return Resultado::Falhou;
        }
        SqlParams p{{"L", o.LOJ_CODIGO}, {"D", dataCaixa}, {"V", vendaCaixa}, {"N", numero}, {"PRO", produto},
                    {"PDV", PDV_CODIGOsrvCx}, {"AB", CAI_ABERTURAsrvCx}};
        const char *const colunas[] = {"VIT_HORA",        "PNI_NIVEL",       "VIT_VLRUNIT",          "VIT_QTDE",
                                       "VIT_OBSERVACAO",  "VIT_COMBINADO",   "VIT_TRP",              "VIT_QTDCOMBINACAO",
                                       "VIT_COMPOSTO",    "VIT_COMPOSTOPRINCIPAL", "VIT_COMPOSTOTIPO", "VIT_POSICAOCLI",
                                       "VIT_NUMLANCTOPRINCIPAL", "VIT_SUBTOTAL", "CAI_DATALANCTO",
                                       // what the cash terminal's receipt and screens show of the item
                                       "PRO_DESCRICAO", "PRO_MDESCRICAO", "PRO_UNIDADE", "PRO_BALANCA", "PRO_QTDEFRACIONADA",
                                       "PNI_DESCRICAO",
                                       // how the department tickets split its guided sale, as launched
                                       "PRO_IMPRDEPTODESMEMBRARVO"};
        QStringList nomes, marcas;
        for (const char *c : colunas) {
            p.emplace_back(QString::fromLatin1(c), it(c));
            nomes << QString::fromLatin1(c);
            marcas << QLatin1Char(':') + QString::fromLatin1(c);
        }
        if (!executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                                     "VIT_IMPR, VIT_CANCELADO, VIT_TIPOVENDASITE, VIT_CF, PDV_CODIGO, CAI_ABERTURA, %1) VALUES (:L, :D, :V, "
                                     ":N, 0, :PRO, 'S', 'N', 0, 'N', :PDV, :AB, %2)")
                          .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      p))
            return Resultado::Falhou;
        // Pairs the item's number on each side, which lets the cancellation void just these items
        // in a sale shared with others. If the server's last item was 7, the second terminal item,
        // numbered 2, gives MPI_ITEM 2, NC 9 and NT 2.
        if (!executar(QStringLiteral("INSERT INTO MAPEAMENTOVENDAITEM (LOJ_CODIGO, MPV_CONTROLE, MPI_ITEM, MAP_TERMINAL, CAI_DATAcaixa, "
                                     "VEN_CONTROLEcaixa, VIT_NUMLANCTOcaixa, CAI_DATAterminal, VEN_CONTROLEterminal, VIT_NUMLANCTOterminal) "
                                     "VALUES (:L, :M, :I, :T, :DC, :VC, :NC, :DT, :VT, :NT)"),
                      {{"L", o.LOJ_CODIGO}, {"M", mapeamento}, {"I", ++item}, {"T", terminal()}, {"DC", dataCaixa}, {"VC", vendaCaixa},
                       {"NC", numero}, {"DT", o.CAI_DATA}, {"VT", o.VEN_CONTROLE}, {"NT", numeroTerminal}}))
            return Resultado::Falhou;
    }
    // Sits after the last write and before the confirmation: a stop at this point finds the server
    // with nothing confirmed, and the recovery will see no mapping.
    PontoQueda::Marcar("cartao.transferencia.meio");
    // The statements above report failure through return codes, but the confirmation throws, so it
    // is translated here into the same Falhou result.
    try {
        tr.confirmar();
    } catch (const FbError &e) {
        logar(QStringLiteral("a confirmação falhou: ") + e.message());
        return Resultado::Falhou;
    }
    return Resultado::Transferida;
}

// Takes out what this terminal sale contributed and leaves the rest of a shared server sale
// standing. True means nothing of it remains to be undone, including when it was never sent; false
// means the cancellation was not confirmed.
bool CancelarVendaServidorCaixa(const Origem &o)
{
    const SqlParams mapa{{"L", o.LOJ_CODIGO}, {"T", terminal()}, {"DT", o.CAI_DATA}, {"VT", o.VEN_CONTROLE}};
    DataSetPtr m;
    // The LEFT JOIN keeps a mapping whose server sale no longer exists. An inner join would return
    // no row, and the code below would report the sale as never sent.
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT M.MPV_CONTROLE, M.CAI_DATAcaixa, M.VEN_CONTROLEcaixa, "
                                                         "COALESCE(M.MAP_CANCELADO, 'N') AS CANCELADO, V.VEN_SITUACAO, V.PDV_CODIGO, "
                                                         "V.CAI_ABERTURA FROM MAPEAMENTOVENDA M LEFT JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO "
                                                         "AND V.CAI_DATA = M.CAI_DATAcaixa AND V.VEN_CONTROLE = M.VEN_CONTROLEcaixa "
                                                         "WHERE M.LOJ_CODIGO = :L AND M.MAP_TERMINAL = :T AND M.CAI_DATAterminal = :DT "
                                                         "AND M.VEN_CONTROLEterminal = :VT"),
                                          m, TMDDatabase::ibtAuxiliar, mapa)
        != TMDDatabase::rsOk)
        return false;
    if (m->IsEmpty() || m->FieldByName(QStringLiteral("CANCELADO")).asString() == QLatin1String("S")) {
        MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
        return true; // never sent, or taken back already
    }
    const qint64 mapeamento = m->FieldByName(QStringLiteral("MPV_CONTROLE")).asInteger();
    const QDate dataCaixa = m->FieldByName(QStringLiteral("CAI_DATAcaixa")).asDate();
    const int vendaCaixa = int(m->FieldByName(QStringLiteral("VEN_CONTROLEcaixa")).asInteger());
    const QString situacao = m->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    const SqlValue pdv = m->FieldByName(QStringLiteral("PDV_CODIGO")), abertura = m->FieldByName(QStringLiteral("CAI_ABERTURA"));
    // Everything needed has been copied out by now, so the auxiliary read can end before the
    // writes start on the principal transaction.
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
    // Only an open sale may be changed. Any other status, or a missing sale row, refuses the
    // cancellation before anything is written.
    if (situacao != QLatin1String("A")) {
        logar(QStringLiteral("a venda %1 do caixa (venda %2 deste terminal) não está aberta (%3)")
                  .arg(vendaCaixa)
                  .arg(o.VEN_CONTROLE)
                  .arg(situacao));
        return false;
    }
    // What the terminal sale added there: its stored amounts.
    DataSetPtr venda;
    // The subtraction balances only while the terminal's row still holds the amounts it had when
    // it was transferred, so this must run before anything changes them locally.
    const bool lida = MDDatabase->Consultar(QStringLiteral("SELECT * FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                            venda, TMDDatabase::ibtAuxiliar, {{"L", o.LOJ_CODIGO}, {"D", o.CAI_DATA}, {"V", o.VEN_CONTROLE}})
                      == TMDDatabase::rsOk
                      && !venda->IsEmpty();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!lida) {
        logar(QStringLiteral("a venda %1 deste terminal não foi encontrada").arg(o.VEN_CONTROLE));
        return false;
    }
    const SqlParams alvo{{"L", o.LOJ_CODIGO}, {"D", dataCaixa}, {"V", vendaCaixa}};
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    TransacaoEscopo tr(MDConexao->ibdServidorCaixa(), TMDDatabase::ibtPrincipal);
    DataSetPtr itens;
    SqlParams p = mapa;
    p.emplace_back(QStringLiteral("M"), mapeamento);
    // Goes through the item mapping, so items launched by others in the same sale are not touched.
    // Items already cancelled there are skipped and keep their existing cancellation record.
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT I.VIT_NUMLANCTO FROM MAPEAMENTOVENDAITEM MI JOIN VENDAITEM I "
                                                         "ON I.LOJ_CODIGO = MI.LOJ_CODIGO AND I.CAI_DATA = MI.CAI_DATAcaixa "
                                                         "AND I.VEN_CONTROLE = MI.VEN_CONTROLEcaixa AND I.VIT_NUMLANCTO = MI.VIT_NUMLANCTOcaixa "
                                                         "WHERE MI.LOJ_CODIGO = :L AND MI.MPV_CONTROLE = :M AND MI.MAP_TERMINAL = :T "
                                                         "AND MI.CAI_DATAterminal = :DT AND MI.VEN_CONTROLEterminal = :VT "
                                                         "AND I.VIT_CANCELADO = 'N'"),
                                          itens, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk)
        return false;
    // The numbers are gathered first so that the updates below do not run while a cursor over the
    // same rows is still being read.
    std::vector<int> numeros;
    for (itens->First(); !itens->Eof(); itens->Next())
        numeros.push_back(int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
    // Read once, so all items of this cancellation carry the same time.
    const QDateTime agora = MDDatabase->DataHoraServidor();
    for (int numero : numeros) {
        SqlParams pi = alvo;
        pi.emplace_back(QStringLiteral("N"), numero);
        if (!executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                     "AND VIT_NUMLANCTO = :N"),
                      pi))
            return false;
        // The same list is extended for the second statement: the first needs only the item's key,
        // the second also the point of sale, opening, time and user.
        pi.emplace_back(QStringLiteral("PDV"), pdv);
        pi.emplace_back(QStringLiteral("AB"), abertura);
        pi.emplace_back(QStringLiteral("H"), agora);
        pi.emplace_back(QStringLiteral("U"), MDIdentity->sUSU_NOME.trimmed().left(30));
        // MATCHING on the item's full key makes an existing cancellation row get overwritten
        // instead of failing on a duplicate.
        if (!executar(QStringLiteral("UPDATE OR INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, "
                                     "CCI_ABERTURA, CCI_HORA, CCI_USUOPERADOR, CCI_MOMENTO) VALUES (:L, :D, :V, :N, :PDV, :AB, :H, :U, 'D') "
                                     "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO)"),
                      pi))
            return false;
    }
    SqlParams pv = alvo;
    // Mirrors the transfer: if the server sale stands at 80.00 and this sale brought 30.00, it
    // goes back to 50.00.
    const QString menos = ajustarValores(QLatin1Char('-'), venda, pv);
    if (!executar(QStringLiteral("UPDATE VENDA SET %1 WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V").arg(menos), pv))
        return false;
    // Nothing of the sale left there (no item standing, no other terminal sale in it): cancelled.
    DataSetPtr resto;
    SqlParams pr = alvo;
    pr.emplace_back(QStringLiteral("M"), mapeamento);
    // RDB$DATABASE holds exactly one row in Firebird, so both counts come back in a single record.
    // `:M` leaves out this sale's own mapping, which is not marked cancelled until further down
    // and would otherwise count as another sale.
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT (SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                         "AND VEN_CONTROLE = :V AND VIT_CANCELADO = 'N') AS ITENS, (SELECT COUNT(*) FROM "
                                                         "MAPEAMENTOVENDA WHERE LOJ_CODIGO = :L AND CAI_DATAcaixa = :D AND VEN_CONTROLEcaixa = :V "
                                                         "AND MPV_CONTROLE <> :M AND COALESCE(MAP_CANCELADO, 'N') <> 'S') AS OUTRAS "
                                                         "FROM RDB$DATABASE"),
                                          resto, TMDDatabase::ibtPrincipal, pr)
        != TMDDatabase::rsOk)
        return false;
    // Both counts must be zero. An item launched directly at the cash register, or another
    // terminal's mapping with no items, is enough to keep the sale open. The UPDATE sits last in
    // the condition, so it runs only when they are.
    if (resto->FieldByName(QStringLiteral("ITENS")).asInteger() == 0 && resto->FieldByName(QStringLiteral("OUTRAS")).asInteger() == 0
        && !executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), alvo))
        return false;
    // This mark makes a repeated call return true early instead of subtracting the amounts again.
    // It belongs to the same transaction as the subtraction, so one is never confirmed without the
    // other.
    SqlParams pm{{"L", o.LOJ_CODIGO}, {"M", mapeamento}};
    if (!executar(QStringLiteral("UPDATE MAPEAMENTOVENDA SET MAP_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND MPV_CONTROLE = :M"), pm))
        return false;
    PontoQueda::Marcar("cartao.cancelamento.servidor");
    try {
        tr.confirmar();
    } catch (const FbError &e) {
        logar(QStringLiteral("o cancelamento não foi confirmado: ") + e.message());
        return false;
    }
    return true;
}

// Pendente keeps the journal row, so a later start tries again; Concluida and Descartada come
// after asking for its removal. Nenhuma means there is no readable row for this step. It can be
// repeated after a stop at any point, because each stage first checks what is already done.
Queda TratarQuedaTransferenciaCartao(TMDCore &m)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return Queda::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return Queda::Nenhuma;
    // The journal row may belong to another operation; it is then left untouched for whoever
    // handles that step.
    if (d.Etapa.trimmed().toInt() != EtapaTransferenciaCartao)
        return Queda::Nenhuma;
    // The journal keeps these fields as text, so they are trimmed and converted. The date must be
    // in the form 2024/03/09, as any other layout gives an invalid date that matches no sale.
    const Origem o{d.LOJ_CODIGO.trimmed().toInt(), QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd")),
                   d.VEN_CONTROLE.trimmed().toInt()};
    auto log = [&](const QString &texto) {
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Transferência do cartão para o servidor caixa: ") + texto);
    };
    DataSetPtr ds;
    const SqlParams chave{{"L", o.LOJ_CODIGO}, {"D", o.CAI_DATA}, {"V", o.VEN_CONTROLE}};
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk) {
        log(QStringLiteral("falha na leitura do banco de dados"));
        return Queda::Pendente;
    }
    // A sale that is missing gives an empty status, which is neither 'T' nor 'A' and so ends in
    // the branch that discards the journal row.
    const QString situacao = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (situacao == QLatin1String("T")) {
        // An immediate closing's sale waiting for its hand-over is no half-made sale: stored open
        // first, so that the voiding of interrupted sales never takes it while the cash server is
        // out of reach.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        // Repeating 'T' in the WHERE means only a sale still waiting is reopened, never one whose
        // status changed after the read above.
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                     "AND VEN_CONTROLE = :V AND VEN_SITUACAO = 'T'"),
                                      0, tr.componente(), chave)
            != TMDDatabase::rsOk) {
            log(QStringLiteral("a venda %1 não pôde ser mantida aberta; aguarda").arg(o.VEN_CONTROLE));
            return Queda::Pendente;
        }
        // Confirmed before the server is contacted, so the sale stays stored as 'A' even if the
        // connection fails next, and the following start goes straight to the transfer.
        tr.confirmar();
    } else if (situacao != QLatin1String("A")) {
        // Closed after its hand-over, or cancelled here: nothing waits.
        log(QStringLiteral("venda %1 já encerrada (%2)").arg(o.VEN_CONTROLE).arg(situacao));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next start reads the row again
        return Queda::Descartada;
    }
    // Validation is tried only once the connection is up. Either failure leaves the journal row in
    // place.
    if (!ServidorCaixa::VerificarConectarServidorCaixa() || !ServidorCaixa::ValidarServidorCaixa(false)) {
        log(QStringLiteral("servidor caixa indisponível; a venda %1 aguarda").arg(o.VEN_CONTROLE));
        return Queda::Pendente;
    }
    bool lido = false;
    // A mapping means the server confirmed its part before the interruption, so the transfer is
    // skipped and only the local closing remains.
    if (!Transferida(o, lido)) {
        int pdv = 0, abertura = 0;
        // The order matters: an unreadable mapping stops everything, and the transfer needs the
        // `pdv` and `abertura` filled in by the call before it. JaTransferida is not a failure
        // here and goes on to the closing.
        if (!lido || !ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura, o.CAI_DATA)
            || TransferirVendaServidorCaixa(o, pdv, abertura) == Resultado::Falhou) {
            log(QStringLiteral("a venda %1 não pôde ser transferida; aguarda").arg(o.VEN_CONTROLE));
            return Queda::Pendente;
        }
    }
    {
        // The card's closing time and the sale's status are confirmed together, so the sale is
        // never closed with its card still open.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        SqlParams p = chave;
        p.emplace_back(QStringLiteral("H"), MDDatabase(m).DataHoraServidor());
        // The COALESCE keeps a closing time recorded before the interruption; the current time is
        // used only when there is none.
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_HRFECHATO = COALESCE(VCA_HRFECHATO, :H) WHERE LOJ_CODIGO = :L "
                                                     "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                      0, tr.componente(), p)
                != TMDDatabase::rsOk
            || MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F', VEN_CF = 'S' WHERE LOJ_CODIGO = :L "
                                                        "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                         0, tr.componente(), chave)
                   != TMDDatabase::rsOk) {
            // Staying pending does not risk a second copy: the next start finds the mapping, skips
            // the transfer and repeats only this closing.
            log(QStringLiteral("a venda %1 foi transferida mas não pôde ser encerrada; aguarda").arg(o.VEN_CONTROLE));
            return Queda::Pendente;
        }
        // Must come before the journal row is removed. A stop between the two leaves the row
        // behind, and the next start reads status 'F' and discards it; the reverse order could
        // leave a transferred sale open with nothing to resume it.
        tr.confirmar();
    }
    log(QStringLiteral("venda %1 transferida e encerrada").arg(o.VEN_CONTROLE));
    (void)MDJournal(m).ExcluirControleOperacao();
    return Queda::Concluida;
}

} // namespace TransferenciaCartao
