#include "LeiturasBrutas.h"

namespace LeiturasBrutas {

namespace {

// ---- SINTEGRA: the store, the reductions of the period, the entry documents and NF-e, the
// totalisers, the coupons' items under a reduction (sales and copies of cancelled coupons), the
// paper invoices with their items, and the whole catalogue's taxes and descriptions.
QStringList sintegra()
{
    // Shared by the NF-e documents and their lines, so that both lists cover the same notes. It
    // holds only conditions: the caller has already written WHERE and must have joined V, N and S.
    // A null VNE_NUMERO becomes 0 and fails the test "> 0", so a sale still without a number stays
    // out. Cancelled notes ('C') are kept beside the finished ones. The trailing blank lets the
    // lines' query add its own AND.
    const QString condicoesNFe = QStringLiteral("V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_TIPOVENDA = 6 "
                                                "AND V.VEN_SITUACAO IN ('F', 'C') AND COALESCE(N.VNE_NUMERO, 0) > 0 AND S.CAI_ABERTO = 'N' ");
    // Ends both coupon queries, the sales and the copies. There V is VENDA in one and CANCVENDAAUX
    // in the other, so it may use only columns that both tables have. The reduction is found by
    // printer serial and date, taking the printer's date first: a coupon with CAI_DATA on the 1st
    // and VEN_DATAECF on the 2nd needs a reduction dated the 2nd. EXISTS keeps one row per item
    // even when two reductions match, where a join would repeat it. A null ARM_ECFQUEBRADO counts
    // as 'N'.
    const QString reducaoDaVenda = QStringLiteral(
        "AND S.CAI_ABERTO = 'N' AND I.VIT_QTDE > 0 AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
        "AND Z.ARM_DATA = COALESCE(V.VEN_DATAECF, V.CAI_DATA) AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE "
        "AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N')");
    return {
        QStringLiteral("SELECT L.LOJ_RAZAOSOCIAL, L.LOJ_CNPJ, L.LOJ_IE, L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_COMPL, "
                       "L.LOJ_BAIRRO, L.LOJ_CEP, COALESCE(C.CID_NOME, L.LOJ_CIDADE) AS LOJ_CIDADE, "
                       "COALESCE(C.CID_UF, L.LOJ_UF) AS LOJ_UF, L.LOJ_FONE, L.LOJ_FAX, L.LOJ_PROP FROM CADLOJA L "
                       "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO WHERE L.LOJ_CODIGO = :L"),
        QStringLiteral("SELECT A.ARM_CONTROLE, A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_ECF, A.ARM_COOINI, A.ARM_COOFIM, A.ARM_CRZ, "
                       "A.ARM_CRO, A.ARM_VENDABRUTA, A.ARM_GTFIM FROM ARQMAGM A WHERE A.LOJ_CODIGO = :L "
                       "AND A.ARM_DATA BETWEEN :I AND :F AND ((COALESCE(A.ARM_MANUAL, 'N') = 'N'"
                       ") OR (A.ARM_MANUAL = 'S' AND COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N'"
                       " AND NOT EXISTS (SELECT 1 FROM ARQMAGM B WHERE B.LOJ_CODIGO = A.LOJ_CODIGO "
                       "AND B.ARM_NUMSERIE = A.ARM_NUMSERIE AND B.ARM_CRZ = A.ARM_CRZ AND COALESCE(B.ARM_MANUAL, 'N') = 'N'"
                       "))) ORDER BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ"),
        QStringLiteral("SELECT R.REC_DATA, R.FOR_CODIGO, R.REC_NOTAFISCAL, R.REC_MODELONF, R.REC_SERIE, R.REC_EMITENTE, "
                       "R.REC_CFOPPADRAO, R.REC_VLRFRETE, R.REC_VLRSEGURO, R.REC_VLRPISCOFINS, R.REC_OUTRASDESPESAS, "
                       "R.REC_TOTBASECALCULOST, R.REC_TOTICMSST, R.REC_CODANTTRIBUTARIA, F.FOR_CNPJ, F.FOR_IE, CI.CID_UF, "
                       "(SELECT COUNT(*) FROM ESTRECEBIMENTOITEM I WHERE I.LOJ_CODIGO = R.LOJ_CODIGO AND I.REC_DATA = R.REC_DATA "
                       "AND I.FOR_CODIGO = R.FOR_CODIGO AND I.REC_NOTAFISCAL = R.REC_NOTAFISCAL) AS QTDE_ITEM "
                       "FROM ESTRECEBIMENTO R JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
                       "JOIN CADMODELODOCFISCAL M ON M.MDF_CODIGO = R.REC_MODELONF "
                       "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = F.CID_CODIGO "
                       "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA BETWEEN :I AND :F AND M.MDF_REGSINTEGRA = '50'"),
        QStringLiteral("SELECT I.REC_DATA, I.FOR_CODIGO, I.REC_NOTAFISCAL, I.RCI_CFOP, E.ITE_CST, I.RCI_SEQITEMNF, I.ITE_CODIGO, "
                       "I.RCI_QTDENF, I.RCI_VLRNF, I.RCI_DESCTO, I.RCI_BCICMS, I.RCI_ICMS, I.RCI_RICMS, I.RCI_VLRICMS, "
                       "I.RCI_SUBST, I.RCI_IPI FROM ESTRECEBIMENTOITEM I "
                       "LEFT JOIN RCADITEMESTOQUE E ON E.LOJ_CODIGO = I.LOJ_CODIGO AND E.ITE_CODIGO = I.ITE_CODIGO "
                       "WHERE I.LOJ_CODIGO = :L AND I.REC_DATA BETWEEN :I AND :F AND I.FOR_CODIGO IS NOT NULL "
                       "AND I.REC_NOTAFISCAL IS NOT NULL"),
        QStringLiteral("SELECT R.REC_DATA, R.FOR_CODIGO, F.FOR_CNPJ, F.FOR_IE, CI.CID_UF, R.REC_MODELONF, R.REC_SERIE, "
                       "R.REC_SUBSERIE, R.REC_NOTAFISCAL, R.REC_CFOPPADRAO, R.REC_VLRTOTALNF, R.REC_TOTBASECALCULO, "
                       "R.REC_TOTICMS, R.REC_VLRISENTA, R.REC_VLROUTRAS, R.REC_MODFRETE "
                       "FROM ESTRECEBIMENTO R JOIN CADFORNECEDOR F ON F.LOJ_CODIGO = R.LOJ_CODIGO AND F.FOR_CODIGO = R.FOR_CODIGO "
                       "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = F.CID_CODIGO "
                       "JOIN CADMODELODOCFISCAL M ON M.MDF_CODIGO = R.REC_MODELONF "
                       "WHERE R.LOJ_CODIGO = :L AND R.REC_DATA BETWEEN :I AND :F AND M.MDF_REGSINTEGRA = '70' "
                       "ORDER BY R.REC_DATA, R.FOR_CODIGO, R.REC_NOTAFISCAL"),
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO, COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, "
                       "N.CLI_CODIGO, N.VNE_SERIE, N.VNE_NUMERO, N.CFO_CODIGO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, "
                       "N.VNE_TOTPIS, N.VNE_TOTCOFINS, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, "
                       "C.CLI_CPFCNPJ, C.CLI_IE, CI.CID_UF, (SELECT COUNT(*) FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                       "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE) AS QTDE_ITEM "
                       "FROM VENDANFE N JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA "
                       "AND V.VEN_CONTROLE = N.VEN_CONTROLE "
                       "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                       "LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = N.LOJ_CODIGO AND C.CLI_CODIGO = N.CLI_CODIGO "
                       "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO WHERE ")
            + condicoesNFe,
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO, I.PRO_CODIGO, NI.ITE_CODIGO, "
                       "COALESCE(N.VNE_TIPONF, 'V') AS TIPONF, NI.CFO_CODIGO, NI.OCS_CODIGO, NI.ICM_CST, I.VIT_QTDE, "
                       "I.VIT_VLRUNIT, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, NI.VIN_ALIQICMS, NI.VIN_ALIQICMSREDBC, "
                       "NI.VIN_BCICMS, NI.VIN_VLRICMS, NI.VIN_BCICMSST, NI.VIN_VLRICMSST, NI.VIN_VLRIPI "
                       "FROM VENDAITEMNFE NI JOIN VENDAITEM I ON I.LOJ_CODIGO = NI.LOJ_CODIGO AND I.CAI_DATA = NI.CAI_DATA "
                       "AND I.VEN_CONTROLE = NI.VEN_CONTROLE AND I.VIT_NUMLANCTO = NI.VIT_NUMLANCTO "
                       "JOIN VENDA V ON V.LOJ_CODIGO = NI.LOJ_CODIGO AND V.CAI_DATA = NI.CAI_DATA AND V.VEN_CONTROLE = NI.VEN_CONTROLE "
                       "JOIN VENDANFE N ON N.LOJ_CODIGO = NI.LOJ_CODIGO AND N.CAI_DATA = NI.CAI_DATA AND N.VEN_CONTROLE = NI.VEN_CONTROLE "
                       "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA WHERE ")
            + condicoesNFe
            + QStringLiteral("AND I.VIT_QTDE > 0 AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' "
                             "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
        QStringLiteral("SELECT C.CTI_REFERENCIA, C.ITE_CODIGO, C.CTI_QTDE, C.CTI_VALOR FROM ESTCONTAGEMINICIAL C "
                       "WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA = :R ORDER BY C.ITE_CODIGO, C.CTI_VALOR"),
        QStringLiteral("SELECT T.ARM_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T JOIN ARQMAGM A "
                       "ON A.LOJ_CODIGO = T.LOJ_CODIGO AND A.ARM_CONTROLE = T.ARM_CONTROLE WHERE T.LOJ_CODIGO = :L "
                       "AND A.ARM_DATA BETWEEN :I AND :F ORDER BY T.ARM_CONTROLE, T.RDB$DB_KEY"),
        QStringLiteral("SELECT V.CAI_DATA, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS DATAECF, V.VEN_NUMSERIE, V.VEN_COO, "
                       "V.VEN_SITUACAO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, I.VIT_CANCELADO, I.VIT_ALIQUOTA FROM VENDA V "
                       "JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                       "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                       "WHERE V.LOJ_CODIGO = :L AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F "
                       "AND V.VEN_CF = 'S' AND COALESCE(I.VIT_CF, 'S') = 'S' AND V.VEN_SITUACAO IN ('C', 'F') ")
            + reducaoDaVenda,
        QStringLiteral("SELECT V.CAI_DATA, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS DATAECF, V.VEN_NUMSERIE, V.VEN_COO, "
                       "'C' AS VEN_SITUACAO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, 'S' AS VIT_CANCELADO, I.VIT_ALIQUOTA FROM CANCVENDAAUX V "
                       "JOIN CANCVENDAITEMAUX I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.CVA_TENTATIVA = V.CVA_TENTATIVA "
                       "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                       "WHERE V.LOJ_CODIGO = :L AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F ")
            + reducaoDaVenda,
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA, M.VMA_SERIE, M.VMA_SUBSERIE, M.VMA_NUMERO, "
                       "I.VIT_NUMLANCTO, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, "
                       "I.VIT_ALIQUOTA FROM VENDA V JOIN VENDAMANUAL M ON M.LOJ_CODIGO = V.LOJ_CODIGO "
                       "AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                       "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                       "LEFT JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.VIT_QTDE > 0 AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' "
                       "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO = 'F' "
                       "AND S.CAI_ABERTO = 'N' ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO"),
        QStringLiteral("SELECT R.PRO_CODIGO, R.PRO_ST, R.PRO_ALIQUOTA FROM RCADPRODUTO R WHERE R.LOJ_CODIGO = :L"),
        QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = :L"),
    };
}

