#include "production/EnviarTRP.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace Producao {

namespace {

void logEnvioTRP(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), texto);
}

// Only S, in either case and with blanks around it, switches an option on; a blank or any other
// value reads as off.
bool cfgEnvioTRP(TMDCore &m, const char *chave)
{
    return MDSettings(m).LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

// True says that the query ran, not that it found something. Callers that need a row test IsEmpty
// as well, and `ds` is shared by successive reads, so values must be copied out before the next
// one.
bool lerEnvioTRP(TMDCore &m, const QString &sql, DataSetPtr &ds, const SqlParams &p, quint8 componente = TMDDatabase::ibtAuxiliar)
{
    return MDDatabase(m).Consultar(sql, ds, componente, p) == TMDDatabase::rsOk;
}

// Runs one statement in a short transaction of its own.
ResultadoTRP executarSozinhoTRP(TMDCore &m, const QString &sql, const SqlParams &p, const QString &erro)
{
    // The statement runs on the component of this scope, and a failure returns before confirmar is
    // reached. The error text goes both to the log and to the caller.
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar2);
    if (MDDatabase(m).ExecutarSQL(sql, 0, tr.componente(), p) != TMDDatabase::rsOk) {
        logEnvioTRP(m, erro);
        return {false, erro, 0};
    }
    tr.confirmar();
    return {};
}

// Drops the milliseconds, so 12:30:45.678 becomes 12:30:45. An invalid time passes through
// unchanged, because its hour, minute and second would be -1.
QTime semMsTRP(const QTime &t)
{
    return t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : t;
}

// The columns an item gives every row of it on terminal T.
LinhaTRP linhaBaseTRP(const ItemTRP &it, int T, const VendaTRP &venda, int PDV_CODIGO, int LOJ_CODIGO, const QTime &inicio)
{
    LinhaTRP l;
    l.LOJ_CODIGO = LOJ_CODIGO;
    l.TRP_CODIGO = T;
    l.CAI_DATA = venda.CAI_DATA;
    l.VEN_CONTROLE = venda.VEN_CONTROLE;
    l.TRP_TIPOVENDA = venda.TRP_TIPOVENDA;
    l.TRP_CTRLVENDA = venda.TRP_CTRLVENDA;
    l.TRP_SENHA = venda.TRP_SENHA;
    l.TRP_CTRLVENDA2 = venda.TRP_CTRLVENDA2;
    l.TRP_INFADICIONAL = venda.TRP_INFADICIONAL;
    l.TRP_VIAGEM = venda.TRP_VIAGEM;
    l.APP_CODIGO = venda.APP_CODIGO;
    l.VDE_TIPOENTREGA = venda.VDE_TIPOENTREGA;
    l.TRP_OBSGERAL = venda.TRP_OBSGERAL;
    l.TRP_PREPEDIDO = venda.TRP_PREPEDIDO;
    l.PDV_CODIGO = PDV_CODIGO;
    l.VIT_NUMLANCTO = it.numLancto;
    l.TRP_HRPRODUCAOINI = semMsTRP(inicio);
    l.VIT_TIPOVENDASITE = it.tipoVendaSite;
    // The row keeps just whether the item belongs to a combination or composition; the numbers
    // themselves serve only to form the groups.
    l.TRP_COMBINADO = it.combinado != 0;
    l.TRP_COMPOSTO = it.composto != 0;
    return l;
}

// The item's own row in group G at position S.
LinhaTRP linhaItemTRP(LinhaTRP l, const ItemTRP &it, int G, int S, bool comNivel)
{
    l.TRP_SEQ = G;
    l.TRP_SEQAUX = S;
    l.TRP_CODPRODUTO = it.proCodigo;
    l.TRP_DESCRICAO = TextoLinhaTRP(it, comNivel);
    l.TRP_QTDE = it.qtde;
    l.TRP_UNIDADE = it.unidade.trimmed();
    return l;
}

// Takes a row already filled for the item and turns it into a text row: product 0, no quantity and
// no unit. The sale, terminal and launch columns stay, which ties the observation to its item.
LinhaTRP linhaObservacaoTRP(LinhaTRP l, int G, int S, const QString &texto, bool digitada)
{
    l.TRP_SEQ = G;
    l.TRP_SEQAUX = S;
    // The 40 characters include the "* " prefix, so at most 38 of the observation remain.
    l.TRP_DESCRICAO = (QStringLiteral("* ") + texto.trimmed()).left(40);
    l.TRP_OBSDIGITADA = digitada;
    l.TRP_CODPRODUTO = 0;
    l.TRP_QTDE = Currency();
    l.TRP_UNIDADE.clear();
    return l;
}

} // namespace

// Builds the text of an item row, cut to 40 characters at the end, so a long prefix or level
// shortens what follows it. With `comNivel`, an item "SUCO" of level "500ML" gives "SUCO/500ML".
QString TextoLinhaTRP(const ItemTRP &item, bool comNivel)
{
    QString d = item.descricao.trimmed();
    if (comNivel && !item.nivelDescricao.trimmed().isEmpty())
        d += QLatin1Char('/') + item.nivelDescricao.trimmed();
    if (item.composto > 0) {
        // Without an operation code (lerItemTRP gives -1 for null) the type letter picks the word:
        // type S with "CEBOLA" gives "SEM CEBOLA". An unknown letter adds nothing.
        if (item.COP_CODIGO < 1) {
            const QString tipo = item.compostoTipo.trimmed().toUpper();
            const QString prefixo = tipo == QLatin1String("C")   ? QStringLiteral("COM ")
                                    : tipo == QLatin1String("S") ? QStringLiteral("SEM ")
                                    : tipo == QLatin1String("E") ? QStringLiteral("EXTRA ")
                                    : tipo == QLatin1String("M") ? QStringLiteral("MENOS ")
                                                                 : QString();
            d = prefixo + d;
        } else {
            // With an operation the sign and the fraction of the quantity are dropped, and the
            // number shows only from 2 up. Operation "TIRA" with quantity -2 and "CEBOLA" gives
            // "TIRA 2 CEBOLA"; with quantity 1 the number is left out and two blanks remain.
            const qint64 inteiro = item.qtde.abs().truncated();
            d = item.operacao.trimmed() + QLatin1Char(' ') + (inteiro > 1 ? QString::number(inteiro) : QString()) + QLatin1Char(' ') + d;
        }
    }
    return d.left(40);
}

