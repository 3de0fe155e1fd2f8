#include "fiscal/paf/Untpafecf_registrospaf.h"

#include "core/Untfuncoes_validation.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_campos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <limits>
#include <map>

namespace Untpafecf {

using namespace Campos;

namespace {

const QString kCategoria = QStringLiteral("Geração_PAF-ECF");
const QStringList kAI{QStringLiteral("A"), QStringLiteral("I")};

QString cnpjLoja(int Loja)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT LOJ_CNPJ FROM CADLOJA WHERE LOJ_CODIGO = :L"), {{"L", Loja}});
    return Untfuncoes::DocumentoArquivo(ds->Eof() ? QString() : ds->Field(0).asString(), 14);
}

QString primeira(const SqlValue &v)
{
    return v.asString().trimmed().left(1).toUpper();
}

QString pastaRegistros()
{
    QString p = MDIdentity->sPathArqsPAF;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return p;
}

void u1(int Loja, QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL FROM CADLOJA WHERE LOJ_CODIGO = :L"), {{"L", Loja}});
    const auto f = [&](const char *n) { return ds->Eof() ? QString() : ds->FieldByName(QLatin1String(n)).asString(); };
    static const QStringList tabelas{
        "CADADMINISTRADORA", "VENDAFINALTEF", "CADDOCCONSUMIDOR", "CADECF", "ARQMAGM", "ARQMAGA", "VENDA", "VENDAITEM", "ECFR06",
        "ECFR07", "VENDAMESA", "VENDACARTAO", "CADITEMESTOQUE", "ESTPOSICAODIAANT", "ESTPOSICAOPRODDIAANT", "ESTPOSICAODADOSBAIXA",
        "CADFINALIZADOR", "VENDAFINAL", "CADPRODUTO", "CADPRODUTONIVEL", "RCADPRODUTO"};
    const bool m = !operacaoDBPAF(tabelas, {QStringLiteral("I"), QStringLiteral("D")}, {}).isEmpty();
    L << QStringLiteral("U1") + Untfuncoes::DocumentoArquivo(f("LOJ_CNPJ"), 14) + esq(Untfuncoes::ApenasNumerosStr(f("LOJ_IE")), 14) + esq(f("LOJ_IM"), 14)
             + marcado(esq(f("LOJ_RAZAOSOCIAL"), 50), m);
}

void a2(int Loja, int Pdv, const QString &Serie, const QDate &Inicio, const QDate &Fim, QStringList &L)
{
    QString sql = QStringLiteral(
        "SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, F.VFI_NUMFINA, F.FIN_CODIGO, F.VFI_VALOR, V.VEN_TROCO, V.VEN_VLRCVALE, "
        "V.VEN_TIPOVENDA, COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS DATA, C.FIN_NOME, E.ECF_DESCRICAO, "
        "CASE WHEN E.FIN_CODIGO IS NULL THEN 0 ELSE 1 END AS TEMECF FROM VENDAFINAL F "
        "JOIN CADFINALIZADOR C ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO "
        "JOIN VENDA V ON V.LOJ_CODIGO = F.LOJ_CODIGO AND V.CAI_DATA = F.CAI_DATA AND V.VEN_CONTROLE = F.VEN_CONTROLE "
        "LEFT JOIN CADFINALIZADORECF E ON E.LOJ_CODIGO = F.LOJ_CODIGO AND E.FIN_CODIGO = F.FIN_CODIGO AND E.PDV_CODIGO = V.PDV_CODIGO "
        "WHERE F.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND (V.VEN_TIPOVENDA = 5 OR COALESCE(V.VEN_CF, 'S') = 'S') "
        "AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :INI AND :FIM");
    SqlParams p{{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}};
    if (Pdv > 0) {
        sql += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        p.push_back({"PDV", Pdv});
    } else if (!Serie.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND TRIM(V.VEN_NUMSERIE) = :SERIE");
        p.push_back({"SERIE", Serie.trimmed()});
    }
    DataSetPtr ds = consultar(sql, p);
    // One line per date, name, document kind, cash flag and change operation ("A", "I" or none).
    struct Grupo { QDate data; QString nome; QString tipo; bool dinheiro; QString operacao; Currency total; };
    std::vector<Grupo> grupos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const int tipoVenda = int(f("VEN_TIPOVENDA").asInteger());
        const bool temEcf = f("TEMECF").asInteger() == 1;
        const QString nome = (tipoVenda >= 1 && tipoVenda <= 4 && temEcf) ? f("ECF_DESCRICAO").asString() : f("FIN_NOME").asString();
        const QString tipo = tipoVenda >= 1 && tipoVenda <= 4 ? QStringLiteral("1") : (tipoVenda == 5 || tipoVenda == 6) ? QStringLiteral("3")
                                                                                                                            : QStringLiteral("2");
        const bool dinheiro = f("FIN_CODIGO").asInteger() == 1 && temEcf;
        const QString loja = parte(f("LOJ_CODIGO").asInteger());
        const QString kV = chave({loja, parte(f("CAI_DATA").asDate()), parte(f("VEN_CONTROLE").asInteger())});
        const QString operacao = operacaoDBPAF({QStringLiteral("VENDAFINAL"), QStringLiteral("VENDA"), QStringLiteral("CADFINALIZADOR")}, kAI,
                                               {chave({kV, parte(f("VFI_NUMFINA").asInteger())}), kV,
                                                chave({loja, parte(f("FIN_CODIGO").asInteger())})});
        Currency valor = f("VFI_VALOR").asCurrency();
        // the change and the credit voucher leave the cash total, only when both are known
        if (dinheiro && !f("VEN_TROCO").isNull() && !f("VEN_VLRCVALE").isNull())
            valor -= f("VEN_TROCO").asCurrency() + f("VEN_VLRCVALE").asCurrency();
        const QDate data = f("DATA").asDate();
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) {
            return x.data == data && x.nome == nome && x.tipo == tipo && x.dinheiro == dinheiro && x.operacao == operacao;
        });
        if (g == grupos.end())
            grupos.push_back({data, nome, tipo, dinheiro, operacao, valor});
        else
            g->total += valor;
    }
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        if (a.data != b.data)
            return a.data < b.data;
        if (a.nome != b.nome)
            return a.nome < b.nome;
        return a.tipo < b.tipo;
    });
    for (const Grupo &g : grupos)
        L << QStringLiteral("A2") + data8(g.data) + marcado(esq(g.nome, 25), !g.operacao.isEmpty()) + g.tipo + centavos(g.total, 12, false);
}

