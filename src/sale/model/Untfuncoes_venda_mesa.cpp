// Receipt preview blocks of table checks and tab cards.
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {
const int kLarguraMesa = 35;

QString linha(const QString &rotulo, Currency v)
{
    const QString valor = formatarMoeda(v);
    return rotulo + QString(std::max(1, kLarguraMesa - int(rotulo.size()) - int(valor.size())), QLatin1Char(' ')) + valor;
}

QString vezes(int qtde, Currency total)
{
    const Currency unit = qtde > 0 ? total / Currency(qtde) : Currency();
    return QString::number(qtde) + QStringLiteral(" x ") + formatarSimples(unit);
}

QString config(const char *chave, const char *padrao = "")
{
    return MD->Configuracao(QString::fromLatin1(chave), QString::fromLatin1(padrao));
}
} // namespace

namespace Untfuncoes {

void TXTConferenciaMesa(QStringList &memo, Currency Bruto, Currency Servico, Currency TotCouvert, Currency TotEstaciona,
                        Currency Credito, int QtdCouvert, int QtdVeic, const QString &CFG_PAGTOIND, int Pessoas)
{
    memo.append(QString(kLarguraMesa, QLatin1Char('-')));
    memo.append(linha(QStringLiteral("SUBTOTAL"), Bruto));
    QString legenda = config("CFG_MESLEGTXSERVICO").trimmed();
    if (legenda.isEmpty())
        legenda = QStringLiteral("TX. DE SERVICO ") + config("CFG_MESTAXASERVICO", "0").trimmed() + QStringLiteral(" %");
    memo.append(linha(legenda, Servico));
    if (QtdCouvert > 0)
        memo.append(linha(QStringLiteral(" COUVERT ") + vezes(QtdCouvert, TotCouvert), TotCouvert));
    if (QtdVeic > 0)
        memo.append(linha(QStringLiteral(" ESTAC.  ") + vezes(QtdVeic, TotEstaciona), TotEstaciona));
    const Currency total = Bruto + Servico + TotCouvert + TotEstaciona;
    memo.append(linha(QStringLiteral("TOTAL"), total));
    Currency aPagar = total;
    if (Credito > Currency()) {
        aPagar = total - Credito;
        memo.append(linha(QStringLiteral("(-) CREDITO"), Credito));
        memo.append(linha(QStringLiteral("TOTAL A PAGAR"), aPagar));
    }
    if (CFG_PAGTOIND == QStringLiteral("S") && Pessoas > 0)
        memo.append(linha(QStringLiteral("POR PESSOA (") + QString::number(Pessoas) + QLatin1Char(')'),
                          arredondar(aPagar / Currency(Pessoas), 2)));
}

void TXTTotalizaCartao(QStringList &memo, Currency Bruto, Currency ComplConsumacao, int QtdMesa, Currency VlrMesa,
                       Currency Portaria, Currency Total, Currency Servico, Currency VlrCouvert, Currency VlrEstaciona,
                       int QtdCouvert, int QtdVeic)
{
    memo.append(QString(kLarguraMesa, QLatin1Char('-')));
    if (Bruto > Currency())
        memo.append(linha(QStringLiteral("SUBTOTAL"), Bruto));
    if (Servico > Currency()) {
        QString legenda = config("CFG_CARLEGTXSERVICO").trimmed();
        if (legenda.isEmpty())
            legenda = QStringLiteral("TX. DE SERVICO 10%");
        memo.append(linha(legenda, Servico));
    }
    if (ComplConsumacao > Currency())
        memo.append(linha(QStringLiteral(" CONSUMAÇÃO"), ComplConsumacao));
    if (Portaria > Currency())
        memo.append(linha(QStringLiteral(" PORTARIA"), Portaria));
    if (VlrMesa > Currency())
        memo.append(linha(QStringLiteral(" VLR MESA ") + vezes(QtdMesa, VlrMesa), VlrMesa));
    if (VlrCouvert > Currency())
        memo.append(linha(QStringLiteral(" COUVERT ") + vezes(QtdCouvert, VlrCouvert), VlrCouvert));
    if (VlrEstaciona > Currency())
        memo.append(linha(QStringLiteral(" ESTAC.  ") + vezes(QtdVeic, VlrEstaciona), VlrEstaciona));
    if (Total > Currency())
        memo.append(linha(QStringLiteral("TOTAL"), Total));
}

} // namespace Untfuncoes