// Builds the rows of a whole sale in one pass, carrying the group and position from item to item.
// The items must arrive sorted by main terminal and then by launch, since each one is compared
// with the one before it. Returns false with an empty list when a group number could not be
// reserved.
bool MontarLinhasFimVenda(const QList<ItemTRP> &itens, const VendaTRP &venda, int PDV_CODIGO, int LOJ_CODIGO, const QTime &inicio,
                          const ListaTRP &lista, const NovoGrupo &novoGrupo, QList<LinhaTRP> &linhas)
{
    linhas.clear();
    // G and S are the current group and position; LC, LK and LT are the combination, composition
    // and main terminal last seen. They live outside the loops because an item continues or leaves
    // the group according to the values left by its predecessor.
    int G = 0, S = 0, LC = 0, LK = 0, LT = 0;
    QList<int> terminais;
    bool falhou = false;
    // A number below 1 means that the reservation failed. The flag is tested before a row is added
    // and again after the observations, so a bad number may enter G but no list holding it is
    // returned.
    auto novo = [&]() {
        const int g = novoGrupo();
        if (g < 1)
            falhou = true;
        return g;
    };
    // Both lambdas read G and S by reference at the moment of the call, so the group and position
    // have to be advanced before `observacao` is called.
    auto base = [&](const ItemTRP &it, int T) { return linhaBaseTRP(it, T, venda, PDV_CODIGO, LOJ_CODIGO, inicio); };
    auto observacao = [&](const ItemTRP &it, int T, const QString &texto, bool digitada) {
        linhas << linhaObservacaoTRP(base(it, T), G, S, texto, digitada);
    };
    for (const ItemTRP &it : itens) {
        // An item without a main terminal gives no row and leaves the group state untouched.
        if (it.trp <= 0)
            continue;
        if (terminais.isEmpty() || terminais.first() != it.trp)
            terminais = lista(it.trp, it.proCodigo);
        for (int T : terminais) {
            // Compares the item with the state left by the previous one. Plain items, with both
            // numbers zero, also come through here, but their position is set further down, where
            // they get a group of their own.
            if (it.combinado == LC && it.composto == LK && it.trp == LT) {
                if (LC > 0 || LK > 0)
                    S = it.compostoPrincipal ? 1 : S + 1;
            } else if (it.trp == LT) {
                if (it.combinado != LC) {
                    LC = it.combinado;
                    if (LC > 0)
                        G = novo();
                    S = 1;
                }
                if (it.composto != LK) {
                    LK = it.composto;
                    if (LK > 0)
                        G = novo();
                }
            } else {
                LT = it.trp;
                // An item of a guided sale whose main item came before stays in that group.
                if (it.numLanctoPrincipal == 0 || it.numLanctoPrincipal == it.numLancto) {
                    if (it.numLanctoPrincipal > 0)
                        G = novo();
                    S = 1;
                }
            }
            // A plain item takes a new group on every terminal that shows it. With terminals 1 and
            // 4 in its list and numbers 20 and 21 free, it becomes group 20 position 1 on terminal
            // 1 and group 21 position 1 on terminal 4.
            if (it.combinado == 0 && it.composto == 0) {
                G = novo();
                S = 1;
            }
            // Zero is the starting value and no valid group, so the first row gets a number here
            // if no earlier step gave it one.
            if (G == 0)
                G = novo();
            if (falhou)
                break;
            linhas << linhaItemTRP(base(it, T), it, G, S, false);
            if (!it.observacao.trimmed().isEmpty()) {
                // Observations take a group number of their own at the end of a sale, while the
                // position goes on counting. A plain item in group 20 position 1 with one typed
                // and one chosen observation adds group 21 position 2 and group 22 position 3.
                G = novo();
                ++S;
                observacao(it, T, it.observacao, true);
            }
            for (const QString &o : it.observacoes) {
                G = novo();
                ++S;
                observacao(it, T, o, false);
            }
            if (falhou)
                break;
        }
        if (falhou)
            break;
    }
    // All or nothing: the caller gets no partial list. Numbers already reserved are not given back
    // here.
    if (falhou)
        linhas.clear();
    return !falhou;
}

// Builds the rows of one launch: its own item, the items that point to it and the rest of its
// combination or composition. Unlike the end-of-sale builder it puts the level in the description
// and keeps a typed observation in the item's group, but it returns false under the same
// condition.
bool MontarLinhasPorLancto(const QList<ItemTRP> &itens, int lancto, const VendaTRP &venda, int PDV_CODIGO, int LOJ_CODIGO,
                           const QTime &inicio, const ListaTRP &lista, const NovoGrupo &novoGrupo, QList<LinhaTRP> &linhas)
{
    linhas.clear();
    int G = 0, S = 0, LC = 0, LK = 0;
    QList<int> terminais;
    bool falhou = false;
    auto novo = [&]() {
        const int g = novoGrupo();
        if (g < 1)
            falhou = true;
        return g;
    };
    qsizetype inicioLancto = -1;
    // Finds the first item with the launch number. Items before it are not looked at, so the list
    // must hold the launch ahead of the items that hang from it.
    for (qsizetype i = 0; i < itens.size() && inicioLancto < 0; ++i)
        if (itens[i].numLancto == lancto)
            inicioLancto = i;
    // An unknown launch is no error: the result is true with no rows, and no group number is
    // spent.
    if (inicioLancto < 0)
        return true;
    for (qsizetype i = inicioLancto; i < itens.size() && !falhou; ++i) {
        const ItemTRP &it = itens[i];
        if (it.trp <= 0)
            continue;
        // The item belongs to the launch: it is the launch or points to it.
        const bool doLancto = it.numLancto == lancto || it.numLanctoPrincipal == lancto;
        if (terminais.isEmpty() || terminais.first() != it.trp)
            terminais = lista(it.trp, it.proCodigo);
        for (int T : terminais) {
            // The next item of the same combination keeps the group and moves one position on. If
            // launch 5 opens combination 2 in group 30 at position 1, an item of combination 2
            // that points to launch 5 gets group 30 position 2.
            if (it.combinado == LC && it.composto == LK) {
                if (LC > 0 || LK > 0)
                    ++S;
            } else {
                // Another combination or composition after the launch's own is not the launch's.
                if (((LC > 0 && it.combinado != LC) || (LK > 0 && it.composto != LK)) && it.numLancto != lancto)
                    break;
                if (it.combinado != LC) {
                    LC = it.combinado;
                    if (LC > 0)
                        G = novo();
                    S = 1;
                }
                if (it.composto != LK) {
                    LK = it.composto;
                    if (LK > 0)
                        G = novo();
                    S = 1;
                }
            }
            // An item that neither is the launch nor points to it gets past this test only when it
            // has both a combination and a composition number. The break leaves just the terminal
            // loop, so the items after it are still examined.
            if ((it.combinado == 0 || it.composto == 0) && !doLancto)
                break;
            if (it.combinado == 0 && it.composto == 0) {
                G = novo();
                S = 1;
            }
            if (G == 0)
                G = novo();
            if (falhou)
                break;
            // The finished row is kept in `l` as the base for the observations, which then carry
            // the same terminal and launch as the item.
            const LinhaTRP l = linhaItemTRP(linhaBaseTRP(it, T, venda, PDV_CODIGO, LOJ_CODIGO, inicio), it, G, S, true);
            linhas << l;
            // A typed observation stays in the item's group.
            if (!it.observacao.trimmed().isEmpty()) {
                ++S;
                linhas << linhaObservacaoTRP(l, G, S, it.observacao, true);
            }
            for (const QString &o : it.observacoes) {
                // A chosen observation opens a new group, while the position continues from the
                // item or from its typed observation.
                G = novo();
                ++S;
                linhas << linhaObservacaoTRP(l, G, S, o, false);
            }
        }
    }
    if (falhou)
        linhas.clear();
    return !falhou;
}

