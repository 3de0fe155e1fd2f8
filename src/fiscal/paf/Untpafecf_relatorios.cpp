/*
 * Builds four fiscal management reports as lists of text lines and sends them to the fiscal
 * printer. The Linhas functions read the identification record, the shared lists or the database
 * and touch no printer; the print functions validate the printer first and then ask it for the
 * column count the lines are built for. The two table reports go through tabela, which stops with
 * a message when the list is empty, while the other two go straight to imprimir. imprimir holds
 * the open, print, close and audit sequence for all four, so a change in that order reaches every
 * report.
 */
#include "fiscal/paf/Untpafecf_relatorios.h"

#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/paf/Untpafecf_relacao.h"

#include <cmath>

namespace Untpafecf {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");


QString regra(int Colunas)
{
    return QString(Colunas, QLatin1Char('-'));
}

QString titulo(const QString &Texto, int Colunas)
{
    return Untfuncoes::AcertaTexto(Texto, QLatin1Char('C'), Colunas);
}

// The largest amount that fits the mask's digits, 999,999.99, has exactly the 10 characters of the
// column; the width is part of the item line's layout, so it cannot change alone.
QString valor(const Currency &v)
{
    return Untfuncoes::AcertaTexto(v.format(QStringLiteral("###,##0.00")), QLatin1Char('D'), 10);
}

// First line of an item: the bar code in 14, or the product code in 6, then the description (with
// the level's), cut at the printer's width.
QString linhaProduto(const DataSet &ds, int Colunas)
{
    // Trimmed before the test, so a bar code made of blanks counts as none and the product code is
    // printed instead.
    const QString barras = ds.FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
    QString l = barras.isEmpty()
        ? Untfuncoes::AcertaTexto(ds.FieldByName(QStringLiteral("PRO_CODIGO")).asString(), QLatin1Char('D'), 6)
        : Untfuncoes::AcertaTexto(barras, QLatin1Char('D'), 14);
    l += QStringLiteral("    ") + ds.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    // The level comes from a left join: an item without one has no description here and gets no
    // slash.
    const QString nivel = ds.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
    if (!nivel.isEmpty())
        l += QLatin1Char('/') + nivel;
    // The cut comes last, over the whole line. On 48 columns a bar code takes 14 and the gap 4,
    // which leaves 30 for the description and its level together.
    return l.left(Colunas);
}

// Seven characters of quantity, a space and three of unit make a field of 11, which both table
// reports indent by another 11 blanks.
QString quantidade(const DataSet &ds)
{
    const Currency q = ds.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
    return Untfuncoes::AcertaTexto(q.format(Untfuncoes::MascaraQTDE()), QLatin1Char('D'), 7) + QLatin1Char(' ')
        + Untfuncoes::AcertaTexto(ds.FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed(), QLatin1Char('E'), 3);
}

// False means a failed query only. A query that finds nothing answers true with an empty set, so
// callers test the rows themselves.
bool consultar(const QString &Sql, DataSetPtr &Ds, const SqlParams &Params)
{
    return MDDatabase->Consultar(Sql, Ds, TMDDatabase::ibtAuxiliar, Params) == TMDDatabase::rsOk;
}

// Validates the printer, asking to try again while it fails; false when the operator gives up.
bool validar(int Modelo, bool Silencioso)
{
    // The serial and the date that the validation hands back are not used here; only its answer
    // counts. Silencioso goes to the validation alone: the question about trying again is asked in
    // quiet mode too, and the loop has no limit but the operator's refusal.
    for (;;) {
        QString serie, data;
        if (Untecf::ValidarECF(Modelo, serie, data, true, false, false, Silencioso))
            return true;
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?")))
            return false;
    }
}

// Opens the report (named on printers with fiscal tape memory), prints the lines up to the first
// refused one, closes it, and writes the audit row when all were printed, whatever the closing
// answered: the report is on paper by then.
bool imprimir(int Modelo, const QString &Nome, int ModuloLog, const QStringList &Linhas)
{
    // Only the printers with the tape memory receive Nome and the "RG" mark at the opening; on the
    // others the report is opened without a name.
    const bool aberto = MDIdentity->dDadosECF.ECF_MFD ? Untecf::AbrirRelGerencialMFD(Modelo, Nome, QStringLiteral("RG"))
                                                      : Untecf::AbrirRelGerencial(Modelo);
    if (!aberto)
        return false;
    bool inteiro = true;
    for (const QString &l : Linhas)
        if (!Untecf::ImprTextoRelGerencial(Modelo, l)) {
            inteiro = false;
            break;
        }
    // Closed even after a refused line, so that a report cut short is not left open on the
    // printer. The answer is kept for the end because the audit row depends on the lines, not on
    // the closing.
    const bool fechado = Untecf::FuncFecharCupomNFV(Modelo, QStringLiteral("RG"));
    if (!inteiro)
        return false;
    // Reached only with every line printed. If the closing then fails, the row is written and the
    // caller still gets false.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, ModuloLog, 4, QString());
    return fechado;
}

// The table reports: nothing to print is said and opens no report.
bool tabela(int Modelo, QStringList (*Linhas)(int), const QString &Vazio, const QString &Nome, int ModuloLog)
{
    // The printer is validated before the lines are built, since their width comes from it; a
    // printer given up by the operator costs no query. Linhas is one of the two table builders,
    // passed as a plain function pointer.
    if (!validar(Modelo, false))
        return false;
    const QStringList l = Linhas(Untecf::QuantidadeColunas(Modelo));
    if (l.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, Vazio);
        return false;
    }
    return imprimir(Modelo, Nome, ModuloLog, l);
}

} // namespace

