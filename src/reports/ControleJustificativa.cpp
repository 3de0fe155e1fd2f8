// The cancelled table sales with their justification and cancelled items.
#include "reports/ControleJustificativa.h"
#include "reports/Controle.h"
#include "reports/EscritaTexto.h"

#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "sale/model/ValorItemSql.h"

namespace Controle {

Relatorios::Consulta ItensCanceladosMesa(const FiltroJustificativa &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral(
        "SELECT VI.VEN_CONTROLE AS CONTROLEVENDA, VM.VME_CONTROLE AS CONTROLE, VM.MES_CODIGO AS CODIGO, C.CAI_DATA, VI.PRO_CODIGO, "
        "(SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO) AS PRO_DESCRICAO, "
        "(SELECT N.PNI_DESCRICAO FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = VI.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO "
        "AND N.PNI_NIVEL = VI.PNI_NIVEL) AS PNI_DESCRICAO, "
        "VI.VIT_QTDE, VI.VIT_VLRUNIT, "
        "CAST(%1 AS NUMERIC(18,4)) AS SUBTOTAL, "
        "COALESCE(NULLIF(TRIM(C.CCI_USUOPERADOR), ''), C.CCI_USUGERENTE) AS CCI_USUOPERADOR, "
        "COALESCE(NULLIF(TRIM(C.CCI_USUGERENTE), ''), C.CCI_USUOPERADOR) AS CCI_USUGERENTE, "
        "J.JUS_DESCRICAO "
        "FROM VENDAITEM VI "
        "JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
        "JOIN VENDAMESA VM ON VM.LOJ_CODIGO = VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA AND VM.VEN_CONTROLE = VI.VEN_CONTROLE "
        "JOIN CANCVENDAITEM C ON C.LOJ_CODIGO = VI.LOJ_CODIGO AND C.CAI_DATA = VI.CAI_DATA AND C.VEN_CONTROLE = VI.VEN_CONTROLE "
        "AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
        "JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = V.LOJ_CODIGO AND J.JUS_CODIGO = V.JUS_CODIGOCANC "
        "WHERE V.LOJ_CODIGO = :LOJ")
                .arg(ValorItemSql::Liquido(QStringLiteral("VI")));
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    if (f.pdv >= 0) {
        c.sql += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        c.parametros.push_back({QStringLiteral("PDV"), f.pdv});
    }
    if (f.abertura >= 0) {
        c.sql += QStringLiteral(" AND V.CAI_ABERTURA = :ABE");
        c.parametros.push_back({QStringLiteral("ABE"), f.abertura});
    }
    c.sql += QStringLiteral(" AND V.CAI_DATA >= :INI AND V.CAI_DATA <= :FIM AND V.VEN_SITUACAO = 'C' AND VI.VIT_CANCELADO = 'S' "
                            "AND C.CCI_MOMENTO = 'D' ORDER BY VI.CAI_DATA, VI.VEN_CONTROLE, VI.VIT_NUMLANCTO");
    return c;
}

namespace {

// A figure right-aligned in its column; one longer than the column is written whole (the line
// grows) rather than cut, so no digit of an amount is lost.
QString Numero(const QString &t, int n)
{
    return t.size() > n ? t : D(t, n);
}

} // namespace

void TextoJustificativa(ArquivoImpressao &F, const CabecalhoJustificativa &c, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const int n = t.registros();
    Currency total;
    for (int i = 0; i < n;) {
        if (e.linha == 0) {
            Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("Justificativa de Cancelamento Venda Mesa"), e.pagina, F, e.linha, c.momento);
            e.nova(QStringLiteral("Periodo.: ") + E(DataCurta(c.inicial), 10) + QStringLiteral(" a ") + E(DataCurta(c.final), 10));
            e.regua(80);
            e.regua(80);
        }
        const QDate data = t.valor(i, QStringLiteral("CAI_DATA")).asDate();
        const qint64 venda = t.inteiro(i, QStringLiteral("CONTROLEVENDA"));
        e.nova(QStringLiteral("Data: ") + E(DataCurta(data), 10) + QStringLiteral(" Ctrl: ") + t.texto(i, QStringLiteral("CONTROLE")) +
               QStringLiteral(" Nº Mesa: ") + t.texto(i, QStringLiteral("CODIGO")).trimmed());
        e.nova(QStringLiteral("Just. Canc.: ") + E(t.texto(i, QStringLiteral("JUS_DESCRICAO")), 67));
        e.regua(80);
        e.nova(QStringLiteral("Cod. Produto             Qtde   Unit.  Subt   Operador     Aut. por     "));
        for (; i < n && t.valor(i, QStringLiteral("CAI_DATA")).asDate() == data && t.inteiro(i, QStringLiteral("CONTROLEVENDA")) == venda; ++i) {
            const Currency subtotal = t.dinheiro(i, QStringLiteral("SUBTOTAL"));
            total += subtotal;
            e.nova(E(t.texto(i, QStringLiteral("PRO_CODIGO")), 5) +
                   E(DescricaoNivel(t.texto(i, QStringLiteral("PRO_DESCRICAO")), t.texto(i, QStringLiteral("PNI_DESCRICAO"))), 20) +
                   Numero(t.dinheiro(i, QStringLiteral("VIT_QTDE")).format(Untfuncoes::MascaraQTDE()), 6) + Br(1) +
                   Numero(M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "##0.00"), 6) + Br(1) + Numero(M(subtotal, "##0.00"), 6) + Br(1) +
                   E(t.texto(i, QStringLiteral("CCI_USUOPERADOR")), 12) + Br(1) + E(t.texto(i, QStringLiteral("CCI_USUGERENTE")), 12) + Br(1));
        }
        e.regua(80);
        // Pages break only between sales: the items of one sale stay together.
        if (e.linha > 60)
            e.quebrarPagina();
    }
    if (n > 0) {
        e.regua(80);
        e.nova(D(QStringLiteral("TOTAL: ") + M(total, "###,##0.00"), 58));
        e.regua(80);
        e.nova(Br(1));
    }
    e.mesma(Untfuncoes::EjectImpressora());
}

} // namespace Controle
