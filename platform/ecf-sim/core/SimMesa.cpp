// The table memory of the simulated restaurant printer: items wait on their table, kept with the
// printer's state (so they outlive the program), until the table's coupon takes them.
#include "SimEcf.h"
#include "SimTexto.h"

namespace ecfsim {

Falha Impressora::registrarNaMesa(int mesa, const QString &codigo, const QString &descricao, const QString &aliquota,
                                  const QString &preco, const QString &quantidade, const QString &acrescimo,
                                  const QString &desconto)
{
    return executar(Tipo::Consulta, [&] {
        if (mesa <= 0)
            return Falha::Parametro;
        if (reducaoPendente())
            return Falha::NaoExecutado;
        Item i;
        if (codigo.trimmed().isEmpty())
            return Falha::Parametro;
        if (const Falha f = lerItem(descricao, aliquota, preco, quantidade, acrescimo, desconto, i); f != Falha::Nenhuma)
            return f;
        QList<Item> &itens = e_.mesas[mesa];
        i.numero = itens.isEmpty() ? 1 : itens.last().numero + 1;
        i.codigo = codigo.trimmed();
        i.descricao = descricao.trimmed();
        i.aliquota = aliquota.trimmed();
        i.unidade = QStringLiteral("UN");
        itens.append(i);
        return Falha::Nenhuma;
    });
}

Falha Impressora::cancelarNaMesa(int mesa, const QString &codigo, const QString &quantidade, const QString &preco)
{
    return executar(Tipo::Consulta, [&] {
        qint64 q = 0, p = 0;
        if (mesa <= 0 || !lerDecimal(quantidade, 3, q) || !lerDecimal(preco, 3, p))
            return Falha::Parametro;
        QList<Item> &itens = e_.mesas[mesa];
        for (qsizetype k = itens.size() - 1; k >= 0; --k)
            if (itens[k].codigo == codigo.trimmed() && itens[k].quantidade == q && itens[k].preco == p) {
                itens.removeAt(k);
                if (itens.isEmpty())
                    e_.mesas.remove(mesa);
                return Falha::Nenhuma;
            }
        if (itens.isEmpty())
            e_.mesas.remove(mesa);
        return Falha::CancelamentoNegado; // the table holds no such item
    });
}

Falha Impressora::transferirMesa(int origem, int destino)
{
    return executar(Tipo::Consulta, [&] {
        if (origem <= 0 || destino <= 0 || origem == destino)
            return Falha::Parametro;
        const QList<Item> movidos = e_.mesas.take(origem);
        QList<Item> &itens = e_.mesas[destino];
        for (Item i : movidos) {
            i.numero = itens.isEmpty() ? 1 : itens.last().numero + 1;
            itens.append(i);
        }
        if (itens.isEmpty())
            e_.mesas.remove(destino);
        return Falha::Nenhuma;
    });
}

Falha Impressora::abrirCupomMesa(int mesa, const QString &cpf)
{
    if (const Falha f = abrirCupom(cpf, QString(), QString()); f != Falha::Nenhuma)
        return f;
    // The table's items go onto the coupon as they were registered; what the coupon took leaves
    // the table.
    const QList<Item> itens = e_.mesas.value(mesa);
    qsizetype vendidos = 0;
    Falha f = Falha::Nenhuma;
    for (const Item &i : itens) {
        f = venderItem(i.codigo, i.descricao, i.aliquota, decimal(i.preco, 3), decimal(i.quantidade, 3),
                       i.acrescimo ? decimal(i.acrescimo, 2) : QString(), i.desconto ? decimal(i.desconto, 2) : QString(),
                       i.unidade);
        if (f != Falha::Nenhuma)
            break;
        ++vendidos;
    }
    if (vendidos > 0) {
        const Falha limpa = executar(Tipo::Consulta, [&] {
            QList<Item> &resto = e_.mesas[mesa];
            resto.remove(0, qMin(vendidos, resto.size()));
            if (resto.isEmpty())
                e_.mesas.remove(mesa);
            return Falha::Nenhuma;
        });
        if (f == Falha::Nenhuma)
            f = limpa;
    }
    return f;
}

} // namespace ecfsim