// Puts the identification record, the listed files and the authorised printers into lines, in one
// of two layouts split at rules version 5.1. It reads only what is already in memory, so Listas()
// has to be filled beforehand; with empty lists the report comes out without those sections.
QStringList LinhasIdentificacao(int Colunas)
{
    const tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    const bool v51 = VersaoRegras() >= 51;
    QStringList l{titulo(QStringLiteral("* * *  IDENTIFICAÇÃO DO PAF-ECF * * *"), Colunas), regra(Colunas),
                  QStringLiteral("Nº do Laudo: ") + d.PAF_LAUDO,
                  QStringLiteral("CNPJ: ") + d.PAF_CNPJ,
                  QStringLiteral("Razão Social: ") + d.PAF_RAZAOSOCIAL,
                  QStringLiteral("Endereço: ") + d.PAF_ENDERECO,
                  QStringLiteral("Bairro: ") + d.PAF_BAIRRO,
                  QStringLiteral("CEP: ") + d.PAF_CEP,
                  QStringLiteral("Cidade: ") + d.PAF_CIDADE + QStringLiteral(" / UF: ") + d.PAF_UF,
                  QStringLiteral("Telefone: ") + d.PAF_TELEFONE,
                  QStringLiteral("Contato: ") + d.PAF_CONTATO};
    if (v51)
        l << QString();
    l << QStringLiteral("Nome Comercial PAF-ECF: ") + d.PAF_NOMEPAF << QStringLiteral("Versão PAF-ECF: ") + d.PAF_VERSAOPAF;
    // The same two facts in both layouts: one line each from 5.1 on, a heading with indented lines
    // before it.
    if (v51)
        l << QStringLiteral("Principal Executável: ") + d.PAF_EXEPRINCIPAL << QStringLiteral("MD5: ") + d.PAF_MD5EXEPRINCIPAL;
    else
        l << QStringLiteral("Executável Principal:") << QStringLiteral("  Nome: ") + d.PAF_EXEPRINCIPAL
          << QStringLiteral("    MD5: ") + d.PAF_MD5EXEPRINCIPAL;
    l << QStringLiteral(" ");
    const ListasPAF &listas = Listas();
    // The two lists go by the same index. value(i) answers an empty text past the end, where at(i)
    // would be out of range, so a digest list shorter than the file list prints a blank MD5
    // instead of failing.
    for (int i = 0; i < listas.lstArquivos.size(); ++i) {
        // The heading goes out with the first file, so an empty list leaves no heading behind; the
        // printers further down work the same way.
        if (i == 0)
            l << (v51 ? QStringLiteral("Arquivos:") : QStringLiteral("Arquivos Auxiliares:"));
        l << QStringLiteral("  Nome: ") + listas.lstArquivos.at(i)
          << QStringLiteral("   MD5: ") + listas.lstMD5.value(i) << QString();
    }
    // The older layout ends with the files. The digest of the list itself, the requirements
    // version and the printers belong to 5.1 and later.
    if (!v51)
        return l;
    l << QStringLiteral("  Nome: RelacaoArquivosPAF.TXT") << QStringLiteral("   MD5: ") + d.PAF_MD5RELACAOTXT << QStringLiteral(" ")
      << QStringLiteral("ER-PAF-ECF: ") + d.PAF_VERSAOER << QStringLiteral(" ");
    for (int i = 0; i < listas.aECF.size(); ++i) {
        if (i == 0)
            l << QStringLiteral("ECF Autorizados (Número de Fabricação):");
        l << listas.aECF.at(i);
    }
    return l;
}