// The store's row with its cities, read by both fiscal books.
const QString kLoja = QStringLiteral(
    "SELECT L.*, C.CID_UF AS LOJ_UFCIDADE, C.CID_CODIBGE AS LOJ_CODMUNIBGE, C.CID_CODPAIS, "
    "CC.CID_UF AS LOJ_CONTUF, CC.CID_CODIBGE AS LOJ_CONTCODMUNIBGE FROM CADLOJA L "
    "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO "
    "LEFT JOIN CADCIDADE CC ON CC.CID_CODIGO = L.CID_CODIGOCONT WHERE L.LOJ_CODIGO = :L");
const QString kAlteracoes = QStringLiteral(
    "SELECT ALM_TIPO, ALM_CODIGO, ALM_DESCRICAOANT, ALM_DTINICIO, ALM_DTFIM, ALM_CODIGOANT "
    "FROM CADALTERACAOMERCADORIA WHERE LOJ_CODIGO = :L AND ALM_DTFIM BETWEEN :I AND :F "
    "ORDER BY ALM_TIPO, ALM_CODIGO, ALM_SEQUENCIA");

// The items of the fiscal coupons under a reduction of a working printer (sales, and copies of
// cancelled coupons), as both fiscal books read them.
QStringList itensCupom()
{
    // Second half of both item queries. V is VENDA in both, while %1 names the table whose printer
    // serial is tested: V for sales, A for the copies, which keep a serial of their own. The CRZ
    // is taken from the sale either way. A null sale type counts as 0 and passes; types 5 and 6
    // are left out. The product tables are left joined, so an item whose product is gone still
    // comes, with null unit, CST and CFOP. A literal %1 anywhere else in this text would be
    // replaced too.
    const QString comuns = QStringLiteral(
        "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
        "WHERE V.LOJ_CODIGO = :L AND V.VEN_CF = 'S' AND COALESCE(V.VEN_TIPOVENDA, 0) NOT IN (5, 6) "
        "AND V.VEN_SITUACAO IN ('C', 'F') AND S.CAI_ABERTO = 'N' AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 "
        "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_NUMSERIE = %1.VEN_NUMSERIE "
        "AND Z.ARM_CRZ = V.VEN_CRZ AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N') ");
    // The two queries give the same nineteen columns in the same order, so one reader can take
    // both; a column added to one belongs in the other. The copies carry fixed 'C' and 'S', so
    // they read as cancelled whatever the sale says. CVA_TENTATIVA in the join ties each attempt
    // to its own items: for a sale with two attempts of three items each it gives 6 rows, and
    // without it 12. The period goes by the printer's date, or by CAI_DATA when that is null.
    // Neither text has an ORDER BY, so the rows come in no promised order.
    return {
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_COO, V.VEN_SITUACAO, V.VEN_VLRTOTAL, "
                       "I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTO, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, I.VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, R.PRO_CFOP "
                       "FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("V"))
            + QStringLiteral("AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F AND COALESCE(I.VIT_CF, 'S') = 'S'"),
        QStringLiteral("SELECT A.CAI_DATA, A.VEN_CONTROLE, A.VEN_NUMSERIE, V.VEN_CRZ, A.VEN_COO, 'C' AS VEN_SITUACAO, "
                       "A.VEN_VLRTOTAL, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                       "I.VIT_VLRDESCTO, I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, 'S' AS VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, "
                       "R.PRO_CFOP FROM CANCVENDAAUX A JOIN CANCVENDAITEMAUX I ON I.LOJ_CODIGO = A.LOJ_CODIGO "
                       "AND I.CAI_DATA = A.CAI_DATA AND I.VEN_CONTROLE = A.VEN_CONTROLE AND I.CVA_TENTATIVA = A.CVA_TENTATIVA "
                       "JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("A")) + QStringLiteral("AND COALESCE(A.VEN_DATAECF, A.CAI_DATA) BETWEEN :I AND :F"),
    };
}

// ---- SPED Fiscal, profile A: the store, block C (the NF-e with their lines, the paper invoices
// with their items, the printers, their reductions and totalisers, the coupons' items and the
// coupons), block H (the stock counts) and block 0 (the catalogue, stock items, customers,
// units, natures and the goods' changes).
QStringList sped()
{
    // FROM and WHERE of a coupon sale on a closed day. It serves the coupons' own query and also
    // the EXISTS that decides whether a reduction has sales, so a change here moves printers,
    // reductions, totalisers and coupons together. Only sale type 5 is left out, and a null type
    // passes as 0. There is no period in it: each user adds its own, or none.
    const QString kVendaCupom = QStringLiteral(
        "FROM VENDA V JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' "
        "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO IN ('C', 'F') AND V.VEN_CF = 'S' AND COALESCE(V.VEN_TIPOVENDA, 0) <> 5 ");
    // Stops before the WHERE on purpose: the query for the note's lines has to put its item joins
    // between this fragment and condicao. The inner join to VENDANFE leaves out sales without a
    // note row.
    const QString venda = QStringLiteral(
        "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
        "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' ");
    // Goes after the last join, and what follows it must begin with AND or ORDER BY. Notes and
    // lines both use it, so a line does not come without its note. Notes with a null or zero
    // number fail the last test.
    const QString condicao = QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_TIPOVENDA = 6 "
                                            "AND V.VEN_SITUACAO IN ('F', 'C') AND COALESCE(N.VNE_NUMERO, 0) > 0 ");
    // Starts from VENDAMANUAL, so only sales with a paper invoice row come in. A sale whose day
    // has no row in CAIXASITUACAO, or is still open there, drops out through the inner join. The
    // invoices and their items share it.
    const QString nota = QStringLiteral(
        "FROM VENDAMANUAL VN JOIN VENDA V ON V.LOJ_CODIGO = VN.LOJ_CODIGO AND V.CAI_DATA = VN.CAI_DATA AND V.VEN_CONTROLE = VN.VEN_CONTROLE "
        "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' ");
    // Must follow nota, because it joins on V. The inner join to VENDAITEM gives one row per item
    // and none for an invoice without items. R and P are left joined so that a missing product
    // gives nulls instead of losing the item; analiticas reads its columns from R, and the unit
    // comes from P.
    const QString item = QStringLiteral(
        "JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = VI.LOJ_CODIGO AND R.PRO_CODIGO = VI.PRO_CODIGO "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO ");
    // Holds the WHERE, so it stands after all the joins and before fragments that start with AND:
    // nota, then item, then periodo, then itemValido. The period here is measured on CAI_DATA, the
    // date of the cash day.
    const QString periodo = QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ");
    // Drops items with zero, negative or null quantity or price, since a comparison with null is
    // not true. It begins with AND and so cannot stand without periodo before it.
    const QString itemValido = QStringLiteral("AND VI.VIT_QTDE > 0 AND VI.VIT_VLRUNIT > 0 ");
    const QString analiticas = QStringLiteral(
        "R.PRO_CST, CASE WHEN COALESCE(V.VEN_TIPOVENDA, 0) <> 5 THEN '5929' ELSE R.PRO_CFOP END AS PRO_CFOP, "
        "CASE WHEN VI.VIT_CANCELADO = 'S' THEN 'CANC' WHEN UPPER(LEFT(COALESCE(VI.VIT_ALIQUOTA, ''), 1)) IN ('F', 'I', 'N') "
        "THEN '00,00' ELSE COALESCE(VI.VIT_ALIQUOTA, CAST(R.PRO_ALIQUOTA AS VARCHAR(10))) END AS VIT_ALIQUOTA");
    // Asks whether a reduction has at least one coupon, matched by printer serial and CRZ. %1 is
    // the alias of the ARQMAGM row in the outer query and %2 an extra condition, often a date,
    // which may be empty. V and S are used inside, so the outer row must go by other aliases. Both
    // markers are filled in one arg() call, which keeps text put in for %1 from being searched
    // again for %2.
    const QString vendaDaReducao = QStringLiteral("EXISTS (SELECT 1 ") + kVendaCupom
                                 + QStringLiteral("AND V.VEN_NUMSERIE = %1.ARM_NUMSERIE AND V.VEN_CRZ = %1.ARM_CRZ %2)");
    // Starts at FROM so that the reductions and the totalisers' subquery can each add their own
    // SELECT and still pick the same reductions. The period is tested on the sales, not on
    // ARM_DATA: a reduction dated the day after :F comes if it holds a coupon of the last day. A
    // manual reduction gives way to an automatic one of the same serial and CRZ, but only when the
    // automatic one has an unbroken printer and a coupon on its own date; otherwise the manual one
    // stays. The "))" at the end closes the NOT EXISTS and then the OR.
    const QString reducoes =
        QStringLiteral("FROM ARQMAGM M WHERE M.LOJ_CODIGO = :L AND COALESCE(M.ARM_ECFQUEBRADO, 'N') = 'N' AND ")
        + vendaDaReducao.arg(QStringLiteral("M"), QStringLiteral("AND V.CAI_DATA BETWEEN :I AND :F"))
        + QStringLiteral(" AND (COALESCE(M.ARM_MANUAL, 'N') = 'N' OR NOT EXISTS (SELECT 1 FROM ARQMAGM A WHERE A.LOJ_CODIGO = M.LOJ_CODIGO "
                         "AND A.ARM_NUMSERIE = M.ARM_NUMSERIE AND A.ARM_CRZ = M.ARM_CRZ AND COALESCE(A.ARM_MANUAL, 'N') = 'N' "
                         "AND COALESCE(A.ARM_ECFQUEBRADO, 'N') = 'N' AND ")
        + vendaDaReducao.arg(QStringLiteral("A"), QStringLiteral("AND V.CAI_DATA = A.ARM_DATA")) + QStringLiteral(")) ");
    // Second half of the UNION with the coupons, so its eight columns must match that SELECT in
    // number, order and type. The total is summed again from the copy's own items, each rounded to
    // two places first: two items of 0.333 at 1.25 are 0.41625 each, so 0.42 + 0.42 = 0.84,
    // whereas rounding the sum would give 0.83. Discounts are not taken off, and a copy without
    // items has a null total. The copy's row is joined to its sale to get the CRZ.
    const QString copia = QStringLiteral(
        "SELECT A.VEN_NUMSERIE, A.VEN_DATAECF, V.VEN_CRZ, A.VEN_COO, 'C' AS VEN_SITUACAO, A.VEN_CPFCNPJ, A.VEN_NOMECLI, "
        "(SELECT SUM(CAST(CI.VIT_VLRUNIT * CI.VIT_QTDE AS NUMERIC(12,2))) FROM CANCVENDAITEMAUX CI WHERE CI.LOJ_CODIGO = A.LOJ_CODIGO "
        "AND CI.CAI_DATA = A.CAI_DATA AND CI.VEN_CONTROLE = A.VEN_CONTROLE AND CI.CVA_TENTATIVA = A.CVA_TENTATIVA) AS VEN_VLRTOTAL "
        "FROM CANCVENDAAUX A JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE "
        "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA AND S.CAI_ABERTO = 'N' "
        "WHERE A.LOJ_CODIGO = :L AND A.CAI_DATA BETWEEN :I AND :F AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = A.LOJ_CODIGO "
        "AND Z.ARM_NUMSERIE = A.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N')");
    // The store comes first, at position 0, and its text binds only :L. From here on the order of
    // the appends is the order of the list.
    QStringList l{kLoja};
    // Seven texts, positions 1 to 7. Notes are ordered by their number as text, so 10 comes before
    // 9. RCI_CST joins the one-character origin to the CST: 0 and '00' give '000'; a null CST
    // leaves just the origin, but a null origin makes the whole value null. A paper item's
    // subtotal is the stored one, or price times quantity when that is null. A printer is listed
    // only if it has a reduction dated in the period, and that reduction has a coupon of any date.
    // The totalisers repeat the reductions' own condition as a subquery, so each one belongs to a
    // reduction in the list before it.
    l << QStringLiteral("SELECT CASE COALESCE(N.VNE_TIPONF, 'V') WHEN 'E' THEN 'NFEENTRADA' WHEN 'S' THEN 'NFESAIDA' "
                        "ELSE 'NFEVENDA' END AS TIPOOPERACAO, V.CAI_DATA, V.VEN_CONTROLE, N.CLI_CODIGO, N.VNE_NUMERO, "
                        "N.VNE_SERIE, N.VNE_CHAVENFE, V.VEN_SITUACAO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) "
                        "+ COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS REC_VLRDESCONTO, "
                        "V.VEN_VLRBRUTO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, "
                        "N.VNE_TOTICMS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, N.VNE_TOTIPI, N.VNE_TOTPIS, N.VNE_TOTCOFINS, "
                        "N.VNE_TIPOPGTO ")
             + venda + condicao + QStringLiteral("ORDER BY 1, V.CAI_DATA, N.CLI_CODIGO, CAST(N.VNE_NUMERO AS VARCHAR(12))")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, CAST(NI.OCS_CODIGO AS VARCHAR(1)) || COALESCE(NI.ICM_CST, '') "
                        "AS RCI_CST, NI.CFO_CODIGO, NI.VIN_ALIQICMS, NI.VIN_ALIQICMSST, NI.VIN_BCICMS, NI.VIN_VLRICMS, "
                        "NI.VIN_BCICMSST, NI.VIN_VLRICMSST, NI.VIN_VLRIPI, NI.VIN_ALIQICMSREDBC ")
             + venda
             + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE JOIN VENDAITEMNFE NI ON NI.LOJ_CODIGO = I.LOJ_CODIGO "
                              "AND NI.CAI_DATA = I.CAI_DATA AND NI.VEN_CONTROLE = I.VEN_CONTROLE "
                              "AND NI.VIT_NUMLANCTO = I.VIT_NUMLANCTO ")
             + condicao
             + QStringLiteral("AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 AND I.VIT_CANCELADO = 'N' "
                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VN.VMA_SERIE, VN.VMA_SUBSERIE, VN.VMA_NUMERO, V.VEN_CPFCNPJ, "
                        "V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                        "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO ")
             + nota + periodo + QStringLiteral("AND V.VEN_SITUACAO IN ('C', 'F') ORDER BY 1, 2")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.VIT_QTDE, P.PRO_UNIDADE, "
                        "COALESCE(VI.VIT_SUBTOTAL, VI.VIT_VLRUNIT * VI.VIT_QTDE) AS VIT_SUBTOTAL, ")
             + analiticas + QLatin1Char(' ') + nota + item + periodo + itemValido
             + QStringLiteral("AND V.VEN_SITUACAO IN ('C', 'F') AND COALESCE(VI.VIT_CANCELADO, 'N') <> 'S' ORDER BY 1, 2, 3")
      << QStringLiteral("SELECT E.ECF_NUMSERIE, E.ECF_ECF, MO.ECF_DESCRICAOMODELO FROM CADECF E "
                        "LEFT JOIN CADECFMODELO MO ON MO.ECF_CODIGO = E.ECF_CODIGO WHERE E.LOJ_CODIGO = :L "
                        "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = E.LOJ_CODIGO "
                        "AND Z.ARM_NUMSERIE = E.ECF_NUMSERIE AND Z.ARM_DATA BETWEEN :I AND :F AND ")
             + vendaDaReducao.arg(QStringLiteral("Z"), QString()) + QStringLiteral(") ORDER BY 1, 2")
      << QStringLiteral("SELECT DISTINCT M.ARM_NUMSERIE, M.ARM_CRZ, M.ARM_DATA, M.ARM_CRO, M.ARM_CONTROLE, M.ARM_COOFIM, "
                        "M.ARM_GTFIM, M.ARM_VENDABRUTA ")
             + reducoes + QStringLiteral("ORDER BY 1, 2, 3, 4, 5")
      << QStringLiteral("SELECT T.ARM_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T WHERE T.LOJ_CODIGO = :L "
                        "AND T.ARM_CONTROLE IN (SELECT M.ARM_CONTROLE ")
             + reducoes + QStringLiteral(") ORDER BY T.ARM_CONTROLE, T.ARA_ALIQUOTA");
    // Adds two texts, positions 8 and 9: the items of the sales, then those of the cancelled
    // copies. They choose the period by the printer's date when there is one, while the coupons
    // that follow go by CAI_DATA.
    l << itensCupom();
    // Coupons and cancelled copies in one result. A sale whose items are all cancelled is shown as
    // 'C' even if its own situation is 'F': with two items, both 'S', the EXISTS finds nothing and
    // the ELSE applies. At least one item must have VIT_CF 'S' or null for the sale to come. UNION
    // without ALL also merges rows equal in all eight columns. The ORDER BY goes by column number
    // and covers both halves, so it may stand only once, after copia.
    l << QStringLiteral("SELECT V.VEN_NUMSERIE, V.VEN_DATAECF, V.VEN_CRZ, V.VEN_COO, CASE WHEN EXISTS (SELECT 1 FROM VENDAITEM I "
                        "WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                        "AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S') THEN V.VEN_SITUACAO ELSE 'C' END AS VEN_SITUACAO, "
                        "V.VEN_CPFCNPJ, V.VEN_NOMECLI, V.VEN_VLRTOTAL ")
             + kVendaCupom
             + QStringLiteral("AND V.CAI_DATA BETWEEN :I AND :F AND EXISTS (SELECT 1 FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                              "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE AND COALESCE(I.VIT_CF, 'S') = 'S') "
                              "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
                              "AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ "
                              "AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N') UNION ")
             + copia + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7");
    // Eight texts, positions 11 to 18. In the stock counts the total and the items use the same
    // product of value and quantity, rounded to four places per row before any sum, and both skip
    // quantities of zero or less; changing the rounding in one would make them disagree. Products
    // need a row in RCADPRODUTO, while a stock item without its RCADITEMESTOQUE row still comes,
    // and a null ITE_ST reads as 'T'. Products, stock items, customers and natures are read whole
    // for the store, not just those used in the period. The units' text has no parameter at all,
    // not even :L.
    l << QStringLiteral("SELECT C.CTI_REFERENCIA, SUM(CAST(C.CTI_VALOR * C.CTI_QTDE AS NUMERIC(18,4))) AS CTI_SUBTOTAL "
                        "FROM ESTCONTAGEMINICIAL C WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA BETWEEN :I AND :F "
                        "AND C.CTI_QTDE > 0 GROUP BY C.LOJ_CODIGO, C.CTI_REFERENCIA ORDER BY C.CTI_REFERENCIA")
      << QStringLiteral("SELECT C.CTI_REFERENCIA, C.ITE_CODIGO, E.ITE_UNIDADE, C.CTI_QTDE, C.CTI_VALOR, "
                        "CAST(C.CTI_VALOR * C.CTI_QTDE AS NUMERIC(18,4)) AS CTI_SUBTOTAL, R.ITE_CODCONTA "
                        "FROM ESTCONTAGEMINICIAL C JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = C.LOJ_CODIGO "
                        "AND R.ITE_CODIGO = C.ITE_CODIGO LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = C.LOJ_CODIGO "
                        "AND E.ITE_CODIGO = C.ITE_CODIGO WHERE C.LOJ_CODIGO = :L AND C.CTI_REFERENCIA BETWEEN :I AND :F "
                        "AND C.CTI_QTDE > 0 ORDER BY C.CTI_REFERENCIA, C.CTI_DATA, C.ITE_CODIGO, C.CTI_VALOR")
      << QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_CODBARRA, R.PRO_TIPOITEM, R.PRO_NCM, R.PRO_CGP, "
                        "R.PRO_ST, R.PRO_ALIQUOTA, P.PRO_CEST FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                        "AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L ORDER BY P.PRO_CODIGO")
      << QStringLiteral("SELECT E.ITE_CODIGO, E.ITE_DESCRICAO, E.ITE_UNIDADE, E.ITE_CODBARRA, E.ITE_ALIQUOTA, "
                        "COALESCE(E.ITE_ST, 'T') AS ITE_ST, R.ITE_TIPOITEM, R.ITE_NCM, R.ITE_CGP FROM CADITEMESTOQUE E "
                        "LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO "
                        "WHERE E.LOJ_CODIGO = :L ORDER BY E.ITE_CODIGO")
      << QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, D.DOC_DOCUMENTO, C.CLI_IE, C.CLI_CODSUFRAMA, C.CLI_ENDERECO, C.CLI_ENDNUM, "
                        "C.CLI_COMPL, C.CLI_BAIRRO, CI.CID_CODPAIS, CI.CID_CODIBGE FROM CADCLIENTE C "
                        "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO "
                        "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                        "WHERE C.LOJ_CODIGO = :L ORDER BY C.CLI_CODIGO")
      << QStringLiteral("SELECT UNI_SIGLA, UNI_DESCRICAO FROM CADUNIDADE ORDER BY UNI_SIGLA")
      << QStringLiteral("SELECT NOP_CODIGO, NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L ORDER BY NOP_CODIGO") << kAlteracoes;
    // Nineteen texts in all: the store, seven for notes, invoices and printers, two of coupon
    // items, the coupons, and eight for stock and catalogue.
    return l;
}