void p2(int Loja, QStringList &L)
{
    const QString cnpj = cnpjLoja(Loja);
    DataSetPtr ds = consultar(QStringLiteral("SELECT P.LOJ_CODIGO, P.PRO_CODIGO, N.PNI_NIVEL, R.PRO_CODBARRA, P.PRO_DESCRICAO, P.PRO_UNIDADE, "
                                             "R.PRO_IAT, R.PRO_IPPT, R.PRO_ST, R.PRO_ALIQUOTA, N.PNI_VALOR FROM CADPRODUTO P "
                                             "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                             "AND N.PNI_ATIVO = 'S' "
                                             "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                             "WHERE P.LOJ_CODIGO = :L AND P.PRO_ATIVO = 'S' ORDER BY P.PRO_CODIGO, N.PNI_NIVEL"),
                              {{"L", Loja}});
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString loja = parte(f("LOJ_CODIGO").asInteger());
        const QString kP = chave({loja, parte(f("PRO_CODIGO").asInteger())});
        const bool m = !operacaoDBPAF({QStringLiteral("CADPRODUTO"), QStringLiteral("CADPRODUTONIVEL"), QStringLiteral("RCADPRODUTO")}, kAI,
                                      {kP, chave({kP, parte(f("PNI_NIVEL").asInteger())})})
                            .isEmpty();
        const QString barras = f("PRO_CODBARRA").asString().trimmed();
        QString unidade = f("PRO_UNIDADE").asString().trimmed();
        if (unidade.isEmpty())
            unidade = QStringLiteral("UN");
        const Currency aliquota = Currency::fromString(f("PRO_ALIQUOTA").asString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        L << QStringLiteral("P2") + cnpj + esq(barras.isEmpty() ? f("PRO_CODIGO").asString() : barras, 14) + esq(f("PRO_DESCRICAO").asString(), 50)
                 + marcado(esq(unidade, 6), m) + esq(primeira(f("PRO_IAT")), 1) + esq(primeira(f("PRO_IPPT")), 1) + esq(primeira(f("PRO_ST")), 1)
                 + digitos(aliquota.roundTo(2, Currency::Rounding::HalfUp).toString(2), 4) + centavos(f("PNI_VALOR").asCurrency(), 12, false);
    }
}

void e2(int Loja, const QList<int> &Itens, QStringList &L)
{
    const QString cnpj = cnpjLoja(Loja);
    QString sql = QStringLiteral("SELECT I.LOJ_CODIGO, I.ITE_CODIGO, I.ITE_CODBARRA, I.ITE_DESCRICAO, I.ITE_UNIDADE, P.POS_QTDE FROM CADITEMESTOQUE I "
                                 "LEFT JOIN ESTPOSICAODIAANT P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.ITE_CODIGO = I.ITE_CODIGO "
                                 "WHERE I.LOJ_CODIGO = :L AND I.ITE_ATIVO = 'S'");
    SqlParams p{{"L", Loja}};
    if (!Itens.isEmpty()) {
        QStringList nomes;
        for (int i = 0; i < Itens.size(); ++i) {
            nomes << QStringLiteral(":I%1").arg(i);
            p.push_back({QStringLiteral("I%1").arg(i), Itens.at(i)});
        }
        sql += QStringLiteral(" AND I.ITE_CODIGO IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    DataSetPtr ds = consultar(sql + QStringLiteral(" ORDER BY I.ITE_CODIGO"), p);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const bool m = !operacaoDBPAF({QStringLiteral("CADITEMESTOQUE"), QStringLiteral("CADLOJA"), QStringLiteral("ESTPOSICAODIAANT")}, kAI,
                                      {chave({parte(f("LOJ_CODIGO").asInteger()), parte(f("ITE_CODIGO").asInteger())})})
                            .isEmpty();
        const QString barras = f("ITE_CODBARRA").asString().trimmed();
        const Currency qtde = f("POS_QTDE").asCurrency();
        const QString q = Untfuncoes::ApenasNumerosStr(qtde.abs().roundTo(3, Currency::Rounding::HalfUp).toString(3));
        if (q.toLongLong() > std::numeric_limits<qint32>::max())
            throw Erro{QStringLiteral("quantidade %1 fora do limite do campo").arg(qtde.toString(3))};
        L << QStringLiteral("E2") + cnpj + esq(barras.isEmpty() ? f("ITE_CODIGO").asString() : barras, 14) + esq(f("ITE_DESCRICAO").asString(), 50)
                 + marcado(esq(f("ITE_UNIDADE").asString(), 6), m) + (qtde.isNegative() ? QStringLiteral("-") : QStringLiteral("+"))
                 + Untfuncoes::FormataNumero(q.toLongLong(), 9);
    }
}

void e3(QStringList &L)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT B.POS_NUMECF, B.POS_DATA, B.POS_HORA, D.DBP_OPERACAO FROM ESTPOSICAODADOSBAIXA B "
                                             "LEFT JOIN DBPAF D ON D.DBP_TABELA = 'ESTPOSICAODADOSBAIXA' AND D.DBP_OPERACAO IN ('A', 'I') "
                                             "AND D.DBP_VRNOVO = CAST(B.LOJ_CODIGO AS VARCHAR(20)) "
                                             "WHERE B.POS_NUMECF IS NOT NULL ORDER BY B.LOJ_CODIGO, D.DBP_CODIGO"),
                              {});
    for (ds->First(); !ds->Eof(); ds->Next()) {
        DataSetPtr e = consultar(QStringLiteral("SELECT FIRST 1 E.ECF_NUMSERIE, E.ECF_MFADICIONAL, E.ECF_CODIGO, M.ECF_DESCRICAOMODELO FROM CADECF E "
                                                "LEFT JOIN CADECFMODELO M ON M.ECF_CODIGO = E.ECF_CODIGO "
                                                "WHERE E.ECF_ECF = :N AND E.PDV_CODIGO > 0 ORDER BY E.LOJ_CODIGO, E.ECF_NUMSERIE"),
                                 {{"N", ds->Field(0).asInteger()}});
        const auto f = [&](int i) { return e->Eof() ? QString() : e->Field(i).asString(); };
        L << QStringLiteral("E3") + esq(f(0).trimmed(), 20) + esq(f(1).trimmed(), 1) + QStringLiteral("ECF-IF ")
                 + esq(NomeFabricante(f(2).toInt()), 20) + marcado(esq(f(3), 20), !ds->Field(3).isNull())
                 + data8(ds->Field(1).asDate()) + hora6(ds->Field(2).asTime());
    }
}

