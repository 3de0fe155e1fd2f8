/*
 * Decides whether a discount may be given and how much it is worth, from a typed percentage or
 * amount, from a registered discount, or over a choice of sale items. The typed and registered
 * routes each work on their own copy of the parameters and change its running discount only after
 * the checks have passed, so a refused attempt leaves the earlier figures in place. Abrir comes
 * before Confirmar on both routes, as it turns away a total that is not above zero. The item
 * selection gives no discount itself: it keeps a reference amount that follows the chosen rows,
 * for the percentage to be taken on.
 */
#include "sale/finalize/RegrasDesconto.h"

#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/finalize/EntradaValor.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace {

Currency dois(Currency v) { return Untfuncoes::Arredondar(v, 2); }

// The percentage is taken and rounded to cents in one step: 10 on a base of 200.00 gives 20.00.
Currency percentualDe(Currency base, Currency percentual) { return Untfuncoes::ArredondarPercentual({base, percentual}, 2); }

QString mensagemLimite(Currency limite)
{
    return QStringLiteral("O valor do desconto deve ser menor que o valor total (") + EntradaValor::Moeda(limite)
           + QStringLiteral(").");
}

// Shared by both Abrir methods. A negative total is refused like a zero one, with the same
// message.
bool totalZerado(Currency total)
{
    if (total > Currency())
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Desconto não permitido, pois o valor total é igual a zero."));
    return true;
}

// The supervisor's name is dropped here, as a typed discount needs only the yes or no;
// SelecaoDesconto::Confirmar keeps it.
bool autorizar(bool touch)
{
    QString supervisor;
    return Autorizacao::Solicitar(QStringLiteral("Autorização"), touch ? QString() : QStringLiteral("Desconto"),
                                  touch, supervisor);
}
} // namespace

RegrasDesconto::RegrasDesconto(const Parametros &p) : m_p(p) {}

bool RegrasDesconto::Abrir()
{
    if (totalZerado(m_p.ValorTotal))
        return false;
    m_tipo = Tipo::Percentual;
    // A percentage of a zero reference would give nothing, so that case opens by value, as do a
    // discount already given and loyalty mode. The field is prefilled only when there is an
    // earlier discount to show.
    if (m_p.vVlrDescto > Currency() || m_p.ValorReferencia.isZero() || m_p.ProgFide) {
        m_tipo = Tipo::Valor;
        if (m_p.vVlrDescto > Currency())
            m_textoInicial = m_p.vVlrDescto.format(QStringLiteral("######0.00"));
    }
    return true;
}

void RegrasDesconto::AlternarTipo()
{
    if (m_p.ProgFide)
        return;
    m_tipo = m_tipo == Tipo::Percentual ? Tipo::Valor : Tipo::Percentual;
}

void RegrasDesconto::DefinirTipo(Tipo t)
{
    if (!m_p.ProgFide)
        m_tipo = t;
}

