/*
 * Searches, sorts, exports and acts on a store's electronic sale documents (models 65 and 59).
 * Pesquisar turns the filters into one query and fills Linha rows; the status texts are worked out
 * from those rows when asked for. Transmitir, ConsultarNotas and Cancelar pick their rows through
 * Alvos and pass them to TMDNFe, working on the row as it was listed, so a new search is needed to
 * see the new state. LerEscolha and AplicarEscolha carry ticks and the current row from one list
 * to another. Sorting and the spreadsheet share the column numbers of Colunas, which valor must
 * follow.
 */
#include "fiscal/invoice/nota/ConsultaNFCe.h"

#include "core/ArquivoAtomico.h"
#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "sale/model/TMDVenda.h"

#include <QVariant>
#include <algorithm>

namespace ConsultaNFCe {

namespace {

bool emLista(const QString &v, std::initializer_list<const char *> l)
{
    for (const char *c : l)
        if (v == QLatin1String(c))
            return true;
    return false;
}

// Reduces the pair of sale state and document status to one letter, so that the filters can test
// it with a single IN. The first matching WHEN wins and pairs that match none become 'X': sale 'F'
// with status 'O' gives 'O', but sale 'C' with status 'O' gives 'X'. It relies on the aliases V
// and N of the query in Pesquisar.
const QString kClasseDocumento = QStringLiteral(
    "(CASE WHEN V.VEN_SITUACAO IN ('F','A','E') AND N.VNE_STATUS = 'T' THEN 'T' "
    "WHEN V.VEN_SITUACAO = 'C' AND N.VNE_STATUS = 'T' THEN 'C' "
    "WHEN V.VEN_SITUACAO = 'C' AND N.VNE_STATUS = 'P' THEN 'P' "
    "WHEN V.VEN_SITUACAO IN ('F','A','E') AND N.VNE_STATUS = 'O' THEN 'O' "
    "WHEN V.VEN_SITUACAO = 'C' AND N.VNE_STATUS = 'I' THEN 'I' "
    "WHEN V.VEN_SITUACAO = 'F' AND N.VNE_STATUS = 'R' THEN 'R' "
    "WHEN V.VEN_SITUACAO = 'C' AND N.VNE_STATUS = 'D' THEN 'D' "
    "WHEN V.VEN_SITUACAO IN ('F','A','E') AND N.VNE_STATUS = 'E' THEN 'E' "
    "ELSE 'X' END)");

// The number the operator knows the sale by, taken from the table of its own sale type. It is used
// both as a selected column and in the filter on control numbers, so the aliases B, D, M and A
// must stay joined in Pesquisar even when that filter is off.
const QString kControleTipoVenda = QStringLiteral(
    "(CASE V.VEN_TIPOVENDA WHEN 1 THEN B.VBA_CTRLALEAT WHEN 2 THEN D.VDE_NUMPEDIDO WHEN 3 THEN M.MES_CODIGO "
    "WHEN 4 THEN A.CAR_CODIGO END)");

// A typed list of numbers, each bound as a parameter; false when an entry is not a number.
bool listaNumeros(const QString &texto, const QString &prefixo, QString &marcadores, SqlParams &p)
{
    // One trailing comma is forgiven, an empty entry elsewhere is not: "10, 12," gives ":NUM1,
    // :NUM2" bound to 10 and 12, while "10,,12" returns false. On false, parameters of the earlier
    // entries are already in p, so the caller has to give the query up, as Pesquisar does.
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    QStringList nomes;
    int i = 0;
    for (const QString &parte : t.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = parte.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        // The prefix keeps the parameter names of two lists in the same query apart (NUM1 and
        // CTL1).
        const QString nome = prefixo + QString::number(++i);
        nomes << QLatin1Char(':') + nome;
        p.push_back({nome, SqlValue(n)});
    }
    marcadores = nomes.join(QStringLiteral(", "));
    return true;
}

// Builds the inside of an IN list, one quoted letter per character: "PRO" gives 'N','P','R','O'.
// The leading 'N' keeps the list from being empty, since IN () is not valid SQL; kClasseDocumento
// never yields 'N', so a class filter with no letters matches no row.
QString classesIn(const QString &letras)
{
    QString s = QStringLiteral("'N'");
    for (QChar c : letras)
        s += QStringLiteral(",'") + c + QLatin1Char('\'');
    return s;
}

} // namespace

// S is the sale's state, N the document's status and SF the value of VNE_SITUACAOF. This text says
// only whether the document has gone out, so several outcomes share one word: sale "C" with status
// "I" is TRANSMITIDA here and INUTILIZADA in StatusDocumento. A combination that no test covers
// gives an empty text.
QString StatusTransmissao(const QString &S, const QString &N, const QString &SF)
{
    const bool viva = emLista(S, {"F", "A", "E"});
    if ((viva || SF == QLatin1String("F")) && N == QLatin1String("T"))
        return QStringLiteral("TRANSMITIDA");
    if (S == QLatin1String("C") && emLista(N, {"T", "E", "D", "I"}))
        return QStringLiteral("TRANSMITIDA");
    if (viva && N == QLatin1String("R"))
        return QStringLiteral("PENDENTE");
    if (viva && N == QLatin1String("E"))
        return QStringLiteral("TRANSMITIDA");
    if ((S.startsWith(QLatin1Char('C')) || S.startsWith(QLatin1Char('F'))) && N == QLatin1String("P"))
        return QStringLiteral("PENDENTE");
    if (viva && N == QLatin1String("O"))
        return QStringLiteral("PENDENTE");
    return {};
}

// Takes the same three codes as StatusTransmissao but names the outcome of the document, so a new
// status code has to be considered in both, and in kClasseDocumento for the filters.
QString StatusDocumento(const QString &S, const QString &N, const QString &SF)
{
    const bool viva = emLista(S, {"F", "A", "E"});
    // This test must stay ahead of the one for cancelled sales: with S "C", N "T" and SF "F" the
    // result is TRANSMITIDA, and the same row without SF "F" goes on to CANCELADA.
    if ((viva || SF == QLatin1String("F")) && N == QLatin1String("T"))
        return QStringLiteral("TRANSMITIDA");
    if (S == QLatin1String("C") && emLista(N, {"T", "E"}))
        return QStringLiteral("CANCELADA");
    if (S == QLatin1String("C") && N == QLatin1String("D"))
        return QStringLiteral("DENEGADA");
    if (S == QLatin1String("C") && N == QLatin1String("I"))
        return QStringLiteral("INUTILIZADA");
    if (viva && N == QLatin1String("R"))
        return QStringLiteral("REJEITADA");
    if (viva && N == QLatin1String("E"))
        return QStringLiteral("EXTEMPORÂNEA");
    if ((S.startsWith(QLatin1Char('C')) || S.startsWith(QLatin1Char('F'))) && N == QLatin1String("P"))
        return QStringLiteral("PENDENTE");
    if (viva && N == QLatin1String("O"))
        return QStringLiteral("CONTINGÊNCIA OFF-LINE");
    return {};
}

QString Linha::TipoDeVenda() const
{
    switch (VEN_TIPOVENDA) {
    case 1: return QStringLiteral("Balcão");
    case 2: return QStringLiteral("Delivery");
    case 3: return QStringLiteral("Mesa");
    case 4: return QStringLiteral("Cartão");
    default: return {};
    }
}

QString Linha::StatusTransmissao() const { return ConsultaNFCe::StatusTransmissao(VEN_SITUACAO, VNE_STATUS, VNE_SITUACAOF); }
QString Linha::StatusDocumento() const { return ConsultaNFCe::StatusDocumento(VEN_SITUACAO, VNE_STATUS, VNE_SITUACAOF); }

QString Linha::StatusVenda() const
{
    if (VEN_SITUACAO == QLatin1String("C"))
        return QStringLiteral("CANCELADA");
    if (VEN_SITUACAO == QLatin1String("F"))
        return QStringLiteral("FINALIZADA");
    if (VEN_SITUACAO == QLatin1String("A"))
        return QStringLiteral("ABERTA");
    if (VEN_SITUACAO == QLatin1String("E"))
        return QStringLiteral("EXPEDIDA");
    return {};
}

// Only a cancelled sale whose document status is "T" has a kind of cancellation. Voided, denied
// and pending documents leave the column empty.
QString Linha::TipoCancelamento() const
{
    if (VEN_SITUACAO != QLatin1String("C") || VNE_STATUS != QLatin1String("T"))
        return {};
    return VNE_NOTAPENDENTE == QLatin1String("S") ? QStringLiteral("Cancelado pelo Sistema (M20)")
                                                  : QStringLiteral("Cancelado pelo Usuário");
}

// Returns false with a message and the name of the field at fault in erro; the field is empty when
// the query itself failed. The list is cleared first, so after a failure it holds no rows from an
// earlier search.
bool Pesquisar(TMDCore &md, const Filtros &f, QList<Linha> &linhas, Erro &erro)
{
    linhas.clear();
    SqlParams p{{"LOJA", MDIdentity(md).iLOJ_CODIGO}};
    QString where = QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJA");
    // The pending-only search skips the whole other branch: period, classes and advanced filters
    // are neither checked nor applied, so old pending documents show up whatever dates are on the
    // screen.
    if (f.somentePendentes) {
        where += QStringLiteral(" AND ") + kClasseDocumento + QStringLiteral(" IN ('P','R','O')");
    } else {
        if (!f.inicio.isValid()) {
            erro = {QStringLiteral("Data Inicial Inválida."), QStringLiteral("inicio")};
            return false;
        }
        if (!f.fim.isValid()) {
            erro = {QStringLiteral("Data Final Inválida."), QStringLiteral("fim")};
            return false;
        }
        if (f.fim < f.inicio) {
            erro = {QStringLiteral("Data final deve ser maior ou igual a data inicial."), QStringLiteral("fim")};
            return false;
        }
        // A document may lack the date asked for, so each choice falls back to another one and
        // ends at the cash date, which keeps the row within reach of the period. BETWEEN includes
        // both end dates.
        const QString campo = f.periodo == Periodo::DataCaixa         ? QStringLiteral("V.CAI_DATA")
                              : f.periodo == Periodo::DataAutorizacao ? QStringLiteral("COALESCE(N.VNE_DATAENVIO, V.CAI_DATA)")
                                                                      : QStringLiteral("COALESCE(COALESCE(N.VNE_DATAEMISSAO, N.VNE_DATAENVIO), V.CAI_DATA)");
        where += QStringLiteral(" AND ") + campo + QStringLiteral(" BETWEEN :INICIO AND :FIM");
        p.push_back({"INICIO", f.inicio});
        p.push_back({"FIM", f.fim});
        // Neither box ticked counts as no restriction. Both boxes ticked is not quite the same:
        // the letters TCIDE and PRO together cover every class but 'X', so rows of class 'X' are
        // then left out.
        const bool todos = f.todosTransmissao || (!f.transmitido && !f.pendente);
        if (!todos) {
            QString letras;
            if (f.transmitido)
                letras += QStringLiteral("TCIDE");
            if (f.pendente)
                letras += QStringLiteral("PRO");
            where += QStringLiteral(" AND ") + kClasseDocumento + QStringLiteral(" IN (") + classesIn(letras) + QStringLiteral(")");
        }
        // The document model is restricted only in this branch; with the advanced filters off,
        // rows of other models are not excluded by the query.
        if (f.avancados) {
            // Zero or less means any terminal. In the same way, a sale type outside 1 to 4 adds no
            // condition.
            if (f.pdv > 0) {
                where += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
                p.push_back({"PDV", f.pdv});
            }
            if (f.tipoVenda >= 1 && f.tipoVenda <= 4) {
                where += QStringLiteral(" AND V.VEN_TIPOVENDA = :TIPOVENDA");
                p.push_back({"TIPOVENDA", f.tipoVenda});
            }
            if (!f.todosClasses)
                where += QStringLiteral(" AND ") + kClasseDocumento + QStringLiteral(" IN (") + classesIn(f.classes) + QStringLiteral(")");
            if (!f.todasSituacoes)
                where += QStringLiteral(" AND V.VEN_SITUACAO IN (") + classesIn(f.situacoes) + QStringLiteral(")");
            where += f.tipoDocumento == 1   ? QStringLiteral(" AND N.VNE_MODELODOC = 65")
                     : f.tipoDocumento == 2 ? QStringLiteral(" AND N.VNE_MODELODOC = 59")
                                            : QStringLiteral(" AND (N.VNE_MODELODOC = 59 OR N.VNE_MODELODOC = 65)");
            QString marcadores;
            // Blank text means no filter. The test has to come before listaNumeros, which would
            // refuse blank text as not being a number.
            if (!f.numeros.trimmed().isEmpty()) {
                if (!listaNumeros(f.numeros, QStringLiteral("NUM"), marcadores, p)) {
                    erro = {QStringLiteral("Favor informar apenas números."), QStringLiteral("numeros")};
                    return false;
                }
                where += QStringLiteral(" AND N.VNE_NUMERO IN (") + marcadores + QStringLiteral(")");
            }
            if (!f.controles.trimmed().isEmpty()) {
                if (!listaNumeros(f.controles, QStringLiteral("CTL"), marcadores, p)) {
                    erro = {QStringLiteral("Favor informar apenas números."), QStringLiteral("controles")};
                    return false;
                }
                where += QStringLiteral(" AND ") + kControleTipoVenda + QStringLiteral(" IN (") + marcadores + QStringLiteral(")");
            }
        }
    }
    // The inner join to VENDANFE limits the result to sales that have a document row. The four
    // sale-type tables and the terminal are left joins, because a sale is not expected in every
    // one of them and must not vanish for lacking a match. NUMERO_SERIE is the serial to show (the
    // SAT device's for model 59), while VNE_SERIE stays as stored for the calls that need the
    // document's own series.
    const QString sql =
        QStringLiteral("SELECT V.CAI_DATA, N.VNE_DATAENVIO, N.VNE_DATAEMISSAO, N.VNE_HORAEMISSAO, N.VNE_NUMERO, "
                       "CASE WHEN N.VNE_MODELODOC = 59 THEN CAST(N.VNE_SATNUMSERIE AS VARCHAR(20)) ELSE N.VNE_SERIE END AS NUMERO_SERIE, "
                       "N.VNE_MODELODOC, V.VEN_TIPOVENDA, ")
        + kControleTipoVenda
        + QStringLiteral(" AS CONTROLE_TIPOVENDA, P.PDV_DESCRICAO, V.VEN_SITUACAO, V.VEN_VLRTOTAL, N.VNE_NOTAORIGINAL, "
                         "N.VNE_NOTAPENDENTE, V.VEN_CONTROLE, N.VNE_CHAVENFE, N.VNE_PROTOCOLO, B.VBA_CONTROLE, D.VDE_NUMPEDIDO, "
                         "M.VME_CONTROLE, A.VCA_CONTROLE, N.VNE_STATUS, V.PDV_CODIGO, N.VNE_SITUACAOF, N.VNE_SERIE, N.VNE_CANCELADA "
                         "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND "
                         "N.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN VENDACARTAO A ON A.LOJ_CODIGO = V.LOJ_CODIGO AND A.CAI_DATA = V.CAI_DATA AND A.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN CADPDV P ON P.LOJ_CODIGO = V.LOJ_CODIGO AND P.PDV_CODIGO = V.PDV_CODIGO")
        + where + QStringLiteral(" ORDER BY N.VNE_SERIE, N.VNE_NUMERO");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk) {
        erro = {QStringLiteral("Não foi possível consultar os documentos."), QString()};
        return false;
    }
    auto texto = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString().trimmed(); };
    auto inteiro = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asInteger(); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.VNE_DATAENVIO = ds->FieldByName(QStringLiteral("VNE_DATAENVIO")).asDate();
        l.VNE_DATAEMISSAO = ds->FieldByName(QStringLiteral("VNE_DATAEMISSAO")).asDate();
        l.VNE_HORAEMISSAO = ds->FieldByName(QStringLiteral("VNE_HORAEMISSAO")).asTime();
        l.VNE_NUMERO = int(inteiro("VNE_NUMERO"));
        l.NUMERO_SERIE = texto("NUMERO_SERIE");
        l.VNE_MODELODOC = int(inteiro("VNE_MODELODOC"));
        // Any model other than 59 is labelled as NFC-e.
        l.VNE_MODELODOC2 = l.VNE_MODELODOC == 59 ? QStringLiteral("SAT (59)") : QStringLiteral("NFC-e (65)");
        l.VEN_TIPOVENDA = int(inteiro("VEN_TIPOVENDA"));
        l.CONTROLE_TIPOVENDA = inteiro("CONTROLE_TIPOVENDA");
        l.PDV_DESCRICAO = texto("PDV_DESCRICAO");
        l.PDV_CODIGO = int(inteiro("PDV_CODIGO"));
        l.VEN_SITUACAO = texto("VEN_SITUACAO");
        l.VNE_STATUS = texto("VNE_STATUS");
        l.VNE_SITUACAOF = texto("VNE_SITUACAOF");
        l.VNE_NOTAPENDENTE = texto("VNE_NOTAPENDENTE");
        l.VEN_VLRTOTAL = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        l.VNE_NOTAORIGINAL = int(inteiro("VNE_NOTAORIGINAL"));
        l.VEN_CONTROLE = int(inteiro("VEN_CONTROLE"));
        l.VNE_CHAVENFE = texto("VNE_CHAVENFE");
        l.VNE_PROTOCOLO = texto("VNE_PROTOCOLO");
        l.VNE_SERIE = texto("VNE_SERIE");
        // This is not always the number shown in the list: for types 1, 3 and 4 the row takes the
        // control number of the sale-type table, while CONTROLE_TIPOVENDA holds VBA_CTRLALEAT,
        // MES_CODIGO or CAR_CODIGO. For type 2 both are VDE_NUMPEDIDO.
        switch (l.VEN_TIPOVENDA) {
        case 1: l.NumeroDeControle = int(inteiro("VBA_CONTROLE")); break;
        case 2: l.NumeroDeControle = int(inteiro("VDE_NUMPEDIDO")); break;
        case 3: l.NumeroDeControle = int(inteiro("VME_CONTROLE")); break;
        case 4: l.NumeroDeControle = int(inteiro("VCA_CONTROLE")); break;
        default: break;
        }
        linhas << l;
    }
    return true;
}