void h2(const ImpressoraPAF &Ecf, const QDate &Inicio, const QDate &Fim, QStringList &L)
{
    const bool hmlg = MDConfigFiscal->gb_SISTHMLG;
    SqlParams p{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"INI", Inicio}, {"FIM", Fim}};
    p.push_back(hmlg ? std::pair<QString, SqlValue>{"ECF", Ecf.ecf} : std::pair<QString, SqlValue>{"SERIE", Ecf.serie});
    DataSetPtr ds = consultar(
        QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_COO, V.VEN_CCF, V.VEN_VLRDOACAO, F.VFI_NUMFINA, "
                       "COALESCE(T.ADM_CODIGO, F.ADM_CODIGO) AS ADM, A.ADM_CPFCNPJ, T.VFT_SEQUENCIA, DC.DOC_DOCUMENTO AS DOCCLI, "
                       "DB.DOC_DOCUMENTO AS DOCBEN, V.DOC_CODIGO_CNPJDOACAO FROM VENDA V "
                       "JOIN VENDAFINAL F ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.CAI_DATA = V.CAI_DATA AND F.VEN_CONTROLE = V.VEN_CONTROLE "
                       "LEFT JOIN VENDAFINALTEF T ON T.LOJ_CODIGO = F.LOJ_CODIGO AND T.CAI_DATA = F.CAI_DATA AND T.VEN_CONTROLE = F.VEN_CONTROLE "
                       "AND T.VFI_NUMFINA = F.VFI_NUMFINA "
                       "JOIN CADADMINISTRADORA A ON A.LOJ_CODIGO = F.LOJ_CODIGO AND A.ADM_CODIGO = COALESCE(T.ADM_CODIGO, F.ADM_CODIGO) "
                       "LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = V.LOJ_CODIGO AND DC.DOC_CODIGO = V.DOC_CODIGO "
                       "LEFT JOIN CADDOCCONSUMIDOR DB ON DB.LOJ_CODIGO = V.LOJ_CODIGO AND DB.DOC_CODIGO = V.DOC_CODIGO_CNPJDOACAO "
                       "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_VLRDOACAO > 0 AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :INI AND :FIM")
            + (hmlg ? QStringLiteral(" AND V.VEN_ECF = :ECF") : QStringLiteral(" AND TRIM(V.VEN_NUMSERIE) = :SERIE"))
            + QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_CONTROLE, F.VFI_NUMFINA, T.VFT_SEQUENCIA"),
        p);
    const QString fabricante = NomeFabricante(Ecf.codigo);
    QString ultimo;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString loja = parte(f("LOJ_CODIGO").asInteger());
        const QString kV = chave({loja, parte(f("CAI_DATA").asDate()), parte(f("VEN_CONTROLE").asInteger())});
        const QString kF = chave({kV, parte(f("VFI_NUMFINA").asInteger())});
        if (kF == ultimo)
            continue; // one line per payment row, whatever its card records
        ultimo = kF;
        QStringList chaves{kV, kF, chave({loja, parte(f("ADM").asInteger())})};
        if (!f("VFT_SEQUENCIA").isNull())
            chaves << chave({kV, parte(f("VFT_SEQUENCIA").asInteger())});
        if (!f("DOC_CODIGO_CNPJDOACAO").isNull())
            chaves << chave({loja, parte(f("DOC_CODIGO_CNPJDOACAO").asInteger())});
        const bool m = !operacaoDBPAF({QStringLiteral("VENDA"), QStringLiteral("VENDAFINAL"), QStringLiteral("VENDAFINALTEF"),
                                       QStringLiteral("CADADMINISTRADORA"), QStringLiteral("CADDOCCONSUMIDOR")},
                                      {QStringLiteral("A")}, chaves)
                            .isEmpty();
        L << QStringLiteral("H2") + Untfuncoes::DocumentoArquivo(f("ADM_CPFCNPJ").asString(), 14) + esq(Ecf.serie, 20) + esq(Ecf.mfAdicional, 1)
                 + esq(fabricante.isEmpty() ? QString() : QStringLiteral("ECF-IF"), 7) + esq(fabricante, 20) + marcado(esq(Ecf.modelo, 20), m)
                 + digitos(f("VEN_COO").asString(), 9) + digitos(f("VEN_CCF").asString(), 9) + centavos(f("VEN_VLRDOACAO").asCurrency(), 13)
                 + digitos(f("CAI_DATA").asDate().toString(QStringLiteral("ddMMyyyy")), 8) + Untfuncoes::DocumentoArquivo(f("DOCCLI").asString(), 14)
                 + QStringLiteral("0000000") + Untfuncoes::DocumentoArquivo(f("DOCBEN").asString(), 14);
    }
}