// ---- The electronic fiscal book (LFE): the store, block C (the NF-e with their lines, the
// paper invoices with their items, the coupons with their reductions' counters and their items)
// and block 0 (the technical contacts, customers, suppliers' changes, catalogue, stock items,
// goods' changes, natures and complementary notes).
QStringList livroFiscal()
{
    // Limits a query to closed days. It joins on V, so it goes after VENDA has been named and
    // before any WHERE. Being an inner join, it also removes sales whose day has no row in
    // CAIXASITUACAO.
    const QString caixaFechado = QStringLiteral("JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
                                                "AND S.CAI_ABERTO = 'N' ");
    // Holds joins and conditions in one text. The notes use it whole; the lines cut it at the
    // first "WHERE" and put their item joins in the gap, because SQL wants all joins before the
    // conditions. That cut is a plain text search, so a subquery with its own WHERE added among
    // the joins would split the text in the wrong place.
    const QString nfeVenda = QStringLiteral(
                                 "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE ")
                           + caixaFechado
                           + QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.VEN_TIPOVENDA = 6 AND V.VEN_SITUACAO IN ('F', 'C') "
                                            "AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(N.VNE_NUMERO, 0) > 0 ");
    // Fetches the CRO of the coupon's reduction as a single value. FIRST 1 is needed because a
    // subquery used as a column may return only one row, and a manual and an automatic reduction
    // can share serial, date and CRZ; 'N' sorts before 'S', so the automatic one is preferred. %1
    // says whose serial is used, the sale's or the copy's, while date and CRZ come from V, which
    // must be present in both queries. With no reduction the column is null and the coupon still
    // comes.
    const QString cro = QStringLiteral("(SELECT FIRST 1 Z.ARM_CRO FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO "
                                       "AND Z.ARM_DATA = V.CAI_DATA AND Z.ARM_NUMSERIE = %1.VEN_NUMSERIE AND Z.ARM_CRZ = V.VEN_CRZ "
                                       "ORDER BY Z.ARM_MANUAL) AS ARM_CRO ");
    // The same store text as in sped(), again at position 0, so both books read the store's
    // columns under the same names.
    QStringList l{kLoja};
    // Five texts, positions 1 to 5. A null VNE_TIPONF falls to the ELSE and reads as NFEVENDA.
    // INF_CODIGO is a single code even when a sale has several, and with no ORDER BY in its
    // subquery which of them comes is not fixed. Paper invoices get '02' when cancelled and '00'
    // otherwise. In the coupons COPIA is 0 for a sale and 1 for a cancelled copy, and ordering by
    // 2, 3, 1 puts each copy right after its sale. A copy's totals are the sale's, and UNION
    // merges copies of one sale that agree in every column.
    l << QStringLiteral("SELECT CASE N.VNE_TIPONF WHEN 'E' THEN 'NFEENTRADA' WHEN 'S' THEN 'NFESAIDA' ELSE 'NFEVENDA' END "
                        "AS OPERACAO, V.CAI_DATA, V.VEN_CONTROLE, N.CLI_CODIGO, N.VNE_NUMERO, N.VNE_SERIE, V.VEN_SITUACAO, "
                        "V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                        "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS DESCONTO, V.VEN_VLRBRUTO, N.VNE_VLRFRETE, "
                        "N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, N.VNE_TOTICMS, N.VNE_TOTBCICMSST, "
                        "N.VNE_TOTICMSST, N.VNE_TOTIPI, N.VNE_TIPOPGTO, N.NOP_CODIGO, (SELECT FIRST 1 C.INF_CODIGO "
                        "FROM VENDAINFCOMPLEMENTAR C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                        "AND C.VEN_CONTROLE = V.VEN_CONTROLE) AS INF_CODIGO ")
             + nfeVenda + QStringLiteral("ORDER BY 1, V.CAI_DATA, N.CLI_CODIGO, CAST(N.VNE_NUMERO AS VARCHAR(12))")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, N.VNE_TIPONF, NI.ITE_CODIGO, I.PRO_CODIGO, E.ITE_UNIDADE, "
                        "P.PRO_UNIDADE, RE.ITE_NCM, R.PRO_NCM, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, NI.OCS_CODIGO, NI.ICM_CST, "
                        "NI.CFO_CODIGO, NI.VIN_BCICMS, NI.VIN_ALIQICMS, NI.VIN_VLRICMS, NI.VIN_BCICMSST, "
                        "NI.VIN_ALIQICMSST, NI.VIN_VLRICMSST, NI.IPI_CST, NI.VIN_BCIPI, NI.VIN_ALIQIPI, NI.VIN_VLRIPI ")
             + nfeVenda.left(nfeVenda.indexOf(QStringLiteral("WHERE")))
             + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE JOIN VENDAITEMNFE NI ON NI.LOJ_CODIGO = I.LOJ_CODIGO "
                              "AND NI.CAI_DATA = I.CAI_DATA AND NI.VEN_CONTROLE = I.VEN_CONTROLE "
                              "AND NI.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                              "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                              "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                              "LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = NI.LOJ_CODIGO AND E.ITE_CODIGO = NI.ITE_CODIGO "
                              "LEFT JOIN RCADITEMESTOQUE RE ON RE.LOJ_CODIGO = NI.LOJ_CODIGO "
                              "AND RE.ITE_CODIGO = NI.ITE_CODIGO ")
             + nfeVenda.mid(nfeVenda.indexOf(QStringLiteral("WHERE")))
             + QStringLiteral("AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 AND I.VIT_CANCELADO = 'N' "
                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, M.VMA_SERIE, M.VMA_SUBSERIE, M.VMA_NUMERO, V.VEN_CPFCNPJ, "
                        "V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                        "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO, "
                        "CASE WHEN V.VEN_SITUACAO = 'C' THEN '02' ELSE '00' END AS SITUACAO FROM VENDAMANUAL M "
                        "JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA "
                        "AND V.VEN_CONTROLE = M.VEN_CONTROLE ")
             + caixaFechado
             + QStringLiteral("WHERE M.LOJ_CODIGO = :L AND M.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('C', 'F') "
                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE")
      << QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                        "I.VIT_ALIQUOTA, R.PRO_CST, CASE WHEN COALESCE(V.VEN_TIPOVENDA, 0) <> 5 THEN '5929' "
                        "ELSE R.PRO_CFOP END AS PRO_CFOP, P.PRO_UNIDADE, COALESCE(I.VIT_VLRDESCTOAUTO, 0) "
                        "+ COALESCE(I.VIT_VLRDESCTO, 0) AS VALOR_DESCONTOITEM FROM VENDAMANUAL M "
                        "JOIN VENDA V ON V.LOJ_CODIGO = M.LOJ_CODIGO AND V.CAI_DATA = M.CAI_DATA "
                        "AND V.VEN_CONTROLE = M.VEN_CONTROLE ")
             + caixaFechado
             + QStringLiteral("JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                              "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                              "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                              "WHERE M.LOJ_CODIGO = :L AND M.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('C', 'F') "
                              "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 "
                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE, I.VIT_NUMLANCTO")
      << QStringLiteral("SELECT 0 AS COPIA, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CPFCNPJ, V.VEN_ECF, V.VEN_DATAECF, "
                        "V.VEN_VLRTOTAL, V.VEN_VLRBRUTO, ")
             + cro.arg(QStringLiteral("V")) + QStringLiteral("FROM VENDA V WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ")
             + QStringLiteral("UNION SELECT 1, A.CAI_DATA, A.VEN_CONTROLE, A.VEN_CPFCNPJ, A.VEN_ECF, A.VEN_DATAECF, "
                              "V.VEN_VLRTOTAL, V.VEN_VLRBRUTO, ")
             + cro.arg(QStringLiteral("A"))
             + QStringLiteral("FROM CANCVENDAAUX A JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA "
                              "AND V.VEN_CONTROLE = A.VEN_CONTROLE WHERE A.LOJ_CODIGO = :L AND A.CAI_DATA BETWEEN :I AND :F "
                              "ORDER BY 2, 3, 1");
    // Positions 6 and 7, with the same texts as in sped(). Unlike the coupons just before them,
    // these two test VEN_CF, the situation, the closed day and the reduction; the coupons' text
    // tests only store and cash date.
    l << itensCupom();
    // Eight texts, positions 8 to 15. Only the suppliers' changes and the goods' changes look at
    // the period; the others return all the store's rows. Codes are ordered as text, so 100 comes
    // before 20, and a reader that walks two of these lists side by side has to compare the codes
    // as text too. Products and stock items are inner joined to their second table here, so one
    // without that row is left out, whereas sped() keeps such a stock item.
    l << QStringLiteral("SELECT TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, TEC_EMAIL FROM CADLOJATECNICO WHERE LOJ_CODIGO = :L")
      << QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, CI.CID_CODPAIS, CI.CID_CODIBGE, CI.CID_UF, D.DOC_DOCUMENTO, C.CLI_IE, "
                        "C.CLI_CODSUFRAMA, C.CLI_CEI, C.CLI_NIT, C.CLI_IM FROM CADCLIENTE C "
                        "LEFT JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO "
                        "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                        "WHERE C.LOJ_CODIGO = :L ORDER BY CAST(C.CLI_CODIGO AS VARCHAR(12))")
      << QStringLiteral("SELECT FOR_CODIGO, FOR_CAMPO, FOR_ANTERIOR, FOR_ALTERACAO FROM CADFORNECEDORALTERACAO "
                        "WHERE LOJ_CODIGO = :L AND FOR_ALTERACAO BETWEEN :I AND :F ORDER BY FOR_CODIGO, FOR_ALTERACAO")
      << QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, R.PRO_CGP FROM CADPRODUTO P JOIN RCADPRODUTO R "
                        "ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L "
                        "ORDER BY CAST(P.PRO_CODIGO AS VARCHAR(12))")
      << QStringLiteral("SELECT E.ITE_CODIGO, E.ITE_DESCRICAO, R.ITE_CGP FROM CADITEMESTOQUE E JOIN RCADITEMESTOQUE R "
                        "ON R.LOJ_CODIGO = E.LOJ_CODIGO AND R.ITE_CODIGO = E.ITE_CODIGO WHERE E.LOJ_CODIGO = :L "
                        "ORDER BY CAST(E.ITE_CODIGO AS VARCHAR(12))")
      << kAlteracoes
      << QStringLiteral("SELECT NOP_CODIGO, NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L "
                        "ORDER BY CAST(NOP_CODIGO AS VARCHAR(12))")
      << QStringLiteral("SELECT INF_CODIGO, INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L "
                        "ORDER BY CAST(INF_CODIGO AS VARCHAR(12))");
    // Sixteen texts: the store, five of block C, the two of coupon items and eight of block 0.
    return l;
}