RegrasDesconto::Resultado RegrasDesconto::Confirmar(const QString &texto)
{
    const EntradaValor::Leitura l = EntradaValor::Ler(texto);
    if (!l.ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido."));
        return Resultado::CampoEsvaziado;
    }
    // Rounded before the checks, so the limit and the bound are tested on the same cents that are
    // later added to the sale.
    const Currency digitado = dois(l.valor);
    // A negative entry is refused by every twin: it would raise the sale instead.
    if (digitado.isNegative()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Desconto Inválido."));
        return Resultado::CampoEsvaziado;
    }
    // The limit is a percentage, also when the entry is an amount.
    const Currency limite = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_VALIDDESCTO"));
    const Currency ref = m_p.ValorReferencia;
    bool supervisor = false;
    // An amount is compared by cross-multiplying, which avoids dividing by the reference. With a
    // limit of 10 and a reference of 200.00, 20.00 passes alone (2000 against 2000) and 20.01
    // needs the supervisor. On a zero reference no percentage can be worked out, so the supervisor
    // is asked unless the limit is exactly 100.
    if (m_tipo == Tipo::Percentual)
        supervisor = digitado > limite;
    else if (ref.isZero())
        supervisor = limite != Currency(100);
    else
        supervisor = digitado * 100 > limite * ref;
    // A refused authorization keeps the typed text, unlike the invalid entries, and no figure has
    // changed yet.
    if (supervisor && !autorizar(m_p.touch))
        return Resultado::CampoSelecionado;

    const Currency desconto = m_tipo == Tipo::Percentual ? percentualDe(ref, digitado) : digitado;
    // The bound itself is refused too: a reference of 80.00 allows at most 79.99. In the item
    // variant, chosen items worth 50.00 in a sale of 200.00 can be discounted by 100 percent,
    // since 50.00 is below the total.
    const Currency teto = m_p.porItem ? m_p.ValorTotal : ref;
    // A percentage of 100 or more of the bound never passes, whatever the rounding of the amount;
    // the chosen items of an item discount may be given whole while the sale's total bounds it.
    if (desconto >= teto || (!m_p.porItem && m_tipo == Tipo::Percentual && digitado >= Currency(100))) {
        Untfuncoes::Mensagem(kAtencao, mensagemLimite(teto));
        return Resultado::CampoEsvaziado;
    }
    m_desconto = desconto;
    m_p.vVlrDescto += desconto;
    return Resultado::Confirmado;
}

