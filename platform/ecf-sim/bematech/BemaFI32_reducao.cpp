// Data of the last Z reduction: fixed-layout answers and the answer files of the Bematech stand-in.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::digitos;
using ecfsim::impressora;
using ecfsim::Reducao;

namespace {

// Writes the value at a 1-based position of the layout, with a comma before it.
void por(QString &b, int pos, const QString &valor)
{
    if (pos > 1)
        b[pos - 2] = QLatin1Char(',');
    b.replace(pos - 1, valor.size(), valor);
}

// Fixed layout of the last reduction (positions from 1): CRO 4, CRZ 9, COO 14, GNF 21, CCF 28,
// GRG 35, CDC 42, GT 47 (18), cancellations, discounts and surcharges of ICMS and ISSQN from 66
// (14 each), F1/I1/N1 from 156, the 16 partial totalisers from 201 (14 each, step 15), their
// codes from 441, the day's gross sale at 680, the money received outside coupons at 1133 and
// the withdrawals at 1148, the movement date (ddMMyy) in the last six characters.
QString layoutMfd(const Reducao &r)
{
    QString b(1278, QLatin1Char(' '));
    const ecfsim::Totais &t = r.totais;
    b.replace(0, 2, QStringLiteral("00"));
    por(b, 4, digitos(r.cro, 4));
    por(b, 9, digitos(r.crz, 4));
    por(b, 14, digitos(r.coo, 6));
    por(b, 21, digitos(r.gnf, 6));
    por(b, 28, digitos(r.ccf, 6));
    por(b, 35, digitos(r.grg, 6));
    por(b, 42, digitos(r.cdc, 4));
    por(b, 47, digitos(r.gt, 18));
    const qint64 fiscais[] = {t.cancelIcms, t.descIcms, t.acresIcms, t.cancelIss, t.descIss, t.acresIss,
                              t.substituicao, t.isencao, t.naoIncidencia};
    for (int i = 0; i < 9; ++i)
        por(b, 66 + 15 * i, digitos(fiscais[i], 14));
    for (int i = 0; i < ecfsim::kMaxAliquotas; ++i) {
        por(b, 201 + 15 * i, digitos(t.porAliquota[i], 14));
        const ecfsim::Aliquota a = r.aliquotas.value(i);
        por(b, 441 + 6 * i, i < r.aliquotas.size() ? (a.iss ? QLatin1Char('S') : QLatin1Char('T')) + digitos(a.valor, 4)
                                                     : QStringLiteral("     "));
    }
    por(b, 680, digitos(t.vendaBruta, 14));
    por(b, 1133, digitos(t.entradasNaoFiscais(), 14));
    por(b, 1148, digitos(t.sangria, 14));
    por(b, 1273, r.movimento.toString(QStringLiteral("ddMMyy")));
    return b;
}

// The older printers' layout (631 characters): CRO 1, CRZ 6, GT 11, the received money at 385
// and the withdrawals at 400, the COO at 579, the movement date at 596, the gross sale at 603.
QString layoutSimples(const Reducao &r)
{
    QString b(631, QLatin1Char(' '));
    const ecfsim::Totais &t = r.totais;
    por(b, 1, digitos(r.cro, 4));
    por(b, 6, digitos(r.crz, 4));
    por(b, 11, digitos(r.gt, 18));
    por(b, 30, digitos(t.cancelIcms + t.cancelIss, 14));
    por(b, 45, digitos(t.descIcms + t.descIss, 14));
    por(b, 385, digitos(t.entradasNaoFiscais(), 14));
    por(b, 400, digitos(t.sangria, 14));
    por(b, 579, digitos(r.coo, 6));
    por(b, 596, r.movimento.toString(QStringLiteral("ddMMyy")));
    por(b, 603, digitos(t.vendaBruta, 14));
    return b;
}

// Comma-separated record: CRO, CRZ, COO, GNF, CCF, GT, gross sale, ICMS surcharges, ICMS
// discounts, ISSQN surcharges, ICMS cancellations, ISSQN discounts, ISSQN cancellations, money
// received outside coupons, movement date (ddMMyyyy), number of rates; then per rate its name,
// rate and value; then F1, I1 and N1, each with its cancellations and its value.
QString registroCv0909(const Reducao &r)
{
    const ecfsim::Totais &t = r.totais;
    QStringList f{digitos(r.cro, 4), digitos(r.crz, 4), digitos(r.coo, 6), digitos(r.gnf, 6), digitos(r.ccf, 6),
                  digitos(r.gt, 18), digitos(t.vendaBruta, 14), digitos(t.acresIcms, 14), digitos(t.descIcms, 14),
                  digitos(t.acresIss, 14), digitos(t.cancelIcms, 14), digitos(t.descIss, 14), digitos(t.cancelIss, 14),
                  digitos(t.entradasNaoFiscais(), 14), r.movimento.toString(QStringLiteral("ddMMyyyy")),
                  digitos(r.aliquotas.size(), 2)};
    for (int i = 0; i < r.aliquotas.size(); ++i)
        f << digitos(i + 1, 2) + (r.aliquotas[i].iss ? QLatin1Char('S') : QLatin1Char('T'))
          << digitos(r.aliquotas[i].valor, 4) << digitos(t.porAliquota[i], 14);
    f << QStringLiteral("F1") << digitos(0, 14) << digitos(t.substituicao, 14)
      << QStringLiteral("I1") << digitos(0, 14) << digitos(t.isencao, 14)
      << QStringLiteral("N1") << digitos(0, 14) << digitos(t.naoIncidencia, 14);
    return f.join(QLatin1Char(',')) + QLatin1Char(',');
}

Reducao ultimaOuVazia()
{
    const Reducao *z = impressora().ultimaReducao();
    return z ? *z : Reducao();
}

QString campo(const QString &rotulo, const QString &valor)
{
    return ecfsim::ajustar(rotulo, 27).replace(QLatin1Char(' '), QLatin1Char('.')) + valor;
}

// Runs a command that writes an answer file from the last reduction; refused before the first.
int comReducao(const std::function<bool(const Reducao &)> &corpo)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        const Reducao *z = impressora().ultimaReducao();
        if (!z)
            return Falha::NaoExecutado;
        return corpo(*z) ? Falha::Nenhuma : Falha::NaoExecutado;
    }));
}

} // namespace