// ---- The fiscal-book text file of the export menu: the coupons with their reductions' counters
// and their sums by tax, and the coupons' items with their products.
QStringList livroTexto()
{
    // The net value of an item, used both in the sums and as the SUBTOTAL of the items, so that
    // the two agree. Null discounts count as 0: 2 units at 10.00 with an automatic discount of
    // 1.50 and a null second one give 18.50. The outer brackets let it stand inside SUM() or
    // before an alias, and it needs VENDAITEM under the alias I.
    const QString liquido = QStringLiteral("(I.VIT_QTDE * I.VIT_VLRUNIT - COALESCE(I.VIT_VLRDESCTOAUTO, 0) - COALESCE(I.VIT_VLRDESCTO, 0))");
    // Captures liquido by reference, which holds because the lambda is called only while this
    // function runs. The condition passed in is pasted as it stands after an AND, so one that
    // contains an OR needs its own brackets.
    const auto soma = [&](const QString &condicao) {
        // A subquery tied to the sale in the outer V, used as one column of the coupon. SUM over
        // no rows is null, so the outer COALESCE turns a coupon without such items into 0. Only
        // items with VIT_CF exactly 'S' count; a null does not. No alias is given here: the caller
        // adds one after each use.
        return QStringLiteral("COALESCE((SELECT SUM(") + liquido
             + QStringLiteral(") FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                              "AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.VIT_CF = 'S' AND ")
             + condicao + QStringLiteral("), 0)");
    };
    // The marker stands twice, for the column to read and for its alias, and one arg() call fills
    // both. The reduction is found by date and serial alone, since the CRZ is itself one of the
    // values fetched. When several match, the lowest ARM_MANUAL wins, so 'N' goes before 'S'. A
    // coupon with no reduction gets null in all three columns.
    const QString reducao = QStringLiteral("(SELECT FIRST 1 Z.%1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_DATA = V.CAI_DATA "
                                           "AND Z.ARM_NUMSERIE = V.VEN_NUMSERIE ORDER BY Z.ARM_MANUAL) AS %1");
    // Two texts with the same conditions on the sale: VEN_CF null counts as 'S', and cancelled
    // sales are kept. VL_ACMO_ICMS adds the charges of delivery, table and card sales; a sale
    // normally lacks some of those rows, so each term turns null into 0, and a delivery fee of
    // 5.00 with no table or card row gives 5.00. These three joins rely on at most one row per
    // sale, as a second one would repeat the coupon. The items also need VIT_CF 'S' and a
    // VIT_NUMLANCTOF above zero, while cancelled items stay, marked by VIT_CANCELADO.
    return {
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CPFCNPJ, V.VEN_SITUACAO, V.VEN_NUMSERIE, ")
            + reducao.arg(QStringLiteral("ARM_CRO")) + QStringLiteral(", ") + reducao.arg(QStringLiteral("ARM_CRZ")) + QStringLiteral(", ")
            + reducao.arg(QStringLiteral("ARM_ECF"))
            + QStringLiteral(", V.VEN_COO, V.VEN_VLRTOTAL, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0) "
                             "+ COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTO, "
                             "COALESCE(D.VDE_VLRTXENTR, 0) + COALESCE(M.VME_VLRTXSERV, 0) + COALESCE(C.VCA_VLRTXSERV, 0) "
                             "+ COALESCE(M.VME_TOTESTACIONA, 0) + COALESCE(C.VCA_TOTESTACIONA, 0) + COALESCE(M.VME_TOTCOUVERT, 0) "
                             "+ COALESCE(C.VCA_TOTCOUVERT, 0) + COALESCE(C.VCA_TOTMESA, 0) + COALESCE(C.VCA_CONSUMACAOREAL, 0) "
                             "+ COALESCE(C.VCA_VLRPORTARIA, 0) AS VL_ACMO_ICMS, ")
            + soma(QStringLiteral("I.VIT_CANCELADO = 'S'")) + QStringLiteral(" AS VL_CANC_ICMS, ")
            + soma(QStringLiteral("I.VIT_ALIQUOTA = 'II'")) + QStringLiteral(" AS VL_ISEN, ")
            + soma(QStringLiteral("I.VIT_ALIQUOTA = 'NN'")) + QStringLiteral(" AS VL_NT, ")
            + soma(QStringLiteral("I.VIT_ALIQUOTA = 'FF'"))
            + QStringLiteral(" AS VL_ST FROM VENDA V "
                             "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA "
                             "AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                             "LEFT JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA "
                             "AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                             "LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                             "AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                             "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(V.VEN_CF, 'S') = 'S' "
                             "AND V.VEN_SITUACAO IN ('F', 'C') ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
        QStringLiteral("SELECT I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_CANCELADO, P.PRO_UNIDADE, P.PRO_DESCRICAO, ")
            + liquido
            + QStringLiteral(" AS SUBTOTAL, P.OCS_CODIGO, R.PRO_CST, R.PRO_CFOP, R.PRO_CODBARRA, R.PRO_CGP, I.VIT_ALIQUOTA "
                             "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                             "AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                             "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                             "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                             "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND COALESCE(V.VEN_CF, 'S') = 'S' "
                             "AND V.VEN_SITUACAO IN ('F', 'C') AND I.VIT_CF = 'S' AND I.VIT_NUMLANCTOF > 0 "
                             "ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTOF"),
    };
}

// ---- The head office's movement file: the items sold of each opening, the openings with their
// withdrawals, the sales' totals by opening, the hours' sums and tickets, and the complete copy
// of the sales (the sales, their items and their payments) with the columns the file takes.
QStringList movimento()
{
    // Eight texts, with the payments before the items at the end. The unit price spreads the
    // automatic discount over the quantity: 10.00 with 3.00 off 3 units gives 9.00, and the CASE
    // avoids dividing by a zero quantity. That price is part of the grouping, so one product at
    // two prices gives two rows; HAVING drops groups whose quantities cancel out, such as 1 and
    // -1. The withdrawals' sum and the hours' figures have no alias and are best read by position;
    // the first comes after all the columns of C.*, and is null without withdrawals. The sales,
    // payments and items of the full copy are not filtered by situation.
    return {
        QStringLiteral("SELECT L.LOJ_CODFRSITE, L.LOJ_CODLJSITE, V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, "
                       "COALESCE(V.VEN_TIPOVENDASITE, V.VEN_TIPOVENDA) AS VEN_TIPOVENDA, VI.PRO_CODIGO, VI.PNI_NIVEL, "
                       "CASE WHEN VI.VIT_QTDE = 0 THEN VI.VIT_VLRUNIT ELSE VI.VIT_VLRUNIT - COALESCE(VI.VIT_VLRDESCTOAUTO, 0) / VI.VIT_QTDE END "
                       "AS VIT_VLRUNIT, SUM(VI.VIT_QTDE) AS QTDE FROM VENDA V JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                       "JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
                       "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND V.CAI_DATA BETWEEN :I AND :F "
                       "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 HAVING SUM(VI.VIT_QTDE) <> 0 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"),
        QStringLiteral("SELECT C.*, (SELECT SUM(S.SAN_VLRTOTAL) FROM SANGRIA S WHERE S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA "
                       "AND S.PDV_CODIGO = C.PDV_CODIGO AND S.CAI_ABERTURA = C.CAI_ABERTURA) FROM CAIXA C WHERE C.LOJ_CODIGO = :L "
                       "AND C.CAI_DATA BETWEEN :I AND :F ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA"),
        QStringLiteral("SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, COUNT(V.VEN_CONTROLE) AS TC, "
                       "SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0)) AS DESCTO, "
                       "SUM(V.VEN_VLRCVALE) AS CVALEEMIT_VENDA, SUM(V.VEN_GORJETA) AS GORJETA FROM VENDA V "
                       "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND V.CAI_DATA BETWEEN :I AND :F "
                       "GROUP BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA ORDER BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA"),
        QStringLiteral("SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, EXTRACT(HOUR FROM I.VIT_HORA), "
                       "SUM(I.VIT_QTDE * I.VIT_VLRUNIT - COALESCE(I.VIT_VLRDESCTOAUTO, 0)), SUM(I.VIT_QTDE), COUNT(DISTINCT I.PRO_CODIGO) "
                       "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                       "AND V.VEN_CONTROLE = I.VEN_CONTROLE WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA BETWEEN :I AND :F "
                       "AND I.VIT_CANCELADO = 'N' AND V.VEN_SITUACAO = 'F' GROUP BY 1, 2, 3, 4"),
        QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, EXTRACT(HOUR FROM C.HORA), COUNT(*) FROM VTCHORA C "
                       "WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA BETWEEN :I AND :F GROUP BY 1, 2, 3, 4"),
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.CAI_ABERTURA, V.PDV_CODIGO, V.VEN_TIPOVENDA, V.VEN_TIPOVENDASITE, "
                       "V.VEN_CPFCNPJ, V.VEN_SITUACAO, V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, V.VEN_VLRDESCTO, V.VEN_VLRPAGO, V.VEN_TROCO, "
                       "V.VEN_GORJETA, V.VEN_DIFERENCA, V.VEN_VLRCVALE, V.VEN_CF, V.VEN_NUMSERIE, V.VEN_COO, V.VEN_HORACF, "
                       "V.VEN_INFADICIONAL, V.VCL_CONTROLE, V.VEN_VLRTRANSFCTACL, V.VEN_DATAECF, V.VEN_CCF, V.VEN_NOMECLI, "
                       "V.VEN_ENDERECOCLI, V.VEN_DOTZID, V.VEN_SUBTOTALCF, V.VEN_CRZ, V.VEN_ECF, V.VEN_PROGDOACAO, V.VEN_VLRDOACAO, "
                       "V.VEN_DOACAOCANCELADA, V.VEN_JUSTIFICATIVACANC, V.VEN_COODOCDOACAO, V.VEN_FIDID, V.VEN_HRINICIOVENDA, "
                       "V.VEN_HRINICIOPAGTO, V.VEN_HRFIMVENDA, V.DSC_CODIGO, V.VEN_USUGERENTEDESCTO, V.VEN_VLRDESCTOPRECAD, "
                       "V.VEN_QUIRM, V.VEN_VLRDESCTOITEMAUTO, V.VEN_VLRDESCTOITEM, B.VBA_CTRLALEAT FROM VENDA V "
                       "LEFT JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA "
                       "AND B.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F "
                       "ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
        QStringLiteral("SELECT F.CAI_DATA, F.VEN_CONTROLE, F.VFI_NUMFINA, F.FIN_CODIGO, F.VFI_VALOR, F.ADM_CODIGO FROM VENDAFINAL F "
                       "WHERE F.LOJ_CODIGO = :L AND F.CAI_DATA BETWEEN :I AND :F ORDER BY F.CAI_DATA, F.VEN_CONTROLE, F.VFI_NUMFINA"),
        QStringLiteral("SELECT I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.VIT_HORA, I.PRO_CODIGO, I.PNI_NIVEL, "
                       "I.VIT_VLRUNIT, I.VIT_QTDE, I.VIT_IMPR, I.GAR_CODIGO, I.VIT_CANCELADO, I.VIT_OBSERVACAO, I.VIT_COMBINADO, "
                       "I.VIT_TRP, I.VIT_QTDCOMBINACAO, I.VIT_COMPOSTO, I.VIT_COMPOSTOPRINCIPAL, I.VIT_COMPOSTOTIPO, "
                       "I.VIT_TIPOVENDASITE, I.VIT_POSICAOCLI, I.VIT_ALIQUOTA, I.VIT_CF, I.VIT_NUMLANCTOPRINCIPAL, I.PDV_CODIGO, "
                       "I.CAI_ABERTURA, I.VIT_SUBTOTAL, I.CAI_DATALANCTO, I.VIT_CANCITEM, I.VIT_HRPRODUCAOINI, I.VIT_HRPRODUCAOFIM, "
                       "I.VIT_VOOBRIGATORIA, I.VIT_ESPERAPROD, I.COP_CODIGO, I.PRP_CODIGO, I.PPI_SEQ, I.VIT_QUIRMRESGATE, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO FROM VENDAITEM I WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA BETWEEN :I AND :F "
                       "ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTO"),
    };
}

} // namespace

// Returns a reference to a list that lives until the program ends, so the caller may keep it
// without copying. It is const and shared by all callers.
const QStringList &leituras(Bruto::Arquivo tipo)
{
    // Built once, on the first call, whatever the type asked for; since C++11 other threads
    // arriving meanwhile wait until it is done. sped() and livroFiscal() copy kLoja and
    // kAlteracoes, so the first call should come after this file's constants are initialised, not
    // from a global object in another file.
    static const QStringList s = sintegra(), p = sped(), l = livroFiscal(), t = livroTexto(), m = movimento();
    // There is no default branch, so a compiler that checks enum switches can point out a new kind
    // of export that has no case yet.
    switch (tipo) {
    case Bruto::Arquivo::Sintegra: return s;
    case Bruto::Arquivo::Sped: return p;
    case Bruto::Arquivo::LivroFiscal: return l;
    case Bruto::Arquivo::LivroTexto: return t;
    // Leaves the switch instead of returning, so that the function ends with a plain return and
    // has a value on every path.
    case Bruto::Arquivo::Movimento: break;
    }
    // Reached by Movimento, and also by any value without a case above: a new kind added to the
    // enum but not here would get the movement file's texts.
    return m;
}

} // namespace LeiturasBrutas