// The indexes an action works on: the ticked rows, or the current row when nothing is ticked. With
// desdeAtual the walk starts at the current row, so with rows 1 and 4 ticked and atual 3 the
// result is only 4. An atual of -1 starts at the top and adds no fallback row.
QList<int> Alvos(const QList<Linha> &linhas, int atual, bool desdeAtual)
{
    QList<int> r;
    for (int i = desdeAtual ? qMax(0, atual) : 0; i < linhas.size(); ++i)
        if (linhas.at(i).SELECIONADO)
            r << i;
    // Ticks are looked for in the whole list and not just from the starting row. If only row 1 is
    // ticked and the walk starts at 3, the result is empty; row 3, which the operator did not
    // tick, is not taken in its place.
    bool algumMarcado = false;
    for (const Linha &l : linhas)
        algumMarcado = algumMarcado || l.SELECIONADO;
    if (!algumMarcado && atual >= 0 && atual < linhas.size())
        r << atual;
    return r;
}

namespace {

Escolha::Documento documento(const Linha &l)
{
    return {l.VNE_CHAVENFE.trimmed(), l.CAI_DATA, l.VEN_CONTROLE};
}

// Equal access keys settle the match. Otherwise cash date and sale number decide, even when both
// keys are filled in and differ, so a row is still found after its document gained or changed its
// key.
bool mesmoDocumento(const Linha &l, const Escolha::Documento &d)
{
    const QString chave = l.VNE_CHAVENFE.trimmed();
    if (!chave.isEmpty() && !d.chave.isEmpty() && chave == d.chave)
        return true;
    return l.CAI_DATA == d.CAI_DATA && l.VEN_CONTROLE == d.VEN_CONTROLE;
}

} // namespace

