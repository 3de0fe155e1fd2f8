// Entries that only the Elgin library has: the status bytes, the item sale with its unit and
// decimals, the consumer, the day indicators and the pending reduction as numbers.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::Documento;
using ecfsim::impressora;

SIMECF_EXPORTA int Elgin_CGC_IE(char *cgc, char *ie);

SIMECF_EXPORTA int Elgin_VerificaEstadoImpressora(int *ack, int *st1, int *st2)
{
    int a = 0, s1 = 0, s2 = 0;
    const int r = codigo(impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        status(a, s1, s2);
        return Falha::Nenhuma;
    }));
    if (r == 1) {
        if (ack) *ack = a;
        if (st1) *st1 = s1;
        if (st2) *st2 = s2;
    }
    return r;
}

// Item sale: unit of two characters, decimals of the unit price (2 or 3), discount type "$" or "%".
SIMECF_EXPORTA int Elgin_VendeItem(const char *codigo_, const char *descricao, const char *aliquota,
    const char *unidade, const char *quantidade, int casasDecimais, const char *valorUnitario,
    const char *tipoDesconto, const char *desconto)
{
    if (casasDecimais != 2 && casasDecimais != 3)
        return codigo(impressora().venderItem({}, {}, {}, {}, {}, {}, {}, {})); // refused as malformed
    QString d = texto(desconto);
    if (texto(tipoDesconto).trimmed() == QLatin1String("%")) {
        qint64 q = 0, p = 0, pct = 0;
        if (ecfsim::lerDecimal(texto(quantidade), 3, q) && ecfsim::lerDecimal(texto(valorUnitario), 3, p)
            && ecfsim::lerDecimal(d, 2, pct))
            d = pct == 0 ? QString() : ecfsim::moeda((ecfsim::arredondarCentavos(q * p, true) * pct + 5000) / 10000);
    }
    return codigo(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                          texto(quantidade), QString(), d, texto(unidade).trimmed()));
}

SIMECF_EXPORTA int Elgin_IdentificaConsumidor(const char *documento, const char *nome, const char *endereco)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        ecfsim::Estado &e = impressora().estado();
        if (e.aberto != Documento::Cupom)
            return Falha::NaoExecutado;
        e.cupom.cpf = texto(documento).trimmed();
        e.cupom.nome = texto(nome).trimmed();
        e.cupom.endereco = texto(endereco).trimmed();
        return Falha::Nenhuma;
    }));
}

// 1 while the day's reduction is pending.
SIMECF_EXPORTA int Elgin_VerificaZPendente(int *flag)
{
    return consulta([&] {
        if (flag)
            *flag = impressora().reducaoPendente() ? 1 : 0;
    });
}

// Bit 6 while the fiscal day is open, bit 7 while its reduction is pending.
SIMECF_EXPORTA int Elgin_LeIndicadores(int *flags)
{
    return consulta([&] {
        if (flags)
            *flags = (impressora().estado().movimento.isValid() ? 64 : 0) | (impressora().reducaoPendente() ? 128 : 0);
    });
}

SIMECF_EXPORTA int Elgin_CNPJ_IE(char *cnpj, char *ie) { return Elgin_CGC_IE(cnpj, ie); }
