// Fiscal coupon, non-fiscal receipt, bound receipt and management report entries of the Daruma
// stand-in.
#include "DarumaComum.h"
#include "SimTexto.h"

using namespace daruma;
using ecfsim::Documento;
using ecfsim::impressora;

namespace {

bool documentoAberto(Documento d)
{
    bool aberto = false;
    impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        aberto = impressora().estado().aberto == d;
        return Falha::Nenhuma;
    });
    return aberto;
}

// "D$", "D%", "A$" or "A%" and its value, as the item's surcharge and discount in cents.
bool descontoAcrescimo(const QString &tipo, const QString &valor, const QString &qtde, const QString &preco,
                       QString &acrescimo, QString &desconto)
{
    const QString t = tipo.trimmed().toUpper();
    if (t.isEmpty() || valor.trimmed().isEmpty())
        return true;
    if (t.size() != 2 || (t[0] != QLatin1Char('D') && t[0] != QLatin1Char('A'))
        || (t[1] != QLatin1Char('$') && t[1] != QLatin1Char('%')))
        return false;
    qint64 v = 0;
    if (!ecfsim::lerDecimal(valor, 2, v))
        return false;
    if (t[1] == QLatin1Char('%')) {
        qint64 q = 0, p = 0;
        if (!ecfsim::lerDecimal(qtde, 3, q) || !ecfsim::lerDecimal(preco, 3, p))
            return false;
        const qint64 bruto = ecfsim::arredondarCentavos(q * p, true);
        v = (bruto * v + 5000) / 10000;
    }
    (t[0] == QLatin1Char('D') ? desconto : acrescimo) = ecfsim::moeda(v);
    return true;
}

} // namespace

SIMECF_EXPORTA int iCFAbrir_ECF_Daruma(const char *pszCPF, const char *pszNome, const char *pszEndereco)
{
    return codigo(impressora().abrirCupom(texto(pszCPF), texto(pszNome), texto(pszEndereco)));
}

SIMECF_EXPORTA int iCFVender_ECF_Daruma(const char *pszCargaTributaria, const char *pszQuantidade,
    const char *pszPrecoUnitario, const char *pszTipoDescAcresc, const char *pszValorDescAcresc,
    const char *pszCodigoItem, const char *pszUnidadeMedida, const char *pszDescricaoItem)
{
    QString acrescimo, desconto;
    if (!descontoAcrescimo(texto(pszTipoDescAcresc), texto(pszValorDescAcresc), texto(pszQuantidade),
                           texto(pszPrecoUnitario), acrescimo, desconto))
        return -2;
    return codigo(impressora().venderItem(texto(pszCodigoItem), texto(pszDescricaoItem), texto(pszCargaTributaria),
                                          texto(pszPrecoUnitario), texto(pszQuantidade), acrescimo, desconto,
                                          texto(pszUnidadeMedida)));
}

SIMECF_EXPORTA int iCFCancelarItem_ECF_Daruma(const char *pszNumItem)
{
    return codigo(impressora().cancelarItem(texto(pszNumItem)));
}

SIMECF_EXPORTA int iCFCancelar_ECF_Daruma()
{
    return codigo(impressora().cancelarCupom());
}

SIMECF_EXPORTA int iCFTotalizarCupom_ECF_Daruma(const char *pszTipoDescAcresc, const char *pszValorDescAcresc)
{
    const QString t = texto(pszTipoDescAcresc).trimmed().toUpper();
    if (t.size() != 2)
        return -2;
    return codigo(impressora().totalizar(t.left(1), t.mid(1), texto(pszValorDescAcresc)));
}

// A payment of the open coupon, or of the open non-fiscal receipt.
SIMECF_EXPORTA int iCFEfetuarPagamentoFormatado_ECF_Daruma(const char *pszFormaPgto, const char *pszValor)
{
    qint64 v = -1;
    if (!ecfsim::lerDecimal(texto(pszValor), 2, v))
        return -2;
    ecfsim::Impressora &imp = impressora();
    return codigo(documentoAberto(Documento::Recebimento) ? imp.pagarRecebimento(texto(pszFormaPgto), v)
                                                           : imp.pagar(texto(pszFormaPgto), v));
}

SIMECF_EXPORTA int iCFEncerrarConfigMsg_ECF_Daruma(const char *pszMensagem)
{
    return codigo(impressora().fecharCupom(texto(pszMensagem)));
}

// The consumer of the coupon being closed (or of the one just closed).
SIMECF_EXPORTA int iCFIdentificarConsumidor_ECF_Daruma(const char *pszNome, const char *pszEndereco, const char *pszCNPJ)
{
    const QString doc = texto(pszCNPJ);
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        ecfsim::Estado &e = impressora().estado();
        if (doc.trimmed().isEmpty())
            return Falha::Parametro;
        if (e.aberto != Documento::Cupom && !e.ultimoCupomCancelavel)
            return Falha::NaoExecutado;
        e.cupom.cpf = doc.trimmed();
        e.cupom.nome = texto(pszNome).trimmed();
        e.cupom.endereco = texto(pszEndereco).trimmed();
        return Falha::Nenhuma;
    }));
}

SIMECF_EXPORTA int rCFSubTotal_ECF_Daruma(char *pszValor)
{
    return consulta([&] {
        const ecfsim::Cupom &c = impressora().estado().cupom;
        escrever(pszValor, ecfsim::digitos(c.fase == ecfsim::Fase::Vendendo ? c.subtotalItens() : c.total(), 12));
    });
}