bool SelecaoDesconto::Abrir()
{
    if (totalZerado(m_p.ValorTotal))
        return false;
    DataSetPtr ds;
    // An empty result is not a failure: the list just stays without rows.
    if (MDDatabase->Consultar(QStringLiteral("SELECT DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, "
                                     "(CASE WHEN DSC_TIPO = 'V' THEN 'VALOR' ELSE 'PERCENTUAL' END) AS TIPO, "
                                     "DSC_VALOR, DSC_AUTGER, DSC_ATIVO FROM CADDESCONTO "
                                     "WHERE LOJ_CODIGO = :LOJ AND DSC_ATIVO = 'S'"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    // TIPO is trimmed because its two literals differ in length, and the database may pad the
    // shorter one with blanks.
    for (ds->First(); !ds->Eof(); ds->Next())
        m_lista.push_back({.DSC_CODIGO = int(ds->FieldByName(QStringLiteral("DSC_CODIGO")).asInteger()),
                           .DSC_DESCRICAO = ds->FieldByName(QStringLiteral("DSC_DESCRICAO")).asString(),
                           .DSC_TIPO = ds->FieldByName(QStringLiteral("DSC_TIPO")).asString(),
                           .TIPO = ds->FieldByName(QStringLiteral("TIPO")).asString().trimmed(),
                           .DSC_VALOR = ds->FieldByName(QStringLiteral("DSC_VALOR")).asCurrency(),
                           .DSC_AUTGER = ds->FieldByName(QStringLiteral("DSC_AUTGER")).asString()});
    return true;
}

// The steps run from question to supervisor to bound, and m_p and m_codigo are written only after
// the last one. Stopping at any step leaves the discount chosen earlier in force.
bool SelecaoDesconto::Confirmar(int linha)
{
    if (linha < 0 || linha >= int(m_lista.size()))
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o desconto?")))
        return false;
    const DescontoCadastrado &d = m_lista[size_t(linha)];
    // Stays empty when the row needs no supervisor, and then also replaces the name left by an
    // earlier choice.
    QString usuario;
    if (d.DSC_AUTGER.trimmed().toUpper() == QLatin1String("S")
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), m_p.pb_ModoTouch ? QString() : QStringLiteral("Desconto"),
                                   m_p.pb_ModoTouch, usuario))
        return false;
    const QString tipo = d.DSC_TIPO.trimmed().toUpper();
    const Currency valor = tipo == QLatin1String("P") ? percentualDe(m_p.ValorReferencia, d.DSC_VALOR) : dois(d.DSC_VALOR);
    if ((tipo == QLatin1String("P") || tipo == QLatin1String("V")) && valor >= m_p.ValorTotal) {
        Untfuncoes::Mensagem(kAtencao, mensagemLimite(m_p.ValorTotal));
        return false;
    }
    m_p.ps_UsuAut = usuario;
    // A new registered discount replaces the earlier one instead of adding to it, while other
    // discounts stay. With 15.00 so far, 10.00 of it registered, choosing one of 8.00 gives 15.00
    // - 10.00 + 8.00 = 13.00.
    if (!m_p.pr_VlrDescPre.isZero())
        m_p.vVlrDescto -= m_p.pr_VlrDescPre;
    m_p.vVlrDescto += valor;
    m_p.pr_VlrDescPre = valor;
    m_codigo = d.DSC_CODIGO;
    return true;
}

// The reference is taken as given, not summed from the rows. As the items start chosen, the
// caller's value must already include them, because marcar only adds or subtracts differences.
SelecaoItensDesconto::SelecaoItensDesconto(Currency ValorReferencia) : m_referencia(ValorReferencia)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return;
    // The loop moves the cursor of the sale's shared record set, so the current row is remembered
    // and restored afterwards.
    const qint64 marca = it.Bookmark();
    for (it.First(); !it.Eof(); it.Next()) {
        if (it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S"))
            continue;
        m_itens.push_back({.VIT_NUMLANCTO = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                           .PRO_CODIGO = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                           .ProdutoNivel = it.FieldByName(QStringLiteral("ProdutoNivel")).asString(),
                           .VIT_QTDE = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                           .PRO_UNIDADE = it.hasField(QStringLiteral("PRO_UNIDADE"))
                                              ? it.FieldByName(QStringLiteral("PRO_UNIDADE")).asString()
                                              : QString(),
                           .VIT_VLRUNIT = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                           .SubTotal = it.FieldByName(QStringLiteral("Subtotal")).asCurrency()});
    }
    (void)it.GotoBookmark(marca); // the row may have gone only if it was cancelled meanwhile
    // Rows with equal launch numbers keep their record set order. Row numbers passed to Alternar
    // and the letters of marcas refer to this sorted order.
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const Item &a, const Item &b) { return a.VIT_NUMLANCTO < b.VIT_NUMLANCTO; });
}

// One letter per item in list order: three items with the second left out give "SNS".
QString SelecaoItensDesconto::marcas() const
{
    QString s;
    for (const Item &i : m_itens)
        s += i.escolhido ? QLatin1Char('S') : QLatin1Char('N');
    return s;
}

// Does not check the row; its callers do. A row already in the wanted state is skipped, so
// MarcarTodos cannot count a subtotal twice.
void SelecaoItensDesconto::marcar(int linha, bool escolhido)
{
    Item &i = m_itens[size_t(linha)];
    if (i.escolhido == escolhido)
        return;
    i.escolhido = escolhido;
    // The same rounded subtotal is used both ways, so leaving an item out and choosing it again
    // restores the reference: 100.00 becomes 74.50 without an item of 25.50, then 100.00 again.
    const Currency st = Untfuncoes::Arredondar(i.SubTotal, 2, true);
    m_referencia += escolhido ? st : -st;
}

void SelecaoItensDesconto::Alternar(int linha)
{
    if (linha >= 0 && linha < int(m_itens.size()))
        marcar(linha, !m_itens[size_t(linha)].escolhido);
}

void SelecaoItensDesconto::MarcarTodos()
{
    for (int i = 0; i < int(m_itens.size()); ++i)
        marcar(i, true);
}

void SelecaoItensDesconto::DesmarcarTodos()
{
    for (int i = 0; i < int(m_itens.size()); ++i)
        marcar(i, false);
}
