// The transfer screens' rules: the menu's mode, the whole-table transfer, and the item transfer's
// list, choice by groups, position filter, destination checks and confirmation.
#include "sale/table/TransferenciaMesa.h"
#include "sale/table/TmdMesa.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace TransferenciaMesa {

QString ModoMenu(bool TLGMesa)
{
    // The flag is tested first, so a launch terminal gets "TLG" even when bPDV_TOUCHVDMESA is also
    // set.
    if (TLGMesa)
        return QStringLiteral("TLG");
    return MDIdentity->bPDV_TOUCHVDMESA ? QStringLiteral("TS") : QStringLiteral("D");
}

Origem OrigemCarregada()
{
    const TmdMesa &m = TmdMesa::criar();
    // Filled by position into three int fields, so a change in the field order of Origem would
    // still compile but swap the table, sale and control numbers.
    return {m.iMES_CODIGO, m.iVEN_CONTROLE, m.iVME_CONTROLE};
}

std::optional<int> NumeroMesa(const QString &texto)
{
    bool ok = false;
    // Parsed as 64 bits so that 70000 is read correctly and then turned down by the range test.
    // Empty text, letters or a number beyond 64 bits leave ok false; " 012 " gives 12.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 32767)
        return std::nullopt;
    return int(n);
}

bool AutorizacaoExigida()
{
    // Compared as stored, without trimming or changing case: "s" or "S " leaves the authorisation
    // off.
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAUTGERTRANSF")) == QLatin1String("S");
}

bool Autorizar(bool touch)
{
    if (!AutorizacaoExigida())
        return true;
    QString supervisor;
    return Autorizacao::Solicitar(QStringLiteral("Autorização"), QStringLiteral("Transferência"), touch, supervisor);
}

ResultadoMesa TransferirMesa(const QString &destino, bool touch, const Origem &origem)
{
    // The number is checked before the supervisor is asked, so a mistyped table never brings up
    // the authorisation. Confirmar works in the other order.
    const std::optional<int> mesa = NumeroMesa(destino);
    if (!mesa) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa inválida."));
        return ResultadoMesa::Invalida;
    }
    if (!Autorizar(touch))
        return ResultadoMesa::NaoAutorizada;
    if (!TmdMesa::criar().TransferirMesa(origem.mesa, *mesa, origem.venda, origem.controle))
        return ResultadoMesa::Recusada;
    return ResultadoMesa::Transferida;
}

// ---- Items.

Itens::Itens(const Origem &origem) : m_origem(origem)
{
    m_posicaoDisponivel = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESPOSICAOCLI")).trimmed().toUpper() == QLatin1String("S");
    ClientDataSet &it = MDVenda->cdsVendaItem;
    // With no open sale the list stays empty: Lista returns nothing and ListaItens gives "0".
    if (!it.Active())
        return;
    for (it.First(); !it.Eof(); it.Next()) {
        if (it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString().trimmed() == QLatin1String("S"))
            continue;
        Item i;
        i.numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        i.posicao = int(it.FieldByName(QStringLiteral("VIT_POSICAOCLI")).asInteger());
        i.produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        i.descricao = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        i.descricaoNivel = it.FieldByName(QStringLiteral("ProdutoNivel")).asString();
        i.unitario = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        i.qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        i.subtotal = it.FieldByName(QStringLiteral("Subtotal")).asCurrency();
        i.garcom = int(it.FieldByName(QStringLiteral("GAR_CODIGO")).asInteger());
        i.combinado = int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger());
        i.composto = int(it.FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger());
        i.principal = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger());
        m_itens.push_back(i);
    }
    // The loop walked the sale's own dataset, so its cursor is left on the first row rather than
    // past the end; the row that was current before is not restored.
    it.First();
    // Ascending launch number, whatever order the dataset had; Lista and ListaItens inherit it. No
    // item is added or removed after this point, which keeps the pointers handed out by Lista
    // valid while this object lives.
    std::sort(m_itens.begin(), m_itens.end(), [](const Item &a, const Item &b) { return a.numero < b.numero; });
}