// Lists the terminals that show a product, with the main one first. The builders compare that
// first entry with the item's terminal to know whether the list still applies, so it must stay in
// front.
QList<int> MontarListaTRP(TMDCore &m, int principal, int PRO_CODIGO)
{
    QList<int> lista{principal};
    // Guards against control terminals that point back to one already listed: with 1 to 2, 2 to 3
    // and 3 to 1 the list is 1, 2, 3 and the walk stops.
    QSet<int> visitados{principal};
    DataSetPtr ds;
    // Only an explicit N follows the chain of control terminals in CADTRP; a blank value takes the
    // product routing below.
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TRPCTRLSIMPLIFICADO")).trimmed().toUpper() == QLatin1String("N")) {
        int atual = principal;
        for (;;) {
            if (!lerEnvioTRP(m, QStringLiteral("SELECT TRP_CODIGO_CONTROLE FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :TRP"), ds,
                     {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("TRP"), atual}})
                || ds->IsEmpty())
                break;
            // A terminal with no control above it, a missing row and a failed read all end the
            // chain, and the terminals gathered so far are still returned.
            const int c = int(ds->FieldByName(QStringLiteral("TRP_CODIGO_CONTROLE")).asInteger());
            if (c <= 0 || visitados.contains(c))
                break;
            lista << c;
            visitados << c;
            atual = c;
        }
        return lista;
    }
    // The routing rows carry no store condition: a store database holds one store's routing.
    const bool porPdv = cfgEnvioTRP(m, "CFG_TRPPDV");
    // The routing comes from the table kept per selling terminal and product, or from the one kept
    // per product alone. Both queries leave out the main terminal and repeated codes, so a screen
    // does not get the same item twice.
    const bool lido =
        porPdv ? lerEnvioTRP(m, QStringLiteral("SELECT DISTINCT TRP_CODIGO FROM RELTRPPDV WHERE PDV_CODIGO = :PDV AND PRO_CODIGO = :PRO "
                                       "AND TRP_CODIGO <> :TRP"),
                     ds, {{QStringLiteral("PDV"), MDIdentity(m).iPDV_CODIGO}, {QStringLiteral("PRO"), PRO_CODIGO}, {QStringLiteral("TRP"), principal}})
               : lerEnvioTRP(m, QStringLiteral("SELECT DISTINCT TRP_CODIGO FROM RELTRPPRODUTO WHERE PRO_CODIGO = :PRO AND TRP_CODIGO <> :TRP"), ds,
                     {{QStringLiteral("PRO"), PRO_CODIGO}, {QStringLiteral("TRP"), principal}});
    // A failed read leaves the main terminal alone in the list, so the item still goes to its own
    // screen.
    if (lido)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int c = int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
            if (c > 0)
                lista << c;
        }
    return lista;
}

// A group number is free when no TRP row within the span of the open cash dates uses it and TRPAUX
// holds no reservation of it. Numbers used on days outside that span can therefore return. A
// failed read answers false, the same as a number in use.
bool ControleDisponivelTRP(TMDCore &m, int TRP_SEQ)
{
    DataSetPtr ds;
    const SqlParams p{{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("N"), TRP_SEQ}};
    if (!lerEnvioTRP(m, QStringLiteral("SELECT (SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = :LOJ AND T.TRP_SEQ = :N AND T.CAI_DATA BETWEEN "
                               "(SELECT MIN(C.CAI_DATA) FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_ABERTO = 'S') AND "
                               "(SELECT MAX(C.CAI_DATA) FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_ABERTO = 'S')) + "
                               "(SELECT COUNT(*) FROM TRPAUX A WHERE A.LOJ_CODIGO = :LOJ AND A.TRP_SEQ = :N) AS USADO FROM RDB$DATABASE"),
             ds, p, TMDDatabase::ibtAuxiliar2))
        return false;
    // The query selects from RDB$DATABASE, which holds exactly one row, so the sum of the two
    // counts is there to read without an IsEmpty test.
    const bool livre = ds->FieldByName(QStringLiteral("USADO")).asInteger() == 0;
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar2); // the read ends here; the next look sees new reservations
    return livre;
}