// Notes the choice by document and not by index, because positions change once the list is sorted
// or searched again. temAtual tells a list without a current row apart from one whose document has
// empty fields.
Escolha LerEscolha(const QList<Linha> &linhas, int atual)
{
    Escolha e;
    for (const Linha &l : linhas)
        if (l.SELECIONADO)
            e.marcados << documento(l);
    if (atual >= 0 && atual < linhas.size()) {
        e.atual = documento(linhas.at(atual));
        e.temAtual = true;
    }
    return e;
}

// Sets the tick of every row, clearing those not in the choice, and returns the new index of the
// current document, or -1 when it is no longer listed or there was none. Marked documents that are
// missing from the new list are simply dropped.
int AplicarEscolha(QList<Linha> &linhas, const Escolha &escolha)
{
    int atual = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        Linha &l = linhas[i];
        l.SELECIONADO = std::any_of(escolha.marcados.begin(), escolha.marcados.end(),
                                    [&l](const Escolha::Documento &d) { return mesmoDocumento(l, d); });
        if (atual < 0 && escolha.temAtual && mesmoDocumento(l, escolha.atual))
            atual = i;
    }
    return atual;
}

QString PerguntaCancelamento(const Linha &l)
{
    // The issue date may be missing from the row; the cash date then stands in, so the question
    // always has a date to show when the row has one.
    const QDate data = l.VNE_DATAEMISSAO.isValid() ? l.VNE_DATAEMISSAO : l.CAI_DATA;
    return QStringLiteral("Confirma o cancelamento da %1 nº %2, de %3, no valor de R$ %4?")
        .arg(l.VNE_MODELODOC == 59 ? QStringLiteral("CF-e SAT") : QStringLiteral("NFC-e"))
        .arg(l.VNE_NUMERO)
        .arg(data.toString(QStringLiteral("dd/MM/yyyy")), l.VEN_VLRTOTAL.format(QStringLiteral("###,##0.00")));
}

