#pragma once
// On a store synchronised with the head office the catalogue's main data come from the head
// office: a product or group is created or deleted there and reaches the store with the table
// update. The operator who tries it at the store is told that, not sent to ask for a right no
// user of the store can be given.
#include "core/Titulos.h"

#include <QString>

namespace CatalogoRetaguarda {

// "a inclusão de produtos", "a exclusão de grupos de produtos"...
inline QString Motivo(const QString &operacao)
{
    return QStringLiteral("Esta loja é sincronizada com a retaguarda: %1 é feita na retaguarda e chega à loja pela "
                          "atualização de tabelas.")
        .arg(operacao);
}

inline void Avisar(const QString &operacao) { Avisos::aviso(Motivo(operacao)); }

} // namespace CatalogoRetaguarda