// Reserves the next group number, from 1 to 31999, and returns it, or -1 on failure. The counter
// only suggests where to start; the insert into TRPAUX decides, because two terminals may read the
// same counter and both find the number free.
int ObterProximoControleTRP(TMDCore &m)
{
    const int loja = MDIdentity(m).iLojaPadrao;
    TMDCounters &cont = MDCounters(m);
    // A counter at 41 proposes 42. A counter at zero or below proposes nothing, and the start is
    // then the highest TRP_SEQ stored plus one, or 1 when the table has no rows for the store.
    int n = cont.ExibirControle(loja, QStringLiteral("TRP_SEQ"));
    n = n <= 0 ? 0 : n + 1;
    if (n <= 1) {
        DataSetPtr ds;
        if (!lerEnvioTRP(m, QStringLiteral("SELECT COALESCE(MAX(TRP_SEQ), 0) AS N FROM TRP WHERE LOJ_CODIGO = :LOJ"), ds,
                 {{QStringLiteral("LOJ"), loja}}, TMDDatabase::ibtAuxiliar2))
            return -1;
        n = int(ds->FieldByName(QStringLiteral("N")).asInteger()) + 1;
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    }
    // A group number is a small integer: the numbering starts again from 1.
    if (n >= 32000) {
        // With the counter at 31999 the proposal is 32000, so the count returns to 1 and the
        // counter is set back with it. If the counter does not confirm the 1, the reservation
        // fails.
        n = 1;
        if (cont.GerarControle(loja, QStringLiteral("TRP_SEQ"), 1, true) != 1)
            return -1;
    }
    // Every number of the range may be taken only in a broken store; stop after one full turn.
    for (int tentativas = 0; tentativas < 32000; ++tentativas, n = n >= 31999 ? 1 : n + 1) {
        // The check comes before the counter moves, so a number in use is skipped without writing
        // anything.
        if (!ControleDisponivelTRP(m, n))
            continue;
        // The counter has to answer with the very number asked for; otherwise this number is left
        // and the next one is tried.
        if (cont.GerarControle(loja, QStringLiteral("TRP_SEQ"), n, true) != n)
            continue;
        // This insert is the reservation itself: from here on ControleDisponivelTRP counts the
        // number as used, even before any TRP row carries it.
        const quint8 r = MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO TRPAUX (LOJ_CODIGO, TRP_SEQ) VALUES (:LOJ, :N)"), 3,
                                                   TMDDatabase::ibtAuxiliar2, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("N"), n}});
        if (r == TMDDatabase::rsOk)
            return n;
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar2); // another terminal took it first
        // Only a duplicate key means that the number was lost to someone else and the next is
        // worth trying. Any other error would repeat on each number, so the search ends.
        if (r != TMDDatabase::rsChaveDuplicada)
            return -1;
    }
    return -1;
}

// Tells whether a type of sale sends its items launch by launch instead of at the end. Each of the
// types 1 to 4 has its own option; type 5 and unknown types answer false.
bool TipoVendaTRPporLancto(TMDCore &m, int TRP_TIPOVENDA)
{
    switch (TRP_TIPOVENDA) {
    case 1: return cfgEnvioTRP(m, "CFG_BALTRPPORLANCTO");
    case 2: return cfgEnvioTRP(m, "CFG_DELTRPPORLANCTO");
    case 3: return cfgEnvioTRP(m, "CFG_MESTRPPORLANCTO");
    case 4: return cfgEnvioTRP(m, "CFG_CARTRPPORLANCTO");
    default: return false;
    }
}

// Pads the code with zeros to three digits, so terminal 7 gives ATIVO_TRPMENDRO.007. The data
// folder and the program folder are searched for this same name, so it has to match what the
// screens create.
static QString NomeMarcadorTRP(int TRP_CODIGO)
{
    return QStringLiteral("ATIVO_TRPMENDRO.%1").arg(TRP_CODIGO, 3, 10, QLatin1Char('0'));
}

// With no data folder configured the marker is looked for in the current directory, so the screen
// and the sender must then run from the same one.
QString ArquivoMarcadorTRP(TMDCore &m, int TRP_CODIGO)
{
    const QString pasta = MDIdentity(m).sPathDados.isEmpty() ? QDir::currentPath() : MDIdentity(m).sPathDados;
    return QDir(pasta).filePath(NomeMarcadorTRP(TRP_CODIGO));
}

static bool MarcadorNaPastaDoPrograma(TMDCore &m, int TRP_CODIGO)
{
    const TMDIdentity &id = MDIdentity(m);
    // An empty path would make QDir point to the current directory, where a file of that name
    // would say nothing about the program folder.
    if (id.sPathExecApli.isEmpty())
        return false;
    const QDir programa(id.sPathExecApli);
    // The same folder as the data: the probe below decides (a marker left there by a display
    // screen that stopped is taken over, not read as a running display).
    if (!id.sPathDados.isEmpty() && programa.absolutePath() == QDir(id.sPathDados).absolutePath())
        return false;
    return QFileInfo::exists(programa.filePath(NomeMarcadorTRP(TRP_CODIGO)));
}

// Follows the contingency terminals until it finds one whose screen is running. When none runs it
// returns the last one reached, so the items still have a destination. With 3 and 5 as each
// other's contingency and both stopped, a request for 3 ends at 5, since 3 was already tried.
int TerminalAtivoTRP(TMDCore &m, int TRP_CODIGO)
{
    QSet<int> tentados;
    int atual = TRP_CODIGO;
    while (atual > 0 && !tentados.contains(atual)) {
        tentados << atual;
        if (MarcadorNaPastaDoPrograma(m, atual))
            return atual; // an outside display keeps its marker in the program folder: it runs
        QLockFile marcador(ArquivoMarcadorTRP(m, atual));
        // Zero turns off the expiry by age. With the 30-second default of QLockFile, the marker of
        // a screen that has been running for longer could be taken as abandoned.
        marcador.setStaleLockTime(0);
        // Does not wait. A failure of any kind to take the lock counts as a running screen, which
        // keeps the items on the terminal asked for.
        if (!marcador.tryLock(0))
            return atual; // its display holds the marker: it runs
        // The lock was only a probe and is given back at once; kept any longer, it would stop the
        // screen from taking its marker on starting and make other senders believe that it runs.
        marcador.unlock();
        DataSetPtr ds;
        // A failed read or an unregistered terminal keeps the items on the current terminal
        // instead of dropping them.
        if (!lerEnvioTRP(m, QStringLiteral("SELECT TRP_CODIGO_CONTINGENCIA FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :TRP"), ds,
                 {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("TRP"), atual}})
            || ds->IsEmpty())
            return atual;
        const int contingencia = int(ds->FieldByName(QStringLiteral("TRP_CODIGO_CONTINGENCIA")).asInteger());
        if (contingencia <= 0 || tentados.contains(contingencia))
            return atual;
        logEnvioTRP(m, QStringLiteral("Tela de produção %1 fora do ar: itens enviados à contingência %2.").arg(atual).arg(contingencia));
        atual = contingencia;
    }
    // Reached only with a code of zero or below, which comes back unchanged: a contingency is
    // checked before it becomes the current terminal, so the loop does not end through its
    // condition after that.
    return TRP_CODIGO;
}