// True when at least one row was of a kind that can be sent or queried, not when it was accepted:
// the outcome is in msgs and in the stored rows. Rows such as those with status "T" are passed
// over without counting, and when nothing counts the operator is asked to select a document.
bool Transmitir(TMDCore &md, const QList<Linha> &linhas, int atual, QStringList &msgs)
{
    Nfce::TMDNFe &nfe = Nfce::TMDNFe::Obter(md);
    TMDVenda &venda = MDVenda(md);
    int feitas = 0;
    for (int i : Alvos(linhas, atual)) {
        const Linha &l = linhas.at(i);
        // Pending documents go by document number through their own call and need neither the
        // query nor the sale model, hence the continue.
        if (l.VNE_STATUS == QLatin1String("P")) {
            nfe.EnviarNFCPendente(&msgs, l.VNE_NUMERO, true);
            ++feitas;
            continue;
        }
        // The document is queried before it is sent again. Only the results 2 and 3 let the row go
        // on to transmission below; any other result ends its treatment here and counts as done,
        // which avoids sending a document the query has already dealt with.
        if (l.VNE_MODELODOC == 65 && emLista(l.VNE_STATUS, {"R", "F", "O"})) {
            const int r = nfe.Consultar(l.CAI_DATA, l.VEN_CONTROLE, msgs);
            if (r != 2 && r != 3) {
                ++feitas;
                continue;
            }
        }
        // Reached by rows the query let through and by model 59 rows, which are not queried. A
        // rejected document goes whatever the sale's state, one with status "O" only while the
        // sale is not cancelled. An "F" status stops here and is not counted.
        if (l.VNE_STATUS == QLatin1String("R") || (emLista(l.VEN_SITUACAO, {"F", "A", "E"}) && l.VNE_STATUS == QLatin1String("O"))) {
            ++feitas;
            try {
                // The sale model is shared, so whatever it holds is closed before the row's sale
                // is loaded for the transmission.
                venda.FecharVenda();
                venda.AbrirVenda(l.CAI_DATA, l.VEN_CONTROLE);
                (void)Nfce::TTransmitirNotaNFCE::TransmitirNota(md, {}, l.VEN_CONTROLE, l.CAI_DATA, false,
                                                                l.VNE_STATUS == QLatin1String("R")); // its outcome is in the row
            } catch (const std::exception &) {
                // counted; the walk goes on with the next row
            }
        }
    }
    // Closes the last sale loaded, also when its transmission threw, so the shared model is not
    // left on a sale of this walk.
    venda.FecharVenda();
    if (feitas == 0)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar uma NFC-e."));
    return feitas > 0;
}