// One query finds the open accounts and a second one, run for each account, finds its items. The
// result is whole or empty: a failure in any item query throws away the accounts already built, so
// a partial report never reaches the printer.
QStringList LinhasMesasAbertas(int Colunas)
{
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr contas;
    // Tables and tab cards come from separate tables and are joined by the union under the same
    // six columns, read by position further down; a new column must be added to both halves at the
    // same place. Both numbers are cast to the same numeric type, so the sort puts 9 before 10. An
    // account without an opening date of its own takes its cash day.
    if (!consultar(QStringLiteral(
                       "SELECT V.VEN_TIPOVENDA, CAST(M.MES_CODIGO AS NUMERIC(15,0)) AS NUMERO, M.VME_HRABERTURA AS HRABERTURA, "
                       "V.CAI_DATA, COALESCE(M.VME_DTABERTURA, V.CAI_DATA) AS DTABERTURA, V.VEN_CONTROLE "
                       "FROM VENDAMESA M JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA "
                       "AND V.VEN_CONTROLE = M.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A', 'P') "
                       "UNION SELECT V.VEN_TIPOVENDA, CAST(C.CAR_CODIGO AS NUMERIC(15,0)), C.VCA_HRABERTURA, V.CAI_DATA, "
                       "COALESCE(C.VCA_DTABERTURA, V.CAI_DATA), V.VEN_CONTROLE "
                       "FROM VENDACARTAO C JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                       "AND V.VEN_CONTROLE = C.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A', 'P') "
                       "ORDER BY 1, 2"),
                   contas, {{"LOJ", loja}})
        || contas->RecordCount() == 0)
        return {};
    QStringList l{titulo(QStringLiteral("* * *  MESAS / CONTAS CLIENTE ABERTAS * * *"), Colunas), regra(Colunas)};
    for (contas->First(); !contas->Eof(); contas->Next()) {
        const int tipo = int(contas->Field(0).asInteger());
        // Type 3 is a table; whatever other type the query brings is printed as a card. The same
        // test picks the transfer table searched for the item's origin.
        const bool mesa = tipo == 3;
        // Date and time are stored apart: column 4 is the opening date, already replaced by the
        // cash day when missing, and column 2 the hour.
        const QDateTime abertura(contas->Field(4).asDate(), contas->Field(2).asTime());
        l << (mesa ? QStringLiteral("Mesa: ") : QStringLiteral("Cartão: ")) + QString::number(contas->Field(1).asInteger())
                + QStringLiteral(" - Data/Hora Abert: ") + abertura.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
          << regra(Colunas) << QStringLiteral("Produto       Qtde       Vlr. Unit.     Subtotal");
        DataSetPtr itens;
        // Opens a subquery that the next text closes as the ORIGEM column. As a scalar subquery it
        // may give at most one transfer row for an item.
        const QString origem = mesa ? QStringLiteral("(SELECT T.MES_CODIGOORIGEM FROM VENDAITEMTRANSFMESA T")
                                    : QStringLiteral("(SELECT T.CAR_CODIGOORIGEM FROM VENDAITEMTRANSFCARTAO T");
        if (!consultar(QStringLiteral("SELECT I.PRO_CODIGO, R.PRO_CODBARRA, P.PRO_DESCRICAO, N.PNI_DESCRICAO, P.PRO_UNIDADE, "
                                      "I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, I.VIT_CANCELADO, ")
                           + origem
                           + QStringLiteral(" WHERE T.LOJ_CODIGO = I.LOJ_CODIGO AND T.CAI_DATA = I.CAI_DATA AND T.VEN_CONTROLE = "
                                            "I.VEN_CONTROLE AND T.VIT_NUMLANCTO = I.VIT_NUMLANCTO) AS ORIGEM "
                                            "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                                            "AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                                            "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                            "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                                            "AND N.PNI_NIVEL = I.PNI_NIVEL "
                                            "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                            "WHERE I.LOJ_CODIGO = :LOJ AND V.VEN_TIPOVENDA = :TIPO AND I.CAI_DATA = :DATA "
                                            "AND I.VEN_CONTROLE = :VEN ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                       itens,
                       {{"LOJ", loja}, {"TIPO", tipo}, {"DATA", contas->Field(3).asDate()}, {"VEN", contas->Field(5).asInteger()}}))
            return {};
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const Currency qtde = itens->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
            const Currency unit = itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
            Currency sub = itens->FieldByName(QStringLiteral("VIT_SUBTOTAL")).asCurrency();
            // An item stored without a positive subtotal gets one from quantity and unit price: 3
            // x 2.50 with a subtotal of 0 is printed as 7.50. A positive stored subtotal is
            // printed as it stands.
            if (sub <= Currency())
                sub = Untfuncoes::ArredondarProduto({qtde, unit}, 2); // as the printer will register it
            // With each field at its width the second line has 11 blanks, 11 of quantity and unit,
            // 3, 10 of price, 3 and 10 of subtotal: 48 characters. Only the first line is cut to
            // Colunas.
            l << linhaProduto(*itens, Colunas)
              << QString(11, QLatin1Char(' ')) + quantidade(*itens) + QStringLiteral(" x ") + valor(unit) + QStringLiteral(" = ")
                    + valor(sub);
            const qint64 de = itens->FieldByName(QStringLiteral("ORIGEM")).asInteger();
            if (de > 0)
                l << (mesa ? QStringLiteral("Transf. da Mesa ") : QStringLiteral("Transf. do Cartão ")) + QString::number(de);
            // Cancelled items are not filtered out by the query; they keep their two lines and
            // this remark. It speaks of the item above, so it must stay after that item's lines.
            if (itens->FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S"))
                l << QStringLiteral("Item anterior cancelado");
        }
        l << regra(Colunas);
    }
    return l;
}

// Lists the transferred items of accounts still open, under one heading for each pair of origin
// and destination. A single query brings everything, and the headings are made from its sort
// order.
QStringList LinhasTransfMesas(int Colunas)
{
    // Shared by both halves of the union, which must give the same columns in the same order. The
    // text runs on through FROM and the product joins and ends in a blank, so the transfer joins
    // can be appended directly.
    const QString colunas = QStringLiteral(
        "I.PRO_CODIGO, R.PRO_CODBARRA, P.PRO_DESCRICAO, N.PNI_DESCRICAO, P.PRO_UNIDADE, I.VIT_VLRUNIT, I.VIT_QTDE "
        "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO ");
    const QString origem = QStringLiteral("ON T.LOJ_CODIGO = I.LOJ_CODIGO AND T.CAI_DATA = I.CAI_DATA AND T.VEN_CONTROLE = "
                                          "I.VEN_CONTROLE AND T.VIT_NUMLANCTO = I.VIT_NUMLANCTO ");
    // Cancelled items stay out here, unlike in the open accounts report, which prints them with a
    // remark.
    const QString filtro = QStringLiteral("WHERE I.LOJ_CODIGO = :LOJ AND I.VIT_CANCELADO = 'N' AND V.VEN_SITUACAO IN ('A', 'P') ");
    DataSetPtr ds;
    if (!consultar(QStringLiteral("SELECT V.VEN_TIPOVENDA, CAST(T.MES_CODIGOORIGEM AS NUMERIC(15,0)) AS ORIGEM, "
                                  "CAST(M.MES_CODIGO AS NUMERIC(15,0)) AS DESTINO, ")
                       + colunas + QStringLiteral("JOIN VENDAITEMTRANSFMESA T ") + origem
                       + QStringLiteral("JOIN VENDAMESA M ON M.LOJ_CODIGO = I.LOJ_CODIGO AND M.CAI_DATA = I.CAI_DATA AND "
                                        "M.VEN_CONTROLE = I.VEN_CONTROLE ")
                       + filtro
                       // Every transferred item is its own line: two equal items moved between the
                       // same two tables (two cans of the same drink) are two lines of the report,
                       // not one, so the union keeps repeated rows.
                       + QStringLiteral("UNION ALL SELECT V.VEN_TIPOVENDA, CAST(T.CAR_CODIGOORIGEM AS NUMERIC(15,0)), "
                                        "CAST(C.CAR_CODIGO AS NUMERIC(15,0)), ")
                       + colunas + QStringLiteral("JOIN VENDAITEMTRANSFCARTAO T ") + origem
                       + QStringLiteral("JOIN VENDACARTAO C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA AND "
                                        "C.VEN_CONTROLE = I.VEN_CONTROLE ")
                       + filtro + QStringLiteral("ORDER BY 1, 2, 3"),
                   ds, {{"LOJ", MDIdentity->iLojaPadrao}})
        || ds->RecordCount() == 0)
        return {};
    QStringList l{titulo(QStringLiteral("* * * TRANSFERÊNCIAS MESAS/CONTAS CLIENTE * * *"), Colunas)};
    QString grupo;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool mesa = ds->Field(0).asInteger() == 3;
        const QString de = QString::number(ds->Field(1).asInteger());
        const QString para = QString::number(ds->Field(2).asInteger());
        // Type, origin and destination make the group's key, such as "3|5|12" for table 5 to table
        // 12. The bars keep 1 to 12 and 11 to 2 apart, which would both read 112 without them.
        const QString este = ds->Field(0).asString() + QLatin1Char('|') + de + QLatin1Char('|') + para;
        // Comparing with the previous row is enough because the rows arrive sorted by the same
        // three columns; in another order the headings would repeat. The key starts empty, so the
        // first row opens a group.
        if (este != grupo) {
            grupo = este;
            l << regra(Colunas)
              << (mesa ? QStringLiteral("Mesa Origem : ") + de + QStringLiteral("   Mesa Destino: ") + para
                       : QStringLiteral("Cartão Origem : ") + de + QStringLiteral("   Cartão Destino: ") + para)
              << regra(Colunas) << QStringLiteral("Produto       Qtde       Vlr. Unit.");
        }
        l << linhaProduto(*ds, Colunas)
          << QString(11, QLatin1Char(' ')) + quantidade(*ds) + QLatin1Char(' ') + valor(ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency());
    }
    return l;
}

