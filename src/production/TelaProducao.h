#pragma once
// The production display of a terminal: the open orders of one production terminal, refreshed
// while the screen is open, each marked done by the kitchen. While it is open the screen holds
// the terminal's marker file, so that the sale terminals know the display runs and do not send
// its items to its contingency terminal. Widget-free: the screen only shows what this holds.
#include "production/LinhaTRP.h"

#include <QList>
#include <QString>
#include <memory>

class QLockFile;
class TMDCore;

namespace Producao {

// The production terminal whose rows this terminal shows (CADPDV.PDV_TRP, read at start); 0: none.
int TerminalProducaoDoPDV(TMDCore &m);

class TelaProducao
{
public:
    TelaProducao(TMDCore &m, int TRP_CODIGO);
    ~TelaProducao();
    TelaProducao(const TelaProducao &) = delete;
    TelaProducao &operator=(const TelaProducao &) = delete;

    // Reads the terminal's name and takes its marker; refused when the terminal is not
    // registered or another display of it already runs.
    [[nodiscard]] ResultadoTRP Abrir();
    // Reads the open orders again.
    [[nodiscard]] ResultadoTRP Atualizar();
    // Marks the order at that position done (at the server's time) and reads the orders again.
    [[nodiscard]] ResultadoTRP Concluir(int indice);

    int terminal() const { return m_trp; }
    const QString &descricao() const { return m_descricao; }
    const QList<PedidoTRP> &pedidos() const { return m_pedidos; }

    // The lines an order shows: quantity and item, observations indented below their item.
    static QStringList TextoPedido(const PedidoTRP &p);

private:
    TMDCore &m_md;
    int m_trp;
    QString m_descricao;
    QList<PedidoTRP> m_pedidos;
    std::unique_ptr<QLockFile> m_marcador;
};

} // namespace Producao