// Works on ticked rows only, without falling back to the current row as Alvos does. Returns how
// many were reprinted, which can be fewer than were ticked: a row needs a sale in state F, A or E
// and a document in status T or E.
int Imprimir(TMDCore &md, const QList<Linha> &linhas)
{
    Nfce::TMDNFe &nfe = Nfce::TMDNFe::Obter(md);
    bool marcada = false, sat = false;
    int impressas = 0;
    for (const Linha &l : linhas) {
        if (!l.SELECIONADO)
            continue;
        marcada = true;
        // Noted and told once after the loop, so that ten ticked SAT rows give one message instead
        // of ten.
        if (l.VNE_MODELODOC == 59) {
            sat = true;
            continue;
        }
        if (emLista(l.VEN_SITUACAO, {"F", "A", "E"}) && emLista(l.VNE_STATUS, {"T", "E"})
            && nfe.ReimprimirDetalheVenda(l.VEN_CONTROLE, l.CAI_DATA, l.VNE_MODELODOC))
            ++impressas;
    }
    if (sat)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Reimpressão não disponível para o S@T no momento."));
    if (!marcada)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar uma NFC-e."));
    else if (impressas == 0)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar uma NFC-e TRANSMITIDA."));
    return impressas;
}

void ConsultarNotas(TMDCore &md, const QList<Linha> &linhas, int atual, QStringList &msgs)
{
    Nfce::TMDNFe &nfe = Nfce::TMDNFe::Obter(md);
    bool algumMarcado = false;
    for (const Linha &l : linhas)
        algumMarcado = algumMarcado || l.SELECIONADO;
    for (int i : Alvos(linhas, atual)) {
        const Linha &l = linhas.at(i);
        // With nothing ticked the current row is queried whatever its status, since the operator
        // pointed at it. Among ticked rows only the statuses R, F and O are queried; the others
        // are skipped silently.
        if (!algumMarcado || emLista(l.VNE_STATUS, {"R", "F", "O"}))
            (void)nfe.Consultar(l.CAI_DATA, l.VEN_CONTROLE, msgs); // its notes are in msgs
    }
}