// The open table and tab-card sales of the printers' serials (S2 and S3 read the same selection).
QString vendasAbertas(const QList<ImpressoraPAF> &Impressoras, int Pdv, SqlParams &P, const QString &Colunas, const QString &Juntas)
{
    QStringList series;
    for (int i = 0; i < Impressoras.size(); ++i) {
        series << QStringLiteral(":S%1").arg(i);
        P.push_back({QStringLiteral("S%1").arg(i), Impressoras.at(i).serie});
    }
    QString filtro = QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A', 'P') AND V.CAI_DATA BETWEEN :INI AND :FIM "
                                    "AND TRIM(V.VEN_NUMSERIE) IN (")
                   + series.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (Pdv > 0) {
        filtro += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        P.push_back({"PDV", Pdv});
    }
    const auto parteSql = [&](bool mesa) {
        QString c = Colunas;
        c.replace(QStringLiteral("{T}"), mesa ? QStringLiteral("VME") : QStringLiteral("VCA"))
            .replace(QStringLiteral("{N}"), mesa ? QStringLiteral("X.MES_CODIGO") : QStringLiteral("X.CAR_CODIGO"))
            .replace(QStringLiteral("{M}"), mesa ? QStringLiteral("1") : QStringLiteral("0"));
        return QStringLiteral("SELECT ") + c + QStringLiteral(" FROM VENDA V JOIN ") + (mesa ? QStringLiteral("VENDAMESA") : QStringLiteral("VENDACARTAO"))
             + QStringLiteral(" X ON X.LOJ_CODIGO = V.LOJ_CODIGO AND X.CAI_DATA = V.CAI_DATA AND X.VEN_CONTROLE = V.VEN_CONTROLE") + Juntas
             + filtro;
    };
    return parteSql(true) + QStringLiteral(" UNION ") + parteSql(false) + QStringLiteral(" ORDER BY 1, 2");
}

