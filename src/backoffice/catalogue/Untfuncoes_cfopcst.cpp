/*
 * Compares a product's ICMS CST with the first character of its tax situation and can warn the
 * user when they disagree.
 */
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"

namespace Untfuncoes {

bool ValiCST(const QString &CST, const QString &Situacao, bool ExibirMensagem)
{
    TMDCore &md = ModuloAtual();
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_VALICSTALIQICMS")) != QLatin1String("S") || MDIdentity(md).iLOJ_CRT == 1)
        return true;
    const QString sit = Situacao.trimmed();
    const QChar primeiro = sit.isEmpty() ? QChar() : sit.at(0);
    bool numero = false;
    const int cst = CST.trimmed().toInt(&numero);
    // An empty or non-numeric CST is refused without a message, whatever ExibirMensagem says.
    if (!numero)
        return false;
    bool aceito = true;
    QString nome;
    // The code is compared as a number, so "0", "00" and "000" are the same case, and nome
    // restores two digits for the message. "060" with "F" passes, while "060" with "18" is refused
    // as "60". An empty situation matches none of the four cases; other codes, such as 20, are
    // accepted.
    switch (cst) {
    case 0: aceito = primeiro >= QLatin1Char('0') && primeiro <= QLatin1Char('9'); nome = QStringLiteral("00"); break;
    case 40: aceito = primeiro == QLatin1Char('I'); nome = QStringLiteral("40"); break;
    case 41: aceito = primeiro == QLatin1Char('N'); nome = QStringLiteral("41"); break;
    case 60: aceito = primeiro == QLatin1Char('F'); nome = QStringLiteral("60"); break;
    default: return true;
    }
    if (!aceito && ExibirMensagem)
        Mensagem(kAtencao, QStringLiteral("O CST \"%1\", é incompatível com a alíquota \"%2\". ").arg(nome, Situacao));
    return aceito;
}

} // namespace Untfuncoes