namespace {

// The document cancelled and, once the sale is cancelled (also when the authority did not answer
// and the cancellation was left pending), the sale cancelled as every sale is and what it used
// given back (its payments, vouchers and pager with the rest); the slip of an NFC-e. The sale goes
// after the document's answer, not before: a refused cancellation leaves it whole.
void cancelarVenda(TMDCore &md, Nfce::TMDNFe &nfe, const Linha &l, const QString &situacao, const QString &usuario)
{
    const bool aceito = nfe.CancelarNFCe(l.VEN_CONTROLE, l.CAI_DATA, situacao, QString(), true, usuario); // told
    // The stored state decides, not the answer in aceito. When the cancellation was left pending,
    // aceito can be false with the sale already in 'C', and the sale still has to be undone; when
    // it was refused, the sale is not in 'C' and nothing is touched.
    if (!CancelamentoVendaNFC::VendaCancelada(md, l.CAI_DATA, l.VEN_CONTROLE))
        return;
    // A failure was told; sale changes that could not be stored leave everything as it was, with no slip.
    const CancelamentoVendaNFC::Desfeita desfeita = CancelamentoVendaNFC::DesfazerVenda(md, l.CAI_DATA, l.VEN_CONTROLE, usuario);
    // The slip needs all three: the sale's changes stored, the cancellation accepted and model 65.
    // A pending cancellation therefore undoes the sale without printing.
    if (desfeita.venda && aceito && l.VNE_MODELODOC == 65)
        CancelamentoVendaNFC::ImprimirComprovante(md, l.CAI_DATA, l.VEN_CONTROLE, true);
}

} // namespace

