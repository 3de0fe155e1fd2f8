// Receipt preview blocks of table checks and tab cards.
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {
// Both receipt blocks take their width from here: the dashed rule is this long, and linha() pads
// to it so that the amounts end in the same column.
const int kLarguraMesa = 35;

// Sets the label at the left and the amount at the right. "SUBTOTAL" (8) with "1.234,56" (8) gets
// 35 - 8 - 8 = 19 blanks. When the two texts leave no room, one blank still parts them and the
// line runs past the width.
QString linha(const QString &rotulo, Currency v)
{
    const QString valor = formatarMoeda(v);
    return rotulo + QString(std::max(1, kLarguraMesa - int(rotulo.size()) - int(valor.size())), QLatin1Char(' ')) + valor;
}

// Works the unit value back from the total: 3 and 45,00 give "3 x 15,00". A quantity of zero shows
// a zero unit value, which avoids the division.
QString vezes(int qtde, Currency total)
{
    const Currency unit = qtde > 0 ? total / Currency(qtde) : Currency();
    return QString::number(qtde) + QStringLiteral(" x ") + formatarSimples(unit);
}

QString config(const char *chave, const char *padrao = "")
{
    return MDVenda->Configuracao(QString::fromLatin1(chave), QString::fromLatin1(padrao));
}
} // namespace

namespace Untfuncoes {

void TXTConferenciaMesa(QStringList &memo, const DadosTXTConferenciaMesa &Conferencia)
{
    memo.append(QString(kLarguraMesa, QLatin1Char('-')));
    memo.append(linha(QStringLiteral("SUBTOTAL"), Conferencia.Bruto));
    // A blank legend falls back to one built from the configured rate, "10" giving "TX. DE SERVICO
    // 10 %". That rate is for the label alone; the amount is the one received in Conferencia.
    QString legenda = config("CFG_MESLEGTXSERVICO").trimmed();
    if (legenda.isEmpty())
        legenda = QStringLiteral("TX. DE SERVICO ") + config("CFG_MESTAXASERVICO", "0").trimmed() + QStringLiteral(" %");
    memo.append(linha(legenda, Conferencia.Servico));
    if (Conferencia.QtdCouvert > 0)
        memo.append(linha(QStringLiteral(" COUVERT ") + vezes(Conferencia.QtdCouvert, Conferencia.TotCouvert),
                          Conferencia.TotCouvert));
    if (Conferencia.QtdVeic > 0)
        memo.append(linha(QStringLiteral(" ESTAC.  ") + vezes(Conferencia.QtdVeic, Conferencia.TotEstaciona),
                          Conferencia.TotEstaciona));
    const Currency total = Conferencia.Bruto + Conferencia.Servico + Conferencia.TotCouvert + Conferencia.TotEstaciona;
    memo.append(linha(QStringLiteral("TOTAL"), total));
    // Starts as the full total so that the split per person below works with or without a credit.
    Currency aPagar = total;
    if (Conferencia.Credito > Currency()) {
        aPagar = total - Conferencia.Credito;
        memo.append(linha(QStringLiteral("(-) CREDITO"), Conferencia.Credito));
        memo.append(linha(QStringLiteral("TOTAL A PAGAR"), aPagar));
    }
    // Splits what is left after the credit: 100,00 less 10,00 for 4 people prints 22,50. The test
    // on Pessoas also guards the division. Shares are rounded to cents, so 100,00 for 3 prints
    // 33,33 and the shares need not add up to the total.
    if (Conferencia.CFG_PAGTOIND == QStringLiteral("S") && Conferencia.Pessoas > 0)
        memo.append(linha(QStringLiteral("POR PESSOA (") + QString::number(Conferencia.Pessoas) + QLatin1Char(')'),
                          arredondar(aPagar / Currency(Conferencia.Pessoas), 2)));
}

// Unlike the table block, a line here depends on its amount being above zero, and the total is
// printed as received, not summed. A card with no amounts leaves just the dashed rule.
void TXTTotalizaCartao(QStringList &memo, const DadosTXTTotalizaCartao &Cartao)
{
    memo.append(QString(kLarguraMesa, QLatin1Char('-')));
    if (Cartao.Bruto > Currency())
        memo.append(linha(QStringLiteral("SUBTOTAL"), Cartao.Bruto));
    if (Cartao.Servico > Currency()) {
        QString legenda = config("CFG_CARLEGTXSERVICO").trimmed();
        if (legenda.isEmpty())
            legenda = QStringLiteral("TX. DE SERVICO 10%");
        memo.append(linha(legenda, Cartao.Servico));
    }
    if (Cartao.ComplConsumacao > Currency())
        memo.append(linha(QStringLiteral(" CONSUMAÇÃO"), Cartao.ComplConsumacao));
    if (Cartao.Portaria > Currency())
        memo.append(linha(QStringLiteral(" PORTARIA"), Cartao.Portaria));
    if (Cartao.VlrMesa > Currency())
        memo.append(linha(QStringLiteral(" VLR MESA ") + vezes(Cartao.QtdMesa, Cartao.VlrMesa), Cartao.VlrMesa));
    if (Cartao.VlrCouvert > Currency())
        memo.append(linha(QStringLiteral(" COUVERT ") + vezes(Cartao.QtdCouvert, Cartao.VlrCouvert),
                          Cartao.VlrCouvert));
    if (Cartao.VlrEstaciona > Currency())
        memo.append(linha(QStringLiteral(" ESTAC.  ") + vezes(Cartao.QtdVeic, Cartao.VlrEstaciona),
                          Cartao.VlrEstaciona));
    if (Cartao.Total > Currency())
        memo.append(linha(QStringLiteral("TOTAL"), Cartao.Total));
}

} // namespace Untfuncoes
