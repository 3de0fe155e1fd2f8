#include "cash/reports/Untfuncoes_cancelamento.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/RelatorioCaixa.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ValorItemSql.h"

namespace Untfuncoes {

namespace {

struct ModoVenda
{
    const char *tabela;
    const char *colunas; // added before the item columns and to the order
    const char *numero;  // the number printed in the first column
    const char *cabecalho;
    const char *tituloTexto;
    const char *tituloFiscal;
};

const ModoVenda *modoVenda(int tipo)
{
    static const ModoVenda modos[] = {
        {"VENDABALCAO VB", "VB.VBA_CTRLALEAT", "VBA_CTRLALEAT", "Ctrl.   ", "CANCELAMENTO VENDA BALCAO (",
         "CANCELAMENTO VD. BALCAO ("},
        {"VENDADELIVERY VD", "VD.VDE_NUMPEDIDO", "VDE_NUMPEDIDO", "Pedido  ", "CANCELAMENTO VENDA DELIVERY (",
         "CANCELAMENTO VD. DELIVERY ("},
        {"VENDAMESA VM", "VM.VME_CONTROLE, VM.MES_CODIGO", "MES_CODIGO", "Mesa    ", "CANCELAMENTO VENDA MESA (",
         "CANCELAMENTO VD. MESA ("},
        {"VENDACARTAO VC", "V.VEN_CONTROLE, VC.CAR_CODIGO", "CAR_CODIGO", "Cartao  ", "CANCELAMENTO VENDA CARTAO (",
         "CANCELAMENTO VD. CARTAO ("},
        {"VENDAMANUAL VN", "V.VEN_CONTROLE, VN.VMA_NUMERO", "VMA_NUMERO", "Nota    ", "CANCELAMENTO NF. MANUAL (",
         "CANCELAMENTO NF. MANUAL ("},
    };
    return tipo >= 1 && tipo <= 5 ? &modos[tipo - 1] : nullptr;
}

struct Cancelado
{
    QString numero, codigo, descricao, quantidade, pessoa, hora;
    Currency subtotal;
};

// Runs the query and reads its rows with the product's description and the person shown.
QList<Cancelado> lerCancelados(int tipo, const QString &momento, int loj, int pdv, const QDate &data, int abe,
                               QString &cabecalhoPessoa)
{
    const bool gerente = MDSettings->LerConfiguracao(QStringLiteral("CFG_IDENTCANC")).trimmed().toUpper() == QLatin1String("G");
    cabecalhoPessoa = gerente ? QStringLiteral("Aut. por") : QStringLiteral("Operador");
    const ConsultaCancelados c = SQLItensCancelados(tipo, momento, loj, pdv, data, abe);
    RelatorioCaixa::Consulta q(c.sql, c.params);
    QList<Cancelado> lista;
    const ModoVenda *m = modoVenda(tipo);
    for (q.primeiro(); !q.fim(); q.proximo()) {
        Cancelado x;
        x.numero = m ? QString::number(q.inteiro(m->numero)) : QString();
        x.codigo = QString::number(q.inteiro("PRO_CODIGO"));
        if (!q.texto("PN_PRO_CODIGO").isEmpty())
            x.descricao = RelatorioCaixa::DescricaoProduto(q.texto("PRO_DESCRICAO"), q.texto("PNI_DESCRICAO"));
        x.quantidade = q.valor("VIT_QTDE").format(MascaraQTDE());
        x.subtotal = q.valor("SUBTOTAL");
        const QString gerenteNome = q.texto("CCI_USUGERENTE");
        x.pessoa = gerente && !gerenteNome.trimmed().isEmpty() ? gerenteNome : q.texto("CCI_USUOPERADOR");
        x.hora = q.hora("CCI_HORA").left(5);
        lista << x;
    }
    return lista;
}

QString linhaItem(const Cancelado &x, bool texto)
{
    const QChar sp(QLatin1Char(' '));
    QString l = AcertaTexto(x.numero, QLatin1Char('D'), 6) + sp + AcertaTexto(x.codigo, QLatin1Char('D'), 5) + sp
                + AcertaTexto(x.descricao, QLatin1Char('D'), 10) + sp + AcertaTexto(x.quantidade, QLatin1Char('D'), 6) + sp
                + AcertaTexto((texto ? x.subtotal.roundTo(2, Currency::Rounding::HalfUp) : x.subtotal).format(QStringLiteral("##0.00")),
                              QLatin1Char('D'), 6)
                + sp + AcertaTexto(x.pessoa, QLatin1Char('E'), 10);
    if (texto)
        l += sp + AcertaTexto(x.hora, QLatin1Char('E'), 5);
    return l;
}

QString titulo(int tipo, const QString &momento, bool texto)
{
    const ModoVenda *m = modoVenda(tipo);
    const QString palavra = momento == QLatin1String("A") ? QStringLiteral("ANTES") : QStringLiteral("DEPOIS");
    return QLatin1String(m ? (texto ? m->tituloTexto : m->tituloFiscal) : "") + palavra + QStringLiteral(" ENVIAR PRODUCAO)");
}

QString cabecalho(int tipo, const QString &pessoa)
{
    const ModoVenda *m = modoVenda(tipo);
    return QLatin1String(m ? m->cabecalho : "        ") + QStringLiteral("Cod. Produto      Qtde   Subt ") + pessoa;
}

} // namespace

ConsultaCancelados SQLItensCancelados(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO,
                                      const QDate &CAI_DATA, int CAI_ABERTURA)
{
    const ModoVenda *m = modoVenda(TipoVenda);
    ConsultaCancelados c;
    c.params = {{QStringLiteral("LOJ"), LOJ_CODIGO}, {QStringLiteral("DATA"), CAI_DATA},
                {QStringLiteral("TIPO"), TipoVenda}, {QStringLiteral("MOMENTO"), Momento}};
    QString sql = QStringLiteral("SELECT ");
    if (m)
        sql += QLatin1String(m->colunas) + QStringLiteral(", ");
    sql += QStringLiteral("VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.PNI_NIVEL, VI.VIT_QTDE, "
                          "") + ValorItemSql::Bruto(QStringLiteral("VI")) + QStringLiteral(" AS SUBTOTAL, C.CCI_USUOPERADOR, "
                          "C.CCI_USUGERENTE, C.CCI_HORA, P.PRO_DESCRICAO, PN.PNI_DESCRICAO, PN.PRO_CODIGO AS PN_PRO_CODIGO "
                          "FROM VENDAITEM VI "
                          "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                          "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                          "INNER JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                          "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA ");
    if (m) {
        const QString alias = QString::fromLatin1(m->tabela).section(QLatin1Char(' '), 1);
        sql += QStringLiteral("INNER JOIN %1 ON %2.LOJ_CODIGO = VI.LOJ_CODIGO AND %2.CAI_DATA = VI.CAI_DATA "
                              "AND %2.VEN_CONTROLE = VI.VEN_CONTROLE ")
                   .arg(QLatin1String(m->tabela), alias);
    }
    sql += QStringLiteral("INNER JOIN CANCVENDAITEM C ON C.LOJ_CODIGO = VI.LOJ_CODIGO AND C.CAI_DATA = VI.CAI_DATA "
                          "AND C.VEN_CONTROLE = VI.VEN_CONTROLE AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
                          "LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = VI.LOJ_CODIGO AND PN.PRO_CODIGO = VI.PRO_CODIGO "
                          "AND PN.PNI_NIVEL = VI.PNI_NIVEL "
                          "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = PN.LOJ_CODIGO AND P.PRO_CODIGO = PN.PRO_CODIGO "
                          "WHERE CX.LOJ_CODIGO = :LOJ AND CX.CAI_DATA = :DATA");
    if (PDV_CODIGO != 0) {
        sql += QStringLiteral(" AND CX.PDV_CODIGO = :PDV");
        c.params.push_back({QStringLiteral("PDV"), PDV_CODIGO});
    }
    if (CAI_ABERTURA != 0) {
        sql += QStringLiteral(" AND CX.CAI_ABERTURA = :ABE");
        c.params.push_back({QStringLiteral("ABE"), CAI_ABERTURA});
    }
    if (PDV_CODIGO == 0 && CAI_ABERTURA == 0)
        sql += QStringLiteral(" AND CX.CAI_SITUACAO = 'F'");
    sql += QStringLiteral(" AND (V.VEN_SITUACAO = 'F' OR V.VEN_SITUACAO = 'C') AND V.VEN_TIPOVENDA = :TIPO "
                          "AND VI.VIT_CANCELADO = 'S' AND C.CCI_MOMENTO = :MOMENTO ORDER BY ");
    if (m)
        sql += QLatin1String(m->colunas) + QStringLiteral(", ");
    sql += QStringLiteral("VI.VIT_NUMLANCTO");
    c.sql = sql;
    return c;
}

void ImprCancelamento(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA,
                      int CAI_ABERTURA, int Largura, const tImpressora &Impressora, RelatorioCaixa::Destino &Saida)
{
    QString pessoa;
    const QList<Cancelado> itens = lerCancelados(TipoVenda, Momento, LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, pessoa);
    if (itens.isEmpty())
        return;
    const QString regra(Largura, QLatin1Char('-'));
    Saida.linha(Impressora.AComprimido + PadC(titulo(TipoVenda, Momento, true), Largura), 1);
    Saida.linha(regra, 1);
    Saida.linha(cabecalho(TipoVenda, pessoa) + QStringLiteral("    Hora"), 1);
    Currency total;
    for (const Cancelado &x : itens) {
        Saida.linha(linhaItem(x, true), 1);
        total += x.subtotal.roundTo(2, Currency::Rounding::HalfUp);
    }
    Saida.linha(regra, 1);
    Saida.linha(QStringLiteral("TOTAL: ") + RelatorioCaixa::Valor(total), 1);
    Saida.linha(regra + Impressora.DComprimido, 1);
}

bool ImprCancelamentoFiscal(int TipoVenda, const QString &Momento, int LOJ_CODIGO, int PDV_CODIGO,
                            const QDate &CAI_DATA, int CAI_ABERTURA, int Largura, QStringList &Linhas)
{
    QString pessoa;
    const QList<Cancelado> itens = lerCancelados(TipoVenda, Momento, LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, pessoa);
    if (itens.isEmpty())
        return true;
    const QString regra(Largura, QLatin1Char('-'));
    Linhas << PadC(titulo(TipoVenda, Momento, false), Largura) << regra << cabecalho(TipoVenda, pessoa);
    Currency total;
    for (const Cancelado &x : itens) {
        Linhas << linhaItem(x, false);
        total += x.subtotal;
    }
    Linhas << regra << QStringLiteral("TOT.: ") + RelatorioCaixa::Valor(total) << regra;
    return true;
}

} // namespace Untfuncoes