QString VendaPorTipo()
{
    // The fragment goes after a FROM that names VENDA as V, and it needs :LOJ, :DATA and :VEN
    // bound. Left joins keep the sale in the result when it has no row in some of these tables;
    // the columns of those tables then come as null.
    return QStringLiteral(
        "LEFT JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMANUAL N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
        "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN");
}

// The fields an item's row takes from a stored sale's item (prefix "VIT_") or pre-sale's ("PVI_");
// the unit and the description are read by the caller, each from its own columns.
static ItemTRP lerItemTRP(DataSet &d, const QString &prefixo)
{
    // Product, operation and level columns have the same name in both queries and are read without
    // the prefix; everything else takes VIT_ or PVI_. Both item queries must select all of these
    // columns.
    const auto f = [&d, &prefixo](const char *nome, bool prefixado = true) {
        return d.FieldByName(prefixado ? prefixo + QString::fromLatin1(nome) : QString::fromLatin1(nome));
    };
    ItemTRP it;
    it.numLancto = int(f("NUMLANCTO").asInteger());
    it.trp = int(f("TRP").asInteger());
    it.proCodigo = int(f("PRO_CODIGO", false).asInteger());
    it.numLanctoPrincipal = int(f("NUMLANCTOPRINCIPAL").asInteger());
    it.combinado = int(f("COMBINADO").asInteger());
    it.composto = int(f("COMPOSTO").asInteger());
    it.compostoPrincipal = flagS(f("COMPOSTOPRINCIPAL"));
    it.compostoTipo = f("COMPOSTOTIPO").asString();
    // Null becomes -1, which sends TextoLinhaTRP to the type letter instead of the operation text.
    it.COP_CODIGO = f("COP_CODIGO", false).isNull() ? -1 : int(f("COP_CODIGO", false).asInteger());
    it.operacao = f("COP_DESCCUPOMPRODUCAO", false).asString();
    it.qtde = f("QTDE").asCurrency();
    it.nivelDescricao = f("PNI_DESCRICAO", false).asString();
    it.observacao = f("OBSERVACAO").asString();
    it.tipoVendaSite = int(f("TIPOVENDASITE").asInteger());
    return it;
}

// Each item's main terminal replaced by the one that really takes it (a terminal in contingency
// hands its items to its stand-in), asked once per terminal.
static void trocarTerminaisTRP(TMDCore &m, QList<ItemTRP> &itens)
{
    // Remembering the answer also keeps the items of one terminal together: a screen that starts
    // or stops during the loop cannot split them between two destinations.
    QHash<int, int> trocados;
    for (ItemTRP &it : itens) {
        if (!trocados.contains(it.trp))
            trocados.insert(it.trp, TerminalAtivoTRP(m, it.trp));
        it.trp = trocados.value(it.trp);
    }
}

// The chosen observations read (one row per launch number and observation) joined to their items.
static void juntarObservacoesTRP(const DataSetPtr &ds, const QString &campoLancto, QList<ItemTRP> &itens)
{
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int n = int(ds->FieldByName(campoLancto).asInteger());
        const QString obs = ds->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString();
        if (obs.trimmed().isEmpty())
            continue;
        // Every item with that launch number receives the text, in the order in which the query
        // returned it. An observation whose launch is not among the items is ignored.
        for (ItemTRP &it : itens)
            if (it.numLancto == n)
                it.observacoes << obs;
    }
}

// The end-of-sale rows of `itens` (main terminals already replaced by the ones that take them):
// each item keeps the terminal that took it and its production start (`marcarItem`, with :N,
// :TRP and :INI over `chave`), then the rows go in by main terminal and launch.
static ResultadoTRP gravarFimVenda(TMDCore &m, QList<ItemTRP> itens, const VendaTRP &v, const QTime &inicio, quint8 componente,
                                   const QString &origem, const QString &marcarItem, const SqlParams &chave)
{
    // Works inside the caller's component and neither confirms nor cancels it. After a failure the
    // marks and rows already written there remain pending, so the caller must undo them when the
    // result is false.
    const TMDIdentity &id = MDIdentity(m);
    for (const ItemTRP &it : itens) {
        // The key is copied for each item, because the three parameters added below belong to that
        // item alone.
        SqlParams p = chave;
        p.push_back({QStringLiteral("N"), it.numLancto});
        p.push_back({QStringLiteral("TRP"), it.trp});
        // The start time is joined to the cash date, not to the calendar date: a start at 00:30 in
        // a cash day opened on the 10th is stored as the 10th at 00:30.
        p.push_back({QStringLiteral("INI"), QDateTime(v.CAI_DATA, semMsTRP(inicio))});
        if (MDDatabase(m).ExecutarSQL(marcarItem, 0, componente, p) != TMDDatabase::rsOk)
            return {false, QStringLiteral("Itens da %1 não marcados para a tela de produção.").arg(origem), 0};
    }
    // Brings the items of one terminal together, as the builder requires. The sort must be stable,
    // since the launch order that came from the query has to survive within each terminal. `itens`
    // is a copy, so the caller's list keeps its order.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemTRP &a, const ItemTRP &b) { return a.trp < b.trp; });

    QList<LinhaTRP> linhas;
    if (!MontarLinhasFimVenda(itens, v, id.iPDV_CODIGO, id.iLojaPadrao, inicio,
                              [&m](int principal, int pro) { return MontarListaTRP(m, principal, pro); },
                              [&m] { return ObterProximoControleTRP(m); }, linhas))
        return {false, QStringLiteral("Números de grupo da tela de produção não reservados (%1).").arg(origem), 0};
    // The rows are inserted only after the whole list has been built, so a failed reservation
    // leaves no TRP row behind.
    for (const LinhaTRP &l : linhas)
        if (!InserirLinhaTRP(m, l, componente))
            return {false, QStringLiteral("Linha da tela de produção não gravada (%1).").arg(origem), 0};
    // The count is of rows, not items: extra terminals and observations add to it.
    return {true, {}, int(linhas.size())};
}

