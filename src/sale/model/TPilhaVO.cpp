/*
 * Holds the pending steps in one vector whose back is the top, and turns a single step into
 * comma-separated text and back. Pushing, popping and peeking work at the back, while a positional
 * insert counts from the front. Work by main launch number compares pi_NumeLctoPrin in each entry,
 * whether to split, test or erase. Texto and DoTexto must keep the same field order, since the
 * text carries no field names.
 */
#include "sale/model/TPilhaVO.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

// A decimal text ("." as separator) to four places, halves away from zero, digit by digit so that
// no binary fraction gets in the way.
Currency quantidade(const QString &texto)
{
    // With a scale of 10000, "1.23456" gives 1 * 10000 + 2345 = 12345; the fifth digit, 6, lifts
    // it to 12346, that is 1.2346.
    QString t = texto.trimmed();
    // The sign comes off first and returns at the end: in "-0.5" the whole part alone would
    // convert to 0 and lose it, and rounding up the magnitude is what sends halves away from zero.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const int ponto = t.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    // Padding on the right gives the digits their place value: "5" becomes "5000", not 5.
    qint64 raw = inteiro.toLongLong() * Currency::Scale + fracao.left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
    if (fracao.size() > 4 && fracao.at(4) >= QLatin1Char('5'))
        ++raw;
    return Currency::fromRaw(negativo ? -raw : raw);
}

} // namespace

QString PassoVO::Texto() const
{
    // Tipo is written as it is, without quoting, so it must hold no comma or the later fields
    // shift when read back.
    return QStringList{QString::number(Produto),
                       QString::number(Sequencia),
                       Tipo,
                       QString::number(Grupo),
                       QString::number(ProdutoVO),
                       QtdProduto.toString(),
                       Obrigatorio ? QStringLiteral("S") : QStringLiteral("N"),
                       QString::number(Nivel),
                       QString::number(QtdeLancada),
                       QString::number(ProdutoReferencia),
                       QString::number(pi_NumeLctoPrin)}
        .join(QLatin1Char(','));
}

PassoVO PassoVO::DoTexto(const QString &texto)
{
    // Cut at the first comma ten times; the eleventh field is the rest.
    QStringList f;
    QString resto = texto;
    // A short text still yields eleven fields: once the commas run out the rest is empty, and the
    // empty numbers read as 0.
    for (int i = 0; i < 10; ++i) {
        const int virgula = resto.indexOf(QLatin1Char(','));
        f << (virgula < 0 ? resto : resto.left(virgula));
        resto = virgula < 0 ? QString() : resto.mid(virgula + 1);
    }
    f << resto;
    PassoVO p;
    p.Produto = f[0].toInt();
    p.Sequencia = f[1].toInt();
    p.Tipo = f[2];
    p.Grupo = f[3].toInt();
    p.ProdutoVO = f[4].toInt();
    p.QtdProduto = quantidade(f[5]);
    p.Obrigatorio = f[6] == QLatin1String("S");
    p.Nivel = f[7].toInt();
    p.QtdeLancada = f[8].toInt();
    p.ProdutoReferencia = f[9].toInt();
    p.pi_NumeLctoPrin = f[10].toInt();
    return p;
}

void TPilhaVO::Limpar()
{
    m_passos.clear();
}

int TPilhaVO::Quantidade() const
{
    return int(m_passos.size());
}

bool TPilhaVO::ConsultarTopo(PassoVO &passo) const
{
    if (m_passos.empty())
        return false;
    passo = m_passos.back();
    return true;
}

bool TPilhaVO::Desempilhar(PassoVO &passo)
{
    if (!ConsultarTopo(passo))
        return false;
    m_passos.pop_back();
    return true;
}

void TPilhaVO::Empilhar(const PassoVO &passo, int Indice)
{
    if (Indice == -1) {
        m_passos.push_back(passo);
        return;
    }
    if (Indice < 0 || Indice > int(m_passos.size()))
        throw std::out_of_range("guided-sale stack: position out of range");
    // Position 0 makes the step the new bottom; Quantidade() puts it on top, as a plain push does.
    m_passos.insert(m_passos.begin() + Indice, passo);
}

TPilhaVO TPilhaVO::ClonarPilha() const
{
    TPilhaVO copia;
    copia.m_passos = m_passos;
    return copia;
}

bool TPilhaVO::GeraPilhPeloNumeLctoPrin(int pi_NumeLctoPrin, TPilhaVO &p_PilhDest, TPilhaVO &p_PilhRest) const
{
    // The destinations are not cleared, so new entries land above what they hold. Neither may be
    // this stack, because pushing would invalidate the iterators.
    for (auto it = m_passos.rbegin(); it != m_passos.rend(); ++it)
        (it->pi_NumeLctoPrin == pi_NumeLctoPrin ? p_PilhDest : p_PilhRest).Empilhar(*it);
    return true;
}

bool TPilhaVO::VeriPilhPeloNumeLctoPrin(int pi_NumeLctoPrin) const
{
    return std::any_of(m_passos.begin(), m_passos.end(),
                       [&](const PassoVO &p) { return p.pi_NumeLctoPrin == pi_NumeLctoPrin; });
}

void TPilhaVO::ExclRegiPeloNumeLctoPrin(int pi_NumeLctoPrin)
{
    m_passos.erase(std::remove_if(m_passos.begin(), m_passos.end(),
                                  [&](const PassoVO &p) { return p.pi_NumeLctoPrin == pi_NumeLctoPrin; }),
                   m_passos.end());
}

void TPilhaVO::OrdenarPorInterevalo(int Intervalo, bool AgruparProdutos)
{
    Q_UNUSED(AgruparProdutos); // accepted; the grouping is the interval's
    const int n = int(m_passos.size());
    // An interval of 0 would never advance the inner loop.
    if (n == 0 || Intervalo < 1)
        return;
    std::vector<PassoVO> ordenados;
    ordenados.reserve(size_t(n));
    // Five entries with Intervalo 3 come out as indexes 0, 3, 1, 4, 2: a short last block just
    // adds nothing to the later columns. The size test ends the loop early when Intervalo exceeds
    // the count.
    for (int coluna = 0; coluna < Intervalo && int(ordenados.size()) < n; ++coluna)
        for (int i = coluna; i < n; i += Intervalo)
            ordenados.push_back(m_passos[size_t(i)]);
    m_passos = std::move(ordenados);
}