void s2(int Loja, const QList<ImpressoraPAF> &Impressoras, int Pdv, const QDate &Inicio, const QDate &Fim, QStringList &L)
{
    if (Impressoras.isEmpty())
        return;
    const QString cnpj = cnpjLoja(Loja);
    SqlParams p{{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}};
    const QString sql = vendasAbertas(Impressoras, Pdv, p,
                                      QStringLiteral("COALESCE(X.{T}_DTABERTURA, V.CAI_DATA) AS DTAB, X.{T}_HRABERTURA AS HRAB, V.LOJ_CODIGO, "
                                                     "V.CAI_DATA, V.VEN_CONTROLE, X.{T}_CONTROLE AS CONTROLE, {N} AS NUMERO, V.VEN_VLRBRUTO, "
                                                     "X.{T}_COOCONFERENCIA AS COOCONF, V.VEN_NUMSERIE, V.VEN_COO"),
                                      QString());
    DataSetPtr ds = consultar(sql, p);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString loja = parte(f("LOJ_CODIGO").asInteger());
        const QString data = parte(f("CAI_DATA").asDate());
        const bool m = !operacaoDBPAF({QStringLiteral("VENDA"), QStringLiteral("VENDAMESA")}, kAI,
                                      {chave({loja, data, parte(f("VEN_CONTROLE").asInteger())}), chave({loja, data, parte(f("CONTROLE").asInteger())})})
                            .isEmpty();
        L << QStringLiteral("S2") + cnpj + data8(f("DTAB").asDate()) + hora6(f("HRAB").asTime())
                 + marcado(esq(QString::number(f("NUMERO").asInteger()), 13), m) + centavos(f("VEN_VLRBRUTO").asCurrency(), 13, false)
                 + esq(f("COOCONF").asString(), 9) + esq(f("VEN_COO").asString().trimmed().isEmpty() ? QString() : f("VEN_NUMSERIE").asString(), 20);
    }
}

