/*
 * Holds the model code that does more than store a value: it normalises tax codes, keeps the
 * owning lists, empties an answer and decodes payment codes. The public Nova/Novo and Obter
 * methods are thin fronts over two shared templates, so products, observations and payments all
 * follow the same ownership and index rules.
 */
#include "fiscal/invoice/qfx/Untnfce.h"

namespace Nfce {

bool TextoDoisDigitos::atribuir(const QString &texto)
{
    bool ok = false;
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    // Width 2 pads with zeros but never cuts: " 7 " gives "07", "102" stays "102" and "0102"
    // becomes "102".
    m_texto = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    return true;
}

namespace {

// The lists of the model: an item handed over becomes the list's (a null one is a new blank item);
// an index past either end finds nothing.
template <class T>
T &acrescentar(std::vector<std::unique_ptr<T>> &lista, std::unique_ptr<T> item)
{
    // The list stores pointers, so the returned reference stays valid when later items make the
    // vector grow.
    lista.push_back(item ? std::move(item) : std::make_unique<T>());
    return *lista.back();
}

template <class T>
T *itemEm(const std::vector<std::unique_ptr<T>> &lista, int indice)
{
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge one.
    return indice >= 0 && indice < int(lista.size()) ? lista[size_t(indice)].get() : nullptr;
}

} // namespace

TObsFiscoDetList &TProdutos::NovaObsFisco(std::unique_ptr<TObsFiscoDetList> obs) { return acrescentar(m_obs, std::move(obs)); }
TObsFiscoDetList *TProdutos::ObterObsFisco(int indice) const { return itemEm(m_obs, indice); }

TProdutos &TNotaFiscal::NovoProduto(std::unique_ptr<TProdutos> produto) { return acrescentar(m_produtos, std::move(produto)); }
TProdutos *TNotaFiscal::ObterProduto(int indice) const { return itemEm(m_produtos, indice); }

TFormaPagtos &TNotaFiscal::NovaFormaPagto(std::unique_ptr<TFormaPagtos> formaPagto)
{
    return acrescentar(m_pagamentos, std::move(formaPagto));
}
TFormaPagtos *TNotaFiscal::ObterFormaPagto(int indice) const { return itemEm(m_pagamentos, indice); }

void TRetorno::Limpar()
{
    for (QString *campo : {&ID, &chNFe, &dhRetorno, &nProt, &cStat, &xMotivo, &xUrlDanfe, &Danfe, &XmlCompactado})
        campo->clear();
}

bool IntToTipoPagamento(int codigo, TTipoPagamento &tipo)
{
    // ObterValorEnum(TTipoPagamento) holds the reverse table, so a new code has to be added in
    // both. Codes 6 to 9 reach the default like any unknown one.
    switch (codigo) {
    case 1: tipo = TTipoPagamento::tpDinheiro; return true;
    case 2: tipo = TTipoPagamento::tpCheque; return true;
    case 3: tipo = TTipoPagamento::tpCredito; return true;
    case 4: tipo = TTipoPagamento::tpDebito; return true;
    case 5: tipo = TTipoPagamento::tpLoja; return true;
    case 10: tipo = TTipoPagamento::tpAlimentacao; return true;
    case 11: tipo = TTipoPagamento::tpRefeicao; return true;
    case 12: tipo = TTipoPagamento::tpPresente; return true;
    case 13: tipo = TTipoPagamento::tpCombustivel; return true;
    case 99: tipo = TTipoPagamento::tpOutros; return true;
    default: return false;
    }
}

} // namespace Nfce