// What a run returns when this terminal sends nothing to the displays (`PDV_ENVIARTRP` off: an
// empty success) or its registration cannot be read (a failure); nothing when it sends.
static std::optional<ResultadoTRP> semEnvioTRP(TMDCore &m, DataSetPtr &ds, quint8 componente)
{
    const TMDIdentity &id = MDIdentity(m);
    if (!lerEnvioTRP(m, QStringLiteral("SELECT PDV_ENVIARTRP FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
             {{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("PDV"), id.iPDV_CODIGO}}, componente))
        return ResultadoTRP{false, QStringLiteral("Terminal não lido para o envio à produção."), 0};
    // A terminal without a registration row is treated like one with the option off: success, and
    // nothing sent.
    if (ds->IsEmpty() || !flagS(ds->FieldByName(QStringLiteral("PDV_ENVIARTRP"))))
        return ResultadoTRP{};
    return std::nullopt;
}

// Sends the items of a stored sale that are not on the screens yet. Calling it again for the same
// sale skips the launches that already have a TRP row with the same product, so a repeated call
// does not double them. Writes go through `componente`, which the caller has to finish.
ResultadoTRP EnviarTRPVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const QTime &inicio, quint8 componente)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (const std::optional<ResultadoTRP> r = semEnvioTRP(m, ds, componente))
        return *r;
    const SqlParams chave{{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("DATA"), CAI_DATA}, {QStringLiteral("VEN"), VEN_CONTROLE}};

    // The sale's values by its type.
    if (!lerEnvioTRP(m, QStringLiteral("SELECT V.VEN_TIPOVENDA, V.VEN_INFADICIONAL, B.VBA_CTRLALEAT, B.OIM_CONTROLE AS SENHA_BAL, B.VBA_VIAGEM, "
                               "D.VDE_NUMPEDIDO, D.OIM_CONTROLE AS SENHA_DEL, D.APP_CODIGO, D.VDE_TIPOENTREGA, D.VDE_OBSGERAL, D.VDE_PREPEDIDO, "
                               "M.VME_CONTROLE, M.MES_CODIGO, C.VCA_CONTROLE, C.CAR_CODIGO, N.VMA_NUMERO FROM VENDA V ")
                                   + VendaPorTipo(),
             ds, chave, componente)
        || ds->IsEmpty())
        return {false, QStringLiteral("Venda %1 não encontrada para o envio à produção.").arg(VEN_CONTROLE), 0};
    // Captures the pointer by reference, so it reads whichever query ran last into `ds`. That is
    // why the whole header is copied into `v` before the items are read.
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    VendaTRP v;
    v.CAI_DATA = CAI_DATA;
    v.VEN_CONTROLE = VEN_CONTROLE;
    v.TRP_TIPOVENDA = int(f("VEN_TIPOVENDA").asInteger());
    // The type decides which table gives the number that identifies the order on the screen, and
    // which extra fields go along. Fields that a type does not set keep the defaults of VendaTRP.
    switch (v.TRP_TIPOVENDA) {
    case 1:
        v.TRP_CTRLVENDA = int(f("VBA_CTRLALEAT").asInteger());
        v.TRP_SENHA = int(f("SENHA_BAL").asInteger());
        v.TRP_INFADICIONAL = f("VEN_INFADICIONAL").asString();
        // The flag is filled only when the option is on, and then a blank counts as N, so an empty
        // value can be told apart from an explicit no.
        if (cfgEnvioTRP(m, "CFG_BALVIAGEM"))
            v.TRP_VIAGEM = f("VBA_VIAGEM").asString().trimmed().isEmpty() ? QStringLiteral("N") : f("VBA_VIAGEM").asString().trimmed();
        break;
    case 2:
        v.TRP_CTRLVENDA = int(f("VDE_NUMPEDIDO").asInteger());
        v.TRP_SENHA = int(f("SENHA_DEL").asInteger());
        v.TRP_INFADICIONAL = f("VEN_INFADICIONAL").asString();
        // Null and zero both mean that there is no application, and both leave the text empty
        // instead of showing "0".
        v.APP_CODIGO = f("APP_CODIGO").isNull() || f("APP_CODIGO").asInteger() == 0 ? QString() : f("APP_CODIGO").asString();
        v.VDE_TIPOENTREGA = f("VDE_TIPOENTREGA").asString();
        v.TRP_OBSGERAL = f("VDE_OBSGERAL").asString();
        v.TRP_PREPEDIDO = f("VDE_PREPEDIDO").asString();
        break;
    case 3:
        v.TRP_CTRLVENDA = int(f("VME_CONTROLE").asInteger());
        v.TRP_CTRLVENDA2 = int(f("MES_CODIGO").asInteger());
        break;
    case 4:
        v.TRP_CTRLVENDA = int(f("VCA_CONTROLE").asInteger());
        v.TRP_CTRLVENDA2 = int(f("CAR_CODIGO").asInteger());
        break;
    case 5: v.TRP_CTRLVENDA = int(f("VMA_NUMERO").asInteger()); break;
    // A type outside 1 to 5 is identified by the sale's own control number.
    default: v.TRP_CTRLVENDA = VEN_CONTROLE; break;
    }

    // The unsent items with a main terminal, not held and not cancelled.
    if (!lerEnvioTRP(m, QStringLiteral("SELECT I.VIT_NUMLANCTO, I.VIT_TRP, I.PRO_CODIGO, I.VIT_NUMLANCTOPRINCIPAL, I.VIT_COMBINADO, I.VIT_COMPOSTO, "
                               "I.VIT_COMPOSTOPRINCIPAL, I.VIT_COMPOSTOTIPO, I.COP_CODIGO, O.COP_DESCCUPOMPRODUCAO, I.VIT_QTDE, "
                               "COALESCE(I.PRO_UNIDADE, P.PRO_UNIDADE) AS UNIDADE, P.PRO_DESCRICAO, P.PRO_DESCRICAOPRODUCAO, N.PNI_DESCRICAO, "
                               "I.VIT_OBSERVACAO, I.VIT_TIPOVENDASITE FROM VENDAITEM I "
                               "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                               "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
                               "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                               "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VEN AND COALESCE(I.VIT_IMPR, 'N') <> 'S' "
                               "AND COALESCE(I.VIT_TRP, 0) > 0 AND UPPER(COALESCE(I.VIT_ESPERAPROD, 'N')) <> 'S' "
                               "AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S' AND NOT EXISTS (SELECT 1 FROM TRP T WHERE T.LOJ_CODIGO = I.LOJ_CODIGO "
                               "AND T.CAI_DATA = I.CAI_DATA AND T.VEN_CONTROLE = I.VEN_CONTROLE AND T.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                               // rows left by an item of that number that was never stored (a table visit
                               // dropped) are another product's: this item still goes
                               "AND T.TRP_CODPRODUTO = I.PRO_CODIGO) "
                               "ORDER BY I.VIT_NUMLANCTO"),
             ds, chave, componente))
        return {false, QStringLiteral("Itens da venda %1 não lidos para a tela de produção.").arg(VEN_CONTROLE), 0};
    // Nothing pending is a success with zero rows, and it ends here before any terminal is probed
    // or any item marked.
    if (ds->IsEmpty())
        return {};
    const bool descProducao = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DESCPRODVOPRODUCAOTRP")).trimmed().toUpper() == QLatin1String("S");
    QList<ItemTRP> itens;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemTRP it = lerItemTRP(*ds, QStringLiteral("VIT_"));
        it.unidade = f("UNIDADE").asString();
        const QString producao = f("PRO_DESCRICAOPRODUCAO").asString().trimmed();
        // The production description replaces the normal one only when the option is on and the
        // product has one, so a product without it still shows a name.
        it.descricao = descProducao && !producao.isEmpty() ? producao : f("PRO_DESCRICAO").asString();
        itens << it;
    }
    // Must come before gravarFimVenda, which stores this terminal in the item and sorts by it.
    trocarTerminaisTRP(m, itens);
    // The chosen observations of those items.
    if (!lerEnvioTRP(m, QStringLiteral("SELECT VIT_NUMLANCTO, OBS_DESCRICAO FROM VENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                               "AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO, OBS_CODIGO"),
             ds, chave, componente))
        return {false, QStringLiteral("Observações da venda %1 não lidas para a tela de produção.").arg(VEN_CONTROLE), 0};
    // This query replaced the items in `ds`; they were copied to the list beforehand, and the
    // observations are matched to them by launch number.
    juntarObservacoesTRP(ds, QStringLiteral("VIT_NUMLANCTO"), itens);
    // COALESCE keeps a production start already stored in the item, so sending it later does not
    // move the time, while the terminal is overwritten with the one that really takes the item.
    return gravarFimVenda(m, itens, v, inicio, componente, QStringLiteral("venda %1").arg(VEN_CONTROLE),
                          QStringLiteral("UPDATE VENDAITEM SET VIT_TRP = :TRP, VIT_HRPRODUCAOINI = COALESCE(VIT_HRPRODUCAOINI, :INI) "
                                         "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :N"),
                          chave);
}

