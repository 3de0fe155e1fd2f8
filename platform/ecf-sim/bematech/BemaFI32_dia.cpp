// Day, cash, non-fiscal, management-report and programming entry points of the Bematech stand-in.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::impressora;

SIMECF_EXPORTA int SIMECF_ENTRADA(AberturaDoDia)(const char *valorCompra, const char *formaPagamento)
{
    return codigo(impressora().aberturaDoDia(texto(valorCompra), texto(formaPagamento)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(LeituraX)()
{
    return codigo(impressora().leituraX());
}

// Date and time would set the clock; empty, the printer keeps its own (the only use here).
SIMECF_EXPORTA int SIMECF_ENTRADA(ReducaoZ)(const char *data, const char *hora)
{
    return codigo(impressora().reducaoZ());
}

SIMECF_EXPORTA int SIMECF_ENTRADA(Sangria)(const char *valor)
{
    return codigo(impressora().sangria(texto(valor)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(Suprimento)(const char *valor, const char *formaPagamento)
{
    return codigo(impressora().suprimento(texto(valor), texto(formaPagamento)));
}

// ---- bound receipts ----

SIMECF_EXPORTA int SIMECF_ENTRADA(AbreComprovanteNaoFiscalVinculado)(const char *formaPagamento,
                                                                  const char *valor, const char *numeroCupom)
{
    return codigo(impressora().abrirVinculado(texto(formaPagamento), texto(valor), texto(numeroCupom)));
}

// One line of the open bound receipt or management report.
SIMECF_EXPORTA int SIMECF_ENTRADA(UsaComprovanteNaoFiscalVinculado)(const char *texto_)
{
    return codigo(impressora().imprimirLinha(texto(texto_)));
}

// Closes the open bound receipt or management report.
SIMECF_EXPORTA int SIMECF_ENTRADA(FechaComprovanteNaoFiscalVinculado)()
{
    return codigo(impressora().fecharVinculadoOuRelatorio());
}

SIMECF_EXPORTA int SIMECF_ENTRADA(EstornoNaoFiscalVinculadoMFD)(const char *cgc, const char *nome, const char *endereco)
{
    return codigo(impressora().estornarVinculado(texto(cgc), texto(nome), texto(endereco)));
}

// Extended status: bit 0 a non-fiscal receipt is open, bit 2 a management report is open.
SIMECF_EXPORTA int SIMECF_ENTRADA(StatusEstendidoMFD)(int *status)
{
    return consulta([&] {
        const ecfsim::Documento d = impressora().estado().aberto;
        if (status)
            *status = (d == ecfsim::Documento::Recebimento ? 1 : 0) | (d == ecfsim::Documento::Gerencial ? 4 : 0);
    });
}

// ---- non-fiscal receipts ----

SIMECF_EXPORTA int SIMECF_ENTRADA(AbreRecebimentoNaoFiscalMFD)(const char *cgc, const char *nome, const char *endereco)
{
    return codigo(impressora().abrirRecebimento(texto(cgc), texto(nome), texto(endereco)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(EfetuaRecebimentoNaoFiscalMFD)(const char *indiceTotalizador, const char *valor)
{
    int indice = 0;
    qint64 v = 0;
    if (!ecfsim::lerInteiro(texto(indiceTotalizador), indice) || !ecfsim::lerCentavos(texto(valor), v))
        return codigo(impressora().registrarRecebimento(0, 0));
    return codigo(impressora().registrarRecebimento(indice + 1 - primeiroTotalizador(), v));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(IniciaFechamentoRecebimentoNaoFiscalMFD)(const char *acrescimoDesconto,
    const char *tipo, const char *valorAcrescimo, const char *valorDesconto)
{
    qint64 a = 0, d = 0;
    const bool ok = (texto(valorAcrescimo).trimmed().isEmpty() || ecfsim::lerCentavos(texto(valorAcrescimo), a))
                 && (texto(valorDesconto).trimmed().isEmpty() || ecfsim::lerCentavos(texto(valorDesconto), d));
    return codigo(impressora().totalizarRecebimento(texto(acrescimoDesconto), ok ? texto(tipo) : QString(), a, d));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(FechaRecebimentoNaoFiscalMFD)(const char *mensagem)
{
    return codigo(impressora().fecharRecebimento(texto(mensagem)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(CancelaRecebimentoNaoFiscalMFD)(const char *cgc, const char *nome, const char *endereco)
{
    return codigo(impressora().cancelarRecebimento());
}

// The 30 non-fiscal totalisers, separated by commas: name (19) and day value in cents (15).
SIMECF_EXPORTA int SIMECF_ENTRADA(VerificaRecebimentoNaoFiscalMFD)(char *recebimentos)
{
    return consulta([&] {
        const ecfsim::Estado &e = impressora().estado();
        QStringList r;
        for (int i = 0; i < ecfsim::kMaxTotalizadores; ++i)
            r << ecfsim::ajustar(e.totalizadores[i], 19) + ecfsim::digitos(e.dia.naoFiscal[i], 15);
        escrever(recebimentos, r.join(QLatin1Char(',')));
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(NomeiaTotalizadorNaoSujeitoIcms)(int indice, const char *totalizador)
{
    return codigo(impressora().nomearTotalizador(indice + 1 - primeiroTotalizador(), texto(totalizador)));
}

// ---- management reports ----

SIMECF_EXPORTA int SIMECF_ENTRADA(RelatorioGerencial)(const char *texto_)
{
    return codigo(impressora().relatorioGerencial(texto(texto_)));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(FechaRelatorioGerencial)()
{
    return codigo(impressora().fecharRelatorio());
}

SIMECF_EXPORTA int SIMECF_ENTRADA(AbreRelatorioGerencialMFD)(const char *indice)
{
    int i = 0;
    return codigo(impressora().abrirRelatorio(ecfsim::lerInteiro(texto(indice), i) ? i : 0));
}

// The 30 management reports, separated by commas: CER (4) and name (17).
SIMECF_EXPORTA int SIMECF_ENTRADA(VerificaRelatorioGerencialMFD)(char *relatorios)
{
    return consulta([&] {
        const ecfsim::Estado &e = impressora().estado();
        QStringList r;
        for (int i = 0; i < ecfsim::kMaxTotalizadores; ++i)
            r << ecfsim::digitos(e.cer[i], 4) + ecfsim::ajustar(e.relatorios[i], 17);
        escrever(relatorios, r.join(QLatin1Char(',')));
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(NomeiaRelatorioGerencialMFD)(const char *indice, const char *descricao)
{
    int i = 0;
    return codigo(impressora().nomearRelatorio(ecfsim::lerInteiro(texto(indice), i) ? i : 0, texto(descricao)));
}

// ---- programming ----

// ICMS_ISS: 0 an ICMS rate, 1 a service (ISS) rate.
SIMECF_EXPORTA int SIMECF_ENTRADA(ProgramaAliquota)(const char *aliquota, int icmsIss)
{
    if (icmsIss != 0 && icmsIss != 1)
        return codigo(Falha::Parametro);
    return codigo(impressora().programarAliquota(texto(aliquota), icmsIss == 1));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(ProgramaFormaPagamentoMFD)(const char *formaPagto, const char *operacaoTef)
{
    return codigo(impressora().programarForma(texto(formaPagto), texto(operacaoTef).trimmed() == QLatin1String("1")));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(ProgramaHorarioVerao)()
{
    return codigo(impressora().alternarHorarioVerao());
}

SIMECF_EXPORTA int SIMECF_ENTRADA(ProgramaArredondamento)()
{
    return codigo(impressora().programarArredondamento(true));
}

SIMECF_EXPORTA int SIMECF_ENTRADA(ProgramaTruncamento)()
{
    return codigo(impressora().programarArredondamento(false));
}

// The payment means, separated by commas: name (16), day value in cents (20), TEF flag (1);
// then "Valor Recebido" and "Troco" with the day's totals.
SIMECF_EXPORTA int SIMECF_ENTRADA(VerificaFormasPagamento)(char *formas)
{
    return consulta([&] {
        const ecfsim::Estado &e = impressora().estado();
        QStringList r;
        qint64 recebido = 0;
        for (int i = 0; i < ecfsim::kMaxFormas; ++i) {
            const bool existe = i < e.formas.size();
            recebido += e.dia.porForma[i];
            r << ecfsim::ajustar(existe ? e.formas[i].nome : QString(), 16) + ecfsim::digitos(e.dia.porForma[i], 20)
                     + (existe && e.formas[i].tef ? QLatin1Char('1') : QLatin1Char('0'));
        }
        r << ecfsim::ajustar(QStringLiteral("Valor Recebido"), 16) + ecfsim::digitos(recebido, 20) + QLatin1Char('0');
        r << ecfsim::ajustar(QStringLiteral("Troco"), 16) + ecfsim::digitos(e.dia.troco, 20) + QLatin1Char('0');
        escrever(formas, r.join(QLatin1Char(',')));
    });
}

// The programmed rates as four digits each, separated by commas (79 characters at most).
SIMECF_EXPORTA int SIMECF_ENTRADA(RetornoAliquotas)(char *aliquotas)
{
    return consulta([&] {
        QStringList r;
        for (const ecfsim::Aliquota &a : impressora().estado().aliquotas)
            r << ecfsim::digitos(a.valor, 4);
        escrever(aliquotas, r.join(QLatin1Char(',')));
    });
}