// Returns false only when the supervisor's authorisation was declined, which ends the walk at that
// row; rows before it keep what was already done to them. True means the walk reached its end, not
// that something was cancelled, since questions may have been declined.
bool Cancelar(TMDCore &md, const QList<Linha> &linhas, int atual)
{
    Nfce::TMDNFe &nfe = Nfce::TMDNFe::Obter(md);
    QString usuario;
    bool autorizado = false;
    QList<Nfce::NotaEnviada> inutilizadas; // the voided documents of the walk, listed at its end
    for (int i : Alvos(linhas, atual, true)) {
        const Linha &l = linhas.at(i);
        // Asked at most once per walk: the first row whose sale type requires it brings up the
        // request, and the name obtained serves for the rows after it. Rows handled before that go
        // with an empty user.
        if (!autorizado) {
            // Indexed directly by VEN_TIPOVENDA, with an empty entry at 0 so that type 2 finds
            // CFG_DELAUTCANCPED. The order must follow the type numbers; a type outside 1 to 4
            // gets an empty key and asks for no authorisation.
            static const char *const chaves[] = {"", "CFG_BALAUTCANCCUP", "CFG_DELAUTCANCPED", "CFG_MESAUTCANCMESA",
                                                 "CFG_CARAUTCANCCART"};
            const char *chave = l.VEN_TIPOVENDA >= 1 && l.VEN_TIPOVENDA <= 4 ? chaves[l.VEN_TIPOVENDA] : "";
            const bool pede = *chave && MDSettings(md).LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
            if (pede) {
                if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QStringLiteral("Cancelamento de NFC-e"), false, usuario))
                    return false;
                autorizado = true;
            }
        }
        const bool viva = emLista(l.VEN_SITUACAO, {"F", "A", "E"});
        // A document listed as transmitted is queried first, and a result of 4 leaves the row
        // alone. The messages of this query are discarded, and the tests below still use the
        // listed values, not re-read ones.
        if (l.VNE_STATUS == QLatin1String("T")) {
            QStringList msgs;
            if (nfe.Consultar(l.CAI_DATA, l.VEN_CONTROLE, msgs) == 4)
                continue;
        }
        if (viva && l.VNE_STATUS == QLatin1String("T")) {
            // The operator sees which document goes to the authority before it goes; a cancellation
            // cannot be undone, so the question proposes "Não". Kept over cancelling without a
            // question: a row ticked by mistake would otherwise cancel a live document at the
            // authority, which no one can take back.
            if (Untfuncoes::Confirmar(PerguntaCancelamento(l), false, 2))
                cancelarVenda(md, nfe, l, QStringLiteral("T"), usuario);
        } else if (l.VEN_SITUACAO == QLatin1String("C") && emLista(l.VNE_STATUS, {"T", "D"})) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("NFC-e número %1 série %2 já cancelada.").arg(l.VNE_NUMERO).arg(l.VNE_SERIE));
        } else if (l.VEN_SITUACAO == QLatin1String("C") && l.VNE_STATUS == QLatin1String("I")) {
            // Nothing is left to cancel on a voided number, so it is only gathered for the list
            // shown after the walk.
            Nfce::NotaEnviada n;
            n.DATA = l.CAI_DATA;
            n.PDV = MDIdentity(md).iPDV_CODIGO;
            n.Numero = l.VNE_NUMERO;
            n.Serie = l.VNE_SERIE.trimmed().toInt();
            n.Valor = l.VEN_VLRTOTAL;
            n.Enviou = false;
            inutilizadas << n;
        } else if (l.VEN_SITUACAO == QLatin1String("F") && l.VNE_STATUS == QLatin1String("R")) {
            // A rejected number is voided instead of cancelled. The same number is passed as start
            // and end, so the range covers just this document.
            if (Untfuncoes::Confirmar(QStringLiteral("Inutilizar a nota %1 ?").arg(l.VNE_NUMERO)))
                (void)nfe.InutilizarNFCe(l.CAI_DATA, false, QString::number(l.VNE_NUMERO), QString::number(l.VNE_NUMERO), l.VNE_SERIE,
                                         QStringLiteral("INUTILIZACAO AUTOMATICA PELO SISTEMA"), true); // told
        } else if (l.VEN_SITUACAO == QLatin1String("F") && l.VNE_STATUS == QLatin1String("E")) {
            if (Untfuncoes::Confirmar(QStringLiteral("Confirmar e cancelar a nota %1 ?").arg(l.VNE_NUMERO), false, 2))
                cancelarVenda(md, nfe, l, QStringLiteral("E"), usuario);
        }
    }
    if (!inutilizadas.isEmpty())
        (void)chamarOuAvisar(Nfce::TMDNFe::Ganchos::instancia().listarNotas, {true, QStringLiteral("A lista de documentos")}, inutilizadas);
    return true;
}

} // namespace ConsultaNFCe

namespace ConsultaNFCe {

// The position in this list is the column number used by valor, comparar, Ordenar and Planilha.
// Inserting or moving a title means changing the cases of valor, and the special treatment of
// column 13, to match.
const QStringList &Colunas()
{
    static const QStringList c = {QStringLiteral("Dt. Caixa"), QStringLiteral("Dt. Emissão"), QStringLiteral("Dt. Autoriz."),
                                  QStringLiteral("Hr. Autoriz."), QStringLiteral("Nº Documento"), QStringLiteral("Nº Série"),
                                  QStringLiteral("Tipo Doc."), QStringLiteral("Tipo de Venda"),
                                  QStringLiteral("Nº Mesa/Cartão/Controle/Pedido"), QStringLiteral("PDV"),
                                  QStringLiteral("Status Transmissão"), QStringLiteral("Status da Venda"),
                                  QStringLiteral("Status Documento Fiscal"), QStringLiteral("Valor (R$)"),
                                  QStringLiteral("Nota Vinculada"), QStringLiteral("Tipo de Cancelamento")};
    return c;
}

// The sale number goes last, as column 16, so the earlier numbers stay the same as on the screen.
const QStringList &ColunasPlanilha()
{
    static const QStringList c = Colunas() + QStringList{QStringLiteral("VEN_CONTROLE")};
    return c;
}

namespace {

// A column's value for sorting and for the spreadsheet: dates, times and numbers as themselves.
QVariant valor(const Linha &l, int coluna, bool planilha)
{
    switch (coluna) {
    case 0: return l.CAI_DATA;
    case 1: return l.VNE_DATAENVIO;
    case 2: return l.VNE_DATAEMISSAO;
    case 3: return l.VNE_HORAEMISSAO;
    case 4: return l.VNE_NUMERO;
    case 5: return l.NUMERO_SERIE;
    case 6: return l.VNE_MODELODOC2;
    case 7: return l.TipoDeVenda();
    // Zero stands for no number: the empty value gives a blank cell in the spreadsheet and sorts
    // ahead of the real numbers. Column 14 does the same.
    case 8: return l.CONTROLE_TIPOVENDA ? QVariant(l.CONTROLE_TIPOVENDA) : QVariant();
    case 9: return l.PDV_DESCRICAO;
    case 10: return l.StatusTransmissao();
    case 11: return l.StatusVenda();
    case 12: return planilha ? l.VEN_SITUACAO : l.StatusDocumento();
    case 13: return QVariant::fromValue(l.VEN_VLRTOTAL.toString(2)); // exact: never through a double
    case 14: return l.VNE_NOTAORIGINAL ? QVariant(l.VNE_NOTAORIGINAL) : QVariant();
    case 15: return l.TipoCancelamento();
    case 16: return l.VEN_CONTROLE;
    default: return {};
    }
}

int comparar(const Linha &a, const Linha &b, int coluna)
{
    // Amounts are compared as Currency because valor gives them as text, where "10.00" would come
    // before "9.00".
    if (coluna == 13)
        return a.VEN_VLRTOTAL < b.VEN_VLRTOTAL ? -1 : b.VEN_VLRTOTAL < a.VEN_VLRTOTAL ? 1 : 0;
    const QVariant x = valor(a, coluna, false), y = valor(b, coluna, false);
    const QPartialOrdering o = QVariant::compare(x, y);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Unordered) // one of them empty: empty first
        return x.isValid() == y.isValid() ? 0 : x.isValid() ? 1 : -1;
    return 0;
}

QString escaparXml(const QString &t)
{
    return t.toHtmlEscaped();
}

} // namespace

