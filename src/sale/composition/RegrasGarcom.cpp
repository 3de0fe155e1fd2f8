/*
 * Works out what the waiter screens show and allow from settings, the terminal's row and the
 * values passed in, and keeps no sale state of its own. A bar comes from Barra; Legenda and
 * BotaoDaTecla must then get the same touch flag, or the captions would promise keys that are not
 * answered. The production hold has no stored flag here: ProducaoInicial gives the first caption
 * and AlternarProducao derives the next state from the caption it is handed.
 */
#include "sale/composition/RegrasGarcom.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

namespace RegrasGarcom {

namespace {

// AlternarProducao compares against this exact text, so even a change of spacing alters what a
// press does.
const QString kEmEspera = QStringLiteral("Produção:[EM ESPERA]");
const QString kNormal = QStringLiteral("Produção:[NORMAL]");

} // namespace

bool TerminalTouch()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_TERMINALGARCOMTOUCH FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false; // a failed reading was told; the keyboard terminal still works by touch
    return ds->FieldByName(QStringLiteral("PDV_TERMINALGARCOMTOUCH")).asString().trimmed().toUpper() == QLatin1String("S");
}

std::vector<Botao> Barra(std::initializer_list<const char *> nomes, const std::vector<Botao> &proprios)
{
    // A fixed caption does not switch the key off: btnInformacoes never shows F6 in its caption,
    // yet F6 presses it on a keyboard terminal.
    static const std::vector<Botao> comuns = {
        {"btLanctoCodigo", QStringLiteral("Lançto por Código"), Qt::Key_F9, QStringLiteral("F9")},
        {"btExcluir", QStringLiteral("Excluir Item"), Qt::Key_F4, QStringLiteral("F4")},
        {"btCombinar", QStringLiteral("Produto Combinado"), Qt::Key_Space, QStringLiteral("Espaço")},
        {"btCompor", QStringLiteral("Compor Produto"), Qt::Key_F12, QStringLiteral("F12")},
        {"btConsLancto", QStringLiteral("Consultar Lançamento"), Qt::Key_F3, QStringLiteral("F3")},
        {"btnInformacoes", QStringLiteral("Informações"), Qt::Key_F6, QStringLiteral("F6"), false, true},
        {"btObservacao", QStringLiteral("Observação"), Qt::Key_Asterisk, QStringLiteral("*"), true},
        {"btnProducaoMarcha", QStringLiteral("Produção:[NORMAL]"), 0, {}, false, true},
        {"btnLiberarProdutosEspera", QStringLiteral("Liberar Produtos Espera"), 0, {}, false, true},
        {"btnProdEspera", QStringLiteral("Exibir Produtos Espera"), 0, {}, false, true},
    };
    // The outer loop makes the order of nomes the order of the bar. A name found in neither list
    // is skipped without notice; one present in both lists is added twice, the common button
    // first.
    std::vector<Botao> barra;
    for (const char *nome : nomes)
        for (const std::vector<Botao> *lista : {&comuns, &proprios})
            for (const Botao &b : *lista)
                if (qstrcmp(b.nome, nome) == 0)
                    barra.push_back(b);
    return barra;
}

QString Legenda(const Botao &b, bool touch)
{
    if (touch || b.legendaFixa || b.nomeTecla.isEmpty())
        return b.legenda;
    return b.legenda + QStringLiteral(" [") + b.nomeTecla + QLatin1Char(']');
}

// The result points into botoes, so it holds only while that vector lives and is not changed. When
// two buttons share a key, the first in the bar wins.
const Botao *BotaoDaTecla(const std::vector<Botao> &botoes, int tecla, bool tecladoNumerico, bool modificador, bool touch)
{
    if (touch || modificador)
        return nullptr;
    // Buttons without a key carry 0, which is why 0 is excluded before the comparison.
    for (const Botao &b : botoes)
        if (b.tecla != 0 && b.tecla == tecla && b.tecladoNumerico == tecladoNumerico)
            return &b;
    return nullptr;
}

Currency Mais(Currency q)
{
    return q + Currency(1);
}

Currency Menos(Currency q)
{
    return q == Currency(1) ? q : q - Currency(1);
}

QString TextoQtde(Currency q)
{
    return q.format(QStringLiteral("#########0.###")).trimmed();
}

bool ValidarLanctoTerminal(const RegrasLancamento &Regras, Currency Qtde)
{
    // Tested before the confirmation, so the operator is not asked to confirm a quantity that is
    // refused anyway.
    if (Qtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    return ConfirmarQtdeLancto(Regras, Qtde);
}

bool ValidarLancto(const RegrasLancamento &Regras, Currency Qtde, Currency ValorUnitario)
{
    // The subtotal is looked at only once the quantity has passed, and is rounded to 2 decimals
    // first: 0.333 at 10.10 gives 3.3633 and is checked as 3.36.
    return ValidarLanctoTerminal(Regras, Qtde)
           && MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({Qtde, ValorUnitario}, 2));
}

Producao ProducaoInicial()
{
    if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_ENVIITEMESPEPROD")))
        return {.habilitado = false, .legenda = kNormal, .espera = {}};
    const QString padrao = MDSettings->LerConfiguracao(QStringLiteral("CFG_PADRENVIITEMPROD")).toUpper();
    if (padrao == QLatin1String("E"))
        return {.habilitado = true, .legenda = kEmEspera, .espera = QStringLiteral("S")};
    if (padrao == QLatin1String("N"))
        return {.habilitado = true, .legenda = kNormal, .espera = {}};
    // Any other value: items go to production as usual, and the first press holds them back.
    return {.habilitado = true, .legenda = QStringLiteral("Produção: [EM ESPERA]"), .espera = {}};
}

Producao AlternarProducao(const QString &legendaAtual)
{
    // The caption ProducaoInicial gives for other settings has a space after the colon, so it does
    // not match here and the first press starts the hold. Without that space the press would give
    // the normal state, which is already in force.
    if (legendaAtual == kEmEspera)
        return {.habilitado = true, .legenda = kNormal, .espera = {}};
    return {.habilitado = true, .legenda = kEmEspera, .espera = QStringLiteral("S")};
}

bool ItensAnteriores()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_TLGPERMEXCITEMLANCADOANT")) == QLatin1String("S");
}

} // namespace RegrasGarcom
