#include "kit/access/TentativasLogin.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kFalhasLivres = 3;
constexpr int kAtrasoMaximo = 30;
// Names nobody has are counted too; a long run of them must not grow the table without end.
constexpr int kUsuariosGuardados = 512;

qint64 relogioContinuo()
{
    static QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.elapsed();
}

} // namespace

TentativasLogin::TentativasLogin(TMDCore &) : m_relogio(relogioContinuo) {}

QString TentativasLogin::chave(const QString &usuario) { return usuario.trimmed().toUpper().left(64); }

int TentativasLogin::atraso(int falhas)
{
    if (falhas <= kFalhasLivres)
        return 0;
    const int passo = std::min(falhas - kFalhasLivres - 1, 5); // 2^5 already passes the ceiling
    return std::min(1 << passo, kAtrasoMaximo);
}

int TentativasLogin::espera(const QString &usuario) const
{
    const auto it = m_estados.constFind(chave(usuario));
    if (it == m_estados.cend())
        return 0;
    const qint64 falta = it->liberaEm - m_relogio();
    return falta > 0 ? int((falta + 999) / 1000) : 0;
}

void TentativasLogin::falhou(const QString &usuario)
{
    if (m_estados.size() >= kUsuariosGuardados && !m_estados.contains(chave(usuario))) {
        // Forget the ones already free to try again; what still has to wait stays.
        const qint64 agora = m_relogio();
        for (auto it = m_estados.begin(); it != m_estados.end();)
            it = it->liberaEm <= agora ? m_estados.erase(it) : std::next(it);
    }
    Estado &e = m_estados[chave(usuario)];
    ++e.falhas;
    e.liberaEm = m_relogio() + qint64(atraso(e.falhas)) * 1000;
}

void TentativasLogin::acertou(const QString &usuario) { m_estados.remove(chave(usuario)); }

void TentativasLogin::definirRelogio(Relogio relogio) { m_relogio = relogio ? std::move(relogio) : Relogio(relogioContinuo); }