// The state is optional: when the query fails or the store has no city, the line is printed with
// nothing after "UF:". The list therefore has two lines in every case and needs no test for
// emptiness.
QStringList LinhasConfiguracao(int Colunas)
{
    DataSetPtr ds;
    QString uf;
    if (consultar(QStringLiteral("SELECT C.CID_UF FROM CADLOJA L LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO "
                                 "WHERE L.LOJ_CODIGO = :LOJ"),
                  ds, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        && !ds->Eof())
        uf = ds->Field(0).asString().trimmed();
    return {titulo(QStringLiteral("PARAMETROS DE CONFIGURACAO"), Colunas),
            QStringLiteral("Perfil Ativo: ") + MDSettings->LerConfiguracao(QStringLiteral("CFG_PAFPERFIL")) + QStringLiteral(" UF: ") + uf};
}

// Validates in quiet mode, unlike the other three reports. The lines are never empty, since the
// title and the record's labels are there whatever the data, so it does not need tabela.
bool IdentificacaoPAF_ECF(int Modelo)
{
    if (!validar(Modelo, true))
        return false;
    return imprimir(Modelo, QStringLiteral("IDENT PAF-ECF"), 111, LinhasIdentificacao(Untecf::QuantidadeColunas(Modelo)));
}

bool MesasAbertas(int Modelo)
{
    return tabela(Modelo, LinhasMesasAbertas, QStringLiteral("Não há mesa/cartão aberto."), QStringLiteral("MESAS ABERTAS"), 110);
}

bool TransfMesas(int Modelo)
{
    return tabela(Modelo, LinhasTransfMesas, QStringLiteral("Não há transferência de mesa."), QStringLiteral("TRANSF. MESAS"), 109);
}

// Writes its audit row under 111, the same module number as the identification report; the two
// cannot be told apart by that number.
bool RelConfiguracaoPAF_ECF_5_4(int Modelo)
{
    if (!validar(Modelo, false))
        return false;
    return imprimir(Modelo, QStringLiteral("PARAMETROS PAF"), 111, LinhasConfiguracao(Untecf::QuantidadeColunas(Modelo)));
}

} // namespace Untpafecf
