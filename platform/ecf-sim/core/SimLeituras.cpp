// X reading, Z reduction report and fiscal-memory readings of the simulated printer.
#include "SimEcf.h"
#include "SimTexto.h"

namespace ecfsim {

namespace {

void totais(QStringList &l, const Totais &t, const QList<Aliquota> &aliquotas, const QStringList &formas,
            const QStringList &totalizadores)
{
    l << QStringLiteral("TOTALIZADORES FISCAIS")
      << linhaPontilhada(QStringLiteral("VENDA BRUTA DIARIA"), moeda(t.vendaBruta))
      << linhaPontilhada(QStringLiteral("CANCELAMENTO ICMS"), moeda(t.cancelIcms))
      << linhaPontilhada(QStringLiteral("DESCONTO ICMS"), moeda(t.descIcms))
      << linhaPontilhada(QStringLiteral("ACRESCIMO ICMS"), moeda(t.acresIcms))
      << linhaPontilhada(QStringLiteral("CANCELAMENTO ISSQN"), moeda(t.cancelIss))
      << linhaPontilhada(QStringLiteral("DESCONTO ISSQN"), moeda(t.descIss))
      << linhaPontilhada(QStringLiteral("ACRESCIMO ISSQN"), moeda(t.acresIss));
    const qint64 liquida = t.vendaBruta - t.cancelIcms - t.cancelIss - t.descIcms - t.descIss;
    l << linhaPontilhada(QStringLiteral("VENDA LIQUIDA"), moeda(liquida))
      << QStringLiteral("TOTALIZADORES PARCIAIS");
    for (int i = 0; i < aliquotas.size(); ++i)
        l << linhaPontilhada(QStringLiteral("%1%2 %3%").arg(digitos(i + 1, 2),
                                 aliquotas[i].iss ? QStringLiteral("S") : QStringLiteral("T"),
                                 moeda(aliquotas[i].valor)),
                             moeda(t.porAliquota.value(i)));
    l << linhaPontilhada(QStringLiteral("F1 SUBSTITUICAO TRIBUTARIA"), moeda(t.substituicao))
      << linhaPontilhada(QStringLiteral("I1 ISENTO"), moeda(t.isencao))
      << linhaPontilhada(QStringLiteral("N1 NAO INCIDENCIA"), moeda(t.naoIncidencia))
      << QStringLiteral("NAO FISCAIS")
      << linhaPontilhada(QStringLiteral("SUPRIMENTO"), moeda(t.suprimento))
      << linhaPontilhada(QStringLiteral("SANGRIA"), moeda(t.sangria));
    for (int i = 0; i < totalizadores.size(); ++i)
        if (!totalizadores[i].isEmpty())
            l << linhaPontilhada(QStringLiteral("%1 %2").arg(digitos(i + 1, 2), totalizadores[i]), moeda(t.naoFiscal.value(i)));
    l << linhaPontilhada(QStringLiteral("CANCELAMENTO NAO FISCAL"), moeda(t.cancelNaoFiscal))
      << QStringLiteral("MEIOS DE PAGAMENTO");
    for (int i = 0; i < formas.size(); ++i)
        l << linhaPontilhada(formas[i], moeda(t.porForma.value(i)));
    l << linhaPontilhada(QStringLiteral("TROCO"), moeda(t.troco))
      << linhaPontilhada(QStringLiteral("CUPONS CANCELADOS"), QString::number(t.cuponsCancelados))
      << linhaPontilhada(QStringLiteral("NAO FISCAIS CANCELADOS"), QString::number(t.naoFiscaisCancelados));
}

QStringList nomesFormas(const QList<Forma> &formas)
{
    QStringList n;
    for (const Forma &f : formas)
        n << f.nome;
    return n;
}

} // namespace

QStringList Impressora::textoLeituraX() const
{
    QStringList l;
    l << linhaPontilhada(QStringLiteral("MOVIMENTO"), e_.movimento.toString(QStringLiteral("dd/MM/yyyy")))
      << linhaPontilhada(QStringLiteral("COO INICIAL"), digitos(e_.dia.cooInicial, 6))
      << linhaPontilhada(QStringLiteral("CONTADOR DE REDUCOES Z"), digitos(e_.crz, 4))
      << linhaPontilhada(QStringLiteral("CONTADOR DE REINICIO"), digitos(e_.cro, 4))
      << linhaPontilhada(QStringLiteral("GNF"), digitos(e_.gnf, 6))
      << linhaPontilhada(QStringLiteral("CCF"), digitos(e_.ccf, 6))
      << linhaPontilhada(QStringLiteral("GRG"), digitos(e_.grg, 6))
      << linhaPontilhada(QStringLiteral("CDC"), digitos(e_.cdc, 4))
      << linhaPontilhada(QStringLiteral("GRANDE TOTAL"), moeda(e_.gt));
    totais(l, e_.dia, e_.aliquotas, nomesFormas(e_.formas), e_.totalizadores);
    return l;
}

QStringList Impressora::relatorioReducao(const Reducao &r) const
{
    QStringList l;
    l << linhaPontilhada(QStringLiteral("MOVIMENTO DO DIA"), r.movimento.toString(QStringLiteral("dd/MM/yyyy")))
      << linhaPontilhada(QStringLiteral("EMISSAO"), r.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
      << linhaPontilhada(QStringLiteral("CRZ"), digitos(r.crz, 4))
      << linhaPontilhada(QStringLiteral("CRO"), digitos(r.cro, 4))
      << linhaPontilhada(QStringLiteral("COO INICIAL"), digitos(r.totais.cooInicial, 6))
      << linhaPontilhada(QStringLiteral("COO FINAL"), digitos(r.coo, 6))
      << linhaPontilhada(QStringLiteral("GNF"), digitos(r.gnf, 6))
      << linhaPontilhada(QStringLiteral("CCF"), digitos(r.ccf, 6))
      << linhaPontilhada(QStringLiteral("GRG"), digitos(r.grg, 6))
      << linhaPontilhada(QStringLiteral("CDC"), digitos(r.cdc, 4))
      << linhaPontilhada(QStringLiteral("GRANDE TOTAL"), moeda(r.gt));
    totais(l, r.totais, r.aliquotas, nomesFormas(e_.formas), e_.totalizadores);
    return l;
}

Falha Impressora::leituraMemoriaFiscal(bool porData, const QString &inicio, const QString &fim,
                                       bool completa, QStringList *linhas)
{
    return executar(linhas ? Tipo::Consulta : Tipo::Impressao, [&] {
        QDate d1, d2;
        int z1 = 0, z2 = 0;
        if (porData ? !(lerDataFlexivel(inicio, d1) && lerDataFlexivel(fim, d2))
                    : !(lerInteiro(inicio, z1) && lerInteiro(fim, z2)))
            return Falha::Parametro;
        if (!linhas && documentoAberto())
            return Falha::NaoExecutado;
        QStringList l{QStringLiteral("LEITURA DA MEMORIA FISCAL"),
                      completa ? QStringLiteral("COMPLETA") : QStringLiteral("SIMPLIFICADA"),
                      porData ? QStringLiteral("DE %1 A %2").arg(d1.toString(QStringLiteral("dd/MM/yyyy")), d2.toString(QStringLiteral("dd/MM/yyyy")))
                              : QStringLiteral("CRZ %1 A %2").arg(digitos(z1, 4), digitos(z2, 4)),
                      QString(48, QLatin1Char('-'))};
        qint64 total = 0;
        for (const Reducao &r : e_.memoriaFiscal) {
            if (porData ? (r.movimento < d1 || r.movimento > d2) : (r.crz < z1 || r.crz > z2))
                continue;
            total += r.totais.vendaBruta;
            l << QStringLiteral("%1 CRZ:%2 COO:%3 VB:%4").arg(r.movimento.toString(QStringLiteral("dd/MM/yyyy")),
                     digitos(r.crz, 4), digitos(r.coo, 6), moeda(r.totais.vendaBruta));
            if (completa)
                l << linhaPontilhada(QStringLiteral("  GRANDE TOTAL"), moeda(r.gt));
        }
        l << linhaPontilhada(QStringLiteral("TOTAL DO PERIODO"), moeda(total));
        if (linhas) {
            *linhas = l;
            return Falha::Nenhuma;
        }
        encerrarCupomVinculos();
        const int coo = ++e_.coo;
        cabecalho(coo, QStringLiteral("LEITURA DA MEMORIA FISCAL"));
        imprimir(l, coo);
        rodape(coo);
        return Falha::Nenhuma;
    });
}

} // namespace ecfsim