SIMECF_EXPORTA int SIMECF_ENTRADA(DadosUltimaReducao)(char *dados)
{ return consulta([&] { escrever(dados, layoutSimples(ultimaOuVazia())); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(DadosUltimaReducaoMFD)(char *dados)
{ return consulta([&] { escrever(dados, layoutMfd(ultimaOuVazia())); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(DadosUltimaReducaoCV0909)(char *dados)
{ return consulta([&] { escrever(dados, ecfsim::ajustar(registroCv0909(ultimaOuVazia()), 879)); }); }

// Summary of the last reduction in "Retorno.txt" of the answer folder.
SIMECF_EXPORTA int SIMECF_ENTRADA(MapaResumo)()
{
    return comReducao([](const Reducao &z) {
        const ecfsim::Totais &t = z.totais;
        return gravarRetorno(QStringLiteral("Retorno.txt"),
            {QStringLiteral("MAPA RESUMO"),
             QStringLiteral("DATA DO MOVIMENTO: %1").arg(z.movimento.toString(QStringLiteral("dd/MM/yyyy"))),
             QStringLiteral("CRZ: %1").arg(digitos(z.crz, 4)),
             QStringLiteral("COO INICIAL: %1").arg(digitos(t.cooInicial, 6)),
             QStringLiteral("COO FINAL: %1").arg(digitos(z.coo, 6)),
             QStringLiteral("VENDA BRUTA: %1").arg(ecfsim::moeda(t.vendaBruta)),
             QStringLiteral("GRANDE TOTAL: %1").arg(ecfsim::moeda(z.gt)),
             QStringLiteral("CANCELAMENTOS: %1").arg(ecfsim::moeda(t.cancelIcms + t.cancelIss)),
             QStringLiteral("DESCONTOS: %1").arg(ecfsim::moeda(t.descIcms + t.descIss))});
    });
}

// Type-60 master data of the last reduction in "retorno.txt": label up to column 27, value
// from column 28.
SIMECF_EXPORTA int SIMECF_ENTRADA(RelatorioTipo60Mestre)()
{
    return comReducao([](const Reducao &z) {
        const ecfsim::Estado &e = impressora().estado();
        return gravarRetorno(QStringLiteral("retorno.txt"),
            {QStringLiteral("RELATORIO TIPO 60 MESTRE"), QString(48, QLatin1Char('-')),
             campo(QStringLiteral("Data do movimento"), z.movimento.toString(QStringLiteral("dd/MM/yy"))),
             campo(QStringLiteral("Numero de serie"), e.id.serie),
             campo(QStringLiteral("Numero do equipamento"), digitos(e.id.ecf, 3)),
             campo(QStringLiteral("Modelo do documento"), QStringLiteral("2D")),
             campo(QStringLiteral("COO inicial"), digitos(z.totais.cooInicial, 6)),
             campo(QStringLiteral("COO final"), digitos(z.coo, 6)),
             campo(QStringLiteral("Contador de reducoes"), digitos(z.crz, 6)),
             campo(QStringLiteral("Contador de reinicio"), digitos(z.cro, 3)),
             campo(QStringLiteral("Venda bruta"), ecfsim::moedaMilhar(z.totais.vendaBruta)),
             campo(QStringLiteral("Totalizador geral"), ecfsim::moedaMilhar(z.gt))});
    });
}

// Type-60 analytic data of the last reduction in "retorno.txt": cancellations, discounts, F1,
// I1 and N1 on lines 5 to 9, then one line per ICMS rate (its four digits) and one for ISSQN.
SIMECF_EXPORTA int SIMECF_ENTRADA(RelatorioTipo60Analitico)()
{
    return comReducao([](const Reducao &z) {
        const ecfsim::Totais &t = z.totais;
        QStringList l{QStringLiteral("RELATORIO TIPO 60 ANALITICO"), QString(48, QLatin1Char('-')),
                      campo(QStringLiteral("Data do movimento"), z.movimento.toString(QStringLiteral("dd/MM/yy"))),
                      QString(48, QLatin1Char('-')),
                      campo(QStringLiteral("Cancelamentos"), ecfsim::moedaMilhar(t.cancelIcms)),
                      campo(QStringLiteral("Descontos"), ecfsim::moedaMilhar(t.descIcms)),
                      campo(QStringLiteral("Substituicao tributaria"), ecfsim::moedaMilhar(t.substituicao)),
                      campo(QStringLiteral("Isencao"), ecfsim::moedaMilhar(t.isencao)),
                      campo(QStringLiteral("Nao incidencia"), ecfsim::moedaMilhar(t.naoIncidencia))};
        qint64 iss = 0;
        bool temIss = false;
        for (int i = 0; i < z.aliquotas.size(); ++i) {
            if (z.aliquotas[i].iss) {
                iss += t.porAliquota[i];
                temIss = true;
            } else {
                l << campo(digitos(z.aliquotas[i].valor, 4), ecfsim::moedaMilhar(t.porAliquota[i]));
            }
        }
        if (temIss)
            l << campo(QStringLiteral("ISS"), ecfsim::moedaMilhar(iss));
        return gravarRetorno(QStringLiteral("retorno.txt"), l);
    });
}
