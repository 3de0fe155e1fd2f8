/*
 * Sends requests to open, save or pick a folder through one hook, so the code that asks depends on
 * no dialog. The three helpers just fill in a request and EscolherArquivo passes it on.
 */
#include "core/EscolhaArquivo.h"

namespace Untfuncoes {

MENDRO_REGISTRO_GANCHOS(GanchosArquivo)

QString EscolherArquivo(const PedidoArquivo &Pedido)
{
    const GanchosArquivo &g = GanchosArquivo::instancia();
    // With the hook unfilled the result is an empty path, which a caller must be ready for.
    return g.escolher ? g.escolher(Pedido) : QString();
}

QString AbrirArquivo(const QString &Titulo, const QString &Inicial, const QString &Filtro)
{
    return EscolherArquivo({.tipo = PedidoArquivo::Tipo::Abrir, .titulo = Titulo, .inicial = Inicial, .filtro = Filtro});
}

QString SalvarArquivo(const QString &Titulo, const QString &Inicial, const QString &Filtro, bool ConfirmarSobrescrita)
{
    return EscolherArquivo({.tipo = PedidoArquivo::Tipo::Salvar, .titulo = Titulo, .inicial = Inicial, .filtro = Filtro,
                            .confirmarSobrescrita = ConfirmarSobrescrita});
}

QString EscolherPasta(const QString &Titulo, const QString &Inicial)
{
    return EscolherArquivo({.tipo = PedidoArquivo::Tipo::Pasta, .titulo = Titulo, .inicial = Inicial});
}

} // namespace Untfuncoes