// Does for a pre-sale what EnviarTRPVenda does for a sale, over PREVENDAITEM. The product's normal
// description is used here whatever the production description option says.
ResultadoTRP EnviarTRPPreVenda(TMDCore &m, int PRV_CONTROLE, const QTime &inicio, quint8 componente)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (const std::optional<ResultadoTRP> r = semEnvioTRP(m, ds, componente))
        return *r;
    const SqlParams chave{{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("VEN"), PRV_CONTROLE}};
    if (!lerEnvioTRP(m, QStringLiteral("SELECT CAI_DATA, OIM_CONTROLE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :VEN"), ds, chave,
             componente)
        || ds->IsEmpty())
        return {false, QStringLiteral("Pré-venda %1 não encontrada para o envio à produção.").arg(PRV_CONTROLE), 0};
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    // A pre-sale is no sale yet: control 0, a counter order, numbered by the pre-sale; no
    // take-away flag and no additional information.
    VendaTRP v;
    v.CAI_DATA = f("CAI_DATA").asDate();
    v.VEN_CONTROLE = 0;
    v.TRP_TIPOVENDA = 1;
    v.TRP_CTRLVENDA = PRV_CONTROLE;
    v.TRP_SENHA = int(f("OIM_CONTROLE").asInteger());
    // The :VEN of these queries holds the pre-sale number. The date is added to a copy because
    // only the item query compares it, with the TRP rows; the other statements find the pre-sale
    // by store and number.
    SqlParams comData = chave;
    comData.push_back({QStringLiteral("DATA"), v.CAI_DATA});

    // The unsent items with a main terminal, not cancelled, whose rows are not on the displays
    // yet (a self-service terminal in pre-sale mode sends each launch as it is made:
    // EnviarTRPporLanctoPreVenda).
    if (!lerEnvioTRP(m, QStringLiteral("SELECT I.PVI_NUMLANCTO, I.PVI_TRP, I.PRO_CODIGO, I.PVI_NUMLANCTOPRINCIPAL, I.PVI_COMBINADO, I.PVI_COMPOSTO, "
                               "I.PVI_COMPOSTOPRINCIPAL, I.PVI_COMPOSTOTIPO, I.COP_CODIGO, O.COP_DESCCUPOMPRODUCAO, I.PVI_QTDE, "
                               "P.PRO_UNIDADE, P.PRO_DESCRICAO, N.PNI_DESCRICAO, I.PVI_OBSERVACAO, I.PVI_TIPOVENDASITE FROM PREVENDAITEM I "
                               "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                               "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
                               "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                               "WHERE I.LOJ_CODIGO = :LOJ AND I.PRV_CONTROLE = :VEN AND COALESCE(I.PVI_IMPR, 'N') <> 'S' "
                               "AND COALESCE(I.PVI_TRP, 0) > 0 AND COALESCE(I.PVI_CANCELADO, 'N') <> 'S' "
                               "AND NOT EXISTS (SELECT 1 FROM TRP T WHERE T.LOJ_CODIGO = I.LOJ_CODIGO AND T.CAI_DATA = :DATA "
                               "AND T.VEN_CONTROLE = 0 AND T.TRP_TIPOVENDA IN (0, 1) AND T.TRP_CTRLVENDA = I.PRV_CONTROLE "
                               "AND T.VIT_NUMLANCTO = I.PVI_NUMLANCTO AND T.TRP_CODPRODUTO = I.PRO_CODIGO) "
                               "ORDER BY I.PVI_NUMLANCTO"),
             ds, comData, componente))
        return {false, QStringLiteral("Itens da pré-venda %1 não lidos para a tela de produção.").arg(PRV_CONTROLE), 0};
    if (ds->IsEmpty())
        return {};
    QList<ItemTRP> itens;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemTRP it = lerItemTRP(*ds, QStringLiteral("PVI_"));
        it.unidade = f("PRO_UNIDADE").asString();
        it.descricao = f("PRO_DESCRICAO").asString().trimmed();
        itens << it;
    }
    if (!lerEnvioTRP(m, QStringLiteral("SELECT PVI_NUMLANCTO, OBS_DESCRICAO FROM PREVENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :VEN "
                               "ORDER BY PVI_NUMLANCTO, OBS_CODIGO"),
             ds, chave, componente))
        return {false, QStringLiteral("Observações da pré-venda %1 não lidas para a tela de produção.").arg(PRV_CONTROLE), 0};
    // Has to run while `ds` still holds the observations, before another query is read into it.
    juntarObservacoesTRP(ds, QStringLiteral("PVI_NUMLANCTO"), itens);
    trocarTerminaisTRP(m, itens);
    return gravarFimVenda(m, itens, v, inicio, componente, QStringLiteral("pré-venda %1").arg(PRV_CONTROLE),
                          QStringLiteral("UPDATE PREVENDAITEM SET PVI_TRP = :TRP, PVI_HRPRODUCAOINI = COALESCE(PVI_HRPRODUCAOINI, :INI) "
                                         "WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :VEN AND PVI_NUMLANCTO = :N"),
                          chave);
}