void s3(int Loja, const QList<ImpressoraPAF> &Impressoras, int Pdv, const QDate &Inicio, const QDate &Fim, QStringList &L)
{
    if (Impressoras.isEmpty())
        return;
    const QString cnpj = cnpjLoja(Loja);
    SqlParams p{{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}};
    const QString sql = vendasAbertas(
        Impressoras, Pdv, p,
        QStringLiteral("COALESCE(X.{T}_DTABERTURA, V.CAI_DATA) AS DTAB, X.{T}_HRABERTURA AS HRAB, V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, "
                       "X.{T}_CONTROLE AS CONTROLE, {N} AS NUMERO, {M} AS MESA, I.VIT_NUMLANCTO, I.PRO_CODIGO, I.PNI_NIVEL, R.PRO_CODBARRA, "
                       "P.PRO_DESCRICAO, N.PNI_DESCRICAO, I.VIT_QTDE, P.PRO_UNIDADE, I.VIT_VLRUNIT"),
        QStringLiteral(" JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                       "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' "
                       "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
                       "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                       "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO"));
    DataSetPtr ds = consultar(sql.left(sql.lastIndexOf(QStringLiteral(" ORDER BY"))) + QStringLiteral(" ORDER BY 1, 2, 5, 9"), p);
    static const QStringList tabelas{"VENDA", "VENDAMESA", "VENDACARTAO", "VENDAITEM", "CADMESA", "CADCARTAO"};
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)); };
        const QString loja = parte(f("LOJ_CODIGO").asInteger());
        const QString data = parte(f("CAI_DATA").asDate());
        const QString kV = chave({loja, data, parte(f("VEN_CONTROLE").asInteger())});
        const QString kP = chave({loja, parte(f("PRO_CODIGO").asInteger())});
        const bool m = !operacaoDBPAF(tabelas, kAI,
                                      {kV, chave({loja, data, parte(f("CONTROLE").asInteger())}), chave({kV, parte(f("VIT_NUMLANCTO").asInteger())}),
                                       kP, chave({kP, parte(f("PNI_NIVEL").asInteger())}), chave({loja, parte(f("NUMERO").asInteger())})})
                            .isEmpty();
        const QString barras = f("PRO_CODBARRA").asString().trimmed();
        QString descricao = f("PRO_DESCRICAO").asString().trimmed();
        if (!f("PNI_DESCRICAO").asString().trimmed().isEmpty())
            descricao += QLatin1Char('/') + f("PNI_DESCRICAO").asString().trimmed();
        // The quantity is always in thousandths: the register's decimals field is fixed at "3",
        // and the store's display mask (two decimals, or none) would give a figure that reads as
        // ten or a hundred times smaller.
        L << QStringLiteral("S3") + cnpj + data8(f("DTAB").asDate()) + hora6(f("HRAB").asTime())
                 + marcado(esq(QString::number(f("NUMERO").asInteger()), 13), m) + esq(barras.isEmpty() ? f("PRO_CODIGO").asString() : barras, 14)
                 + esq(descricao.left(100), 100) + milesimos(f("VIT_QTDE").asCurrency(), 7) + esq(f("PRO_UNIDADE").asString(), 3)
                 + centavos(f("VIT_VLRUNIT").asCurrency(), 8, false) + QStringLiteral("32");
    }
}

void logar(const QString &Texto)
{
    MDLogs->GravarLogPDVTXT(kCategoria, Texto);
}

} // namespace

