// Fiscal coupon entry points of the Bematech stand-in.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::Documento;
using ecfsim::impressora;

SIMECF_EXPORTA int SIMECF_ENTRADA(AbreCupom)(const char *cgcCpf)
{
    return codigo(impressora().abrirCupom(texto(cgcCpf), QString(), QString()));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(AbreCupomMFD)(const char *cgc, const char *nome, const char *endereco)
{
    return codigo(impressora().abrirCupom(texto(cgc), texto(nome), texto(endereco)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(VendeItemDepartamento)(const char *codigo, const char *descricao,
    const char *aliquota, const char *valorUnitario, const char *quantidade, const char *acrescimo,
    const char *desconto, const char *indiceDepartamento, const char *unidadeMedida)
{
    return codigoItem(impressora().venderItem(texto(codigo), texto(descricao), texto(aliquota),
        texto(valorUnitario), texto(quantidade), texto(acrescimo), texto(desconto), texto(unidadeMedida)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(CancelaItemGenerico)(const char *numeroItem)
{
    return codigo(impressora().cancelarItem(texto(numeroItem)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(CancelaCupom)()
{
    return codigo(impressora().cancelarCupom());
}

SIMECF_EXPORTA int SIMECF_ENTRADA(IniciaFechamentoCupom)(const char *acrescimoDesconto, const char *tipo,
                                                      const char *valor)
{
    return codigo(impressora().totalizar(texto(acrescimoDesconto), texto(tipo), texto(valor)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(EfetuaFormaPagamento)(const char *formaPagamento, const char *valor)
{
    qint64 v = -1; // unreadable: refused as a bad amount
    ecfsim::lerDecimal(texto(valor), 2, v);
#ifdef SIMECF_PREFIXO_ECF
    // Sweda: the first payment of a coupon still selling starts its closing without surcharge or
    // discount
    ecfsim::Impressora &imp = impressora();
    bool vendendo = false;
    imp.executar(ecfsim::Impressora::Tipo::Status, [&] {
        vendendo = imp.estado().aberto == Documento::Cupom && imp.estado().cupom.fase == ecfsim::Fase::Vendendo;
        return Falha::Nenhuma;
    });
    if (vendendo)
        if (const Falha f = imp.totalizar(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0,00")); f != Falha::Nenhuma)
            return codigo(f);
#endif
    return codigo(impressora().pagar(texto(formaPagamento), v));
}

// Payment with the amount in cents; serves the open coupon or the open non-fiscal receipt.
SIMECF_EXPORTA int SIMECF_ENTRADA(EfetuaFormaPagamentoMFD)(const char *formaPagamento, const char *valor,
                                                        const char *parcelas, const char *descricao)
{
    qint64 v = -1;
    ecfsim::lerCentavos(texto(valor), v);
    ecfsim::Impressora &imp = impressora();
    bool recebimento = false;
    [[maybe_unused]] bool vendendo = false;
    imp.executar(ecfsim::Impressora::Tipo::Status, [&] {
        recebimento = imp.estado().aberto == Documento::Recebimento;
        vendendo = imp.estado().ultimoRecebimento.fase == ecfsim::Fase::Vendendo;
        return Falha::Nenhuma;
    });
#ifdef SIMECF_PREFIXO_ELGIN
    // the Elgin library starts the receipt's closing at its first payment
    if (recebimento && vendendo)
        if (const Falha f = imp.totalizarRecebimento(QStringLiteral("D"), QStringLiteral("$"), 0, 0); f != Falha::Nenhuma)
            return codigo(f);
#endif
    return codigo(recebimento ? imp.pagarRecebimento(texto(formaPagamento), v)
                              : imp.pagar(texto(formaPagamento), v));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(TerminaFechamentoCupom)(const char *mensagem)
{
    return codigo(impressora().fecharCupom(texto(mensagem)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroCupom)(char *numero)
{
    return consulta([&] { escrever(numero, ecfsim::digitos(impressora().estado().coo, 6)); });
}

// Subtotal of the open coupon (or of the last one), in cents.
SIMECF_EXPORTA int SIMECF_ENTRADA(SubTotal)(char *subTotal)
{
    return consulta([&] {
        const ecfsim::Cupom &c = impressora().estado().cupom;
        escrever(subTotal, ecfsim::digitos(c.fase == ecfsim::Fase::Vendendo ? c.subtotalItens() : c.total(), 14));
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(UltimoItemVendido)(char *numeroItem)
{
    return consulta([&] {
        const ecfsim::Estado &e = impressora().estado();
        const int n = e.aberto == Documento::Cupom ? int(e.cupom.itens.size()) : 0;
        escrever(numeroItem, ecfsim::digitos(n, 4));
    });
}

// Fiscal flags: 1 coupon open, 2 payments begun, 4 daylight saving time, 8 the day is reduced
// (blocked until the next date), 32 the last coupon can still be cancelled.
SIMECF_EXPORTA int SIMECF_ENTRADA(FlagsFiscais)(int *flag)
{
    return consulta([&] {
        ecfsim::Impressora &imp = impressora();
        const ecfsim::Estado &e = imp.estado();
        int f = 0;
        if (e.aberto == Documento::Cupom) {
            f |= 1;
            if (e.cupom.fase != ecfsim::Fase::Vendendo)
                f |= 2;
        }
        if (e.horarioVerao)
            f |= 4;
        const ecfsim::Reducao *z = imp.ultimaReducao();
        if (!e.movimento.isValid() && z && imp.agora().date() <= z->movimento)
            f |= 8;
        if (e.ultimoCupomCancelavel || e.aberto == Documento::Cupom)
            f |= 32;
        if (flag)
            *flag = f;
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(AcionaGaveta)()
{
    return consulta([] {});
}

SIMECF_EXPORTA int SIMECF_ENTRADA(AcionaGuilhotinaMFD)(int)
{
    return consulta([] {});
}