// Coupon state: "0" none, "1" selling, "2" totalled, "3" paid (waiting for the closing).
SIMECF_EXPORTA int rCFVerificarStatus_ECF_Daruma(char *pszStatus, int *piStatus)
{
    return consulta([&] {
        const ecfsim::Estado &e = impressora().estado();
        int s = 0;
        if (e.aberto == Documento::Cupom)
            s = e.cupom.fase == ecfsim::Fase::Vendendo ? 1 : e.cupom.fase == ecfsim::Fase::Totalizado ? 2 : 3;
        escrever(pszStatus, QString::number(s));
        if (piStatus)
            *piStatus = s;
    });
}

// ---- non-fiscal receipts ----

SIMECF_EXPORTA int iCNFAbrir_ECF_Daruma(const char *pszCPF, const char *pszNome, const char *pszEndereco)
{
    return codigo(impressora().abrirRecebimento(texto(pszCPF), texto(pszNome), texto(pszEndereco)));
}

SIMECF_EXPORTA int iCNFReceberSemDesc_ECF_Daruma(const char *pszIndice, const char *pszValor)
{
    int indice = 0;
    qint64 v = 0;
    if (!ecfsim::lerInteiro(texto(pszIndice), indice) || !ecfsim::lerDecimal(texto(pszValor), 2, v))
        return -2;
    return codigo(impressora().registrarRecebimento(indice, v));
}

SIMECF_EXPORTA int iCNFTotalizarComprovante_ECF_Daruma(const char *pszTipoDescAcresc, const char *pszValorDescAcresc)
{
    const QString t = texto(pszTipoDescAcresc).trimmed().toUpper();
    qint64 v = 0;
    if (t.size() != 2 || !ecfsim::lerDecimal(texto(pszValorDescAcresc), 2, v))
        return -2;
    const bool desconto = t.startsWith(QLatin1Char('D'));
    return codigo(impressora().totalizarRecebimento(t.left(1), t.mid(1), desconto ? 0 : v, desconto ? v : 0));
}

SIMECF_EXPORTA int iCNFEncerrar_ECF_Daruma(const char *pszMensagem)
{
    return codigo(impressora().fecharRecebimento(texto(pszMensagem)));
}

SIMECF_EXPORTA int iCNFCancelar_ECF_Daruma()
{
    return codigo(impressora().cancelarRecebimento());
}

// The non-fiscal totalisers' names, slot by slot, separated by ";".
SIMECF_EXPORTA int rLerCNF_ECF_Daruma(char *pszNaoFiscais)
{
    return consulta([&] {
        QStringList nomes = impressora().estado().totalizadores;
        while (!nomes.isEmpty() && nomes.last().trimmed().isEmpty())
            nomes.removeLast();
        escrever(pszNaoFiscais, nomes.join(QLatin1Char(';')).left(360));
    });
}

// ---- bound receipts ----

SIMECF_EXPORTA int iCCDAbrirSimplificado_ECF_Daruma(const char *pszFormaPgto, const char *pszParcelas,
                                                    const char *pszDocOrigem, const char *pszValor)
{
    Q_UNUSED(pszParcelas);
    return codigo(impressora().abrirVinculado(texto(pszFormaPgto), texto(pszValor), texto(pszDocOrigem)));
}

SIMECF_EXPORTA int iCCDImprimirTexto_ECF_Daruma(const char *pszTexto)
{
    return codigo(impressora().imprimirLinha(texto(pszTexto)));
}

SIMECF_EXPORTA int iCCDFechar_ECF_Daruma()
{
    return codigo(impressora().fecharVinculadoOuRelatorio());
}

// ---- management reports ----

SIMECF_EXPORTA int iRGAbrir_ECF_Daruma(const char *pszNomeRG)
{
    const QString nome = texto(pszNomeRG).trimmed().toUpper();
    int indice = 0;
    impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        const QStringList &r = impressora().estado().relatorios;
        for (int i = 0; i < r.size() && !indice; ++i)
            if (!nome.isEmpty() && r[i].trimmed().toUpper() == nome)
                indice = i + 1;
        return Falha::Nenhuma;
    });
    if (!indice)
        return -2;
    return codigo(impressora().abrirRelatorio(indice));
}

SIMECF_EXPORTA int iRGAbrirPadrao_ECF_Daruma()
{
    return codigo(impressora().abrirRelatorio(1));
}

SIMECF_EXPORTA int iRGImprimirTexto_ECF_Daruma(const char *pszTexto)
{
    return codigo(impressora().imprimirLinha(texto(pszTexto)));
}

SIMECF_EXPORTA int iRGFechar_ECF_Daruma()
{
    return codigo(impressora().fecharRelatorio());
}

SIMECF_EXPORTA int rRGVerificarStatus_ECF_Daruma(char *pszStatus)
{
    return consulta([&] { escrever(pszStatus, documentoAberto(Documento::Gerencial) ? QStringLiteral("1") : QStringLiteral("0")); });
}

SIMECF_EXPORTA int rLerRG_ECF_Daruma(char *pszRelatorios)
{
    return consulta([&] {
        QStringList nomes = impressora().estado().relatorios;
        while (!nomes.isEmpty() && nomes.last().trimmed().isEmpty())
            nomes.removeLast();
        escrever(pszRelatorios, nomes.join(QLatin1Char(';')).left(360));
    });
}

SIMECF_EXPORTA int eAbrirGaveta_ECF_Daruma()
{
    return consulta([] {});
}

SIMECF_EXPORTA int eAcionarGuilhotina_ECF_Daruma(const char *)
{
    return consulta([] {});
}