bool Itens::visivel(const Item &i) const
{
    // The items are read once, in the constructor, so a moved item stays in m_itens and is hidden
    // here by its number, whatever the filter says.
    if (std::find(m_movidos.begin(), m_movidos.end(), i.numero) != m_movidos.end())
        return false;
    return !m_filtroPosicao || m_posicao <= 0 || i.posicao == m_posicao;
}

void Itens::FiltrarPosicao(int posicao)
{
    m_posicao = std::max(0, posicao);
    m_filtroPosicao = m_posicao > 0;
}

void Itens::PosicaoMais()
{
    // There is no upper limit. It also turns the filter back on: if position 2 was left in the
    // field after Escolher, this filters on 3.
    FiltrarPosicao(m_posicao + 1);
}

void Itens::PosicaoMenos()
{
    if (m_posicao > 0)
        FiltrarPosicao(m_posicao - 1);
}

QString Itens::TextoPosicao() const
{
    return m_posicao > 0 ? QString::number(m_posicao) : QStringLiteral("Todas");
}

std::vector<const Itens::Item *> Itens::Lista() const
{
    std::vector<const Item *> r;
    for (const Item &i : m_itens)
        if (visivel(i))
            r.push_back(&i);
    return r;
}

void Itens::Escolher(int numero)
{
    auto alvo = std::find_if(m_itens.begin(), m_itens.end(), [&](const Item &i) { return i.numero == numero; });
    if (alvo == m_itens.end() || !visivel(*alvo))
        return;
    // The group takes the clicked item's new mark instead of each item being toggled: with 3
    // chosen and 5 not, clicking 5 leaves both chosen.
    const bool marca = !alvo->escolhido;
    const Item clicado = *alvo;
    // The first link found decides the group: combination, then composition, then main item.
    // Without the first two, if item 5 has principal 3, clicking 5 takes 3 and every item whose
    // principal is 3; clicking 3, whose own principal is 0, reaches the same items.
    auto doGrupo = [&](const Item &i) {
        if (clicado.combinado > 0)
            return i.combinado == clicado.combinado;
        if (clicado.composto > 0)
            return i.composto == clicado.composto;
        if (clicado.principal <= 0)
            return i.numero == clicado.numero || i.principal == clicado.numero;
        return i.numero == clicado.principal || i.principal == clicado.principal;
    };
    // The group within the list as it stood (the position filter included); then every position.
    for (Item &i : m_itens)
        if (visivel(i) && doGrupo(i))
            i.escolhido = marca;
    alvo->escolhido = marca;
    // This has to come after the loop, because visivel reads the flag: cleared earlier, the group
    // would also take in items of the hidden positions.
    m_filtroPosicao = false;
}

void Itens::MarcarTodos(bool marcar)
{
    // Items hidden by the filter keep the mark they had.
    for (Item &i : m_itens)
        if (visivel(i))
            i.escolhido = marcar;
}

bool Itens::AlgumEscolhido() const
{
    // A mark on a hidden item does not count until the item is shown again.
    for (const Item *i : Lista())
        if (i->escolhido)
            return true;
    return false;
}

QString Itens::ListaItens() const
{
    // The leading 0 keeps the text from ever being empty and lets each number be added with its
    // comma: 3 and 5 chosen give "0,3,5".
    QString r = QStringLiteral("0");
    for (const Item *i : Lista())
        if (i->escolhido)
            r += QLatin1Char(',') + QString::number(i->numero);
    return r;
}