// False for a column outside the screen's list, with the rows left as they were; the spreadsheet's
// extra column 16 is refused too. Since the sort is stable, sorting by one column and then by
// another keeps the first order among equal rows.
bool Ordenar(QList<Linha> &linhas, int coluna, bool descendente)
{
    if (coluna < 0 || coluna >= Colunas().size())
        return false;
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha &a, const Linha &b) {
        const int c = comparar(a, b, coluna);
        // Descending tests c > 0 instead of negating the ascending test, so equal rows still
        // compare as not less. The sort requires that, and it keeps their order in both
        // directions.
        return descendente ? c > 0 : c < 0;
    });
    return true;
}

// Writes the rows, in the order given and ticked or not, as an XML spreadsheet in UTF-8. An empty
// list still gives a valid workbook with its title row.
QByteArray Planilha(const QList<Linha> &linhas)
{
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                        "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\"><Title>"
                        "Exportação Consulta de Documentos Fiscais (Mendro)</Title></DocumentProperties>\n"
                        "<Worksheet ss:Name=\"Documentos Fiscais\"><Table>\n");
    auto celula = [&x](const QString &tipo, const QString &texto) {
        // Both places are filled by a single arg call, so a "%1" or "%2" inside a cell's own text
        // is left as it is. The text is escaped because a raw "&" or "<" in a description would
        // break the XML.
        x += QStringLiteral("<Cell><Data ss:Type=\"%1\">%2</Data></Cell>").arg(tipo, escaparXml(texto));
    };
    x += QStringLiteral("<Row>");
    for (const QString &c : ColunasPlanilha())
        celula(QStringLiteral("String"), c);
    x += QStringLiteral("</Row>\n");
    for (const Linha &l : linhas) {
        x += QStringLiteral("<Row>");
        for (int c = 0; c < ColunasPlanilha().size(); ++c) {
            const QVariant v = valor(l, c, true);
            if (!v.isValid() || v.isNull()) {
                x += QStringLiteral("<Cell/>");
            } else if (v.typeId() == QMetaType::QDate) {
                // Dates and times go out as formatted text, and an invalid one as an empty text
                // cell.
                celula(QStringLiteral("String"), v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
            } else if (v.typeId() == QMetaType::QTime) {
                // Column 13 is named on its own because its value is text: the type test alone
                // would write the amount as a String cell, which a spreadsheet does not add up.
                celula(QStringLiteral("String"), v.toTime().isValid() ? v.toTime().toString(QStringLiteral("HH:mm:ss")) : QString());
            } else if (c == 13 || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                celula(QStringLiteral("Number"), v.toString());
            } else {
                celula(QStringLiteral("String"), v.toString());
            }
        }
        x += QStringLiteral("</Row>\n");
    }
    x += QStringLiteral("</Table></Worksheet>\n</Workbook>\n");
    return x.toUtf8();
}

bool Exportar(const QList<Linha> &linhas, const QString &arquivo, QString &erro)
{
    ArquivoAtomico f(arquivo);
    // Each step runs only if the one before it succeeded, so the file is not confirmed after a
    // failed write; erro is handed to every step for its message.
    return f.abrir(erro) && f.escrever(Planilha(linhas), erro) && f.confirmar(erro);
}

} // namespace ConsultaNFCe