bool RegistroPafEcf(const QString &Registro, int Loja, const QDate &Inicio, const QDate &Fim, int Pdv, const QString &Serie,
                    const QList<int> &Itens, const QList<ImpressoraPAF> &Impressoras, QStringList &Linhas, FalhaRegistro &Falha)
{
    try {
        if (Registro == QLatin1String("U1"))
            u1(Loja, Linhas);
        else if (Registro == QLatin1String("A2"))
            a2(Loja, Pdv, Serie, Inicio, Fim, Linhas);
        else if (Registro == QLatin1String("P2"))
            p2(Loja, Linhas);
        else if (Registro == QLatin1String("E2"))
            e2(Loja, Itens, Linhas);
        else if (Registro == QLatin1String("E3"))
            e3(Linhas);
        else if (Registro == QLatin1String("H2")) {
            for (const ImpressoraPAF &e : Impressoras)
                h2(e, Inicio, Fim, Linhas);
        } else if (Registro == QLatin1String("S2"))
            s2(Loja, Impressoras, Pdv, Inicio, Fim, Linhas);
        else if (Registro == QLatin1String("S3"))
            s3(Loja, Impressoras, Pdv, Inicio, Fim, Linhas);
        else
            throw Erro{QStringLiteral("registro desconhecido")};
    } catch (const Erro &e) {
        Falha = {Registro, e.mensagem};
        return false;
    }
    return true;
}

bool LinhasRegistroPAFECF(int Loja, const QDate &Inicio, const QDate &Fim, int Pdv, const QString &Serie, const QList<int> &Itens,
                          bool SemP2E2, QStringList &Linhas, FalhaRegistro &Falha)
{
    QList<ImpressoraPAF> impressoras;
    if (!ImpressorasPAF(Loja, 0, Pdv, Serie, kAI, impressoras)) {
        Falha = {QStringLiteral("R01"), QStringLiteral("falha na consulta das impressoras")};
        return false;
    }
    QStringList ordem{QStringLiteral("U1"), QStringLiteral("A2")};
    if (!SemP2E2)
        ordem << QStringLiteral("P2") << QStringLiteral("E2");
    ordem << QStringLiteral("E3") << QStringLiteral("H2") << QStringLiteral("S2") << QStringLiteral("S3");
    for (const QString &r : ordem)
        if (!RegistroPafEcf(r, Loja, Inicio, Fim, Pdv, Serie, Itens, impressoras, Linhas, Falha))
            return false;
    for (int r = 1; r <= 7; ++r)
        for (const ImpressoraPAF &e : impressoras)
            if (!RegistrosR01aR07(LayoutMovimento::RegistrosPAF, Loja, e, Inicio, Fim, r, Linhas, Falha))
                return false;
    return true;
}

QString NomeRegistroPAF(const QDate &Inicio, const QDate &Fim, const QDateTime &Momento)
{
    return QStringLiteral("RegistroPAF_") + Inicio.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + Fim.toString(QStringLiteral("ddMMyyyy"))
         + QLatin1Char('_') + Momento.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".txt");
}