// Sets the situation given on the rows of a sale, or of some of its launches, and clears their
// finish time. An empty `lanctos` means the whole sale, so a caller with nothing selected must not
// call it.
ResultadoTRP CancelarItemTRP(TMDCore &m, const QString &situacao, const QDate &CAI_DATA, int numero, const QList<int> &lanctos,
                             bool porCtrlVenda)
{
    SqlParams p{{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao},
                {QStringLiteral("DATA"), CAI_DATA},
                {QStringLiteral("NUM"), numero},
                {QStringLiteral("SIT"), situacao}};
    // Rows sent from a pre-sale carry VEN_CONTROLE 0 and keep their number in TRP_CTRLVENDA, so
    // they can be found only with `porCtrlVenda`.
    QString sql = QStringLiteral("UPDATE TRP SET TRP_SITUACAO = :SIT, TRP_HRPRODUCAOFIM = NULL, TRP_PEDIDOBAIXADO = NULL "
                                 "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND %1 = :NUM")
                      .arg(porCtrlVenda ? QStringLiteral("TRP_CTRLVENDA") : QStringLiteral("VEN_CONTROLE"));
    if (!lanctos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < lanctos.size(); ++i) {
            // One named parameter per launch: launches 4 and 7 give "IN (:L0, :L1)" with L0 = 4
            // and L1 = 7.
            marcas << QStringLiteral(":L%1").arg(i);
            p.push_back({QStringLiteral("L%1").arg(i), lanctos[i]});
        }
        sql += QStringLiteral(" AND VIT_NUMLANCTO IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    return executarSozinhoTRP(m, sql, p, QStringLiteral("Linhas da tela de produção não canceladas (venda %1).").arg(numero));
}

// Changes the value on all rows of the sale, observations included. It looks for the sale's
// control number, so rows sent from a pre-sale, stored with 0, are not matched by it.
ResultadoTRP AtualizaSenhaTRP(TMDCore &m, int VEN_CONTROLE, int senha, const QDate &CAI_DATA)
{
    return executarSozinhoTRP(m,
                           QStringLiteral("UPDATE TRP SET TRP_SENHA = :SENHA WHERE LOJ_CODIGO = :LOJ AND VEN_CONTROLE = :VEN AND CAI_DATA = :DATA"),
                           {{QStringLiteral("SENHA"), senha},
                            {QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao},
                            {QStringLiteral("VEN"), VEN_CONTROLE},
                            {QStringLiteral("DATA"), CAI_DATA}},
                           QStringLiteral("Senha da venda %1 não gravada na tela de produção.").arg(VEN_CONTROLE));
}

// Copies the finish times from the screens' rows back to the sale's items. An item may have
// several rows, so the latest counts: rows finished at 12:10 and 12:14 give 12:14. Rows still
// without a finish time are left out.
ResultadoTRP VerificarAtualizarHoraFinalProducaoItem(TMDCore &m, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    const SqlParams chave{{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("DATA"), CAI_DATA}, {QStringLiteral("VEN"), VEN_CONTROLE}};
    DataSetPtr ds;
    if (!lerEnvioTRP(m, QStringLiteral("SELECT VIT_NUMLANCTO, MAX(TRP_HRPRODUCAOFIM) AS FIM FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                               "AND VEN_CONTROLE = :VEN AND TRP_HRPRODUCAOFIM IS NOT NULL GROUP BY VIT_NUMLANCTO ORDER BY VIT_NUMLANCTO"),
             ds, chave))
        return {false, QStringLiteral("Horas de produção da venda %1 não lidas.").arg(VEN_CONTROLE), 0};
    // With nothing finished yet, it returns success before a write transaction is opened.
    if (ds->IsEmpty())
        return {};
    // All the items share one transaction, and a failed update returns before confirmar. The
    // writes use ibtAuxiliar2 because the dataset being walked was read on ibtAuxiliar.
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar2);
    int n = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        SqlParams p = chave;
        p.push_back({QStringLiteral("N"), int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())});
        // TRP gives only the time of day here, so the cash date is joined to it, as is done for
        // the production start.
        p.push_back({QStringLiteral("FIM"), QDateTime(CAI_DATA, ds->FieldByName(QStringLiteral("FIM")).asTime())});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = :FIM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :N"),
                                      0, tr.componente(), p)
            != TMDDatabase::rsOk)
            return {false, QStringLiteral("Hora final de produção da venda %1 não gravada.").arg(VEN_CONTROLE), 0};
        ++n;
    }
    tr.confirmar();
    // The count is of launches updated, one for each group of the query.
    return {true, {}, n};
}

} // namespace Producao