std::optional<int> Itens::ValidarDestino(const QString &texto, bool exigirNumero)
{
    const std::optional<int> mesa = NumeroMesa(texto);
    if (!mesa) {
        // Only blank text can pass in silence, and only when exigirNumero is false; "abc" or "0"
        // is told in both cases.
        if (exigirNumero || !texto.trimmed().isEmpty())
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa Destino inválida."));
        return std::nullopt;
    }
    if (*mesa == m_origem.mesa) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
        return std::nullopt;
    }
    // The table is looked up last, so ConsMesa is called only for a number in range that differs
    // from the origin.
    if (!TmdMesa::criar().ConsMesa(*mesa)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa destino não cadastrada."));
        return std::nullopt;
    }
    return mesa;
}

Itens::Resultado Itens::Confirmar(const QString &destino, bool touch)
{
    if (!Autorizar(touch))
        return Resultado::NaoAutorizada;
    if (!touch && !Untfuncoes::Confirmar(QStringLiteral("Confirma Transferência de Itens ?")))
        return Resultado::NaoConfirmada;
    const std::optional<int> mesa = NumeroMesa(destino);
    if (!mesa) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa Destino inválida."));
        return Resultado::Invalida;
    }
    const std::vector<const Item *> lista = Lista();
    // all_of is true for an empty list, hence the separate empty test in the condition below.
    const bool todos = std::all_of(lista.begin(), lista.end(), [](const Item *i) { return i->escolhido; });
    TmdMesa &m = TmdMesa::criar();
    // The fiscal software's homologation moves the whole table when every item is chosen.
    if (!touch && MDConfigFiscal->gb_SISTHMLG && todos && !lista.empty()) {
        if (!m.TransferirMesa(m_origem.mesa, *mesa, m_origem.venda, m_origem.controle))
            return Resultado::Recusada;
        m_sairMesa = true;
        return Resultado::MesaTransferida;
    }
    // Taken before the move and used again after it, so the items hidden are exactly those that
    // were sent.
    const QString numeros = ListaItens();
    bool sair = false;
    if (!m.TransferirItens(numeros, m_origem.mesa, *mesa, m_origem.venda, sair)) {
        // The module's answer about leaving the table is kept on a refusal too.
        m_sairMesa = sair;
        return Resultado::Recusada;
    }
    m_sairMesa = sair;
    for (const QString &n : numeros.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.toInt() > 0)
            m_movidos.push_back(n.toInt());
    return Resultado::Transferidos;
}

void EnviarProducaoDestino(const QString &ModoVenda)
{
    TmdMesa &m = TmdMesa::criar();
    // Copied before InicializarVenda, so the destination does not depend on what that call does to
    // the module's state.
    const int destino = m.iMesaDestinoAtual;
    m.InicializarVenda(ModoVenda);
    MDVenda->FecharVenda();
    if (destino <= 0 || !m.ConsVendaMesa(destino))
        return; // nothing to send: the destination has no open sale
    // Must follow ConsVendaMesa, since the date and sale number are read from the module after
    // that lookup.
    MDVenda->AbrirVenda(m.dDataVenda, m.iVEN_CONTROLE);
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    bool roteado = false;
    // One item with VIT_TRP above zero is enough to set roteado for the whole sale.
    for (itens.First(); !itens.Eof(); itens.Next())
        roteado = roteado || itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0;
    (void)chamarOuAvisar(TmdMesa::Ganchos::instancia().ProducaoConferencia,
                         {roteado, QStringLiteral("O envio dos itens à produção")},
                         !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESTRPPORLANCTO")));
    if (MDDatabase->TrabalhoAberto(TMDDatabase::ibtTravamento))
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    // Zero means the sale was stored and the main transaction can be committed. Any other result
    // discards the pending changes and then rolls that transaction back.
    if (MDVenda->AplicarVenda() == 0)
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    else {
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    // Both outcomes end here with the sale closed and the module initialised again, so a caller
    // that needs a sale afterwards has to load it.
    MDVenda->FecharVenda();
    m.InicializarVenda(ModoVenda);
}

} // namespace TransferenciaMesa
