/*
 * Holds an invoice in memory as a tree: the note owns its products and payments, and a product
 * owns its observations, through vectors of unique_ptr. Adding returns a reference to the stored
 * object, which stays valid when the vector grows because only the pointers move. Looking up by
 * position gives a pointer that the tree still owns, or null outside the range.
 */
#include "invoice/qfx/Untnfce.h"

namespace Nfce {

// Keeps the old text when the input is not a number. Two digits is a minimum width: " 5" becomes
// "05", while "123" stays "123".
bool TextoDoisDigitos::atribuir(const QString &texto)
{
    bool ok = false;
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    m_texto = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    return true;
}

TObsFiscoDetList &TProdutos::NovaObsFisco(std::unique_ptr<TObsFiscoDetList> obs)
{
    // A null argument is replaced by a default object, so the reference returned below has
    // something to refer to.
    if (!obs)
        obs = std::make_unique<TObsFiscoDetList>();
    m_obs.push_back(std::move(obs));
    return *m_obs.back();
}

TObsFiscoDetList *TProdutos::ObterObsFisco(int indice) const
{
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    return indice >= 0 && indice < int(m_obs.size()) ? m_obs[size_t(indice)].get() : nullptr;
}

TProdutos &TNotaFiscal::NovoProduto(std::unique_ptr<TProdutos> produto)
{
    if (!produto)
        produto = std::make_unique<TProdutos>();
    m_produtos.push_back(std::move(produto));
    return *m_produtos.back();
}

TProdutos *TNotaFiscal::ObterProduto(int indice) const
{
    return indice >= 0 && indice < int(m_produtos.size()) ? m_produtos[size_t(indice)].get() : nullptr;
}

TFormaPagtos &TNotaFiscal::NovaFormaPagto(std::unique_ptr<TFormaPagtos> formaPagto)
{
    if (!formaPagto)
        formaPagto = std::make_unique<TFormaPagtos>();
    m_pagamentos.push_back(std::move(formaPagto));
    return *m_pagamentos.back();
}

TFormaPagtos *TNotaFiscal::ObterFormaPagto(int indice) const
{
    return indice >= 0 && indice < int(m_pagamentos.size()) ? m_pagamentos[size_t(indice)].get() : nullptr;
}

void TRetorno::Limpar()
{
    // A field missing from this list would keep its text from the previous return.
    for (QString *campo : {&ID, &chNFe, &dhRetorno, &nProt, &cStat, &xMotivo, &xUrlDanfe, &Danfe, &XmlCompactado})
        campo->clear();
}

// The accepted codes have gaps (6 to 9, 14 to 98). An unknown code returns false and leaves tipo
// untouched.
bool IntToTipoPagamento(int codigo, TTipoPagamento &tipo)
{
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