bool GerarRegistroPAFECF(int Loja, const QDate &Inicio, const QDate &Fim, int Pdv, const QString &Serie, const QList<int> &Itens,
                         bool Quieto, bool SomenteSemReducao, QString *Arquivo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM ARQMAGM WHERE ARM_DATA = :D"), ds, TMDDatabase::ibtAuxiliar, {{"D", Inicio}})
        != TMDDatabase::rsOk)
        return false;
    const bool semReducao = ds->Eof();
    const QString pasta = pastaRegistros();
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    QString nome = NomeRegistroPAF(Inicio, Fim, QDateTime::currentDateTime());
    if (Pdv > 0 || !Serie.trimmed().isEmpty()) {
        QList<ImpressoraPAF> impressoras;
        if (!ImpressorasPAF(Loja, 0, Pdv, Serie, kAI, impressoras))
            return false;
        if (!impressoras.isEmpty()) {
            const ImpressoraPAF &e = impressoras.constFirst();
            nome = NomeArquivoECF(e, Inicio);
            if (!MDConfigFiscal->gb_SISTHMLG && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MOVECFGERARPORNUMSERIE"))
                && !VerificarExistenciaMovimentoECF(e.serie, Inicio, Fim))
                return true;
        }
    }
    const QString temp = pasta + QStringLiteral("ARQPAFECF.tmp");
    const QString final = pasta + nome;
    QFile::remove(temp);
    QStringList linhas;
    FalhaRegistro falha;
    bool ok = LinhasRegistroPAFECF(Loja, Inicio, Fim, Pdv, Serie, Itens, SomenteSemReducao && !semReducao, linhas, falha);
    if (!ok)
        logar(QStringLiteral("Falha na geração do Registro ") + falha.registro + QStringLiteral(" - \"") + falha.mensagem + QLatin1Char('"'));
    QString erro;
    QStringEncoder ansi(QStringEncoder::Latin1);
    if (ok && !gravarArquivoAtomico(temp, ansi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), erro)) {
        ok = false;
        logar(QStringLiteral("Falha na geração do PAF-ECF (Fechar Arquivo) - \"") + erro + QLatin1Char('"'));
    }
    if (ok && !AssinaturaDigital(temp)) {
        ok = false;
        logar(QStringLiteral("Falha na geração do PAF-ECF (Assinatura EAD) - \"assinatura não gerada\""));
    }
    if (ok) {
        QFile t(temp);
        if (!t.open(QIODevice::ReadOnly) || !gravarArquivoAtomico(final, t.readAll(), erro)) {
            ok = false;
            logar(QStringLiteral("Falha na geração do PAF-ECF (Criar Destino) - \"") + (erro.isEmpty() ? t.errorString() : erro) + QLatin1Char('"'));
        }
    }
    QFile::remove(temp);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na geração do Arquivo."));
        return false;
    }
    if (Arquivo)
        *Arquivo = final;
    if (!Quieto)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(final));
    return true;
}

int ConfirmarRegistrosPAF(const QString &Inicio, const QString &Fim, bool Parcial, const QList<int> &Itens, bool Individual)
{
    const QDate ini = QDate::fromString(Inicio.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!ini.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inicial inválida."));
        return 1;
    }
    const QDate fim = QDate::fromString(Fim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!fim.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data de término inválida."));
        return 2;
    }
    if (ini > fim) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inicial menor que a Data de término."));
        return 1;
    }
    if (Parcial && Itens.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe um item."));
        return 3;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar Arquivo \"Registros PAF-ECF\"?")))
        return 0;
    if (!CorrigirCRZAntesDoArquivo(ini, fim))
        return 0;
    if (!VerificarExistenciaReducaoZVendas(ini, fim))
        return 0;
    const QList<int> itens = Parcial ? Itens : QList<int>{};
    const int loja = MDIdentity->iLOJ_CODIGO;
    if (!Individual) {
        (void)GerarRegistroPAFECF(loja, ini, fim, 0, {}, itens, false, false); // it tells its own outcome
        return 0;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_NUMSERIE FROM CADECF WHERE LOJ_CODIGO = :L ORDER BY ECF_NUMSERIE"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", loja}})
        != TMDDatabase::rsOk)
        return 0;
    QStringList series;
    for (ds->First(); !ds->Eof(); ds->Next())
        series << ds->Field(0).asString().trimmed();
    // Each failing call already told "Falha na geração do Arquivo."; the closing "Arquivos gerados
    // com sucesso." is shown only when every call succeeded, since after a failure it would tell
    // the operator that files were made which were not.
    bool todos = true;
    for (QDate dia = ini; dia <= fim; dia = dia.addDays(1))
        for (const QString &s : series)
            todos = GerarRegistroPAFECF(loja, dia, dia, 0, s, itens, true, false) && todos;
    if (todos)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivos gerados com sucesso.\r") + QDir::toNativeSeparators(pastaRegistros()));
    return 0;
}

bool DescricaoItemEstoque(int Codigo, QString &Descricao)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ITE_DESCRICAO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = :L AND ITE_CODIGO = :C"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"C", Codigo}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    Descricao = ds->Field(0).asString().trimmed();
    return true;
}

bool CodigoItemEstoque(const QString &Descricao, int &Codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 ITE_CODIGO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = :L AND TRIM(ITE_DESCRICAO) = :D "
                                             "ORDER BY ITE_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"D", Descricao.trimmed()}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    Codigo = int(ds->Field(0).asInteger());
    return true;
}

} // namespace Untpafecf
